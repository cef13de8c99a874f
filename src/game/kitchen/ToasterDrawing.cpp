// The toaster's look: body and shadow, the slot items sinking in and popping up with the
// toasted look fading in, the slot fronts, the knobs and the speed look.
#include "game/kitchen/Toaster.h"

#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/levels/CoordParser.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <functional>

namespace Tolo {

namespace {

// The grey level passed to DrawImageHilite for the body and the slot fronts when lit.
constexpr int kHiliteGrey = 64;
// The slot fronts' and the knobs' places from the picture's corner; a knob goes this far down.
constexpr int kFrontX[Toaster::kSlots] = {7, 51};
constexpr int kFrontY[Toaster::kSlots] = {3, 13};
const TPoint<int> kKnobs[Toaster::kSlots] = {TPoint<int>(2, 33), TPoint<int>(44, 43)};
// The knob moves this many pixels down at full travel.
constexpr float kKnobTravel = 27.0f;

// Draws with image colorizing turned on and a white colour carrying the given alpha, then restores
// the graphics object's previous colorize setting and colour.
void DrawFaded(Graphics* g, int alpha, const std::function<void()>& draw) {
    const bool colorize = g->GetColorizeImages();
    const Color color = g->GetColor();
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, alpha));
    draw();
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

} // namespace

TRect<int> Toaster::ElementGetBounds() {
    const TPoint<int> corner = Corner();
    // Gives a zero-size box at the corner when the picture is missing.
    if (IMAGE_TOASTER == nullptr)
        return TRect<int>(corner.mX, corner.mY, 0, 0);
    return TRect<int>(corner.mX, corner.mY, IMAGE_TOASTER->GetWidth(), IMAGE_TOASTER->GetHeight());
}

// Builds the outline once and caches it in mOutline. It can only be built from a MemoryImage.
bool Toaster::CreateOutline() {
    if (mOutline != nullptr)
        return true;
    auto* source = dynamic_cast<MemoryImage*>(IMAGE_TOASTER);
    if (source == nullptr)
        return false;
    mOutline = CreateOutlineImage(source, Color(GetOutlineColor()), GetOutlineThickness(), nullptr);
    return mOutline != nullptr;
}

void Toaster::ElementDraw(Graphics* g) {
    DrawStaticBackground(g);
    Draw(g);
}

void Toaster::DrawStaticBackground(Graphics* g) {
    const TPoint<int> corner = Corner();
    if (IMAGE_TOASTER_SHADOW != nullptr)
        DrawShadow(g, IMAGE_TOASTER_SHADOW, corner.mX + 8, corner.mY + 58, 0);
    if (IMAGE_TOASTER != nullptr)
        g->DrawImage(IMAGE_TOASTER, corner.mX, corner.mY);
}

void Toaster::Draw(Graphics* g) {
    // Nothing is drawn on a frame when the new-machine blink hides the toaster.
    if (mNewMachineBlink && CheckNewMachineBlink())
        return;
    const TPoint<int> corner = Corner();
    const bool lit = ShowsHilite();
    if (lit) {
        if (CreateOutline())
            DrawOutline(g, mOutline, corner.mX, corner.mY, GetOutlineThickness(), false);
        if (IMAGE_TOASTER != nullptr)
            DrawImageHilite(g, IMAGE_TOASTER, corner.mX, corner.mY, kHiliteGrey);
    }
    // Items and slot fronts are drawn only when some slot is occupied. Each front is drawn after
    // its item, so it covers the sunken part.
    if (mFreeSlots < kSlots) {
        for (int slot = 0; slot < kSlots; ++slot) {
            Item* item = mSlotItem[slot].get();
            if (item != nullptr) {
                const bool hilite = item->mHilite;
                // The pair highlight lights the item just for this draw. Its own highlight flag is
                // put back right after.
                if (mPairHilite)
                    item->mHilite = true;
                item->Draw(g);
                item->mHilite = hilite;
                const int c = mToastCount[slot];
                const int t = mToastTime[slot];
                if (c < t) {
                    // The toasted look fades in over the base draw. At count 125 of 250, alpha is
                    // 125 * 255 / 250 = 127. Speedy draws it fully opaque. Finished items skip
                    // this step, since their own look is already toasted.
                    const int alpha = mSpeedy ? 255 : (t > 0 ? c * 255 / t : 255);
                    if (alpha > 0) {
                        const ItemType look = ToastedDisplayType(item);
                        const ItemType own = item->mDisplayType;
                        // Swaps in the toasted look for the faded draw, then restores the item's
                        // own look.
                        item->mDisplayType = look;
                        DrawFaded(g, alpha, [item, g]() { item->Draw(g); });
                        item->mDisplayType = own;
                    }
                }
                const TPoint<int> top = item->GetUpperLeftCorner();
                item->DrawPowerups(g, static_cast<int>(item->mX), top.mY - 10);
            }
            Image* front = slot == 0 ? IMAGE_TOASTER_MASK_LEFT : IMAGE_TOASTER_MASK_RIGHT;
            const int fx = corner.mX + kFrontX[slot];
            const int fy = corner.mY + kFrontY[slot];
            if (front != nullptr) {
                g->DrawImage(front, fx, fy);
                if (lit)
                    DrawImageHilite(g, front, fx, fy, kHiliteGrey);
            }
        }
    }
    DrawKnobs(g);
}

// Moving parts are tested before the body: each slot's item, then its front (when any slot is
// occupied), then its knob at its current depth.
Station::BodyLayer Toaster::BodyLayerAt(int x, int y) {
    const TPoint<int> corner = Corner();
    for (int slot = 0; slot < kSlots; ++slot) {
        if (ItemShows(mSlotItem[slot].get(), x, y))
            return BodyLayer::Moving;
        Image* front = slot == 0 ? IMAGE_TOASTER_MASK_LEFT : IMAGE_TOASTER_MASK_RIGHT;
        if (mFreeSlots < kSlots && PictureShows(front, 0, corner.mX + kFrontX[slot], corner.mY + kFrontY[slot], x, y))
            return BodyLayer::Moving;
        const int down = static_cast<int>(kKnobTravel * KnobFraction(slot));
        if (PictureShows(IMAGE_TOASTER_KNOB, 0, corner.mX + kKnobs[slot].mX, corner.mY + kKnobs[slot].mY + down, x, y))
            return BodyLayer::Moving;
    }
    return PictureShows(IMAGE_TOASTER, 0, corner.mX, corner.mY, x, y) ? BodyLayer::Still : BodyLayer::None;
}

ItemType Toaster::ToastedDisplayType(Item* item) {
    return GetDisplayTypeForMachine("toaster", GetNewType(item->mType));
}

// For t = 250, the knob goes down as c / 225 until count 225. It rises back over counts 225–229
// and then rests at 0. For t = 10, it goes down over counts 0–4 and returns to 0 by count 10.
float Toaster::KnobFraction(int slot) const {
    const int c = mToastCount[slot];
    const int t = mToastTime[slot];
    if (t < 11)
        return c < 5 ? c / 5.0f : (10 - c) / 5.0f;
    if (c < t - 25)
        return static_cast<float>(c) / static_cast<float>(t - 25);
    if (c < t - 20)
        return (t - 20 - c) / 5.0f;
    return 0.0f;
}

void Toaster::DrawKnobs(Graphics* g) {
    const TPoint<int> corner = Corner();
    if (mSpeedy && mSpeedySpawnDelay == 0 && IMAGE_TOASTER_BOLT != nullptr) {
        // With the blink off, cel 1 shows. While blinking, the cel switches every 20 ticks: ticks
        // 40–59 show cel 0 and ticks 20–39 show cel 1.
        const int cel = mSpeedyBlink != 0 && (mSpeedyBlink / 20) % 2 == 0 ? 0 : 1;
        g->DrawImageCel(IMAGE_TOASTER_BOLT, corner.mX + 26, corner.mY + 64, cel);
    }
    if (IMAGE_TOASTER_KNOB == nullptr)
        return;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int down = static_cast<int>(kKnobTravel * KnobFraction(slot));
        g->DrawImage(IMAGE_TOASTER_KNOB, corner.mX + kKnobs[slot].mX, corner.mY + kKnobs[slot].mY + down);
    }
}

} // namespace Tolo
