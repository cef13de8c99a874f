/*
 * Reads and writes the deleted-players file: a format number first, then a count and each
 * number-name pair. SyncState serves both reading and writing, so the written order and the read
 * order stay the same. Parse checks the format and the whole record, Read turns every failure into
 * a file kept aside or a refusal, and Save writes Bytes atomically.
 */
#include "ui/profiles/DeletedPlayers.h"

#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/DataSync.h"
#include "core/FileOperations.h"
#include "core/KeepAside.h"
#include "core/PassingErrors.h"
#include "core/Trace.h"
#include "core/ZorvException.h"
#include "ui/profiles/ProfileDisk.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

namespace Tolo {

namespace {
// A later release moves the format on by one at a time; further above is damage.
constexpr int32_t kFormatStep = 3;
} // namespace

// Writing goes through the map in ascending number order. Reading replaces mNames, and a throw can
// leave it partly filled; Read clears it in that case.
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
        // emplace reports false for a number already read, so a repeated number is rejected just
        // as a number below 1 is. Example: entries (2, "A") then (2, "B") throw on the second.
        if (number < 1 || !mNames.emplace(number, name).second)
            throw ZorvException("deleted player number " + std::to_string(number) + " was never given out so");
    }
}

// A file of another format is asked of ProfileDisk::NewerFile with kFormatStep. A newer release's
// file returns its format without reading any players; any other format throws. A file of kFormat
// returns 0, but only after it has been read to its last byte.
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
    // SyncState is not const because it also reads, so a copy of this object is synced.
    DeletedPlayers copy(*this);
    copy.SyncState(sync);
    return std::vector<unsigned char>(sync.GetDataPtr(), sync.GetDataPtr() + sync.GetDataLen());
}

std::optional<DeletedPlayers> DeletedPlayers::Read(const std::string& folder, ReadTrouble* trouble) {
    const std::string path = folder + kFileName;
    ReadTrouble found;
    // A local record stands in when none is given, so the rest of the code can write through
    // trouble in every case.
    if (trouble == nullptr)
        trouble = &found;
    *trouble = ReadTrouble();
    DeletedPlayers deleted;
    Buffer bytes;
    std::string suffix = ProfileDisk::kDamagedSuffix;
    // The kind starts as Damaged; each path that finds nothing wrong resets it.
    trouble->mKind = ReadTrouble::Kind::Damaged;
    if (!FileOperations::ReadFileDirect(path, &bytes, ProfileDisk::kMaxFileBytes)) {
        const int error = FileOperations::LastReadError();
        // A failed read of a path that is not taken means the file is missing: an empty list, with
        // no trouble.
        if (!PathTaken(path)) {
            *trouble = ReadTrouble();
            return deleted;
        }
        trouble->mReason = error == EFBIG ? "It is larger than any list of deleted players." : std::strerror(error);
        ToloTraceFmt("Profiles: %s is there but cannot be read (%s)\n", path.c_str(), trouble->mReason.c_str());
        // It may hold good marks: it stays, and nothing is written over it in this run.
        if (IsPassingError(error)) {
            trouble->mKind = ReadTrouble::Kind::Unread;
            return std::nullopt;
        }
    } else {
        try {
            const int32_t newer = deleted.Parse(bytes);
            if (newer == 0) {
                *trouble = ReadTrouble();
                return deleted;
            }
            ToloTraceFmt("Profiles: %s is newer than this program\n", path.c_str());
            suffix = ".v" + std::to_string(newer);
            trouble->mKind = ReadTrouble::Kind::Newer;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            ToloTraceFmt("Profiles: %s is damaged (%s)\n", path.c_str(), e.what());
        }
        // Clears any names read before the failure, so the list returned is empty.
        deleted.mNames.clear();
    }
    // What it held is not written over: it is kept, and the deletions it named are no
    // longer proven (their leftovers stay where they are).
    if (!ProfileDisk::KeepAside(path, suffix, &trouble->mKeptAs)) {
        trouble->mKind = ReadTrouble::Kind::InTheWay;
        return std::nullopt;
    }
    // Gone meanwhile: nothing was kept, and there is nothing to tell.
    if (trouble->mKeptAs.empty())
        *trouble = ReadTrouble();
    return deleted;
}

// folder is joined directly to kFileName, as it is in Read, so it must end with its separator.
bool DeletedPlayers::Save(const std::string& folder, std::string* error) const {
    const std::vector<unsigned char> bytes = Bytes();
    std::string why;
    if (WriteFileAtomically(folder + kFileName, bytes.data(), bytes.size(), &why))
        return true;
    ToloTraceFmt("Profiles: writing %s%s failed (%s)\n", folder.c_str(), kFileName, why.c_str());
    if (error != nullptr)
        *error = why;
    return false;
}

} // namespace Tolo
