// Arbitrary bytes read as a player list, as a player's detail file and as the deleted
// players' file. A list or a deleted players' file that reads must write back to bytes that
// read as the same players; a list taken for a newer release's reads no player.
#include "core/Buffer.h"
#include "core/DataSync.h"
#include "ui/profiles/DeletedPlayers.h"
#include "ui/profiles/Profile.h"
#include "ui/profiles/ProfileMgr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

class ListedProfile : public Tolo::Profile {
public:
    static Tolo::Profile* Make() { return new ListedProfile(); }
    void SyncDetails(Tolo::DataSync& sync) override {
        sync.SyncLong(mLevel);
        if (sync.GetVersion() >= 2)
            Tolo::DataSync_SyncSTLVectorImpl(sync, mScores, Tolo::DataSyncFunc_SyncInt());
    }
    int GetCurVersion() override { return 2; }

    int32_t mLevel = 0;
    std::vector<int> mScores;
};

std::vector<std::string> Summaries(const Tolo::ProfileMgr& mgr) {
    std::vector<std::string> summaries;
    for (const auto& profile : mgr.mProfiles)
        summaries.push_back(std::to_string(profile->mId) + ":" + profile->mName);
    return summaries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tolo;
    Buffer bytes;
    bytes.SetData(data, size);

    // As the loader reads a list: whole, or a newer release's (no player read), or damage.
    ProfileMgr mgr(nullptr, &ListedProfile::Make);
    bool listRead = true;
    bool newer = false;
    try {
        newer = mgr.ReadListBytes(bytes).mNewer;
    } catch (const std::exception&) {
        listRead = false;
    }
    if (newer && !mgr.mProfiles.empty())
        std::abort();
    if (listRead && !newer) {
        DataSync writer;
        writer.OpenWriter(1024);
        mgr.SyncState(writer);
        ProfileMgr again(nullptr, &ListedProfile::Make);
        Buffer written;
        written.SetData(writer.GetDataPtr(), writer.GetDataLen());
        if (again.ReadListBytes(written).mNewer || Summaries(again) != Summaries(mgr) || again.mLastId != mgr.mLastId)
            std::abort();
    }

    ListedProfile player;
    try {
        player.ParseDetails(bytes);
    } catch (const std::exception&) {
    }

    DeletedPlayers deleted;
    bool deletedRead = false;
    try {
        deletedRead = deleted.Parse(bytes) == 0;
    } catch (const std::exception&) {
    }
    if (deletedRead) {
        Buffer written;
        written.SetData(deleted.Bytes());
        DeletedPlayers again;
        if (again.Parse(written) != 0 || again.mNames != deleted.mNames)
            std::abort();
    }
    return 0;
}
