// One row of a high-score table: who scored what, and the optional details shown with it.
#pragma once

#include "core/RefCount.h"

#include <string>

namespace Tolo {

class DataSync;

class HighScoreInfo : public RefCount {
public:
    // A field holding this value is not set and is left out of the saved record.
    static constexpr int kUnset = -1;
    static constexpr float kUnsetService = -1.0f;

    HighScoreInfo();
    virtual ~HighScoreInfo();

    // Back to the empty values.
    void Clear();
    void SyncState(DataSync& sync);

    bool mExpert;      // entry of the expert story
    std::string mName; // player name shown
    int mScore;        // money, the ranking key
    int mProfileId;    // file number of the player's profile; -1 for default rows
    int mKey;          // story playthrough id of story entries
    int mCustomers;    // customers served
    int mTime;         // play time in ticks
    int mLevel;        // story level reached, or the Challenge round
    float mService;    // average service rating
};

} // namespace Tolo
