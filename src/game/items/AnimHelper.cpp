/*
 * Alternates a random pause, in which no cel shows, with one run of the cel animation built in
 * InitAnimInfo. Update either counts the pause down or steps the frame and asks the AnimInfo for
 * its cel. At the end of a run it rewinds and draws a new pause. A cel outside the image's range
 * shows nothing. InitImage should come first so that the cel count is known when the animation is
 * computed.
 */
#include "game/items/AnimHelper.h"

#include "core/MTRand.h"
#include "core/ToloCommon.h"
#include "game/items/CustomerAnim.h"
#include "graphics/AnimInfo.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace Tolo {

AnimHelper::~AnimHelper() { delete mAnimInfo; }

void AnimHelper::InitImage(Image* image, int x, int y) {
    mImage = image;
    mNumCels = image != nullptr ? image->GetNumCels() : 0;
    mX = x;
    mY = y;
}

void AnimHelper::InitAnimInfo(const std::string& text, int pauseMin, int pauseRange, int frameDelay) {
    mPauseMin = pauseMin;
    mPauseRange = pauseRange;
    if (frameDelay > 0)
        mFrameDelay = frameDelay;

    delete mAnimInfo;
    mAnimInfo = new AnimInfo();
    mAnimInfo->mFrameDelay = mFrameDelay;
    if (stricmp(text.c_str(), "pingpong") == 0) {
        mAnimInfo->mAnimType = ANIM_PINGPONG;
    } else {
        mAnimInfo->mAnimType = ANIM_ONCE;
        if (stricmp(text.c_str(), "once") != 0)
            InitAnimInfoFromString(text);
    }
    // Uses the image's current cel count, falling back to the stored count when there is no image.
    mAnimInfo->Compute(mImage != nullptr ? mImage->GetNumCels() : mNumCels, 0, 0);

    InitCountdown();
    mFrame = 0;
    // With no pause, the first cel shows at once rather than after the first Update.
    if (mCountdown == 0)
        mCel = mAnimInfo->GetCel(0);
}

void AnimHelper::InitAnimInfoFromString(const std::string& text) {
    if (mAnimInfo == nullptr)
        return;
    AppendCelList(*mAnimInfo, text, -1, 0);
}

void AnimHelper::InitCountdown() {
    mCountdown = mPauseMin;
    // For example, a minimum of 50 and a range of 30 give a pause of 50 to 79 ticks.
    if (mPauseRange > 0)
        mCountdown += Rand() % mPauseRange;
}

bool AnimHelper::Update() {
    const int oldCel = mCel;
    if (mCountdown < 1) {
        mFrame += 1;
        mCel = mAnimInfo != nullptr ? mAnimInfo->GetCel(mFrame) : -1;
        if (mAnimInfo == nullptr || mFrame >= mAnimInfo->mTotalAnimTime) {
            mFrame = 0;
            InitCountdown();
        }
    } else {
        mCountdown -= 1;
        mCel = -1;
    }
    // Reports a change only when the visible cel differs, including a cel switching off.
    if (mCel >= 0 && mCel < mNumCels)
        return mCel != oldCel;
    mCel = -1;
    return oldCel != -1;
}

void AnimHelper::Draw(Graphics* g) {
    if (mCel >= 0)
        g->DrawImageCel(mImage, mX, mY, mCel);
}

} // namespace Tolo
