/*
 * Sets a high-score row to its empty values and reads or writes it in one layout: seven bits
 * marking which of the six optional fields are present, plus the expert flag, then the name and
 * score, then only the fields whose bit is set.
 */
#include "game/app/HighScoreInfo.h"

#include "core/DataSync.h"

namespace Tolo {

HighScoreInfo::HighScoreInfo() { Clear(); }

HighScoreInfo::~HighScoreInfo() {}

void HighScoreInfo::Clear() {
    mExpert = false;
    mName.clear();
    mScore = kUnset;
    mProfileId = kUnset;
    mKey = kUnset;
    mCustomers = kUnset;
    mTime = kUnset;
    mLevel = kUnset;
    mService = kUnsetService;
}

// When writing, a field at its unset value gets a cleared bit and is left out. When reading, Clear
// makes every field unset first, so a field missing from the record stays unset.
void HighScoreInfo::SyncState(DataSync& sync) {
    if (sync.IsReading())
        Clear(); // absent fields read as unset

    // Presence bits, one per optional field in record order, then the expert flag.
    bool hasProfileId = mProfileId != kUnset;
    bool hasKey = mKey != kUnset;
    bool hasCustomers = mCustomers != kUnset;
    bool hasTime = mTime != kUnset;
    bool hasLevel = mLevel != kUnset;
    bool hasService = mService != kUnsetService;
    sync.SyncBoolBit(hasProfileId);
    sync.SyncBoolBit(hasKey);
    sync.SyncBoolBit(hasCustomers);
    sync.SyncBoolBit(hasTime);
    sync.SyncBoolBit(hasLevel);
    sync.SyncBoolBit(hasService);
    sync.SyncBoolBit(mExpert);
    sync.EndBit();

    sync.SyncString(mName);
    sync.SyncLong(mScore);
    if (hasProfileId)
        sync.SyncLong(mProfileId);
    if (hasKey)
        sync.SyncLong(mKey);
    if (hasCustomers)
        sync.SyncLong(mCustomers);
    if (hasTime)
        sync.SyncLong(mTime);
    if (hasLevel)
        sync.SyncLong(mLevel);
    if (hasService)
        sync.SyncFloat(mService);
}

} // namespace Tolo
