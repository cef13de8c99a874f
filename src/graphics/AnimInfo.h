// Timing of a cel animation: maps a time (in the caller's units) to the cel to show.
#pragma once

#include <vector>

namespace Tolo {

enum AnimType {
    ANIM_NONE = 0,
    ANIM_ONCE = 1,
    ANIM_PINGPONG = 2,
    ANIM_LOOP = 3,
};

class AnimInfo {
public:
    int mAnimType = ANIM_NONE;
    int mFrameDelay = 1;
    int mNumCels = 1;
    std::vector<int> mPerFrameDelay; // empty: every frame lasts mFrameDelay
    std::vector<int> mFrameMap;      // empty: frame n shows cel n
    int mTotalAnimTime = 0;          // meaningful after Compute

    // A negative frame is ignored.
    void SetPerFrameDelay(int frame, int delay);
    // Finishes the timing; must run before GetCel.
    void Compute(int numCels, int beginDelay = 0, int endDelay = 0);
    int GetPerFrameCel(int time) const;
    int GetCel(int time) const;
};

} // namespace Tolo
