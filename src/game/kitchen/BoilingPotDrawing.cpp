// The pot's look: simmering while idle and boiling while it cooks, the raw item falling in
// and sinking, the cooked item rising, the rim over it, the lamps and the speed look.
#include "game/kitchen/BoilingPot.h"

#include "core/Ramps.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

// Used when mFallTicks is still -1 after an ordinary drop.
constexpr int kDefaultFallTicks = 10;
constexpr int kSinkTicks = 10;
constexpr int kRiseTicks = 10;

// Cel c / k of the picture, wrapping round its cels.
int CelOf(Image* image, int c, int k) {
    // At least one cel, so the modulo never divides by zero; a missing image gives cel 0.
    const int cels = image != nullptr ? std::max(1, image->GetNumCels()) : 1;
    // The cel advances every k ticks and wraps: with c 25, k 6 and 4 cels, 25 / 6 = 4 and 4 % 4
    // gives cel 0.
    return (c / k) % cels;
}

void DrawCelAt(Graphics* g, Image* image, int x, int y, int cel) {
    if (image != nullptr)
        g->DrawImageCel(image, x, y, cel);
}

ToloVector2 Between(int t, ToloVector2 a, ToloVector2 b, int n) {
    // Moves from a toward b in t steps out of n, on each axis, using LinearCombineF.
    return ToloVector2(LinearCombineF(t, a.x, b.x, n), LinearCombineF(t, a.y, b.y, n));
}

} // namespace

int BoilingPot::ItemPhase(ToloVector2& offset, bool& rim) {
    rim = false;
    // Writes 10 back into mFallTicks, so later calls see a real tick count.
    if (mFallTicks < 0)
        mFallTicks = kDefaultFallTicks;
    int fall = mFallTicks;
    int sink = kSinkTicks;
    // A speedy pot skips the fall and the sink, so the raw item is never shown.
    if (mSpeedy)
        fall = sink = 0;
    // A drop from the right-click position, (0, -20) from the pot, already starts at the top of
    // the fall.
    if (mDropOffsetX == 0.0f && mDropOffsetY == -static_cast<float>(20))
        fall = 0;
    // With a 60-tick fill and a normal drop, ticks 0 to 9 fall, 10 to 19 sink, 20 to 50 show
    // nothing, and 51 to 60 rise.
    const int p = mFillCount;
    const ToloVector2 above(0.0f, -20.0f);
    if (p < fall) {
        offset = Between(p, ToloVector2(mDropOffsetX, mDropOffsetY), above, fall);
        return 1;
    }
    if (p < fall + sink) {
        // Sinks from 20 above the pot to 10 below it, with the rim drawn over the item.
        offset = Between(p - fall, above, ToloVector2(0.0f, 10.0f), sink);
        rim = true;
        return 1;
    }
    if (p <= mFillTime - kRiseTicks)
        return 0;
    // The cooked held item rises from 10 below back to the pot's level over the last 10 ticks.
    offset = Between(p - (mFillTime - kRiseTicks), ToloVector2(0.0f, 10.0f), ToloVector2(0.0f, 0.0f), kRiseTicks);
    rim = true;
    return 2;
}

int BoilingPot::LampStage() const {
    if (!IsPotFilling() || mFillTime <= 0)
        return 4;
    // With mFillTime 60: tick 0 gives 1, tick 20 gives 2, tick 40 gives 3, and tick 59 gives
    // 59*3/60+1 = 3. So stage 4, all lamps lit, appears only when the pot is not filling.
    return std::max(0, std::min(4, mFillCount * 3 / mFillTime + 1));
}

bool BoilingPot::DrawItem(Graphics* g) {
    ToloVector2 offset;
    bool rim = false;
    const int phase = ItemPhase(offset, rim);
    Item* item = phase == 1 ? mRawItem.get() : phase == 2 ? mHeldItem.get() : nullptr;
    if (item != nullptr) {
        const bool icons = item->mShowPowerups;
        // The rising item's power-up icons are hidden, and the flag is put back after drawing.
        if (phase == 2)
            item->mShowPowerups = false;
        // The translation is undone right after drawing, so later drawing keeps the pot's origin.
        g->TranslateF(offset.x, offset.y);
        item->Draw(g);
        g->TranslateF(-offset.x, -offset.y);
        item->mShowPowerups = icons;
    }
    // The icons stay at a fixed spot 40 above the pot during the rise and the hidden phase, and
    // are hidden only while the raw copy shows.
    if (phase != 1 && mHeldItem)
        mHeldItem->DrawPowerups(g, mX, mY - 40);
    return rim;
}

void BoilingPot::DrawBackground(Graphics* g) {
    // While the new-machine blink says so, nothing of the pot is drawn this frame.
    if (mNewMachineBlink && CheckNewMachineBlink())
        return;
    if (ShowsHilite() && CreateOutline())
        DrawOutline(g, mOutline, mX - 38, mY - 16, GetOutlineThickness(), false);
    FillingStation::DrawBackground(g);
}

void BoilingPot::DrawForeground(Graphics* g) {
    if (mNewMachineBlink && CheckNewMachineBlink())
        return;
    const int dx = mOldPosDeltaX;
    const int dy = mOldPosDeltaY;
    const int c = mBoilPhase;
    bool rim = false;
    if (IsPotFilling()) {
        // Back and front share one cel so the two layers of the boil stay in step. The item is
        // drawn between them so it seems to sit in the water.
        const int backCel = CelOf(IMAGE_BOILINGPOTANIM_BOILBACK, c, 6);
        DrawCelAt(g, IMAGE_BOILINGPOTANIM_BOILBACK, dx + 10, dy + 1, backCel);
        DrawCelAt(g, IMAGE_BOILINGPOTANIM_BOILSTEAM, dx + 11, dy - 40, CelOf(IMAGE_BOILINGPOTANIM_BOILSTEAM, c, 6));
        rim = DrawItem(g);
        DrawCelAt(g, IMAGE_BOILINGPOTANIM_BOILFRONT, dx + 10, dy + 5, backCel);
        DrawCelAt(g, IMAGE_BOILINGPOTANIM_BOILFLAME, dx + 2, dy + 37, CelOf(IMAGE_BOILINGPOTANIM_BOILFLAME, c, 8));
    } else {
        const bool held = mHeldItem != nullptr;
        DrawCelAt(g, IMAGE_BOILINGPOTANIM_SIMMERFLAME, dx + 10, dy + 54, CelOf(IMAGE_BOILINGPOTANIM_SIMMERFLAME, c, 8));
        const int backCel = CelOf(IMAGE_BOILINGPOTANIM_SIMMERBACK, c, 12);
        // The simmer back and front each shift by a pixel when the pot holds an item.
        DrawCelAt(g, IMAGE_BOILINGPOTANIM_SIMMERBACK, dx + 12, dy + (held ? 2 : 3), backCel);
        DrawCelAt(g, IMAGE_BOILINGPOTANIM_SIMMERSTEAM, dx + 11, dy - 20, CelOf(IMAGE_BOILINGPOTANIM_SIMMERSTEAM, c, 6));
        if (held) {
            const bool icons = mHeldItem->mShowPowerups;
            mHeldItem->mShowPowerups = false;
            mHeldItem->Draw(g);
            mHeldItem->mShowPowerups = icons;
            mHeldItem->DrawPowerups(g, mX, mY - 40);
        }
        DrawCelAt(g, IMAGE_BOILINGPOTANIM_SIMMERFRONT, dx + 12, dy + (held ? 8 : 7), backCel);
        rim = held;
    }
    if (mHeldItem) {
        if (rim && IMAGE_BOILINGPOT_FRONT != nullptr)
            g->DrawImage(IMAGE_BOILINGPOT_FRONT, dx, dy + 7);
        if (IMAGE_BOILINGPOT_LIGHTS != nullptr) {
            // Visible pixel widths of the lamp strip for stages 0 to 3; stage 0 draws nothing,
            // because shown is 0.
            static const int kWidths[] = {0, 8, 20, 31};
            const int stage = LampStage();
            const int w = IMAGE_BOILINGPOT_LIGHTS->GetWidth();
            // Stage 4 shows the whole strip; the other stages are clipped to the image's width.
            const int shown = stage >= 4 ? w : std::min(w, kWidths[stage]);
            if (shown > 0)
                g->DrawImage(IMAGE_BOILINGPOT_LIGHTS, dx + 18, dy + 50,
                             TRect<int>(0, 0, shown, IMAGE_BOILINGPOT_LIGHTS->GetHeight()));
        }
    }
    if (mSpeedy && mSpeedySpawnDelay == 0 && IMAGE_BOILINGPOT_BOLT != nullptr) {
        // While blinking, the cel alternates every 20 ticks: mSpeedyBlink 45 gives 45/20 = 2,
        // which is even, so cel 0, and 30 gives cel 1. Without a blink it is always cel 1.
        const int cel = mSpeedyBlink != 0 && (mSpeedyBlink / 20) % 2 == 0 ? 0 : 1;
        const bool colorize = g->GetColorizeImages();
        const Color color = g->GetColor();
        // For blink values 1 to 19 the bolt fades in: at 10 its alpha is 10*255/20 = 127.
        if (mSpeedyBlink >= 1 && mSpeedyBlink <= 19) {
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, mSpeedyBlink * 255 / 20));
        }
        g->DrawImageCel(IMAGE_BOILINGPOT_BOLT, dx + 10, dy + 40, cel);
        // Colorize and colour are restored whether or not the fade changed them.
        g->SetColorizeImages(colorize);
        g->SetColor(color);
    }
}

} // namespace Tolo
