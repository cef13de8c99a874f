// Drawing the robot: its body in the background, the eyes when they move, the carried item.
#include "game/kitchen/FrittoTron.h"

#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
constexpr int kShadowX = 0;
constexpr int kShadowY = 220;
constexpr int kRightX = 227;
constexpr int kRightY = 149;
// Eye positions whose cel the background already shows.
constexpr int kRestCelLast = 19;
constexpr int kEyeStepsPerCel = 4;
} // namespace

// When mImage is set it alone stands for the whole robot at the station's position. Otherwise the
// shadow, both body halves and the eyes are drawn at fixed screen places, and each picture that is
// absent is skipped.
void FrittoTron::DrawStaticBackground(Graphics* g) {
    if (mImage != nullptr) {
        g->DrawImage(mImage, mX, mY);
        return;
    }
    if (IMAGE_FRITTOTRON_SHADOW != nullptr)
        DrawShadow(g, IMAGE_FRITTOTRON_SHADOW, kShadowX, kShadowY, 0);
    if (IMAGE_FRITTOTRON_LEFT != nullptr)
        g->DrawImage(IMAGE_FRITTOTRON_LEFT, 0, 0);
    if (IMAGE_FRITTOTRON_RIGHT != nullptr)
        g->DrawImage(IMAGE_FRITTOTRON_RIGHT, kRightX, kRightY);
    DrawEyes(g);
}

void FrittoTron::Draw(Graphics* g) {
    // mRedrawOver asks for a single repaint of the still background. Clearing it lets later frames
    // draw only the eyes and the carried item.
    if (mRedrawOver) {
        DrawStaticBackground(g);
        mRedrawOver = false;
    }
    // Eye positions from kEyeRest through kRestCelLast show the cel the background already holds,
    // so the eyes are redrawn only outside that range. They are never drawn here while mImage
    // stands for the body.
    if (mImage == nullptr && (mEyePos < kEyeRest || mEyePos > kRestCelLast))
        DrawEyes(g);
    DrawItems(g);
}

void FrittoTron::DrawItems(Graphics* g) {
    if (mCarried && !BoardIsPausedAndPlaying())
        mCarried->Draw(g);
}

void FrittoTron::DrawEyes(Graphics* g) {
    if (!mEyes || mEyes->mImage == nullptr)
        return;
    // Four eye positions share one cel, so position 13 gives cel 3. A cel outside 0 to kEyeCels-1
    // is not drawn.
    const int cel = mEyePos / kEyeStepsPerCel;
    if (cel >= 0 && cel < kEyeCels)
        mEyes->DrawCel(g, cel);
}

} // namespace Tolo
