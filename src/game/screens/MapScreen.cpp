/*
 * Runs the adventure map screen: a pip for each of the leading mode-0 levels, which of them are
 * reached, selected or hovered, and the level dialog placed and zoomed beside the selection.
 * RecalcActiveLevels is the central recomputation after progress changes. It marks reached pips,
 * reselects from the profile's play level, shows building buttons, places the dialog, restarts the
 * dust cycle and rebuilds the cached background. That cached image holds the static map art and
 * pips; the selection and hover are cleared while it is drawn, so they are never baked in. The
 * dialog passes between this screen and the application's dialog list as the screen joins and
 * leaves its manager. Cheat keys drive the debug paths.
 */
#include "game/screens/MapScreen.h"

#include "core/MTRand.h"
#include "core/NumberHelpers.h"
#include "game/app/BubbleText.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/SoundMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/BuildingButton.h"
#include "game/screens/MapDialog.h"
#include "graphics/AnimInfo.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/software/NativeImage.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/SimpleInputDialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

namespace Tolo {

// When this is non-negative, the ',' and '.' keys step from it instead of from the profile's money
// total.
int gMapDebugMoney = -1;

// Each entry is the top-left of a pip image; the constructor adds half the pip cel size to get its
// centre.
const int gMapPoints[MapScreen::kNumMapPoints][2] = {
    {234, 162}, {252, 157}, {270, 153}, {298, 149}, {317, 149}, {336, 149}, {364, 153}, {382, 157},
    {400, 161}, {428, 155}, {446, 153}, {465, 153}, {493, 154}, {512, 157}, {530, 160},
    {557, 169}, {575, 176}, {591, 184}, {615, 200}, {628, 213}, {641, 227}, {656, 251}, {663, 268},
    {668, 286}, {670, 314}, {667, 333}, {662, 351}, {650, 376}, {639, 391}, {626, 405},
    {604, 422}, {588, 432}, {571, 440}, {544, 449}, {526, 453}, {507, 456}, {479, 457}, {460, 456},
    {441, 454}, {414, 449}, {396, 444}, {378, 448}, {350, 452}, {331, 453}, {312, 452},
    {284, 449}, {266, 445}, {248, 439}, {222, 428}, {206, 419}, {190, 408}, {170, 389}, {159, 374},
    {150, 357}, {142, 330}, {140, 312}, {142, 293}, {150, 266}, {159, 250}, {171, 235},
    {192, 216}, {207, 205}, {224, 197}, {250, 187}, {268, 182}, {287, 179}, {315, 177}, {334, 177},
    {352, 180}, {380, 185}, {398, 191}, {416, 187}, {444, 183}, {463, 182}, {481, 182},
    {509, 185}, {528, 189}, {546, 195}, {571, 206}, {587, 216}, {602, 228}, {621, 248}, {631, 264},
    {638, 282}, {642, 310}, {639, 328}, {634, 346}, {619, 370}, {607, 384}, {592, 396},
    {568, 410}, {550, 417}, {532, 423}, {505, 428}, {486, 429}, {467, 429}, {439, 425}, {421, 421},
    {403, 415}, {376, 419}, {357, 422}, {339, 424}, {310, 423}, {292, 421}, {273, 417},
    {247, 408}, {230, 400}, {214, 390}, {193, 371}, {182, 356}, {174, 339}, {169, 312}, {171, 293},
    {177, 275}, {193, 252}, {207, 239}, {222, 229}, {248, 217}, {266, 211}, {279, 202},
};

namespace {

constexpr int kExpertStory = 1;
constexpr int kExpertActiveStage = 9;
// In the expert story this building is the only one ever shown, and only once the max level is
// past kLastStoryLevel.
constexpr int kBillboardButton = 8;
constexpr int kLastStoryLevel = 119;
constexpr int kStrHint = 575;
constexpr int kHintWidth = 300;
constexpr int kConeDropGap = 5;
constexpr int kPipBlinkTicks = 30;
constexpr int kDustBase = 300;
constexpr int kDustRange = 300;
constexpr int kDustRebuilt = 1000;
constexpr int kDustShowTicks = 200;
constexpr int kBackgroundPipCount = 100;
constexpr int kDebugFrameStep = 100;
constexpr int kDebugMoneyNone = -1;

// The buildings stand round the outside of the road, each beside its stage's levels.
const int kBuildingRects[MapScreen::kNumBuildingButtons][4] = {
    {267, 80, 135, 73},  {686, 140, 104, 124}, {418, 500, 129, 90}, {10, 250, 130, 152}, {405, 47, 164, 98},
    {554, 24, 142, 121}, {581, 470, 125, 105}, {12, 401, 124, 122}, {30, 28, 162, 175},
};

// Where the level dialog stands for each stage (by the selected level's stage; index 0 for any
// other stage): on the lake in the middle of the map, which the road winds round twice, on the
// half nearer the stage's levels. No pip or building lies under either place, and the tail
// from either to a pip crosses only the lake and the road.
const int kStageDialogPlaces[MapScreen::kNumStages + 1][2] = {
    {200, 232}, {200, 232}, {350, 232}, {350, 232}, {200, 232}, {200, 232}, {350, 232}, {350, 232}, {200, 232},
};
// Maps a lowercase letter to its control code: 'a' gives 1, 'c' gives 3, 's' gives 19 and 'z'
// gives 26.
char Ctrl(char letter) { return static_cast<char>(letter - 'a' + 1); }

// A native image is used when the application base supplies one, otherwise a plain MemoryImage;
// the caller owns the result.
MemoryImage* NewScreenImage(int width, int height) {
    NativeImage* native = gToloAppBase != nullptr ? gToloAppBase->CreateNativeImage() : nullptr;
    MemoryImage* image = native != nullptr ? static_cast<MemoryImage*>(native) : new MemoryImage();
    image->Create(width, height);
    return image;
}

// A missing image gives 0, so the pip offsets built from it collapse to the table positions.
int CelWidth(Image* image) { return image != nullptr ? image->GetCelWidth() : 0; }
int CelHeight(Image* image) { return image != nullptr ? image->GetCelHeight() : 0; }

} // namespace

MapScreen::MapScreen(MyApp* app)
    : mApp(app), mProfile(app->GetCurProfile()), mLevelParser(app->GetLevelParser()) {
    if (mProfile != nullptr)
        mProfile->mModeChoicesActive = false;
    gMapDebugMoney = kDebugMoneyNone;
    gDebugLevelStats = false;

    mSoundMgr = new SoundMgr();
    mBackgroundImage = NewScreenImage(800, 600);

    // The map resources must be extracted before the pip cel sizes below and the wave animation's
    // cel count are read.
    if (!mApp->mResourceManager->LoadResources("Map") || !ExtractMapResources(mApp->mResourceManager))
        mApp->ShowResourceError(true);

    for (Flicker& light : mLights) {
        light.SetSoundMgr(mSoundMgr, 0.0f);
        light.mVolume = 0.3f;
        light.SetParams(50, 800, 1600);
        light.InitNextFlickerTimeToRand(0);
    }

    mIsCurrentLevel = true;
    InitButtons();
    mMapDialog = new MapDialog(this);

    const int hw = CelWidth(IMAGE_MAP_PIP) / 2;
    const int hh = CelHeight(IMAGE_MAP_PIP) / 2;
    if (mLevelParser != nullptr) {
        // The loop stops at the first level whose mode is not 0, so only that leading run gets
        // pips. The const_cast lets each point keep a non-const pointer to its level.
        for (LevelSettings& level : const_cast<std::vector<LevelSettings>&>(mLevelParser->GetLevels())) {
            if (level.mMode != 0)
                break;
            // Levels whose computed index falls outside gMapPoints get no point, so positions in
            // mMapPoints need not match table indices. mCurMapPoint, mHoverMapPoint and IncLevel's
            // pointer arithmetic all rely on the vector not being resized once points are
            // selected.
            const int i = level.mStage * kLevelsPerStage + level.mLevelInStage - 16;
            if (i < 0 || i >= kNumMapPoints)
                continue;
            MapPoint point;
            point.mX = gMapPoints[i][0] + hw;
            point.mY = gMapPoints[i][1] + hh;
            point.mLevel = &level;
            mMapPoints.push_back(point);
        }
    }
    // The last point is drawn with the big pip, so its centre moves from half the small cel to
    // half the big one. For example, a 20-wide pip and a 30-wide big pip shift it 5 to the right.
    if (!mMapPoints.empty()) {
        MapPoint& last = mMapPoints.back();
        last.mX += CelWidth(IMAGE_MAP_PIP_BIG) / 2 - hw;
        last.mY += CelHeight(IMAGE_MAP_PIP_BIG) / 2 - hh;
    }

    mDustQueue.clear();
    mDustCount = 0;
    mDustCountdown = 0;
    mFrame = 0;
    InitBuildingButtons();
    InitAnims();
    RecalcActiveLevels(-1);
}

MapScreen::~MapScreen() {
    RemoveAllWidgets(true);
    delete mSoundMgr;
    delete mBackgroundImage;
    DeleteAnims();
    mHintBubble = nullptr;
    // Once it left the application's list the dialog is ours.
    if (mMapDialog != nullptr && mApp->GetDialog(MapDialog::kDialogId) != mMapDialog &&
        mMapDialog->mManager == nullptr)
        delete mMapDialog;
}

bool MapScreen::IsExpertStory() const { return mProfile != nullptr && mProfile->mCurStory > 0; }

// Returns -1 when there is no selection or the selected point has no level.
int MapScreen::GetSelectedIndex() const {
    return mCurMapPoint != nullptr && mCurMapPoint->mLevel != nullptr ? mCurMapPoint->mLevel->mIndex : -1;
}

void MapScreen::InitButtons() {
    mMenuButton = CreateSmallMenuButton(kMenuId, this);
    mMenuButton->mDrawPriority = 1;
    AddWidget(mMenuButton);
}

void MapScreen::InitBuildingButtons() {
    mHintBubble = new BubbleText();
    mHintBubble->mMaxWidth = kHintWidth;
    mHintBubble->mGrow = false;
    mHintBubble->Init(StrLookup(kStrHint), 0, 0, 0, 0);
    DialogSkin* skin = DialogSkin::mDefSkin.get();
    for (int i = 0; i < kNumBuildingButtons; ++i) {
        // Buttons are created once and re-added only when absent, so a strings reload resizes them
        // without duplicating them.
        if (mBuildingButtons[i] == nullptr) {
            mBuildingButtons[i] = new BuildingButton(kFirstBuildingId + i, this);
            mBuildingButtons[i]->mPressSoundId = skin != nullptr ? skin->mClickSoundId : -1;
        }
        const int* r = kBuildingRects[i];
        mBuildingButtons[i]->Resize(r[0], r[1], r[2], r[3]);
        if (!HasWidget(mBuildingButtons[i]))
            AddWidget(mBuildingButtons[i]);
    }
}

void MapScreen::InitAnims() {
    DeleteAnims();
    const int n = IMAGE_MAP_WAVE2 != nullptr ? IMAGE_MAP_WAVE2->GetNumCels() : 1;
    mWaveAnim = new AnimInfo();
    mWaveAnim->mAnimType = ANIM_PINGPONG;
    mWaveAnim->mFrameDelay = 4;
    // A ping-pong over n cels runs 2n - 2 frames. For example, n = 5 gives 8 frames, and frames 3
    // to 7 get delay 8 against the base delay of 4.
    const int frames = n > 1 ? 2 * n - 2 : 1;
    for (int f = n - 2; f < frames; ++f)
        mWaveAnim->SetPerFrameDelay(f, 8);
    mWaveAnim->Compute(n);

    // With 10 cels this gives 18 ping-pong frames, and frames 9 to 17 get delay 12 against the
    // base delay of 8.
    mWaveAnim2 = new AnimInfo();
    mWaveAnim2->mAnimType = ANIM_PINGPONG;
    mWaveAnim2->mFrameDelay = 8;
    for (int f = 9; f < 18; ++f)
        mWaveAnim2->SetPerFrameDelay(f, 12);
    mWaveAnim2->Compute(10);
}

void MapScreen::DeleteAnims() {
    delete mWaveAnim;
    delete mWaveAnim2;
    mWaveAnim = nullptr;
    mWaveAnim2 = nullptr;
}

void MapScreen::RecalcActiveLevels(int level) {
    // A negative argument uses the profile's max level. A play level that is unset or beyond that
    // level is pulled back to it.
    const int lvl = level >= 0 ? level : (mProfile != nullptr ? mProfile->GetCurMaxLevel() : 0);
    if (mProfile != nullptr && (mProfile->mPlayLevel < 0 || mProfile->mPlayLevel > lvl))
        mProfile->mPlayLevel = lvl;

    int stage = 0;
    int levelInStage = 0;
    const bool found = mLevelParser != nullptr && mLevelParser->GetStageAndLevelFromLevelNum(lvl, stage, levelInStage);
    // When the lookup fails, no pip is reached and stage 1 counts as active.
    mActiveStage = found ? stage : 1;
    if (IsExpertStory())
        mActiveStage = kExpertActiveStage;

    for (MapPoint& point : mMapPoints) {
        const int s = point.mLevel->mStage;
        // A pip is reached when its stage is earlier, or when it is in the same stage at or before
        // the level in that stage.
        point.mActive = found && (s < stage || (s == stage && point.mLevel->mLevelInStage <= levelInStage));
    }

    // Old pointers are dropped first so neither the selection nor the hover outlives a
    // recomputation. The play level's pip is chosen when it exists, otherwise the last pip.
    mCurMapPoint = nullptr;
    mHoverMapPoint = nullptr;
    if (!mMapPoints.empty()) {
        MapPoint* selected = nullptr;
        const int playLevel = mProfile != nullptr ? mProfile->mPlayLevel : -1;
        if (playLevel >= 0) {
            for (MapPoint& point : mMapPoints) {
                if (point.mLevel->mIndex == playLevel) {
                    selected = &point;
                    break;
                }
            }
        }
        SetCurMapPoint(selected != nullptr ? selected : &mMapPoints.back());
    } else {
        SetCurMapPoint(nullptr);
    }

    for (int i = 0; i < kNumBuildingButtons; ++i) {
        // The first mActiveStage buttons show, one per stage opened.
        bool visible = i < mActiveStage;
        if (IsExpertStory())
            visible = i == kBillboardButton && lvl > kLastStoryLevel;
        if (mBuildingButtons[i] != nullptr)
            mBuildingButtons[i]->SetVisible(visible);
    }

    // The selection placed the dialog before the buildings' buttons showed.
    SetDialogPos();
    mPipBlinkFrame = 0;
    mPipBlinkOn = false;
    CalcDustCountdown();
    MarkDirty();
    // The background is rebuilt last because the reached flags drawn into it just changed.
    CreateBackgroundImage();
}

void MapScreen::SetCurMapPoint(MapPoint* point) {
    // Selecting writes the play level back to the profile (-1 for none). mIsCurrentLevel is true
    // only when that play level equals the max level.
    mCurMapPoint = point;
    mPipBlinkFrame = 0;
    mPipBlinkOn = false;
    if (mProfile != nullptr) {
        if (point == nullptr || point->mLevel == nullptr) {
            mProfile->mPlayLevel = -1;
        } else {
            mProfile->mPlayLevel = point->mLevel->mIndex;
            mApp->SetCurMusicFlourish(point->mLevel->mStage);
        }
        mIsCurrentLevel = mProfile->mPlayLevel == mProfile->GetCurMaxLevel();
    }
    if (mMapDialog != nullptr)
        mMapDialog->MapPointChanged();
    SetDialogPos();
    MarkDirty();
}

void MapScreen::SetDialogPos() {
    if (mMapDialog == nullptr || mCurMapPoint == nullptr || mCurMapPoint->mLevel == nullptr)
        return;
    const int stage = mCurMapPoint->mLevel->mStage;
    // A stage outside 1..kNumStages uses row 0. The dialog keeps its size and only moves.
    const int* place = kStageDialogPlaces[stage >= 1 && stage <= kNumStages ? stage : 0];
    mMapDialog->Resize(place[0], place[1], mMapDialog->mWidth, mMapDialog->mHeight);
}

MapScreen::MapPoint* MapScreen::GetMapPointAt(int x, int y, bool near) {
    // Unreached pips are skipped. The nearest one wins, with ties going to the earlier pip, but
    // only when its squared distance is strictly under the limit.
    const int limit = near ? kNearRadiusSq : kFarRadiusSq;
    int best = INT_MAX;
    MapPoint* found = nullptr;
    for (MapPoint& point : mMapPoints) {
        if (!point.mActive)
            continue;
        const double dx = static_cast<double>(x - point.mX);
        const double dy = static_cast<double>(y - point.mY);
        const int distSq = static_cast<int>(dx * dx + dy * dy);
        if (distSq < best) {
            best = distSq;
            found = &point;
        }
    }
    return best < limit ? found : nullptr;
}

void MapScreen::IncLevel(int delta) {
    if (mMapPoints.empty())
        return;
    // With no selection the delta is ignored and index 0 is used. The result is clamped to the
    // list, so stepping past either end stays on the end pip.
    int index = 0;
    if (mCurMapPoint != nullptr)
        index = static_cast<int>(mCurMapPoint - mMapPoints.data()) + delta;
    index = std::max(0, std::min(index, static_cast<int>(mMapPoints.size()) - 1));
    MapPoint* point = &mMapPoints[static_cast<std::size_t>(index)];
    // Stepping onto or past the max level raises the max level. The recalculation then reselects
    // through the play level set here.
    if (mProfile != nullptr && point->mLevel->mIndex >= mProfile->GetCurMaxLevel()) {
        mProfile->SetCurMaxLevel(point->mLevel->mIndex);
        mProfile->mPlayLevel = point->mLevel->mIndex;
        RecalcActiveLevels(-1);
        return;
    }
    SetCurMapPoint(point);
}

// The application's dialog list holds the dialog while the screen is managed. The destructor
// deletes it only after it has left that list and has no manager.
void MapScreen::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    mApp->AddDialog(mMapDialog);
}

void MapScreen::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    // The application deletes the dialog with its list entry.
    if (mApp->GetDialog(MapDialog::kDialogId) == mMapDialog)
        mApp->KillDialog(MapDialog::kDialogId, true, false);
}

void MapScreen::ZoomDialogIn() {
    if (mMapDialog == nullptr)
        return;
    mMapDialog->SetVisible(true);
    mMapDialog->mZoomTicks = kZoomFrames;
    // With no selection the zoom starts from wherever the previous zoom began.
    if (mCurMapPoint != nullptr) {
        mMapDialog->mZoomFromX = static_cast<float>(mCurMapPoint->mX);
        mMapDialog->mZoomFromY = static_cast<float>(mCurMapPoint->mY);
    }
    mMapDialog->ZoomOn();
}

// A non-negative stage starts its appearance: the dialog buttons are resynced and two sounds are
// scheduled. The cone drop plays after a short gap, and the power-up plays when the countdown
// ends.
void MapScreen::DoAppear(int n) {
    if (n >= 0) {
        mAppearStage = n;
        mAppearCountdown = kAppearTicks;
        if (mMapDialog != nullptr)
            mMapDialog->SyncButtonVisibility();
        mSoundMgr->AddSound(SOUND_CONE_DROP, kConeDropGap);
        mSoundMgr->AddSoundDelay(SOUND_HAPPY_POWERUP, kAppearTicks, 0);
        return;
    }
    // A negative stage hides the dialog, and the next Update zooms it in.
    if (mMapDialog != nullptr)
        mMapDialog->SetVisible(false);
    mShowDialogPending = true;
}

bool MapScreen::IsActive() {
    if (!mApp->mHasFocus)
        return false;
    if (mApp->mDialogList.empty())
        return true;
    Dialog* top = mApp->mDialogList.back();
    // The screen counts as active only while the application has focus and no dialog other than
    // the map dialog is on top.
    return top == mMapDialog;
}

void MapScreen::Update() {
    Widget::Update();
    if (mShowDialogPending) {
        mShowDialogPending = false;
        ZoomDialogIn();
    }
    // After a strings reload, the menu button is rebuilt with its new text, and reapplying the
    // selection refreshes the dialog.
    if (gStringsReloaded) {
        RemoveWidget(mMenuButton);
        delete mMenuButton;
        mMenuButton = nullptr;
        InitButtons();
        InitBuildingButtons();
        InitAnims();
        SetCurMapPoint(mCurMapPoint);
    }
    // While inactive, sounds, lights, dust, blinking, the frame counter and the appear countdown
    // all pause.
    if (!IsActive())
        return;
    mSoundMgr->Update();
    for (Flicker& light : mLights)
        light.Update();
    UpdateDust();
    UpdatePipBlink();
    // The frame counter wraps to 0 instead of overflowing.
    mFrame = mFrame == INT_MAX ? 0 : mFrame + 1;
    if (mAppearCountdown > 0) {
        --mAppearCountdown;
        if (mAppearCountdown == 0) {
            if (mMapDialog != nullptr)
                mMapDialog->SyncButtonVisibility();
            ZoomDialogIn();
            MarkDirty();
        }
    }
    MarkDirty();
}

void MapScreen::UpdatePipBlink() {
    ++mPipBlinkFrame;
    // The pip is on during odd 30-tick periods, for example ticks 30 to 59, and a redraw is asked
    // only when that flips.
    const bool on = (mPipBlinkFrame / kPipBlinkTicks) % 2 == 1;
    if (on != mPipBlinkOn) {
        mPipBlinkOn = on;
        MarkDirty();
    }
}

void MapScreen::CalcDustCountdown() {
    // The wait before the next dust showing is 300 to 599 ticks.
    mDustCountdown = kDustBase + Rand() % kDustRange;
    const int remembered = mDustQueue.empty() ? -1 : mDustQueue.front();
    const int dusty = std::max(0, kNumStages - mActiveStage);
    // The queue holds the stages after the active one. When its size no longer matches, it is
    // rebuilt, and the large count forces the shuffle branch.
    if (static_cast<int>(mDustQueue.size()) != dusty) {
        mDustQueue.clear();
        for (int s = mActiveStage + 1; s <= kNumStages; ++s)
            mDustQueue.push_back(s);
        mDustCount = kDustRebuilt;
    }
    if (!mDustQueue.empty()) {
        // For example, with queue {6, 7, 8} it shuffles and the count becomes 1, then it rotates
        // twice (counts 2 and 3), then shuffles again. Each stage thus gets one turn per cycle.
        if (mDustCount < dusty) {
            mDustQueue.push_back(mDustQueue.front());
            mDustQueue.pop_front();
        } else {
            // Fisher-Yates on the game's own generator, so seeded runs repeat.
            for (std::size_t i = mDustQueue.size() - 1; i > 0; --i) {
                const std::size_t j = static_cast<std::size_t>(Rand()) % (i + 1);
                std::swap(mDustQueue[i], mDustQueue[j]);
            }
            // The stage at the front before this call is kept out of the front, so a reshuffle
            // never shows the same stage twice running.
            if (mDustQueue.front() == remembered)
                std::swap(mDustQueue.front(), mDustQueue.back());
            mDustCount = 0;
        }
    }
    // The count still rises when the queue is empty, so it is never read with a stale small value.
    ++mDustCount;
}

void MapScreen::UpdateDust() {
    --mDustCountdown;
    if (mDustCountdown < 0)
        CalcDustCountdown();
    // Redraws are needed only in the last 200 ticks of the countdown, while dust is shown.
    if (mDustCountdown < kDustShowTicks && mDustCountdown >= 0 && !mDustQueue.empty())
        MarkDirty();
}

void MapScreen::CreateBackgroundImage() {
    if (mBackgroundImage == nullptr)
        return;
    // The selection and hover are cleared and the flag is set for the drawing calls only, then
    // restored after the Graphics goes out of scope.
    mDrawingBackground = true;
    MapPoint* selected = mCurMapPoint;
    MapPoint* hover = mHoverMapPoint;
    mCurMapPoint = nullptr;
    mHoverMapPoint = nullptr;
    {
        Graphics g(mBackgroundImage);
        if (IMAGE_MAP_BACKGROUND_TOP != nullptr)
            g.DrawImage(IMAGE_MAP_BACKGROUND_TOP, 0, 0);
        // The bottom image is drawn directly below the top one, or at 0 when the top is missing.
        if (IMAGE_MAP_BACKGROUND_BOTTOM != nullptr)
            g.DrawImage(IMAGE_MAP_BACKGROUND_BOTTOM, 0,
                        IMAGE_MAP_BACKGROUND_TOP != nullptr ? IMAGE_MAP_BACKGROUND_TOP->mHeight : 0);
        DrawMountain(&g);
        DrawPips(&g, kBackgroundPipCount);
    }
    mDrawingBackground = false;
    mCurMapPoint = selected;
    mHoverMapPoint = hover;
}

// The count argument is ignored, and only reached pips are drawn.
void MapScreen::DrawPips(Graphics* g, int) {
    for (MapPoint& point : mMapPoints) {
        if (point.mActive)
            DrawPip(g, point);
    }
}

void MapScreen::MouseMove(int x, int y) {
    Widget::MouseMove(x, y);
    // The hover uses the far radius, and a redraw is asked only when the hovered pip changes.
    MapPoint* hover = GetMapPointAt(x, y, false);
    if (hover != mHoverMapPoint) {
        mHoverMapPoint = hover;
        MarkDirty();
    }
}

void MapScreen::MouseDown(int x, int y, int clickCount) {
    Widget::MouseDown(x, y, clickCount);
    // A click count of zero or less never changes the selection.
    if (clickCount <= 0)
        return;
    if (MapPoint* point = GetMapPointAt(x, y, false)) {
        SetCurMapPoint(point);
        PlaySound(SOUND_BUTTON_CLICK);
    }
}

void MapScreen::MouseLeave() {
    Widget::MouseLeave();
    mHoverMapPoint = nullptr;
    mApp->SetCursor(0);
    MarkDirty();
}

void MapScreen::MouseEnter() { Widget::MouseEnter(); }

void MapScreen::ButtonDepress(int id) {
    if (id >= kFirstBuildingId && id < kFirstBuildingId + kNumBuildingButtons) {
        const int n = id - kFirstBuildingId;
        // In expert story 1, every building opens the credits; otherwise it opens the story screen
        // for that building's index.
        if (mProfile != nullptr && mProfile->mCurStory == kExpertStory)
            mApp->ShowCreditsScreen(true);
        else
            mApp->ShowStoryScreen(n, true);
        return;
    }
    if (id == kPlayId)
        mApp->ShowBeginLevelScreen();
    else if (id == kMenuId)
        mApp->ShowMainMenu();
}

void MapScreen::KeyChar(char c) {
    Widget::KeyChar(c);
    if (CheatEnabled())
        DoCheatKey(c);
}

bool MapScreen::WriteChoicesFile(const std::string& path) {
    if (mProfile == nullptr)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    bool ok = true;
    // Each choice is written as one line with its config name, and an unknown id gives an empty
    // line. Writing carries on after a failed line, but the result is false if the open, any write
    // or the close fails.
    for (uint8_t id : mProfile->mStoryItemChoices) {
        ItemChooseInfo* info = gItemChooser.GetInfoById(id);
        const std::string name = info != nullptr ? info->mConfigName : std::string();
        if (std::fprintf(file, "%s\n", name.c_str()) < 0)
            ok = false;
    }
    if (std::fclose(file) != 0)
        ok = false;
    return ok;
}

bool MapScreen::JumpToTypedLevel(const std::string& typed) {
    if (mProfile == nullptr || mLevelParser == nullptr)
        return false;
    int stage = 0;
    int level = 0;
    // For example, "3-4" sets the max level to stage 3's first level plus 3. The level part is
    // 1-based and checked against that stage's level count.
    if (std::sscanf(typed.c_str(), "%d-%d", &stage, &level) != 2)
        return false;
    const int first = mLevelParser->GetLevelNumForStage(stage);
    if (first < 0 || level < 1 || level > mLevelParser->GetNumLevelsInStage(stage))
        return false;
    mProfile->SetCurMaxLevel(first + level - 1);
    // Clearing the play level makes the recalculation select the new max level.
    mProfile->mPlayLevel = -1;
    RecalcActiveLevels(-1);
    return true;
}

void MapScreen::DoLevelInputDialog() {
    WidgetManager* manager = mApp->mWidgetManager;
    // The prompt runs the main loop until it is answered; a screen switch or shut-down meanwhile
    // may delete this map, and the bookmark tells.
    manager->SetFocus(this);
    manager->PushFocusBookmark();
    std::string typed;
    // The typed text is acted on only when confirmed and only when this screen is still the one
    // the bookmark returns.
    const bool confirmed = SimpleInputDialog::DoDialog(typed, "Input Level", "Input Stage-Level", 0, "MapLevel");
    if (manager->PopFocusBookmark() != this)
        return;
    if (confirmed)
        JumpToTypedLevel(typed);
}

void MapScreen::DoCheatKey(char c) {
    const int n = GetDebugKeyNum(static_cast<unsigned char>(c), 1000);
    if (n >= 1 && mProfile != nullptr) {
        // Digits above 9 pick stage n - 10 and also play its appearance; for example, 13 opens
        // stage 3 and runs the appearance. A stage the parser does not know sets the max level to
        // 0.
        const bool appear = n > 9;
        const int stage = appear ? n - 10 : n;
        const int first = mLevelParser != nullptr ? mLevelParser->GetLevelNumForStage(stage) : -1;
        mProfile->SetCurMaxLevel(first < 0 ? 0 : first);
        mProfile->mPlayLevel = -1;
        RecalcActiveLevels(-1);
        if (appear)
            DoAppear(stage);
        return;
    }
    switch (c) {
    case 'a':
        ZoomDialogIn();
        break;
    case 'm':
        IncLevel(-1);
        break;
    case 'n':
        IncLevel(1);
        break;
    case 's':
        DoLevelInputDialog();
        break;
    case 'f':
        mFrame += kDebugFrameStep;
        break;
    case 'd':
        gDebugLevelStats = !gDebugLevelStats;
        MarkDirty();
        break;
    case ',':
    case '.': {
        // The override starts from the profile's total. '.' steps to the next rank threshold, or
        // stays put when there is none; ',' steps to the previous one, or falls to 0.
        const int money = gMapDebugMoney >= 0 ? gMapDebugMoney : (mProfile != nullptr ? mProfile->GetMoneyTotal() : 0);
        int next = -1;
        int previous = -1;
        GetFrittoRankEx(IsExpertStory() ? 1 : 0, money, &next, nullptr, &previous, nullptr);
        if (c == '.')
            gMapDebugMoney = next >= 0 ? next : money;
        else
            gMapDebugMoney = previous >= 0 ? previous : 0;
        MarkDirty();
        break;
    }
    default:
        // Ctrl-s makes the selected level the max level, and so marks every pip up to it as
        // reached.
        if (c == Ctrl('s') && mProfile != nullptr && GetSelectedIndex() >= 0) {
            mProfile->SetCurMaxLevel(GetSelectedIndex());
            RecalcActiveLevels(-1);
        } else if (c == Ctrl('c')) {
            // No choices file is written while a demo is replaying.
            if (mApp->DemoIsReplaying())
                break;
            if (!WriteChoicesFile("_choices.txt"))
                mApp->Popup("Unable to write _choices.txt", false);
        } else if (c == Ctrl('z') && mProfile != nullptr && mHoverMapPoint != nullptr) {
            const int level = mHoverMapPoint->mLevel->mIndex;
            // The hovered level's service toggles between 5.0 and 4.9, and the cached background
            // holding the pips is rebuilt to match.
            const bool perfect = mProfile->GetLevelService(level) == 5.0f;
            mProfile->DebugSetLevelService(level, perfect ? 4.9f : 5.0f);
            CreateBackgroundImage();
        }
        break;
    }
}

} // namespace Tolo
