// The profile files on disk. Reads and writes go through the application's demo-aware file
// operations; the housekeeping around them (one backup generation, damaged or newer files
// kept aside under another name, the file numbers already taken on disk) touches the disk
// directly, is never recorded, and never runs while a demo plays back.
#pragma once

#include "core/FileDamage.h"
#include "core/KeepAside.h"
#include "ui/profiles/ProfileNotice.h"

#include <functional>
#include <set>
#include <string>

namespace Tolo {

class Buffer;
class ToloAppBase;

// What this run knows about one profile file.
struct ProfileFileState {
    // What the last load found wrong with the file itself (not its backup).
    FileDamage mDamage = FileDamage::None;
    // This run read the file whole or wrote it: what is on disk is worth a backup.
    bool mKnownGood = false;
    // Before the file is written again it is kept under its name plus this suffix; empty
    // when nothing on disk needs keeping.
    std::string mAsideSuffix;
    // The next write replaces the backup with its own bytes instead of the file's previous
    // ones: what the file held before must not come back (a deleted player's name). Stays
    // set until the backup holds the new bytes or is gone.
    bool mBackUpNewBytes = false;
    // Why the last save failed, in the system's words; empty after one that succeeded.
    std::string mSaveError;
    // The last load found a newer program's file (not read) of this version or format.
    int mNewerVersion = 0;
    // The last load found the file there but refused for a passing reason (too many open
    // files, an I/O error) even when tried again: the system's words. It may hold good data,
    // so it is neither kept aside nor written over in this run; the next start reads it again.
    std::string mUnreadReason;
};

class ProfileDisk {
public:
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kDamagedSuffix = ".bad";
    // "<file>.bad", then "<file>.bad.2" and so on; past this many the old file stays and the
    // write is refused.
    static constexpr int kMaxAsideNames = Tolo::kMaxAsideNames;

    // A later release moves a file's version on by one or a few; a version further above
    // the current one than this was written by no release, so the file is damaged. A file
    // whose versions move in known small steps passes its own, narrower, step.
    static constexpr int kMaxVersionStep = 1000;

    // No list, player or high-score file the game writes comes near this size: a larger one
    // is damaged, and is not read (nor held in memory) at all.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

    // What a parser made of a file's bytes. A parser throws on damaged bytes.
    struct Parsed {
        bool mNewer = false; // written by a newer program: not read, kept aside
        int mVersion = 0;    // the newer file's format or version, for its aside name
    };
    // A file of this version when the program writes current: newer when a later release
    // could have written it (at most maxStep above current); throws, as on any damage, when
    // no release could have.
    static Parsed NewerFile(int version, int current, int maxStep = kMaxVersionStep);
    using Parser = std::function<Parsed(const Buffer&)>;

    // None: neither the file nor its backup was there. Damaged: one of them was there (read
    // but not parsed, larger than kMaxFileBytes, or there but not readable at all) and
    // neither gave data. Unread: the file was refused for a passing reason (see
    // ProfileFileState::mUnreadReason) and its backup gave no data either. Running out of
    // memory is no damage of a file: std::bad_alloc passes on, and nothing is kept aside.
    enum class Source { None, Damaged, File, Backup, Newer, Unread };
    // What a newer file at the path leads to: nothing read, or its backup read in its place.
    enum class OnNewer { Stop, ReadBackup };

    // Reads path, or its backup when path is missing or damaged (or newer, with
    // OnNewer::ReadBackup). clear runs after a parse that threw (or, reading on, found a
    // newer file), before the next attempt; it has not run when nothing could be read at
    // all. Newer: path is newer and nothing was read.
    static Source Load(ToloAppBase* app, const std::string& path, ProfileFileState& state, const Parser& parse,
                       const std::function<void()>& clear, OnNewer onNewer = OnNewer::Stop);

    // Replaces path with the bytes: first the file is kept aside or backed up as its state
    // asks, then written. False when the write failed, a file to keep could not be moved, or
    // the file the load could not read is still there; the old file is then still in place,
    // and state.mSaveError says why.
    static bool Save(ToloAppBase* app, const std::string& path, const void* data, int length, ProfileFileState& state);

    // Erases the file and its backup; false when either is still there afterwards.
    static bool Erase(ToloAppBase* app, const std::string& path);

    // Which names NumbersOnDisk counts: "<prefix>n.dat" alone, or also with a further
    // suffix (backups, kept-aside and temporary files).
    enum class Names { Plain, WithSuffixes };
    // The numbers n of every file "<prefix>n.dat" in the folder of prefix. Empty during
    // playback.
    static std::set<int> NumbersOnDisk(ToloAppBase* app, const std::string& prefix, Names names = Names::WithSuffixes);

    static bool IsPlayingBack(ToloAppBase* app);

    // Renames path to the first free name of path + suffix (+ ".2", ".3", ...), which goes
    // to *keptAs when given. True when path is kept or there was nothing to keep (*keptAs
    // is then left empty).
    static bool KeepAside(const std::string& path, const std::string& suffix, std::string* keptAs = nullptr);
    // Copies path to path + ".bak", replacing the backup atomically. True when copied or
    // when there was no file.
    static bool BackUp(const std::string& path);

    // The whole file, at most kMaxFileBytes of it; false when larger or unreadable.
    static bool ReadFile(ToloAppBase* app, const std::string& path, Buffer* buffer);

    // After a load that found the file damaged: keeps it aside as ".bad" at once, so that
    // the notice can say where and no later start finds it again, and returns where it is
    // kept (its own path when it could not be moved: it is then not written over either).
    // Nothing is moved while a demo plays back.
    static std::string KeepDamagedAside(ToloAppBase* app, const std::string& path, ProfileFileState& state);
    // The notice of a damaged save file: lines (the application's text linesName, %s1 and
    // %s2 filled with sub1 and sub2), then how the file was damaged and where it is kept;
    // when it could not be kept aside (keptAside false, keptAs its own path), NotKeptAside.
    static ProfileNotice DamageNotice(ToloAppBase* app, const std::string& headerName, const std::string& header,
                                      const std::string& linesName, const std::string& lines, const std::string& sub1,
                                      const std::string& sub2, FileDamage damage, const std::string& keptAs,
                                      bool keptAside);
    // What a notice says of a damaged file at path that could not be moved aside: it stays,
    // and every save of it is refused until it is moved away.
    static std::string NotKeptAside(ToloAppBase* app, const std::string& path);

    // After a load that found a newer program's file: keeps it aside as ".v<version>" at once,
    // so that the notice can say where, and returns where it is kept (its own path when it
    // could not be moved; the next save tries again first, and is refused until it can).
    static std::string KeepNewerAside(ToloAppBase* app, const std::string& path, ProfileFileState& state);
    // The notice of a newer program's file: its header, then lines (the application's text
    // linesName, %s1 and %s2 filled with sub1 and sub2), then where the file is kept, or that
    // it could not be moved aside.
    static ProfileNotice NewerNotice(ToloAppBase* app, const std::string& headerName, const std::string& header,
                                     const std::string& linesName, const std::string& lines, const std::string& sub1,
                                     const std::string& sub2, const std::string& keptAs, bool keptAside);
    // The notice of a file refused for a passing reason: what (the application's text
    // whatName, %s1 filled with whatSub) could not be read at path, the system's reason, and
    // what was read in its place: its backup (backupPath) or nothing.
    static ProfileNotice UnreadNotice(ToloAppBase* app, const std::string& whatName, const std::string& what,
                                      const std::string& whatSub, const std::string& path, const std::string& reason,
                                      const std::string& backupPath);
};

} // namespace Tolo
