// The oven's look: the open door and hilite while idle or done, the door closing over the
// item and opening again, the grill's glow, the lamps counting thirds and the speed look.
#include "game/kitchen/Oven.h"

#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

// These are the fill ticks the door takes to close at the start of a fill and to open at its end;
// with speed it takes kSpeedyDoorTicks.
constexpr int kDoorTicks = 6;
constexpr int kSpeedyDoorTicks = 2;

// SetFade colorizes later images with white at the given alpha, which draws them at that opacity.
// Callers save the colorize flag and colour first and restore them afterwards.
void SetFade(Graphics* g, int alpha) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, alpha));
}

} // namespace

// With a door time of 6 and a fill time of 60, tick 3 gives 0.5 while closing, ticks 6 through 54
// give 1, and tick 57 gives (60-57)/6 = 0.5 while opening.
float Oven::DoorFraction() const {
    if (!IsOvenFilling())
        return 1.0f;
    const int n = mSpeedy ? kSpeedyDoorTicks : kDoorTicks;
    const int p = mFillCount;
    if (p < n)
        return static_cast<float>(p) / static_cast<float>(n);
    if (p > mFillTime - n)
        return static_cast<float>(mFillTime - p) / static_cast<float>(n);
    return 1.0f;
}

Oven::DoorPicture Oven::Door() const {
    DoorPicture door;
    // While the new-machine blink hides the oven, no door picture is given.
    if (mNewMachineBlink && CheckNewMachineBlink())
        return door;
    const int dx = mOldPosDeltaX;
    const int dy = mOldPosDeltaY;
    const float f = DoorFraction();
    if (!IsOvenFilling()) {
        door = {IMAGE_OVENDOOR_OPEN, 0, dx - 30, dy + 82};
    } else if (f < 1.0f) {
        if (IMAGE_OVENDOOR_ANIM != nullptr) {
            const int cels = IMAGE_OVENDOOR_ANIM->GetNumCels();
            // The fraction picks the animation cel, so 8 cels at 0.5 give cel 4. The result is
            // kept between 0 and the last cel.
            const int cel = std::min(cels - 1, static_cast<int>(f * static_cast<float>(cels)));
            door = {IMAGE_OVENDOOR_ANIM, std::max(0, cel), dx - 40, dy + 32};
        }
    } else {
        door = {IMAGE_OVENDOOR_CLOSED, 0, dx + 3, dy + 25};
    }
    return door;
}

int Oven::LampRow(int pictureHeight) const {
    if (!IsOvenFilling() || mFillTime <= 0)
        return 0;
    // Lamps are the thirds reached plus one: count 25 of fill time 60 gives 25*3/60+1 = 2. Each
    // lamp takes 9 px, so a 28 px picture starts at row 28+1-18 = 11.
    const int lamps = mFillCount * 3 / mFillTime + 1;
    return std::max(0, pictureHeight + 1 - 9 * lamps);
}

void Oven::DrawBackground(Graphics* g) {
    if (mNewMachineBlink && CheckNewMachineBlink())
        return;
    FillingStation::DrawBackground(g);
    // While the oven fills, DrawForeground draws the door instead, over the item.
    if (IsOvenFilling())
        return;
    const DoorPicture door = Door();
    if (door.mImage != nullptr)
        g->DrawImage(door.mImage, door.mX, door.mY);
    if (ShowsHilite() && IMAGE_OVEN_HILITE != nullptr)
        g->DrawImage(IMAGE_OVEN_HILITE, mX - 73, mY - 73);
}

void Oven::DrawItem(Graphics* g, float f) {
    if (!mHeldItem)
        return;
    if (!IsOvenFilling()) {
        mHeldItem->Draw(g);
        return;
    }
    // The drawing shifts by the slide times the door fraction, up to (25,-15) when the door is
    // shut. The shift is undone at the end.
    g->TranslateF(kItemSlideX * f, kItemSlideY * f);
    // Power-up icons are hidden for both item draws, then drawn once afterwards at a fixed spot
    // over the oven.
    const bool heldIcons = mHeldItem->mShowPowerups;
    mHeldItem->mShowPowerups = false;
    if (mRawItem) {
        const bool rawIcons = mRawItem->mShowPowerups;
        mRawItem->mShowPowerups = false;
        mRawItem->Draw(g);
        mRawItem->mShowPowerups = rawIcons;
    }
    // The held item fades in over its raw copy, so count 30 of 60 gives alpha 127. The alpha is
    // clamped to 0 to 255, and a zero fill time gives full opacity.
    const int alpha = std::max(0, std::min(255, mFillTime > 0 ? mFillCount * 255 / mFillTime : 255));
    const bool colorize = g->GetColorizeImages();
    const Color color = g->GetColor();
    SetFade(g, alpha);
    mHeldItem->Draw(g);
    g->SetColorizeImages(colorize);
    g->SetColor(color);
    mHeldItem->mShowPowerups = heldIcons;
    mHeldItem->DrawPowerups(g, mX, mY - 15);
    g->TranslateF(-kItemSlideX * f, -kItemSlideY * f);
}

void Oven::DrawForeground(Graphics* g) {
    if (mNewMachineBlink && CheckNewMachineBlink())
        return;
    const int dx = mOldPosDeltaX;
    const int dy = mOldPosDeltaY;
    const bool filling = IsOvenFilling();
    const float f = DoorFraction();
    const bool moving = filling && f < 1.0f;
    if (filling && IMAGE_OVENGRILL_CLOSED != nullptr)
        g->DrawImage(IMAGE_OVENGRILL_CLOSED, dx + 20, dy + 73);
    DrawItem(g, f);
    // The stream animation plays only while the door is fully shut.
    if (filling && !moving && mStreamImage != nullptr && mStreamImage->mImage != nullptr)
        mStreamImage->DrawAnim(g, mFillCount, mFillTime);
    if (filling) {
        const DoorPicture door = Door();
        if (door.mImage != nullptr)
            g->DrawImageCel(door.mImage, door.mX, door.mY, door.mCel);
    }
    // With speed and no spawn delay, the bolt is shown instead of the lamps.
    const bool speedLook = mSpeedy && mSpeedySpawnDelay == 0;
    if (!speedLook && mHeldItem && IMAGE_OVEN_LIGHTS != nullptr) {
        const int w = IMAGE_OVEN_LIGHTS->GetWidth();
        const int h = IMAGE_OVEN_LIGHTS->GetHeight();
        const int row = std::min(h, LampRow(h));
        if (row < h)
            g->DrawImage(IMAGE_OVEN_LIGHTS, dx + 123, dy + 42 + row, TRect<int>(0, row, w, h - row));
    }
    if (speedLook && IMAGE_OVEN_BOLT != nullptr) {
        // Blink 25 gives 25/20 = 1, which is odd, so cel 1; blink 45 gives 2, so cel 0; blink 0
        // gives cel 1. Blinks 1 to 19 also fade the bolt in, so blink 10 draws it at alpha 127.
        const int cel = mSpeedyBlink != 0 && (mSpeedyBlink / 20) % 2 == 0 ? 0 : 1;
        const bool colorize = g->GetColorizeImages();
        const Color color = g->GetColor();
        if (mSpeedyBlink >= 1 && mSpeedyBlink <= 19)
            SetFade(g, mSpeedyBlink * 255 / 20);
        g->DrawImageCel(IMAGE_OVEN_BOLT, dx + 120, dy + 36, cel);
        g->SetColorizeImages(colorize);
        g->SetColor(color);
    }
}

} // namespace Tolo
