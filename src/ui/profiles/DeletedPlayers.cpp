#include "ui/profiles/DeletedPlayers.h"

#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/DataSync.h"
#include "core/FileOperations.h"
#include "core/KeepAside.h"
#include "core/Trace.h"
#include "core/ZorvException.h"
#include "ui/profiles/ProfileDisk.h"

#include <exception>
#include <new>

namespace Tolo {

namespace {
// A later release moves the format on by one at a time; further above is damage.
constexpr int32_t kFormatStep = 3;
} // namespace

void DeletedPlayers::SyncState(DataSync& sync) {
    int32_t count = static_cast<int32_t>(mNames.size());
    sync.SyncLong(count);
    if (!sync.IsReading()) {
        for (auto& [number, name] : mNames) {
            int32_t written = number;
            sync.SyncLong(written);
            sync.SyncString(name);
        }
        return;
    }
    if (count < 0)
        throw ZorvException("negative count of deleted players");
    mNames.clear();
    for (int32_t i = 0; i < count; ++i) {
        int32_t number = 0;
        std::string name;
        sync.SyncLong(number);
        sync.SyncString(name);
        if (number < 1 || !mNames.emplace(number, name).second)
            throw ZorvException("deleted player number " + std::to_string(number) + " was never given out so");
    }
}

int32_t DeletedPlayers::Parse(const Buffer& bytes) {
    DataSync sync;
    sync.OpenReader(bytes);
    int32_t format = 0;
    sync.SyncLong(format);
    if (format != kFormat) {
        const ProfileDisk::Parsed parsed = ProfileDisk::NewerFile(format, kFormat, kFormatStep);
        if (!parsed.mNewer)
            throw ZorvException("format " + std::to_string(format) + " is no release's");
        return format;
    }
    SyncState(sync);
    if (sync.GetReader()->GetBytesRemaining() != 0)
        throw ZorvException("bytes follow the last deleted player");
    return 0;
}

std::vector<unsigned char> DeletedPlayers::Bytes() const {
    DataSync sync;
    sync.OpenWriter(256);
    int32_t format = kFormat;
    sync.SyncLong(format);
    DeletedPlayers copy(*this);
    copy.SyncState(sync);
    return std::vector<unsigned char>(sync.GetDataPtr(), sync.GetDataPtr() + sync.GetDataLen());
}

std::optional<DeletedPlayers> DeletedPlayers::Read(const std::string& folder) {
    const std::string path = folder + kFileName;
    DeletedPlayers deleted;
    Buffer bytes;
    std::string suffix = ProfileDisk::kDamagedSuffix;
    if (!FileOperations::ReadFileDirect(path, &bytes, ProfileDisk::kMaxFileBytes)) {
        if (!PathTaken(path))
            return deleted;
        ToloTraceFmt("Profiles: %s is there but cannot be read, or is too large\n", path.c_str());
    } else {
        try {
            const int32_t newer = deleted.Parse(bytes);
            if (newer == 0)
                return deleted;
            ToloTraceFmt("Profiles: %s is newer than this program\n", path.c_str());
            suffix = ".v" + std::to_string(newer);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            ToloTraceFmt("Profiles: %s is damaged (%s)\n", path.c_str(), e.what());
        }
        deleted.mNames.clear();
    }
    // What it held is not written over: it is kept, and the deletions it named are no
    // longer proven (their leftovers stay where they are).
    if (!ProfileDisk::KeepAside(path, suffix))
        return std::nullopt;
    return deleted;
}

bool DeletedPlayers::Save(const std::string& folder) const {
    const std::vector<unsigned char> bytes = Bytes();
    std::string error;
    if (WriteFileAtomically(folder + kFileName, bytes.data(), bytes.size(), &error))
        return true;
    ToloTraceFmt("Profiles: writing %s%s failed (%s)\n", folder.c_str(), kFileName, error.c_str());
    return false;
}

} // namespace Tolo
