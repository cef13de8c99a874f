/*
 * Shows the map screen's panel for the selected map point: a SimpleDialog drawn from the map
 * dialog image, with Play and Replay buttons that both send MapScreen::kPlayId to the map screen,
 * and a translucent tail from the map point to the panel's inner oval. MapPointChanged and Resize
 * recompute the tail, and Update also recomputes it on frames where the panel is zooming.
 * DrawTriangle caches the filled tail in an image rebuilt only when its corners move. Draw then
 * writes the level's number, description, earned money and star rating.
 */
#include "game/screens/MapDialog.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/MapScreen.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

// When set, every level shows 234 money and a rating of 4.
bool gDebugLevelStats = false;

namespace {

constexpr int kStrPlay = 573;
constexpr int kStrReplay = 574;
constexpr int kStrTitle = 569;
constexpr int kStrText = 570;
constexpr int kStrMoney = 571;
constexpr int kStrTooManyStars = 572;
// First description string of each story. A level's id adds (stage - 1) * kLevelsPerStage + level
// - 1, so stage 1, level 1 of the normal story uses 1186.
constexpr int kFirstNormalText = 1186;
constexpr int kFirstExpertText = 1306;
constexpr int kButtonExtraWidth = 10;
constexpr int kButtonAlpha = 128;
constexpr int kButtonBottomGap = 16;
// The tail meets an oval 5 pixels inside the image's half-width and half-height.
constexpr int kInnerOvalInset = 5;
constexpr double kTailStep = 0.0349066; // 2 degrees
// Start value for the best slope difference, so the first sample with a matching sign always wins.
constexpr double kNoCandidate = 100000.0;
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kTailAlpha = 0x60;
const Color kTextColor(0x45, 0x44, 0x42);
const Color kSpecialColor(0xAB, 0x4D, 0x0F);
constexpr int kTitleYWithMoney = 30;
constexpr int kTitleYWithout = 40;
constexpr int kTextOffsetWithout = 25;
constexpr int kTextTop = 40;
constexpr int kTextSide = 36;
constexpr int kTextLineSpacing = 12;
constexpr int kMoneyY = 96;
constexpr int kStarsY = 100;
constexpr int kStarSpacing = 16;
constexpr int kDebugMoney = 234;
constexpr int kDebugRating = 4;

// Looks up an integer stored under (stringId << 8) | param; e.g. 573 with param 1 gives 146689.
// Resize uses param 0 as an x offset and param 1 as a y offset.
int ButtonParam(int stringId, int param) { return StrIntLookup((stringId << 8) | param); }

// Zero counts as positive.
bool SameSign(double a, double b) { return (a >= 0.0) == (b >= 0.0); }

} // namespace

MapDialog::MapDialog(MapScreen* mapScreen)
    : SimpleDialog(kDialogId, false, std::string(), std::string(), std::string(), 0), mMapScreen(mapScreen) {
    // The buttons exist before Resize runs, so the first Resize can place them; without a dialog
    // image the size falls back to 300x200.
    MakeButtons();
    // Clipping is off because the tail is drawn in screen coordinates outside the panel's
    // rectangle.
    mClipToBounds = false;
    mTriangleValid = false;
    mComponentImage = IMAGE_MAP_DIALOG;
    const int width = IMAGE_MAP_DIALOG != nullptr ? IMAGE_MAP_DIALOG->mWidth : 300;
    const int height = IMAGE_MAP_DIALOG != nullptr ? IMAGE_MAP_DIALOG->mHeight : 200;
    Resize(100, 100, width, height);
}

MapDialog::~MapDialog() {
    RemoveAllWidgets(true);
    delete mTriangleImage;
}

void MapDialog::MakeButtons() {
    // Both buttons carry the same id and listener; SyncButtonVisibility shows only one of them.
    mPlayButton = CreateSmallLabelButton(FONT_MAINMENU_BUTTON_SMALL, MapScreen::kPlayId, mMapScreen,
                                         StrLookup(kStrPlay), kButtonExtraWidth, kButtonAlpha);
    mReplayButton = CreateSmallLabelButton(FONT_MAINMENU_BUTTON_SMALL, MapScreen::kPlayId, mMapScreen,
                                           StrLookup(kStrReplay), kButtonExtraWidth, kButtonAlpha);
    SetupRedLabelButton(mPlayButton);
    SetupRedLabelButton(mReplayButton);
    AddWidget(mPlayButton);
    AddWidget(mReplayButton);
}

void MapDialog::SyncButtonVisibility() {
    // Both are hidden while the map screen is appearing; with no map screen, Play shows.
    if (mMapScreen != nullptr && mMapScreen->IsAppearing()) {
        mPlayButton->SetVisible(false);
        mReplayButton->SetVisible(false);
        return;
    }
    const bool current = mMapScreen == nullptr || mMapScreen->mIsCurrentLevel;
    mPlayButton->SetVisible(current);
    mReplayButton->SetVisible(!current);
}

void MapDialog::MapPointChanged() {
    CalcTriangle();
    SyncButtonVisibility();
}

void MapDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    const struct {
        SimpleLabelButton* mButton;
        int mStringId;
    } buttons[] = {{mPlayButton, kStrPlay}, {mReplayButton, kStrReplay}};
    for (const auto& entry : buttons) {
        if (entry.mButton == nullptr)
            continue;
        ButtonWidget* button = entry.mButton;
        // Centred horizontally, then shifted by the per-string offset; vertically, the bottom sits
        // kButtonBottomGap above the panel's bottom, plus the string's offset.
        const int bx = (width - button->mWidth) / 2 + ButtonParam(entry.mStringId, 0);
        const int by = height - button->mHeight + ButtonParam(entry.mStringId, 1) - kButtonBottomGap;
        button->Move(bx, by);
    }
    CalcTriangle();
}

void MapDialog::Update() {
    // Read before the base update, so the frame on which a zoom ends still recomputes the tail.
    const bool zooming = mZoomState != 0;
    SimpleDialog::Update();
    if (gStringsReloaded) {
        for (SimpleLabelButton* button : {mPlayButton, mReplayButton}) {
            RemoveWidget(button);
            delete button;
        }
        MakeButtons();
        MapPointChanged();
        MarkDirty();
        // The new buttons are placed only by running Resize again at the current bounds.
        Resize(mX, mY, mWidth, mHeight);
    }
    if (zooming)
        CalcTriangle();
}

void MapDialog::CalcTriangle() {
    mTriangleValid = false;
    const MapScreen::MapPoint* point = mMapScreen != nullptr ? mMapScreen->mCurMapPoint : nullptr;
    if (point == nullptr)
        return;
    const int imageWidth = IMAGE_MAP_DIALOG != nullptr ? IMAGE_MAP_DIALOG->mWidth : mWidth;
    const int imageHeight = IMAGE_MAP_DIALOG != nullptr ? IMAGE_MAP_DIALOG->mHeight : mHeight;
    // Half-sizes use integer division, e.g. a 301-pixel width gives 150.
    double a = imageWidth / 2;
    double b = imageHeight / 2;
    double cx = mX + a;
    double cy = mY + b;
    // During a zoom the oval is centred on the zoom centre and scaled by mZoomTick / mZoomTicks.
    if (mZoomState > 0 && mZoomTicks > 0) {
        cx = mX + mZoomCenterX;
        cy = mY + mZoomCenterY;
        const double scale = static_cast<double>(mZoomTick) / mZoomTicks;
        a *= scale;
        b *= scale;
    }
    const double ia = a - kInnerOvalInset;
    const double ib = b - kInnerOvalInset;
    const double px = point->mX;
    const double py = point->mY;
    // The y difference is reversed because screen y grows downward, so theta is the point's angle
    // in ordinary math orientation.
    const double theta = std::atan2(cy - py, px - cx);
    auto ovalX = [&](double t) { return cx + ia * std::cos(t); };
    auto ovalY = [&](double t) { return cy - ib * std::sin(t); };
    // The angle on the inner oval whose point the line from the tip touches best; the
    // perpendicular one when none does.
    auto refine = [&](double start, double direction) {
        double best = kNoCandidate;
        double bestT = start;
        // Scans in 2° steps from 90° to one side of theta toward theta; e.g. for a point straight
        // right, theta is 0 and the two scans run from -90° and +90° toward 0.
        for (double t = start; direction > 0 ? t < theta : t > theta; t += direction * kTailStep) {
            const double ex = ovalX(t);
            const double ey = ovalY(t);
            const double lineSlope = (py - ey) / (ex - px);
            // The slope of the oval's tangent at t; samples where it and the line disagree in sign
            // are skipped.
            const double tangentSlope = (-ib / ia) * (std::cos(t) / std::sin(t));
            if (!SameSign(lineSlope, tangentSlope))
                continue;
            const double diff = std::fabs(lineSlope - tangentSlope);
            if (diff < best) {
                best = diff;
                bestT = t;
            }
        }
        return bestT;
    };
    mTriangleValid = true;
    const double t1 = refine(theta - kHalfPi, 1.0);
    const double t2 = refine(theta + kHalfPi, -1.0);
    mTriangle[0] = {static_cast<int>(px), static_cast<int>(py)};
    mTriangle[1] = {static_cast<int>(ovalX(t1)), static_cast<int>(ovalY(t1))};
    mTriangle[2] = {static_cast<int>(ovalX(t2)), static_cast<int>(ovalY(t2))};
}

void MapDialog::DrawTriangle(Graphics* g) {
    if (!mTriangleValid)
        return;
    // The cached picture is reused until a corner moves.
    if (!std::equal(mTriangle, mTriangle + 3, mLastTriangle)) {
        std::copy(mTriangle, mTriangle + 3, mLastTriangle);
        delete mTriangleImage;
        mTriangleImage = nullptr;
    }
    if (mTriangleImage == nullptr) {
        int minX = mTriangle[0].mX, maxX = minX, minY = mTriangle[0].mY, maxY = minY;
        for (const TailPoint& p : mTriangle) {
            minX = std::min(minX, p.mX);
            maxX = std::max(maxX, p.mX);
            minY = std::min(minY, p.mY);
            maxY = std::max(maxY, p.mY);
        }
        const int width = maxX - minX + 1;
        const int height = maxY - minY + 1;
        // A tail less than 2 pixels wide or tall is neither drawn nor cached, so it is tried again
        // on the next draw.
        if (width < 2 || height < 2)
            return;
        mTriangleImagePos = {minX, minY};
        mTriangleImage = new MemoryImage();
        mTriangleImage->Create(width, height);
        mTriangleImage->SetImageMode(true, true);
        Graphics ig(mTriangleImage);
        // The polygon is drawn in screen coordinates and shifted so its bounding box starts at the
        // image's origin.
        ig.Translate(-minX, -minY);
        ig.SetColor(Color(255, 255, 255, kTailAlpha));
        TPoint<int> vertices[3];
        for (int i = 0; i < 3; ++i)
            vertices[i] = TPoint<int>(mTriangle[i].mX, mTriangle[i].mY);
        ig.PolyFillAA(vertices, 3, true);
    }
    g->DrawImage(mTriangleImage, mTriangleImagePos.mX, mTriangleImagePos.mY);
}

void MapDialog::Draw(Graphics* g) {
    if (mMapScreen != nullptr && mMapScreen->IsAppearing())
        return;
    if (mTriangleValid && !mBuildingZoomImage) {
        // The tail holds screen coordinates, so the dialog's own offset is undone and then
        // restored; it is skipped while the zoom picture is being built.
        g->Translate(-mX, -mY);
        DrawTriangle(g);
        g->Translate(mX, mY);
    }
    SimpleDialog::Draw(g);
    if (mZoomState != 0 || mMapScreen == nullptr)
        return;
    const MapScreen::MapPoint* point = mMapScreen->mCurMapPoint;
    if (point == nullptr || point->mLevel == nullptr)
        return;
    const LevelSettings& level = *point->mLevel;
    FrittoProfile* profile = mMapScreen->mProfile;
    int money = profile != nullptr ? profile->GetLevelMoney(level.mIndex) : 0;
    if (gDebugLevelStats)
        money = kDebugMoney;
    // Without money, the title sits 10 pixels lower and the description 25 pixels lower.
    const bool withMoney = money != 0;
    const int titleY = withMoney ? kTitleYWithMoney : kTitleYWithout;
    const int textOffset = withMoney ? 0 : kTextOffsetWithout;

    g->SetFont(FONT_MEDIUM);
    g->SetColor(kTextColor);
    WriteCenteredLine(g, titleY, StrSub(kStrTitle, std::to_string(level.mIndex + 1)));

    if (level.mStage >= 1 && level.mStage <= MapScreen::kNumStages) {
        const bool expert = profile != nullptr && profile->mCurStory > 0;
        const int id = (expert ? kFirstExpertText : kFirstNormalText) + (level.mStage - 1) * MapScreen::kLevelsPerStage +
                       level.mLevelInStage - 1;
        g->SetFont(FONT_TINY);
        g->SetColor(kTextColor);
        WriteWordWrapped(g, TRect<int>(kTextSide, kTextTop + textOffset, mWidth - 2 * kTextSide, 0),
                         StrSub(kStrText, StrLookup(id)), kTextLineSpacing, 0);
    }

    if (money <= 0)
        return;
    g->SetFont(FONT_SMALL);
    g->SetColor(kTextColor);
    WriteCenteredLine(g, kMoneyY, StrSub(kStrMoney, GetMoneyString(money, true)));
    const int rating = gDebugLevelStats ? kDebugRating
                                        : (profile != nullptr ? static_cast<int>(profile->GetLevelService(level.mIndex)) : 0);
    if (rating >= 1 && rating <= 5) {
        if (IMAGE_MAP_STAR == nullptr)
            return;
        // Stars are centred as a row, e.g. a rating of 3 starts at (width - 48) / 2; ratings above
        // 5 show a text instead, and 0 shows nothing.
        const int left = (mWidth - kStarSpacing * rating) / 2;
        for (int i = 0; i < rating; ++i)
            g->DrawImage(IMAGE_MAP_STAR, left + i * kStarSpacing, kStarsY);
    } else if (rating > 5) {
        g->SetFont(FONT_TINY);
        g->SetColor(kSpecialColor);
        WriteCenteredLine(g, kStarsY, StrLookup(kStrTooManyStars));
    }
}

// Hit test against the dialog image's pixel at local coordinates: only pixels whose top byte
// exceeds kClickAlpha accept clicks. It returns false when the image isn't a MemoryImage or has no
// bits.
bool MapDialog::IsPointVisible(int x, int y) {
    auto* image = dynamic_cast<MemoryImage*>(IMAGE_MAP_DIALOG);
    if (image == nullptr || x < 0 || y < 0 || x >= image->mWidth || y >= image->mHeight)
        return false;
    const std::uint32_t* bits = image->GetBits();
    if (bits == nullptr)
        return false;
    const std::uint32_t pixel = bits[y * image->mWidth + x];
    return static_cast<int>(pixel >> 24) > kClickAlpha;
}

} // namespace Tolo
