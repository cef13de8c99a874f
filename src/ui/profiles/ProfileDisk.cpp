#include "ui/profiles/ProfileDisk.h"

#include "app/DemoStream.h"
#include "app/ToloAppBase.h"
#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/FileOperations.h"
#include "core/ToloCommon.h"
#include "core/Trace.h"
#include "core/ZorvException.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

namespace Tolo {

namespace fs = std::filesystem;

namespace {

bool PathTaken(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // A name we cannot even look at counts as taken: nothing is renamed onto it.
    return error ? error != std::errc::no_such_file_or_directory : fs::exists(status);
}

bool WriteFile(ToloAppBase* app, const std::string& path, const void* data, int length) {
    if (app != nullptr)
        return app->WriteBytesToFile(path, static_cast<const unsigned char*>(data), static_cast<unsigned long>(length));
    return FileOperations::Get().WriteBytesToFile(path, data, static_cast<size_t>(length));
}

// A write given up before it reached the disk still leaves its one result in a recording,
// so that a replay reads the same commands.
bool RecordFailedWrite(ToloAppBase* app) {
    if (app != nullptr)
        app->DemoSyncSuccess(Demo::LONG_FILE_WRITE, [] { return false; });
    return false;
}

// "<digits>.dat" at the front of text, optionally signed, followed by nothing or (with
// withSuffix) by a further suffix; the number goes to *number.
bool ParseNumberedName(const std::string& text, bool withSuffix, int* number) {
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '-')
        ++pos;
    const size_t digitsStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - digitsStart < 11)
        ++pos;
    if (pos == digitsStart || text.compare(pos, 4, ".dat") != 0)
        return false;
    if (pos + 4 != text.size() && (!withSuffix || text[pos + 4] != '.'))
        return false;
    errno = 0;
    const long long value = std::strtoll(text.substr(0, pos).c_str(), nullptr, 10);
    if (errno != 0 || value < INT_MIN || value > INT_MAX)
        return false;
    *number = static_cast<int>(value);
    return true;
}

} // namespace

ProfileDisk::Parsed ProfileDisk::NewerFile(int version, int current, int maxStep) {
    if (version > current && static_cast<int64_t>(version) - current > maxStep)
        throw ZorvException("version " + std::to_string(version) + " is no release's");
    Parsed parsed;
    if (version > current) {
        parsed.mNewer = true;
        parsed.mVersion = version;
    }
    return parsed;
}

bool ProfileDisk::IsPlayingBack(ToloAppBase* app) { return app != nullptr && app->mPlayingDemoBuffer; }

bool ProfileDisk::ReadFile(ToloAppBase* app, const std::string& path, Buffer* buffer) {
    if (app != nullptr)
        return app->ReadBufferFromFile(path, buffer);
    return FileOperations::Get().ReadBufferFromFile(path, buffer, false);
}

ProfileDisk::Source ProfileDisk::Load(ToloAppBase* app, const std::string& path, ProfileFileState& state,
                                      const Parser& parse, const std::function<void()>& clear, OnNewer onNewer) {
    state = ProfileFileState();
    bool newer = false;
    bool damaged = false;
    Buffer bytes;
    if (ReadFile(app, path, &bytes)) {
        try {
            const Parsed parsed = parse(bytes);
            if (!parsed.mNewer) {
                state.mKnownGood = true;
                return Source::File;
            }
            newer = true;
            state.mAsideSuffix = ".v" + std::to_string(parsed.mVersion);
            if (onNewer == OnNewer::Stop)
                return Source::Newer;
            ToloTraceFmt("Profiles: %s is newer than this program\n", path.c_str());
            clear();
        } catch (const std::exception& e) {
            ToloTraceFmt("Profiles: %s is damaged (%s)\n", path.c_str(), e.what());
            clear();
            damaged = true;
        }
    }
    // Whatever stands at the path (damaged, or there but unreadable) is not written over.
    if (!newer)
        state.mAsideSuffix = kDamagedSuffix;
    const Source nothingRead = newer ? Source::Newer : damaged ? Source::Damaged : Source::None;

    const std::string backupPath = path + kBackupSuffix;
    Buffer backup;
    if (!ReadFile(app, backupPath, &backup))
        return nothingRead;
    try {
        if (!parse(backup).mNewer) {
            ToloTraceFmt("Profiles: %s read from its backup\n", path.c_str());
            return Source::Backup;
        }
        ToloTraceFmt("Profiles: %s is newer than this program\n", backupPath.c_str());
    } catch (const std::exception& e) {
        ToloTraceFmt("Profiles: %s is damaged (%s)\n", backupPath.c_str(), e.what());
        damaged = true;
    }
    clear();
    return newer ? Source::Newer : damaged ? Source::Damaged : Source::None;
}

bool ProfileDisk::Save(ToloAppBase* app, const std::string& path, const void* data, int length,
                       ProfileFileState& state) {
    if (!IsPlayingBack(app)) {
        if (!state.mAsideSuffix.empty()) {
            if (!KeepAside(path, state.mAsideSuffix)) {
                ToloTraceFmt("Profiles: %s could not be kept aside, so it is not written over\n", path.c_str());
                return RecordFailedWrite(app);
            }
            state.mAsideSuffix.clear();
        } else if (state.mKnownGood && !BackUp(path)) {
            // The new bytes matter more than the older generation: the write goes on.
            ToloTraceFmt("Profiles: no backup of %s could be made\n", path.c_str());
        }
    }
    const bool written = WriteFile(app, path, data, length);
    if (written)
        state.mKnownGood = true;
    else
        ToloTraceFmt("Profiles: writing %s failed\n", path.c_str());
    return written;
}

void ProfileDisk::Erase(ToloAppBase* app, const std::string& path) {
    for (const std::string& name : {path, path + kBackupSuffix}) {
        if (app != nullptr)
            app->EraseFile(name);
        else
            FileDelete(name);
    }
}

std::set<int> ProfileDisk::NumbersOnDisk(ToloAppBase* app, const std::string& prefix, Names names) {
    std::set<int> numbers;
    if (IsPlayingBack(app))
        return numbers;
    const size_t slash = prefix.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
    const std::string namePrefix = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        int number = 0;
        if (name.compare(0, namePrefix.size(), namePrefix) == 0 &&
            ParseNumberedName(name.substr(namePrefix.size()), names == Names::WithSuffixes, &number))
            numbers.insert(number);
    }
    return numbers;
}

bool ProfileDisk::KeepAside(const std::string& path, const std::string& suffix, std::string* keptAs) {
    if (keptAs != nullptr)
        keptAs->clear();
    if (!PathTaken(path))
        return true;
    for (int i = 1; i <= kMaxAsideNames; ++i) {
        const std::string aside = path + suffix + (i == 1 ? std::string() : "." + std::to_string(i));
        if (PathTaken(aside))
            continue;
        std::error_code error;
        fs::rename(path, aside, error);
        if (error)
            return false;
        ToloTraceFmt("Profiles: %s kept as %s\n", path.c_str(), aside.c_str());
        if (keptAs != nullptr)
            *keptAs = aside;
        return true;
    }
    return false;
}

bool ProfileDisk::BackUp(const std::string& path) {
    Buffer bytes;
    if (!FileOperations::ReadFileDirect(path, &bytes))
        return !PathTaken(path);
    const unsigned char* data = bytes.GetDataPtr();
    return WriteFileAtomically(path + kBackupSuffix,
                               data != nullptr ? data : reinterpret_cast<const unsigned char*>(""),
                               static_cast<size_t>(bytes.GetDataLen()));
}

} // namespace Tolo
