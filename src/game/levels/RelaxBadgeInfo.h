// A Relax-mode money badge: the money it stands for, its neighbours on the ladder and its
// picture, drawn with the money written below it.
#pragma once

#include "core/RefCount.h"
#include "game/levels/TrophyInfo.h"

namespace Tolo {

class Graphics;
class Image;

constexpr int kNumRelaxBadges = 20;
// The money thresholds, rising.
extern const int gRelaxBadgeScores[kNumRelaxBadges];

class RelaxBadgeInfo : public RefCount {
public:
    explicit RelaxBadgeInfo(int score) : mScore(score) {}
    RelaxBadgeInfo(const RelaxBadgeInfo&) = delete;
    RelaxBadgeInfo& operator=(const RelaxBadgeInfo&) = delete;
    ~RelaxBadgeInfo() override;

    // The picture centred on x with its top at y, the money (from 1 on) with its top at textY.
    void Draw(Graphics* g, int x, int y, int textY);
    int GetImageHeight() const;
    int GetTextHeight() const;

    int mScore = 0;
    int mNextScore = 0; // 0 for the last badge
    int mPrevScore = 0; // 0 for the first badge
    Image* mImage = nullptr;
    bool mOwnsImage = false;
    TrophyColor mColor = TROPHY_COLOR_NONE;
};

} // namespace Tolo
