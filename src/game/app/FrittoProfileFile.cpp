// The body of the player's detail file; the frame around it (version, backups, damaged and
// newer files) belongs to Profile.
#include "game/app/FrittoProfile.h"

#include "core/DataSync.h"
#include "core/ZorvException.h"

#include <cstdint>
#include <string>

namespace Tolo {

namespace {

// The version each field came with.
constexpr int kMaxMoneyVersion = 104;
constexpr int kJukeboxVersion = 105;
constexpr int kRelaxChoicesVersion = 106;
constexpr int kStarVectorsVersion = 107;
constexpr int kResultsTipVersion = 108;
constexpr int kChallengeFiveStarVersion = 109;
// Files of this version end after the no-robot count, which they did not keep reliably.
constexpr int kShortVersion = 102;

// A vector of bits: a counted vector whose elements are single bits, ended by EndBit.
void SyncBitVector(DataSync& sync, std::vector<bool>& bits) {
    std::vector<char> chars(bits.begin(), bits.end());
    DataSync_SyncSTLVectorImpl(sync, chars, DataSyncFunc_SyncCharBit());
    sync.EndBit();
    if (sync.IsReading())
        bits.assign(chars.begin(), chars.end());
}

void SyncIntVector(DataSync& sync, std::vector<int>& list) {
    DataSync_SyncSTLVectorImpl(sync, list, DataSyncFunc_SyncInt());
}

// Lists read shorter than the game's tables are grown; longer ones are kept.
void GrowAfterRead(std::vector<int>& list, size_t size) {
    if (list.size() < size)
        list.resize(size, 0);
}

// The one field kept most significant byte first.
void SyncBigEndianLong(DataSync& sync, int& value) {
    uint8_t bytes[4] = {static_cast<uint8_t>(static_cast<uint32_t>(value) >> 24),
                        static_cast<uint8_t>(static_cast<uint32_t>(value) >> 16),
                        static_cast<uint8_t>(static_cast<uint32_t>(value) >> 8),
                        static_cast<uint8_t>(static_cast<uint32_t>(value))};
    sync.SyncBytes(bytes, 4);
    if (sync.IsReading())
        value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                                     static_cast<uint32_t>(bytes[2]) << 8 | bytes[3]);
}

} // namespace

void FrittoProfile::StoryInfo::SyncState(DataSync& sync) {
    sync.SyncLong(mStoryId);
    sync.SyncLong(mMaxLevel);
    sync.SyncLong(mCurLevel);
    sync.SyncLong(mMoney);
    sync.SyncShort(mTipMeterFullLevel);
    SyncIntVector(sync, mLevelMoney);
    DataSync_SyncSTLVectorImpl(sync, mLevelService, DataSyncFunc_SyncFloat());
    sync.SyncBoolBit(mCompleted);
    sync.SyncBoolBit(mShowStory);
    sync.EndBit();
    SyncBitVector(sync, mExpert);
    if (sync.GetVersion() >= kMaxMoneyVersion)
        sync.SyncLong(mMaxMoney);
    else
        mMaxMoney = mMoney;
}

void FrittoProfile::SyncDetails(DataSync& sync) {
    const int version = sync.GetVersion();
    if (sync.IsReading() && version < kOldestVersion) {
        // Reading nothing would let the next save write over the player's progress.
        throw ZorvException("FrittoProfile: detail version " + std::to_string(version) + " is too old");
    }

    for (StoryInfo& story : mStories)
        story.SyncState(sync);

    for (int i = 0; i < kNumModeLevels; ++i) {
        // The Relax fields lie in this order, not in the order of the members.
        sync.SyncLong(mBestChallengeScore[i]);
        sync.SyncLong(mRelaxCustomers[i]);
        sync.SyncLong(mRelaxMoney[i]);
        sync.SyncLong(mRelaxTime[i]);
        sync.SyncLong(mRelaxRounds[i]);
    }

    DataSync_SyncSTLVectorImpl(sync, mStoryItemChoices, DataSyncFunc_SyncUByte());

    sync.SyncBoolBit(mModesUnlockedShown);
    sync.SyncBoolBit(mExpertUnlockedShown);
    sync.SyncBoolBit(mNeedRightClickTut);
    sync.SyncBoolBit(mFBHintDogBag);
    sync.SyncBoolBit(mFBHintAnnoying);
    sync.SyncBoolBit(mRelaxCheckOption);
    sync.SyncBoolBit(mShuffleSongs);
    sync.SyncBoolBit(mStaticBackground);
    sync.EndBit();

    // A vector of bits no longer used: written empty, read and forgotten.
    std::vector<bool> unused;
    SyncBitVector(sync, unused);

    sync.SyncLong(mTotalCustomersServed);
    SyncIntVector(sync, mItemsServed);
    SyncIntVector(sync, mCustomersServed);
    if (version >= kStarVectorsVersion) {
        for (std::vector<int>& stars : mCustomerService)
            SyncIntVector(sync, stars);
    } else {
        SyncIntVector(sync, mCustomerService[kMaxStars]);
    }
    if (version >= kChallengeFiveStarVersion)
        SyncIntVector(sync, mChallengeService5Star);
    if (sync.IsReading()) {
        GrowAfterRead(mItemsServed, ItemType_Count);
        GrowAfterRead(mCustomersServed, kNumCustomerKinds);
        for (std::vector<int>& stars : mCustomerService)
            GrowAfterRead(stars, kNumCustomerKinds);
        GrowAfterRead(mChallengeService5Star, kNumCustomerKinds);
    }

    sync.SyncLong(mTutorialMask);
    sync.SyncLong(mNoUseFBCount);
    if (version == kShortVersion) {
        if (sync.IsReading())
            mNoUseFBCount = 0;
        return;
    }

    if (version >= kJukeboxVersion) {
        std::vector<int> songs(mJukeboxExclusions.begin(), mJukeboxExclusions.end());
        SyncIntVector(sync, songs);
        if (sync.IsReading()) {
            mJukeboxExclusions.clear();
            for (int song : songs)
                mJukeboxExclusions.Insert(song);
        }
    }
    if (version >= kRelaxChoicesVersion) {
        SyncBigEndianLong(sync, mRelaxOption);
        sync.SyncByte(mRelaxRestaurant);
    }
    if (version >= kResultsTipVersion)
        sync.SyncLong(mNextResultsTip);
}

} // namespace Tolo
