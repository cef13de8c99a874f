#include "game/app/HighScoreList.h"

namespace Tolo {

HighScoreList::HighScoreList() : mMaxScores(kRankLimit) {}

HighScoreList::~HighScoreList() {}

HighScoreInfo* HighScoreList::SubmitScore(int score, int profileId, int key, bool expert) {
    int replaced = -1;
    if (profileId != HighScoreInfo::kUnset) {
        for (size_t i = 0; i < mScores.size(); ++i) {
            const HighScoreInfo* entry = mScores[i];
            if (entry->mProfileId == profileId && entry->mExpert == expert &&
                (key == HighScoreInfo::kUnset || entry->mKey == key)) {
                if (score < entry->mScore)
                    return nullptr;
                replaced = static_cast<int>(i);
                break;
            }
        }
    }

    // The rank is found as if the replaced entry were gone, and checked before anything is
    // removed, so that a rejected score leaves the player's earlier entry in place. A new
    // score goes below every entry of an equal score.
    int rank = 0;
    size_t insertAt = mScores.size();
    for (size_t i = 0; i < mScores.size(); ++i) {
        if (static_cast<int>(i) == replaced)
            continue;
        if (mScores[i]->mScore < score) {
            insertAt = i;
            break;
        }
        ++rank;
    }
    if (rank >= mMaxScores)
        return nullptr;

    SmartPtr<HighScoreInfo> entry(new HighScoreInfo());
    entry->mScore = score;
    entry->mProfileId = profileId;
    entry->mKey = key;
    entry->mExpert = expert;
    if (replaced >= 0) {
        mScores.erase(mScores.begin() + replaced);
        if (static_cast<size_t>(replaced) < insertAt)
            --insertAt;
    }
    mScores.insert(mScores.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    return entry;
}

} // namespace Tolo
