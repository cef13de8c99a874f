/*
 * Turns an animation's cel count, base delay, optional per-frame delays and frame map into a frame
 * sequence and a total pass time, then maps a time to the cel to show. Compute must run before
 * GetCel shows anything but the first frame.
 */
#include "graphics/AnimInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>

namespace Tolo {

namespace {
// Delays come from data files; a pass too long for an int is held at the largest one.
int ClampedTime(std::int64_t total) {
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}
} // namespace

void AnimInfo::SetPerFrameDelay(int frame, int delay) {
    if (frame < 0)
        return;
    const std::size_t index = static_cast<std::size_t>(frame);
    // Gaps are filled with 0, which Compute later replaces with the base delay.
    if (mPerFrameDelay.size() < index + 1)
        mPerFrameDelay.resize(index + 1, 0);
    mPerFrameDelay[index] = delay;
}

void AnimInfo::Compute(int numCels, int beginDelay, int endDelay) {
    mNumCels = std::max(numCels, 1);
    mFrameDelay = std::max(mFrameDelay, 1);

    // With 4 cels the map becomes 0,1,2,3,2,1, so one pass has six frames.
    if (mAnimType == ANIM_PINGPONG && mNumCels > 1) {
        // Up and back without repeating either end: 0..n-1, n-2..1.
        mFrameMap.clear();
        for (int i = 0; i < mNumCels; ++i)
            mFrameMap.push_back(i);
        for (int i = mNumCels - 2; i >= 1; --i)
            mFrameMap.push_back(i);
    }
    if (!mFrameMap.empty())
        mNumCels = static_cast<int>(mFrameMap.size());

    if (beginDelay > 0)
        SetPerFrameDelay(0, beginDelay);
    // The end delay lands on the last frame of the map, since mNumCels now counts mapped frames.
    if (endDelay > 0)
        SetPerFrameDelay(mNumCels - 1, endDelay);

    if (!mPerFrameDelay.empty()) {
        // With a base delay of 10, delays {30} and 3 frames, this gives {30,10,10} and a total of
        // 50.
        mPerFrameDelay.resize(static_cast<std::size_t>(mNumCels), 0);
        for (int& delay : mPerFrameDelay)
            if (delay < 1)
                delay = mFrameDelay;
        mTotalAnimTime = ClampedTime(std::accumulate(mPerFrameDelay.begin(), mPerFrameDelay.end(), std::int64_t{0}));
    } else {
        mTotalAnimTime = ClampedTime(std::int64_t{mFrameDelay} * mNumCels);
    }

    if (!mFrameMap.empty())
        mFrameMap.resize(static_cast<std::size_t>(mNumCels), 0);
}

int AnimInfo::GetPerFrameCel(int time) const {
    for (std::size_t i = 0; i < mPerFrameDelay.size(); ++i) {
        time -= mPerFrameDelay[i];
        // Subtracts delays in turn: with {30,10,10} and time 35, 35-30 leaves 5, and 5-10 drops
        // below 0, so the cel is 1.
        if (time < 0)
            return static_cast<int>(i);
    }
    return mNumCels - 1;
}

int AnimInfo::GetCel(int time) const {
    // A one-shot animation holds its last frame once a full pass has elapsed.
    if (mAnimType == ANIM_ONCE && time >= mTotalAnimTime)
        return mFrameMap.empty() ? mNumCels - 1 : mFrameMap.back();

    // Before Compute there is no pass to repeat; show the first frame rather than divide by 0.
    int frame = 0;
    if (mTotalAnimTime > 0 && mNumCels > 0) {
        int t = time % mTotalAnimTime;
        // The % result keeps the sign of time, so negative times are wrapped into 0..total-1.
        if (t < 0)
            t += mTotalAnimTime;
        if (mPerFrameDelay.empty())
            frame = (t / std::max(mFrameDelay, 1)) % mNumCels;
        else
            frame = GetPerFrameCel(t);
    }
    if (mFrameMap.empty())
        return frame;
    return static_cast<std::size_t>(frame) < mFrameMap.size() ? mFrameMap[static_cast<std::size_t>(frame)] : 0;
}

} // namespace Tolo
