// One ranked high-score table: entries highest score first. Readers show the first
// kRankLimit; entries pushed below it stay in the list and in the file.
#pragma once

#include "core/SmartPtr.h"
#include "game/app/HighScoreInfo.h"

#include <vector>

namespace Tolo {

class HighScoreList {
public:
    static constexpr int kRankLimit = 10;

    HighScoreList();
    virtual ~HighScoreList();

    // Ranks a score: a player's earlier entry of the same key and story (any key for -1;
    // none for profile id -1) is replaced when the score is not lower. Returns the new entry
    // for the caller to fill, or null when rejected; a rejection changes nothing.
    HighScoreInfo* SubmitScore(int score, int profileId, int key, bool expert);

    std::vector<SmartPtr<HighScoreInfo>> mScores;
    int mMaxScores;
};

} // namespace Tolo
