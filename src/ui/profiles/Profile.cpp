/*
 * Loads, saves and erases one player's detail file, and turns what happened into a notice for the
 * player. LoadDetails hands ProfileDisk::Load a parser built on SyncDetails and a clear step built
 * on Reset. It then acts on the source Load reports: it marks the details dirty after a backup
 * read, resets them when nothing usable was read, and fills mNotice for TakeNotice. SaveDetails
 * writes the version and then the details, in the order ParseDetails reads them. mDetailFile
 * carries what Load learned into Save, which uses it to refuse or prepare each write.
 */
#include "ui/profiles/Profile.h"

#include "app/ToloAppBase.h"
#include "core/Buffer.h"
#include "core/DataSync.h"
#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "ui/profiles/FailedSaves.h"

#include <cstdio>
#include <utility>

namespace Tolo {

std::string Profile::mProfileDir;
int Profile::mMaxChars = 12;

// A new player has id 0 and nothing to save until something marks it dirty.
Profile::Profile() : mId(0), mDirty(false) {}

Profile::~Profile() = default;

void Profile::Reset() {}

// Id first, then name: reading and writing walk the same order, so changing it changes the layout
// of the player list.
void Profile::SyncSummary(DataSync& sync) {
    sync.SyncLong(mId);
    sync.SyncString(mName);
}

void Profile::SyncDetails(DataSync&) {}

int Profile::GetCurVersion() { return 1; }

void Profile::DeleteFilesHook() {}

Profile* Profile::Factory() { return new Profile(); }

// With absolute false the folder is appended to the application-data folder, so "profiles" becomes
// that folder followed by "profiles/". A replay neither creates the folder nor changes its access.
void Profile::InitProfileDir(const std::string& folder, bool absolute) {
    mProfileDir = absolute ? AddTrailingSlash(folder) : GetAppDataFolder() + AddTrailingSlash(folder);
    if (!ProfileDisk::IsPlayingBack(gToloAppBase)) {
        MkDir(mProfileDir);
        AllowAllAccess(mProfileDir);
    }
}

// With mProfileDir "/p/" and mId 7 the path is "/p/user7.dat"; a negative id gives a name such as
// "user-7.dat".
std::string Profile::GetDetailPath() const { return StrFormat("%suser%d.dat", mProfileDir.c_str(), mId); }

// An exception thrown while reading goes up to ProfileDisk::Load, which counts the bytes as
// damaged. NewerFile throws for a version too far ahead; for one only a little ahead it sets
// mNewer, and the details are left untouched.
ProfileDisk::Parsed Profile::ParseDetails(const Buffer& bytes) {
    DataSync sync;
    sync.OpenReader(bytes);
    const int current = GetCurVersion();
    // The stored version becomes the stream's, so that older layouts can be read.
    sync.SyncVersion(current);
    const ProfileDisk::Parsed parsed = ProfileDisk::NewerFile(sync.GetVersion(), current);
    if (!parsed.mNewer)
        SyncDetails(sync);
    return parsed;
}

void Profile::LoadDetails() {
    // Reset is passed as the clear step, so Load can undo a half-read parse before it tries the
    // backup.
    const ProfileDisk::Source source = ProfileDisk::Load(
        gToloAppBase, GetDetailPath(), mDetailFile, [this](const Buffer& bytes) { return ParseDetails(bytes); },
        [this] { Reset(); });
    switch (source) {
    case ProfileDisk::Source::File:
        break;
    case ProfileDisk::Source::Backup:
        // The next save puts a sound file back in place of the damaged or missing one.
        mDirty = true;
        if (mDetailFile.mDamage != FileDamage::None)
            ReportRestoredDetails();
        else if (!mDetailFile.mUnreadReason.empty())
            ReportUnreadDetails(true);
        break;
    // Load does not reset in every damaged case, for example a main file that could not be read at
    // all with no backup beside it, so the reset is done here as well.
    case ProfileDisk::Source::Damaged:
        Reset();
        ReportLostDetails();
        break;
    case ProfileDisk::Source::Unread:
        // The file stays as it is: the player plays this game from the beginning, unsaved.
        Reset();
        ReportUnreadDetails(false);
        break;
    // A newer file and a missing one both start from the reset state, with no notice.
    case ProfileDisk::Source::Newer:
    case ProfileDisk::Source::None:
        Reset();
        break;
    }
}

void Profile::ReportLostDetails() {
    // A replay shows the recording's player, not anyone's files on this disk.
    if (gToloAppBase == nullptr || ProfileDisk::IsPlayingBack(gToloAppBase))
        return;
    // Both files are kept aside now, so that the box can say where, and so that neither the
    // fresh start's first save nor the backup of its second takes their place.
    const std::string path = GetDetailPath();
    std::string kept;
    std::string keptBackup;
    // The aside suffix is cleared only when the main file was actually moved, so after a failed
    // move Save keeps refusing to write over that file.
    const bool keptAside = ProfileDisk::KeepAside(path, ProfileDisk::kDamagedSuffix, &kept);
    if (keptAside)
        mDetailFile.mAsideSuffix.clear();
    ProfileDisk::KeepAside(path + ProfileDisk::kBackupSuffix, ProfileDisk::kDamagedSuffix, &keptBackup);
    // When the main file left no kept name, the backup's kept name is shown instead.
    if (kept.empty())
        kept = keptBackup;
    const std::string title = gToloAppBase->GetString("PROFILE_DAMAGED_HEADER", "Saved Progress Damaged");
    // The wording depends only on whether the main file was moved; when it was not, the text says
    // the file stays where it is and gives its path.
    const std::string text =
        keptAside ? Localizer::StringSub(
                        gToloAppBase->GetString("PROFILE_DAMAGED_LINES",
                                                "The saved progress of %s1 is damaged or cannot be read, and no backup "
                                                "of it could be read. %s1 starts again from the beginning.\n\nThe file "
                                                "is kept as:\n%s2"),
                        mName, kept, "", "")
                  : Localizer::StringSub(
                        gToloAppBase->GetString("PROFILE_DAMAGED_NOT_KEPT_LINES",
                                                "The saved progress of %s1 is damaged or cannot be read, and no backup "
                                                "of it could be read. %s1 starts again from the beginning."),
                        mName, "", "", "") +
                        "\n\n" + ProfileDisk::NotKeptAside(gToloAppBase, path);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    mNotice = ProfileNotice{title, text};
}

void Profile::ReportRestoredDetails() {
    // A replay shows the recording's player, not anyone's files on this disk.
    if (gToloAppBase == nullptr || ProfileDisk::IsPlayingBack(gToloAppBase))
        return;
    const std::string path = GetDetailPath();
    // KeepDamagedAside clears mAsideSuffix only when it moved the file, so the emptiness test
    // below tells the notice whether the move succeeded. After a failed move the plain path is
    // shown, and Save keeps refusing.
    const std::string kept = ProfileDisk::KeepDamagedAside(gToloAppBase, path, mDetailFile);
    mNotice = ProfileDisk::DamageNotice(
        gToloAppBase, "PROFILE_RESTORED_HEADER", "Saved Progress Restored", "PROFILE_RESTORED_LINES",
        "The saved progress of %s1 could not be read, so it was read from its backup, as it was one save "
        "earlier:\n%s2",
        mName, path + ProfileDisk::kBackupSuffix, mDetailFile.mDamage, kept, mDetailFile.mAsideSuffix.empty());
    std::fprintf(stderr, "%s: %s\n", mNotice.mHeader.c_str(), mNotice.mLines.c_str());
}

void Profile::ReportUnreadDetails(bool fromBackup) {
    // A replay shows the recording's player, not anyone's files on this disk.
    if (gToloAppBase == nullptr || ProfileDisk::IsPlayingBack(gToloAppBase))
        return;
    const std::string path = GetDetailPath();
    // An empty backup path selects the text saying nothing was read in the file's place.
    mNotice = ProfileDisk::UnreadNotice(gToloAppBase, "SAVE_FAILED_PROFILE", "The saved progress of %s1", mName, path,
                                        mDetailFile.mUnreadReason,
                                        fromBackup ? path + ProfileDisk::kBackupSuffix : std::string());
    std::fprintf(stderr, "%s: %s\n", mNotice.mHeader.c_str(), mNotice.mLines.c_str());
}

// The exchange leaves an empty notice behind, so a second call returns one with an empty header.
ProfileNotice Profile::TakeNotice() { return std::exchange(mNotice, ProfileNotice()); }

bool Profile::SaveDetails() {
    // Cleared first and set again on failure, so only a successful write leaves the details clean.
    mDirty = false;
    DataSync sync;
    sync.OpenWriter(1024);
    // The version goes first because ParseDetails reads it before the details.
    sync.SyncVersion(GetCurVersion());
    SyncDetails(sync);
    if (!ProfileDisk::Save(gToloAppBase, GetDetailPath(), sync.GetDataPtr(), sync.GetDataLen(), mDetailFile)) {
        // Still dirty, so that the next save tries again.
        mDirty = true;
        // With no application the English text is used.
        const std::string what = gToloAppBase != nullptr
                                     ? gToloAppBase->GetString("SAVE_FAILED_PROFILE", "The saved progress of %s1")
                                     : std::string("The saved progress of %s1");
        FailedSaves::Tell(gToloAppBase, GetDetailPath(), Localizer::StringSub(what, mName, "", "", ""),
                          mDetailFile.mSaveError);
        return false;
    }
    return true;
}

// A clean player counts as saved, and the disk is not touched.
bool Profile::SaveIfDirty() { return !mDirty || SaveDetails(); }

bool Profile::DeleteFiles() {
    const bool erased = ProfileDisk::Erase(gToloAppBase, GetDetailPath());
    // The file state is dropped so that a leftover aside suffix or unread reason cannot hold back
    // a later file at the same path. DeleteFilesHook runs even when erasing failed.
    mDetailFile = ProfileFileState();
    DeleteFilesHook();
    return erased;
}

} // namespace Tolo
