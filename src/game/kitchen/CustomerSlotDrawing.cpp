// A slot's three drawing passes: the cone of a closed slot with its customer, the order
// bubble and the star bar.
#include "game/kitchen/CustomerSlot.h"

#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
// The cone falls for this many ticks after a closing starts. Once fewer than kConeBlinkTicks of
// the closing remain, it blinks.
constexpr int kConeFallTicks = 30;
constexpr int kConeBlinkTicks = 200;
} // namespace

void CustomerSlot::DrawCustomer(Graphics* g) {
    Image* cone = IMAGE_TRAFFIC_CONE;
    // The cone is drawn only while a closing is running, meaning mClosedElapsed is above 0. The
    // customer is drawn after it either way, so a seated customer lies over the cone.
    if (mClosedElapsed > 0 && cone != nullptr) {
        const int h = cone->mHeight;
        const int x = mSeatX - cone->mWidth / 2 - 40;
        const int landY = mSeatY + 70 - h;
        // These are the ticks left in the closing. Under 200, the cone shows for 20 ticks and
        // hides for 20. For example, remaining 199 to 180 gives (remaining / 20) = 9, which is
        // odd, so the cone is hidden; 179 to 160 gives 8, so it is shown.
        const int remaining = mClosedTime - mClosedElapsed;
        if (mClosedElapsed < kConeFallTicks) {
            // The cone eases from y = -h, just above the top, down to landY along f = t squared.
            // At tick 15, f = 0.25, so it has covered a quarter of the distance.
            const float t = static_cast<float>(mClosedElapsed) / kConeFallTicks;
            const float f = t * t;
            g->DrawImage(cone, x,
                         static_cast<int>(static_cast<float>(landY) * f + static_cast<float>(-h) * (1.0f - f)));
        } else if (remaining >= kConeBlinkTicks || (remaining / 20) % 2 == 0) {
            g->DrawImage(cone, x, landY);
        }
    }
    if (mCustomer != nullptr)
        mCustomer->Draw(g);
}

void CustomerSlot::DrawOrder(Graphics* g) {
    if (mCustomer != nullptr)
        mCustomer->DrawOrder(g);
}

void CustomerSlot::DrawBubbleBar(Graphics* g) {
    if (mCustomer != nullptr)
        mCustomer->DrawStarBar(g);
}

} // namespace Tolo
