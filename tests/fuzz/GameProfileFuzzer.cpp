// Arbitrary bytes read as a player's detail file through the profile frame. A file that
// reads must write back to bytes that read and write the same again, and every question the
// game asks of the player must be answered.
#include "core/Buffer.h"
#include "core/DataSync.h"
#include "game/app/FrittoProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// Writes the version first and the details after it, so a reader can take the version before the
// details; both writes below go through this one function, so their bytes can be compared.
void Write(Tolo::FrittoProfile& profile, Tolo::DataSync& sync) {
    sync.OpenWriter(1024);
    sync.SyncVersion(profile.GetCurVersion());
    profile.SyncDetails(sync);
}

// Each index loop starts at -1 and ends one past its bound, so indices just outside each range are
// asked as well as those inside.
void Ask(Tolo::FrittoProfile& profile) {
    using Tolo::FrittoProfile;
    for (int story = 0; story < FrittoProfile::kNumStories; ++story) {
        // The queries in this loop are asked with each story in turn set as the current one.
        profile.mCurStory = story;
        (void)profile.GetMoneyTotalUpTo(1000);
        (void)profile.GetTotalAverageService();
        for (int level = -1; level <= FrittoProfile::kNumStoryLevels; ++level) {
            (void)profile.GetLevelMoney(level);
            (void)profile.GetLevelService(level);
            (void)profile.GotExpert(level);
            (void)profile.GetItemChoice(level);
        }
    }
    for (int kind = -1; kind <= FrittoProfile::kNumCustomerKinds; ++kind) {
        for (int stars = -1; stars <= FrittoProfile::kMaxStars + 1; ++stars)
            (void)profile.GetCustomerService(kind, stars, true, true);
        (void)profile.GetCustomersServed(kind, true);
    }
    (void)profile.GetCustomerService(FrittoProfile::kAllKinds, FrittoProfile::kMaxStars, true, true);
    for (int type = -1; type <= Tolo::ItemType_Count; ++type)
        (void)profile.GetItemsServed(static_cast<Tolo::ItemType>(type));
    profile.CopyItemChooseToMode(1000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tolo;
    Buffer bytes;
    bytes.SetData(data, size);

    FrittoProfile profile;
    try {
        // A file marked as from a newer version is not checked any further.
        if (profile.ParseDetails(bytes).mNewer)
            return 0;
    } catch (const std::exception&) {
        return 0;
    }
    // The questions run on the profile as it was parsed, before any write.
    Ask(profile);

    DataSync first;
    Write(profile, first);
    FrittoProfile again;
    try {
        DataSync reader;
        reader.OpenReader(first.GetDataPtr(), first.GetDataLen());
        reader.SyncVersion(again.GetCurVersion());
        again.SyncDetails(reader);
    } catch (const std::exception&) {
        std::abort(); // what we wrote must read
    }
    DataSync second;
    Write(again, second);
    // Both writes must match in length and in every byte.
    if (first.GetDataLen() != second.GetDataLen() ||
        std::memcmp(first.GetDataPtr(), second.GetDataPtr(), static_cast<size_t>(first.GetDataLen())) != 0)
        std::abort();
    return 0;
}
