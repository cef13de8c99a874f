// A filling machine's layers: background and body with hilite, blink and speed look, the
// fill of the held item with its indicator, the foregrounds it draws for itself and for
// others, and the little pieces of the fries and cereal machines.
#include "game/kitchen/FillingStation.h"

#include "core/MTRand.h"
#include "game/app/BubbleSystem.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/FillTiming.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

// Machine type values compared with mMachineType for the fries-family and cereal machines.
constexpr int kFriesType = 13;
constexpr int kOnionRingsType = 14;
constexpr int kCurlyFriesType = 15;
constexpr int kFlakesType = 16;
constexpr int kFruityOsType = 17;
// Grey levels handed to BeginDrawHilite for the body and for the stream and knob.
constexpr int kBodyHiliteGrey = 80;
constexpr int kStreamHiliteGrey = 140;
constexpr int kOilAlpha = 150;
// A falling piece starts at 0.5 pixels a tick and gains 0.08 each tick, so after 10 ticks it moves
// 1.3 pixels a tick.
constexpr float kFallSpeed = 0.5f;
constexpr float kFallGravity = 0.08f;

// Offsets from the origin that SetMachineType picks for the machine type, plus the cel of the
// piece picture to show.
struct BasketPiece {
    int mX, mY, mCel;
};

const BasketPiece kFriesPieces[] = {{35, -9, 0}, {23, 6, 6}, {32, 3, 4},  {15, 0, 4}, {23, 0, 7}, {29, -9, 0},
                                    {12, 0, 5},  {6, 0, 3},  {20, -5, 1}, {5, 11, 6}, {9, 0, 7},  {4, 2, 5}};
const BasketPiece kOnionRingPieces[] = {{20, 3, 3}, {9, 0, 1}, {29, 2, 2}, {4, 11, 2}, {17, 10, 0}, {32, 14, 1}};
const BasketPiece kCurlyFriesPieces[] = {{4, 3, 0},  {25, 0, 1},  {16, 3, 4}, {5, 10, 3},
                                         {32, 3, 2}, {10, -3, 0}, {21, -4, 4}};

bool IsSidesType(int type) { return type >= kFriesType && type <= kCurlyFriesType; }

Image* PieceImage(int type) {
    switch (type) {
    case kFriesType:
        return IMAGE_INDIVIDUAL_FRIES;
    case kOnionRingsType:
        return IMAGE_INDIVIDUAL_ONIONRINGS;
    case kCurlyFriesType:
        return IMAGE_INDIVIDUAL_CURLYFRIES;
    default:
        return nullptr;
    }
}

// Picks a cel in [0, numCels); the max avoids a modulo by zero when a picture reports no cels.
int RandomCel(Image* image) { return image != nullptr ? Rand() % std::max(1, image->GetNumCels()) : 0; }

// One tick of the falling pieces; those at or past the bottom go.
void FallStep(std::vector<FillingStation::SideInfo>& pieces, float bottom) {
    // Moves each piece by its old velocity before speeding it up, and ages it, so the spawners can
    // space new pieces.
    for (FillingStation::SideInfo& piece : pieces) {
        piece.mY += piece.mVelY;
        piece.mVelY += kFallGravity;
        piece.mAge++;
    }
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [bottom](const FillingStation::SideInfo& piece) { return piece.mY >= bottom; }),
                 pieces.end());
}

void DrawInfo(Graphics* g, const SmartPtr<ImageInfo>& info) {
    if (info != nullptr && info->mImage != nullptr)
        info->Draw(g);
}

void DrawInfoCel(Graphics* g, const SmartPtr<ImageInfo>& info, int cel) {
    if (info != nullptr && info->mImage != nullptr)
        info->DrawCel(g, cel);
}

} // namespace

// False for an empty machine, a fill time under 1, a finished fill, no rule, or a rule that only
// lets the item rest.
bool FillingStation::IsFilling() const {
    return mHeldItem != nullptr && mFillTime >= 1 && mFillCount < mFillTime && mCurFillInfo != nullptr &&
           !mCurFillInfo->mRestOnly;
}

void FillingStation::ElementDraw(Graphics* g) {
    // The static background goes under everything Draw adds.
    DrawStaticBackground(g);
    Draw(g);
}

void FillingStation::DrawStaticBackground(Graphics* g) {
    if (mShadowImage != nullptr && mShadowImage->mImage != nullptr) {
        if (mShadowIsShadow)
            DrawShadow(g, mShadowImage.get());
        else
            mShadowImage->Draw(g);
    }
    for (const SmartPtr<ImageInfo>& info : mStaticImages)
        DrawInfo(g, info);
}

void FillingStation::Draw(Graphics* g) {
    // While the new-machine blink check holds, this machine's own layers are skipped, but the
    // foregrounds it draws for partners still show.
    if (mNewMachineBlink && CheckNewMachineBlink()) {
        for (FillingStation* other : mDrawForegroundStations)
            other->DrawForeground(g);
        return;
    }
    // Reset each frame; DrawForeground draws the idle stream and the basket pieces only while it
    // is still false after the fill has been drawn.
    mFillDrawn = false;
    DrawBackground(g);
    // Partners' foregrounds go after this background but before this machine's own foreground,
    // which therefore overlaps them.
    for (FillingStation* other : mDrawForegroundStations)
        other->DrawForeground(g);
    if (!mForegroundDrawnByOther)
        DrawForeground(g);
}

void FillingStation::DrawBackground(Graphics* g) {
    // Static images are drawn here only when lit or flagged. Drawing them flags every background
    // partner, so each one redraws its own static images on its next draw.
    if (mHilite || mRedrawBackground) {
        mRedrawBackground = false;
        for (FillingStation* partner : mDrawBackgroundStations)
            partner->mRedrawBackground = true;
        for (const SmartPtr<ImageInfo>& info : mStaticImages)
            DrawInfo(g, info);
        if (mHilite) {
            BeginDrawHilite(g, mHiliteLevel);
            for (const SmartPtr<ImageInfo>& info : mStaticImages)
                DrawInfo(g, info);
            EndDrawHilite(g);
        }
    }
    ImageInfo* body = mPlatformImage.get();
    if (body != nullptr && body->mImage != nullptr) {
        // Lit while mBlinkCount/20 is even: ticks 1-19 and 40-59 light the outline, 20-39 do not.
        const bool blinkLit = mBlinkCount > 0 && (mBlinkCount / 20) % 2 == 0;
        if ((mHilite || blinkLit) && CreateOutline())
            DrawOutline(g, mOutline, body->mX, body->mY, GetOutlineThickness(), false);
        auto drawBody = [this, g, body]() {
            // Cel 0 shows when the machine is not speedy, while the spawn delay runs, or when the
            // picture has a single cel.
            if (!mSpeedy || mSpeedySpawnDelay != 0 || body->mNumCels < 2) {
                body->DrawCel(g, 0);
                return;
            }
            const int cel = SpeedyBodyCel(body->mNumCels, mSpeedyBlink);
            // In the blink's last 19 ticks the speed cel is drawn as white over cel 0, with alpha
            // mSpeedyBlink*255/20 (10 gives 127). The colorize flag and colour are then put back.
            if (mSpeedyBlink >= 1 && mSpeedyBlink <= 19) {
                body->DrawCel(g, 0);
                const bool colorize = g->GetColorizeImages();
                const Color color = g->GetColor();
                g->SetColorizeImages(true);
                g->SetColor(Color(255, 255, 255, mSpeedyBlink * 255 / 20));
                body->DrawCel(g, cel);
                g->SetColorizeImages(colorize);
                g->SetColor(color);
            } else {
                body->DrawCel(g, cel);
            }
        };
        drawBody();
        // The hilite pass redraws the same body, speed look included, inside the hilite.
        if (mHilite) {
            BeginDrawHilite(g, kBodyHiliteGrey);
            drawBody();
            EndDrawHilite(g);
        }
    }
    if (mBubbles != nullptr)
        mBubbles->Draw(g);
}

void FillingStation::DrawForeground(Graphics* g) {
    if (mNewMachineBlink && CheckNewMachineBlink())
        return;
    // Set each time; the front pictures are drawn at the end only if it is still true after the
    // fill has been drawn.
    mDrawForeImages = true;
    DrawForegroundFill(g);
    // When no fill picture was drawn, the machine shows its basket pieces and the first cel of any
    // stream or knob marked to show idle. The hilite repeat happens only with mHiliteForeground.
    if (!mFillDrawn) {
        if (IsSidesType(mMachineType))
            DrawSides(g);
        auto idle = [this, g]() {
            for (const SmartPtr<ImageInfo>* info : {&mStreamImage, &mKnobImage})
                if (*info != nullptr && (*info)->mShowIdle)
                    DrawInfoCel(g, *info, 0);
        };
        idle();
        if (mHiliteForeground && mHilite) {
            BeginDrawHilite(g, kStreamHiliteGrey);
            idle();
            EndDrawHilite(g);
        }
    }
    if (mDrawForeImages)
        for (const SmartPtr<ImageInfo>& info : mForegroundImages)
            DrawInfo(g, info);
}

void FillingStation::DrawForegroundFill(Graphics* g) {
    if (mHeldItem == nullptr)
        return;
    // A resting or finished item shows the done cel 3 of the indicator, except in the speed look,
    // and is drawn as it is.
    if (!IsFilling()) {
        if (!mSpeedy)
            DrawInfoCel(g, mPlatformLightImage, 3);
        mHeldItem->Draw(g);
        return;
    }
    if (!mSpeedy) {
        if (mPlatformLightImage != nullptr && mPlatformLightImage->mImage != nullptr) {
            // The indicator picture wins. The bar is drawn only without one and with mShowBar, 50
            // wide from 25 left of mX: mX 300 spans 275-325.
            mPlatformLightImage->DrawCel(g, FillIndicatorCel(mFillCount, mFillTime));
        } else if (mShowBar) {
            const Color color = g->GetColor();
            g->SetColor(Color(0, 255, 0));
            g->FillRect(mX - 25, mY + mBarOffsetY, FillBarWidth(mFillCount, mFillTime), 10);
            g->SetColor(Color(0, 0, 0));
            g->DrawRect(mX - 25, mY + mBarOffsetY, 50, 10);
            g->SetColor(color);
        }
    }
    // Picks the fill drawer by ranges of mMachineType; any type not listed falls to DrawOther.
    const int type = mMachineType;
    if (type == 2)
        DrawShake(g);
    else if (type == 3)
        DrawFudge(g);
    else if (type >= 7 && type <= 9)
        DrawSoda(g);
    else if (type >= 10 && type <= 12)
        DrawLiquid(g);
    else if (type >= 13 && type <= 15)
        DrawSideFill(g);
    else if (type >= 16 && type <= 18)
        DrawCereal(g);
    else if (type >= 19 && type <= 21)
        DrawSoup(g);
    else if (type >= 22 && type <= 24)
        DrawIceCream(g);
    else
        DrawOther(g);
    // Power-up marks are drawn last, over the fill.
    mHeldItem->DrawPowerups(g);
}

bool FillingStation::PiecesShow(int x, int y) {
    Image* pieces = PieceImage(mMachineType);
    const ImageInfo* basket = mForegroundImages.empty() ? nullptr : mForegroundImages.front().get();
    // Points outside the basket are rejected before each piece, with its jitter, is tested.
    if (pieces == nullptr || basket == nullptr || !basket->GetBounds().Contains(x, y))
        return false;
    for (const SideInfo& piece : mSideInfo)
        if (PictureShows(pieces, piece.mCel, static_cast<int>(piece.mX) + piece.mJitterX,
                         static_cast<int>(piece.mY) + piece.mJitterY, x, y))
            return true;
    return false;
}

void FillingStation::DrawSides(Graphics* g) {
    Image* pieces = PieceImage(mMachineType);
    const ImageInfo* basket = mForegroundImages.empty() ? nullptr : mForegroundImages.front().get();
    if (basket == nullptr)
        return;
    const TRect<int> bounds = basket->GetBounds();
    // Onion rings clip 9 rows shorter; every basket clip loses 2 pixels at the left and 4 at the
    // right.
    const int shorter = mMachineType == kOnionRingsType ? 9 : 0;
    g->PushState();
    g->ClipRect(bounds.mX + 2, bounds.mY, bounds.mWidth - 6, bounds.mHeight - shorter);
    if (pieces != nullptr)
        for (const SideInfo& piece : mSideInfo)
            g->DrawImageCel(pieces, static_cast<int>(piece.mX) + piece.mJitterX,
                            static_cast<int>(piece.mY) + piece.mJitterY, piece.mCel);
    Image* oil = IMAGE_SIDE_OIL;
    if (IsFilling() && oil != nullptr) {
        const float f = SideOilFraction(mFillCount, mFillTime);
        // Shows the bottom rows of the oil picture at the bottom of its box: f 0.4 with height 50
        // draws source rows 30-49 at bounds.mY+30. A fraction of 0 or less draws nothing.
        const int rows = static_cast<int>(f * static_cast<float>(oil->mHeight));
        if (rows > 0) {
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, kOilAlpha));
            g->DrawImage(oil, bounds.mX, bounds.mY + oil->mHeight - rows,
                         TRect<int>(0, oil->mHeight - rows, oil->mWidth, rows));
            g->SetColorizeImages(false);
        }
    }
    g->PopState();
}

void FillingStation::UpdateSideInfo() {
    const int type = mMachineType;
    if (!IsSidesType(type))
        return;
    const int p = mFillCount;
    const int T = mFillTime;
    // After tick 10 each piece gets a new offset of -2 to 2 when (i+p)%10 is 0: every 10 ticks,
    // staggered by index.
    if (p > 10)
        for (size_t i = 0; i < mSideInfo.size(); i++)
            if ((static_cast<int>(i) + p) % 10 == 0) {
                mSideInfo[i].mJitterX = Rand() % 5 - 2;
                mSideInfo[i].mJitterY = Rand() % 5 - 2;
            }
    FallStep(mFallInfo, 80.0f);
    // Pieces fall during [T-50, T-10), which for T 200 is ticks 150-189. A new piece is added only
    // once the newest is older than 5 ticks, which works out to one every 6 ticks.
    if (p >= T - 50 && p < T - 10 && (mFallInfo.empty() || mFallInfo.front().mAge > 5)) {
        SideInfo piece;
        // The starting x depends on the type and gets the position delta plus a random 0-9.
        const int baseX = type == kOnionRingsType ? 220 : type == kCurlyFriesType ? 325 : 270;
        piece.mX = static_cast<float>(baseX + mOldPosDeltaX + Rand() % 10);
        piece.mY = static_cast<float>((type == kOnionRingsType ? 31 : 30) + mOldPosDeltaY);
        piece.mVelY = kFallSpeed;
        piece.mCel = RandomCel(PieceImage(type));
        mFallInfo.insert(mFallInfo.begin(), piece);
    }
}

void FillingStation::UpdateCerealFlakes() {
    if (mMachineType != kFlakesType && mMachineType != kFruityOsType)
        return;
    const ItemType result = CurResultType();
    const bool flakes = result == FlakesBowl || result == FlakesMilkBowl;
    const bool fruity = result == FruityOsBowl || result == FruityOsMilkBowl;
    // Pieces fall only while the current result is one of the four cereal bowl types.
    if (!flakes && !fruity)
        return;
    const int p = mFillCount;
    const int T = mFillTime;
    FallStep(mFallInfo, 90.0f);
    // A speedy fill spawns until T-2, every tick, with a fall speed of 3. Otherwise pieces come
    // during [T-60, T-20), one whenever the newest has aged 2, so every 2 ticks.
    const int end = mSpeedy ? T - 2 : T - 20;
    const int gap = mSpeedy ? 0 : 2;
    if (p >= T - 60 && p < end && (mFallInfo.empty() || mFallInfo.front().mAge >= gap)) {
        SideInfo piece;
        const int chuteX =
            mForegroundImages.empty() || mForegroundImages.front() == nullptr ? 0 : mForegroundImages.front()->mX;
        piece.mX = static_cast<float>(chuteX + 13 + mOldPosDeltaX + Rand() % 10);
        piece.mY = static_cast<float>(30 + mOldPosDeltaY);
        piece.mVelY = mSpeedy ? 3.0f : kFallSpeed;
        piece.mCel = RandomCel(flakes ? IMAGE_CEREAL_FLAKES_SINGLE : IMAGE_CEREAL_FRUITYOS_SINGLE);
        mFallInfo.insert(mFallInfo.begin(), piece);
    }
}

void FillingStation::SetMachineType(MachineType type) {
    Station::SetMachineType(type);
    // The basket pieces are rebuilt from the type's table plus its origin; types outside the three
    // sides machines get none.
    mSideInfo.clear();
    const BasketPiece* pieces = nullptr;
    size_t count = 0;
    int ox = 0;
    int oy = 0;
    if (type == kFriesType) {
        pieces = kFriesPieces;
        count = sizeof(kFriesPieces) / sizeof(kFriesPieces[0]);
        ox = 260;
        oy = 2;
    } else if (type == kOnionRingsType) {
        pieces = kOnionRingPieces;
        count = sizeof(kOnionRingPieces) / sizeof(kOnionRingPieces[0]);
        ox = 206;
        oy = -2;
    } else if (type == kCurlyFriesType) {
        pieces = kCurlyFriesPieces;
        count = sizeof(kCurlyFriesPieces) / sizeof(kCurlyFriesPieces[0]);
        ox = 313;
        oy = 1;
    }
    for (size_t i = 0; i < count; i++) {
        SideInfo piece;
        piece.mX = static_cast<float>(pieces[i].mX + ox);
        piece.mY = static_cast<float>(pieces[i].mY + oy);
        piece.mCel = pieces[i].mCel;
        mSideInfo.push_back(piece);
    }
}

void FillingStation::SetPos(int x, int y) {
    Station::SetPos(x, y);
    // The held item takes the machine's position.
    if (mHeldItem != nullptr)
        mHeldItem->SetPos(static_cast<float>(x), static_cast<float>(y));
}

bool FillingStation::CreateOutline() {
    // The outline is built once, from cel 0 of the body, and only when the body picture is a
    // MemoryImage; later calls reuse it.
    if (mOutline != nullptr)
        return true;
    if (mPlatformImage == nullptr || mPlatformImage->mImage == nullptr)
        return false;
    auto* source = dynamic_cast<MemoryImage*>(mPlatformImage->mImage);
    if (source == nullptr)
        return false;
    const TRect<int> cel = source->GetCelRect(0);
    mOutline = CreateOutlineImage(source, Color(GetOutlineColor()), GetOutlineThickness(), &cel);
    return mOutline != nullptr;
}

TRect<int> FillingStation::ElementGetBounds() {
    // Starts from (-1,-1,-1,-1) for DoUnion and takes in the static and foreground pictures, the
    // stream when it shows idle, and the body. The shadow and knob pictures are not counted.
    TRect<int> bounds(-1, -1, -1, -1);
    for (const auto* list : {&mStaticImages, &mForegroundImages})
        for (const SmartPtr<ImageInfo>& info : *list)
            if (info != nullptr)
                info->DoUnion(bounds);
    if (mStreamImage != nullptr && mStreamImage->mShowIdle)
        mStreamImage->DoUnion(bounds);
    if (mPlatformImage != nullptr)
        mPlatformImage->DoUnion(bounds);
    return bounds;
}

} // namespace Tolo
