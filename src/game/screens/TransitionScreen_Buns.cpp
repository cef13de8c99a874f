/*
 * Draws the transition as two bun halves. While DrawBanner reports that the banner lasts, nothing
 * else is drawn. Otherwise each half moves by LinearCombine from off-window to its resting place
 * over mCloseFrames, counted from frame 0 up to the switch frame. After the switch frame it moves
 * back out over the frames that remain.
 */
#include "game/screens/TransitionScreen_Buns.h"

#include "core/Ramps.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

TransitionScreen_Buns::TransitionScreen_Buns(MyApp* app, SwitchFunction fn, bool sound)
    : TransitionScreen(app, fn, sound) {}

void TransitionScreen_Buns::Draw(Graphics* g) {
    if (mBannerCounter > 0 && DrawBanner(g))
        return;
    Image* top = IMAGE_SW_GIANTBUN_TOP;
    Image* bottom = IMAGE_SW_GIANTBUN_BOTTOM;
    if (top == nullptr || bottom == nullptr)
        return;
    const int frame = mUpdateCount;
    const int height = mHeight;
    const int topHeight = top->mHeight;
    const int bottomHeight = bottom->mHeight;
    // With the defaults the halves open over 50 - 31 = 19 frames.
    const int openFrames = mTotalFrames - mSwitchFrame;
    int topY = 0;
    int bottomY = 0;
    if (frame <= mSwitchFrame) {
        topY = LinearCombine(frame, -topHeight, 0, mCloseFrames);
        bottomY = LinearCombine(frame, height, height - bottomHeight, mCloseFrames);
    } else {
        // Opening counts from the switch frame, so frame 32 is step 1 of 19.
        topY = LinearCombine(frame - mSwitchFrame, 0, -topHeight, openFrames);
        bottomY = LinearCombine(frame - mSwitchFrame, height - bottomHeight, height, openFrames);
    }
    g->DrawImage(top, 0, topY);
    g->DrawImage(bottom, 0, bottomY);
}

} // namespace Tolo
