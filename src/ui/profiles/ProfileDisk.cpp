/*
 * Reads, writes, backs up, moves aside and erases the numbered files of player profiles, and words
 * the notices about them. Load reads a file and then its backup through a caller's parser. It
 * records in a ProfileFileState what it found: a damaged or unreadable file, one refused for a
 * passing reason, or one newer than the program. Save reads that state to decide whether the old
 * file must first be moved aside, must not be written over at all, or should be copied to the
 * backup before the new bytes go in. During a demo replay the disk checks are skipped, and a
 * refused write still leaves its result in the recording. The notice builders take localized texts
 * by name, with English defaults.
 */
#include "ui/profiles/ProfileDisk.h"

#include "app/DemoStream.h"
#include "app/ToloAppBase.h"
#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/FileOperations.h"
#include "core/KeepAside.h"
#include "core/Localizer.h"
#include "core/PassingErrors.h"
#include "core/ToloCommon.h"
#include "core/Trace.h"
#include "core/ZorvException.h"
#include "ui/profiles/FailedSaves.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

namespace Tolo {

namespace fs = std::filesystem;

namespace {

// Goes through the application when there is one, and otherwise straight through FileOperations.
bool WriteFile(ToloAppBase* app, const std::string& path, const void* data, int length) {
    if (app != nullptr)
        return app->WriteBytesToFile(path, static_cast<const unsigned char*>(data), static_cast<unsigned long>(length));
    return FileOperations::Get().WriteBytesToFile(path, data, static_cast<size_t>(length));
}

// The backup of path made to hold data: written whole, else removed. False when the old
// backup is still there.
bool ReplaceBackup(const std::string& path, const void* data, int length) {
    const std::string backupPath = path + ProfileDisk::kBackupSuffix;
    if (WriteFileAtomically(backupPath, data, static_cast<size_t>(length)))
        return true;
    // A backup that cannot be rewritten is removed rather than left holding an older generation. A
    // path that ends up free counts as done.
    std::error_code error;
    fs::remove(backupPath, error);
    if (!PathTaken(backupPath))
        return true;
    ToloTraceFmt("Profiles: %s could neither be replaced nor removed\n", backupPath.c_str());
    return false;
}

// Traces why a file that is there could not be read, and says it.
FileDamage TraceUnreadable(const std::string& path) {
    std::error_code error;
    // A size that cannot be read, or one within kMaxFileBytes, counts as unreadable; only a
    // readable size above the cap counts as too large.
    const uintmax_t size = fs::file_size(path, error);
    if (!error && size > ProfileDisk::kMaxFileBytes) {
        ToloTraceFmt("Profiles: %s is larger than any save (%ju bytes)\n", path.c_str(), size);
        return FileDamage::TooLarge;
    }
    ToloTraceFmt("Profiles: %s is there but cannot be read\n", path.c_str());
    return FileDamage::Unreadable;
}

// The application's text of that name, else the default (no application).
std::string Text(ToloAppBase* app, const std::string& name, const std::string& text) {
    return app != nullptr ? app->GetString(name, text) : text;
}

// A write given up before it reached the disk still leaves its one result in a recording,
// so that a replay reads the same commands.
bool RecordFailedWrite(ToloAppBase* app) {
    // Always returns false, so a caller can refuse a write with a single return statement.
    if (app != nullptr)
        app->DemoSyncSuccess(Demo::LONG_FILE_WRITE, [] { return false; });
    return false;
}

// "<digits>.dat" at the front of text, optionally signed, followed by nothing or (with
// withSuffix) by a further suffix; the number goes to *number.
bool ParseNumberedName(const std::string& text, bool withSuffix, int* number) {
    // "12.dat" gives 12 and "-3.dat" gives -3. "12.dat.x" passes only with withSuffix, and
    // "12.datx" never passes, because what follows ".dat" must be nothing or a dot.
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '-')
        ++pos;
    const size_t digitsStart = pos;
    // At most 11 digits are taken. A twelfth digit stops the loop and then fails the ".dat" test.
    // Eleven digits beyond the int range, such as "99999999999.dat", fail the range check below.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - digitsStart < 11)
        ++pos;
    if (pos == digitsStart || text.compare(pos, 4, ".dat") != 0)
        return false;
    if (pos + 4 != text.size() && (!withSuffix || text[pos + 4] != '.'))
        return false;
    // errno is cleared so that a value left from an earlier call cannot reject a good number.
    errno = 0;
    // The substring keeps the leading minus, and a leading zero is harmless, so "07.dat" gives 7.
    const long long value = std::strtoll(text.substr(0, pos).c_str(), nullptr, 10);
    if (errno != 0 || value < INT_MIN || value > INT_MAX)
        return false;
    *number = static_cast<int>(value);
    return true;
}

} // namespace

// The difference is taken in 64 bits so it cannot overflow. For example, with current 1 and
// maxStep 2: version 3 returns mNewer with mVersion 3, version 4 throws, and version 1 or lower
// returns a Parsed left as constructed.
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

// Both paths pass the kMaxFileBytes cap, which the size check in TraceUnreadable mirrors.
bool ProfileDisk::ReadFile(ToloAppBase* app, const std::string& path, Buffer* buffer) {
    if (app != nullptr)
        return app->ReadBufferFromFile(path, buffer, false, kMaxFileBytes);
    return FileOperations::Get().ReadBufferFromFile(path, buffer, false, kMaxFileBytes);
}

ProfileDisk::Source ProfileDisk::Load(ToloAppBase* app, const std::string& path, ProfileFileState& state,
                                      const Parser& parse, const std::function<void()>& clear, OnNewer onNewer) {
    // The state is rebuilt from nothing, so nothing from an earlier load of the same path carries
    // over.
    state = ProfileFileState();
    bool newer = false;
    bool damaged = false;
    bool unread = false;
    Buffer bytes;
    // During a replay a failed read is treated as no file, since this disk's paths say nothing
    // about the recording.
    if (!ReadFile(app, path, &bytes)) {
        const int error = FileOperations::LastReadError();
        // A file there that cannot be read (no permission, a folder) is as lost as a damaged
        // one; only a file that is not there at all is a fresh start. One refused for a
        // passing reason even when tried again may hold good data: it stays as it is.
        if (!IsPlayingBack(app) && PathTaken(path)) {
            // The reason text is kept so that Save can refuse to write over the file and the
            // notice can quote it.
            if (IsPassingError(error)) {
                state.mUnreadReason = std::strerror(error);
                ToloTraceFmt("Profiles: %s could not be read just now (%s); it is left as it is\n", path.c_str(),
                             state.mUnreadReason.c_str());
                unread = true;
            } else {
                state.mDamage = TraceUnreadable(path);
                damaged = true;
            }
        }
    } else {
        // The parser fills the caller's data as it reads. A clean parse returns File at once, and
        // the backup is not looked at.
        try {
            const Parsed parsed = parse(bytes);
            if (!parsed.mNewer) {
                state.mKnownGood = true;
                return Source::File;
            }
            newer = true;
            state.mNewerVersion = parsed.mVersion;
            // A newer file of version 3 gets ".v3", so Save moves it aside under path plus ".v3"
            // before writing, instead of writing over it.
            state.mAsideSuffix = ".v" + std::to_string(parsed.mVersion);
            // With Stop the backup is not tried and the details are not cleared.
            if (onNewer == OnNewer::Stop)
                return Source::Newer;
            ToloTraceFmt("Profiles: %s is newer than this program\n", path.c_str());
            clear();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            ToloTraceFmt("Profiles: %s is damaged (%s)\n", path.c_str(), e.what());
            clear();
            damaged = true;
            state.mDamage = FileDamage::Damaged;
        }
    }
    // Whatever stands at the path (damaged, or there but unreadable) is not written over.
    if (!newer && !unread)
        state.mAsideSuffix = kDamagedSuffix;
    // When nothing usable is read, newer outranks damaged, and damaged outranks unread; None means
    // the path held nothing.
    const Source nothingRead = newer     ? Source::Newer
                               : damaged ? Source::Damaged
                               : unread  ? Source::Unread
                                         : Source::None;

    const std::string backupPath = path + kBackupSuffix;
    Buffer backup;
    if (!ReadFile(app, backupPath, &backup)) {
        // An unreadable backup beside a missing main file still gives Damaged, so the player is
        // told instead of starting afresh silently. Newer and unread keep their own results.
        if (!IsPlayingBack(app) && PathTaken(backupPath)) {
            TraceUnreadable(backupPath);
            return newer ? Source::Newer : unread ? Source::Unread : Source::Damaged;
        }
        return nothingRead;
    }
    try {
        // A backup that parses cleanly has filled the details. Returning Backup leaves the main
        // file's damage, unread reason or aside suffix in the state for the caller and the next
        // Save.
        if (!parse(backup).mNewer) {
            ToloTraceFmt("Profiles: %s read from its backup\n", path.c_str());
            return Source::Backup;
        }
        ToloTraceFmt("Profiles: %s is newer than this program\n", backupPath.c_str());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        ToloTraceFmt("Profiles: %s is damaged (%s)\n", backupPath.c_str(), e.what());
        damaged = true;
    }
    // The backup's parse may have stopped midway, so the details are cleared again. A missing main
    // file with a damaged backup gives Damaged; a main file refused for a passing reason with a
    // newer backup gives Unread.
    clear();
    return newer ? Source::Newer : damaged ? Source::Damaged : unread ? Source::Unread : Source::None;
}

bool ProfileDisk::Save(ToloAppBase* app, const std::string& path, const void* data, int length,
                       ProfileFileState& state) {
    if (!IsPlayingBack(app)) {
        // Outside a replay, a file that could not be read at the start is not written over while
        // it is there. Once it is gone, the reason is dropped and the save goes on.
        if (!state.mUnreadReason.empty()) {
            if (PathTaken(path)) {
                ToloTraceFmt("Profiles: %s could not be read at the start, so it is not written over\n", path.c_str());
                state.mSaveError = "The file there could not be read when the game started (" + state.mUnreadReason +
                                   "), so it is not written over; the next start reads it again.";
                FailedSaves::HeldBack(path);
                return RecordFailedWrite(app);
            }
            // Gone meanwhile: nothing is left to write over.
            state.mUnreadReason.clear();
        }
        if (!state.mAsideSuffix.empty()) {
            // A damaged or newer file is moved aside before the write. No backup copy is made
            // then, because the old file is no longer at the path.
            if (!KeepAside(path, state.mAsideSuffix)) {
                ToloTraceFmt("Profiles: %s could not be kept aside, so it is not written over\n", path.c_str());
                state.mSaveError = "The file there could not be kept aside under another name, so it is not "
                                   "written over.";
                return RecordFailedWrite(app);
            }
            state.mAsideSuffix.clear();
        } else if (!state.mBackUpNewBytes && state.mKnownGood && !BackUp(path)) {
            // The new bytes matter more than the older generation: the write goes on.
            ToloTraceFmt("Profiles: no backup of %s could be made\n", path.c_str());
        }
        // Written before the file, so that at no moment the backup is older than the file.
        if (state.mBackUpNewBytes && ReplaceBackup(path, data, length))
            state.mBackUpNewBytes = false;
    } else {
        // A replay writes no backup; the flag is simply cleared.
        state.mBackUpNewBytes = false;
    }
    const bool written = WriteFile(app, path, data, length);
    if (written) {
        // Marking the file known good lets the next save copy it to the backup before writing over
        // it. A file that was never read or written cleanly is never copied.
        state.mKnownGood = true;
        state.mSaveError.clear();
        // A refusal of it from now on is news again.
        FailedSaves::Saved(path);
    } else {
        // A replay's write never reached a disk: it has no reason of its own.
        state.mSaveError = IsPlayingBack(app) ? std::string() : LastAtomicWriteError();
        ToloTraceFmt("Profiles: writing %s failed: %s\n", path.c_str(), state.mSaveError.c_str());
    }
    return written;
}

bool ProfileDisk::Erase(ToloAppBase* app, const std::string& path) {
    bool gone = true;
    // Both the file and its backup are tried even when the first one stays. During a replay
    // nothing is checked, and the result is true.
    for (const std::string& name : {path, path + kBackupSuffix}) {
        if (app != nullptr)
            app->EraseFile(name);
        else
            FileDelete(name);
        // A file that was never there is erased as well as one removed now.
        if (!IsPlayingBack(app) && PathTaken(name)) {
            ToloTraceFmt("Profiles: %s could not be erased\n", name.c_str());
            gone = false;
        }
    }
    return gone;
}

std::set<int> ProfileDisk::NumbersOnDisk(ToloAppBase* app, const std::string& prefix, Names names) {
    std::set<int> numbers;
    if (IsPlayingBack(app))
        return numbers;
    // With prefix "/p/user" the folder is "/p/" and names must start with "user", so "user7.dat"
    // adds 7. With no separator the current folder is searched.
    const size_t slash = prefix.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
    const std::string namePrefix = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
    std::error_code error;
    // An error opening or stepping through the folder ends the scan quietly, keeping the numbers
    // found so far. The set folds duplicates such as "user7.dat" and "user07.dat" into one 7.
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
    std::string kept;
    const bool done = Tolo::KeepAside(path, suffix, &kept);
    // An empty kept name is not traced, and it is passed on empty.
    if (!kept.empty())
        ToloTraceFmt("Profiles: %s kept as %s\n", path.c_str(), kept.c_str());
    if (keptAs != nullptr)
        *keptAs = kept;
    return done;
}

std::string ProfileDisk::KeepDamagedAside(ToloAppBase* app, const std::string& path, ProfileFileState& state) {
    // During a replay nothing is moved and the state is left untouched.
    if (IsPlayingBack(app))
        return path;
    std::string kept;
    // On failure the path comes back and the aside suffix stays, so the next Save refuses to write
    // over the file.
    if (!KeepAside(path, kDamagedSuffix, &kept))
        return path;
    // Gone meanwhile, it is no longer in the way of a save either.
    state.mAsideSuffix.clear();
    return kept.empty() ? path : kept;
}

ProfileNotice ProfileDisk::DamageNotice(ToloAppBase* app, const std::string& headerName, const std::string& header,
                                        const std::string& linesName, const std::string& lines, const std::string& sub1,
                                        const std::string& sub2, FileDamage damage, const std::string& keptAs,
                                        bool keptAside) {
    // sub1 and sub2 fill %s1 and %s2 of the lines.
    const std::string told = Localizer::StringSub(Text(app, linesName, lines), sub1, sub2, "", "");
    if (!keptAside)
        return ProfileNotice{Text(app, headerName, header), told + "\n\n" + NotKeptAside(app, keptAs)};
    std::string kept;
    switch (damage) {
    case FileDamage::TooLarge:
        kept = Text(app, "SAVE_KEPT_TOO_LARGE", "The file, too large to be a save, is kept as:");
        break;
    case FileDamage::Unreadable:
        kept = Text(app, "SAVE_KEPT_UNREADABLE", "The file, which cannot be read, is kept as:");
        break;
    case FileDamage::Damaged:
    // No damage recorded shares the wording used for a damaged file.
    case FileDamage::None:
        kept = Text(app, "SAVE_KEPT_DAMAGED", "The damaged file is kept as:");
        break;
    }
    return ProfileNotice{Text(app, headerName, header), told + "\n\n" + kept + "\n" + keptAs};
}

std::string ProfileDisk::KeepNewerAside(ToloAppBase* app, const std::string& path, ProfileFileState& state) {
    // Uses the ".v<version>" suffix Load set. An empty suffix means there is nothing to move, and
    // the path comes back.
    if (IsPlayingBack(app) || state.mAsideSuffix.empty())
        return path;
    std::string kept;
    if (!KeepAside(path, state.mAsideSuffix, &kept))
        return path;
    state.mAsideSuffix.clear();
    return kept.empty() ? path : kept;
}

ProfileNotice ProfileDisk::NewerNotice(ToloAppBase* app, const std::string& headerName, const std::string& header,
                                       const std::string& linesName, const std::string& lines, const std::string& sub1,
                                       const std::string& sub2, const std::string& keptAs, bool keptAside) {
    const std::string told = Localizer::StringSub(Text(app, linesName, lines), sub1, sub2, "", "");
    if (!keptAside)
        return ProfileNotice{Text(app, headerName, header), told + "\n\n" + NotKeptAside(app, keptAs)};
    return ProfileNotice{Text(app, headerName, header),
                         told + "\n\n" +
                             Text(app, "SAVE_KEPT_NEWER",
                                  "The newer file is kept, for that version of the game to read, as:") +
                             "\n" + keptAs};
}

ProfileNotice ProfileDisk::UnreadNotice(ToloAppBase* app, const std::string& whatName, const std::string& what,
                                        const std::string& whatSub, const std::string& path,
                                        const std::string& reason, const std::string& backupPath) {
    // The what text is filled with whatSub first and then becomes %s1, beside the path as %s2 and
    // the reason as %s3. For example, "The saved progress of %s1" with "Player1" begins "The saved
    // progress of Player1 could not be read just now".
    const std::string told = Localizer::StringSub(
        Text(app, "SAVE_UNREAD_LINES", "%s1 could not be read just now, even when tried again:\n%s2\n\n%s3"),
        Localizer::StringSub(Text(app, whatName, what), whatSub, "", "", ""), path, reason, "");
    // An empty backup path selects the text saying nothing was read in the file's place.
    const std::string instead =
        backupPath.empty()
            ? Text(app, "SAVE_UNREAD_NOTHING", "Nothing could be read in its place, so this game starts without it.")
            : Localizer::StringSub(Text(app, "SAVE_UNREAD_BACKUP",
                                        "Its backup, one save older, was read in its place:\n%s1"),
                                   backupPath, "", "", "");
    return ProfileNotice{Text(app, "SAVE_UNREAD_HEADER", "Saved File Not Read"),
                         told + "\n\n" + instead + "\n\n" +
                             Text(app, "SAVE_UNREAD_KEPT",
                                  "The file may well be whole: it stays as it is, and this game does not save over "
                                  "it. The next start reads it again.")};
}

std::string ProfileDisk::NotKeptAside(ToloAppBase* app, const std::string& path) {
    return Text(app, "SAVE_NOT_KEPT",
                "The file could not be moved aside. So that it is not written over, it stays where it is, and "
                "every save of it fails until it is moved away by hand:") +
           "\n" + path;
}

bool ProfileDisk::BackUp(const std::string& path) {
    Buffer bytes;
    // When the file cannot be read, skipping the backup counts as success only if nothing is at
    // the path.
    if (!FileOperations::ReadFileDirect(path, &bytes, kMaxFileBytes))
        return !PathTaken(path);
    // An empty file may have no data pointer, so a pointer to an empty literal is passed with
    // length zero, and an empty backup is written.
    const unsigned char* data = bytes.GetDataPtr();
    return WriteFileAtomically(path + kBackupSuffix,
                               data != nullptr ? data : reinterpret_cast<const unsigned char*>(""),
                               static_cast<size_t>(bytes.GetDataLen()));
}

} // namespace Tolo
