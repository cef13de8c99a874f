// One player: a name, the number of the player's detail file and whether the details
// changed since they were last saved. A subclass adds the details through the hooks.
#pragma once

#include "core/RefCount.h"
#include "ui/profiles/ProfileDisk.h"
#include "ui/profiles/ProfileNotice.h"

#include <cstdint>
#include <string>

namespace Tolo {

class Buffer;
class DataSync;

class Profile : public RefCount {
public:
    Profile();
    ~Profile() override;

    // Puts the details into their starting state.
    virtual void Reset();
    // The player's record in the player list, in both directions.
    virtual void SyncSummary(DataSync& sync);
    // The details, in both directions; the stream's version is that of the file.
    virtual void SyncDetails(DataSync& sync);
    // The detail version written, and the newest one still read.
    virtual int GetCurVersion();
    // Runs after the detail file was erased, for files a subclass keeps besides it.
    virtual void DeleteFilesHook();

    static Profile* Factory();
    // The folder of all profile files; with absolute false it lies in the application-data
    // folder. The folder is made unless a demo plays back.
    static void InitProfileDir(const std::string& folder, bool absolute);

    // Reads the detail file (or its backup when it is missing or damaged); resets the
    // details when neither can be read or the file is newer than this program. When the
    // file or its backup was there but neither could be read, both are kept aside first
    // and a notice for the player (on stderr at once) says where; when the file was there
    // but damaged and its backup was read, the file is kept aside at once and a notice says
    // so; see TakeNotice.
    void LoadDetails();
    // Writes the detail file; false when the write failed, and the details stay dirty.
    bool SaveDetails();
    bool SaveIfDirty();
    // Erases the detail file and its backup, then runs DeleteFilesHook; false when either
    // file is still there.
    bool DeleteFiles();
    // The notice the last LoadDetails left, handed over once; empty header when none.
    ProfileNotice TakeNotice();

    std::string GetDetailPath() const;
    // Reads a detail file's bytes into this player: throws on damage, reads nothing from a
    // newer file.
    ProfileDisk::Parsed ParseDetails(const Buffer& bytes);

    std::string mName;
    int32_t mId;
    bool mDirty;

    // Ends in a separator once set; empty until InitProfileDir runs.
    static std::string mProfileDir;
    // The most characters a player name may have.
    static int mMaxChars;

private:
    void ReportLostDetails();
    // The file was damaged and its backup read: the file is kept aside at once and the player
    // told what was read from where.
    void ReportRestoredDetails();
    // The file was refused for a passing reason: it stays as it is, and the player is told
    // whether its backup was read in its place.
    void ReportUnreadDetails(bool fromBackup);

    ProfileFileState mDetailFile;
    ProfileNotice mNotice;
};

} // namespace Tolo
