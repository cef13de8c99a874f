// What the profile manager tells the player about his saved progress: the texts, written to
// stderr when found, their showing, one at a time, in the game's own dialog, and their
// keeping on disk until the player has closed them.
#include "ui/profiles/ProfileMgr.h"

#include "app/ToloAppBase.h"
#include "core/Buffer.h"
#include "core/Localizer.h"
#include "ui/dialogs/Dialog.h"
#include "ui/profiles/PendingNotices.h"
#include "ui/profiles/FailedSaves.h"
#include "ui/widgets/WidgetManager.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {

namespace {

// The application's text of that name, else the default (a manager without application).
std::string Text(ToloAppBase* app, const std::string& name, const std::string& text) {
    // With no application the default text is returned unchanged. Otherwise the name is looked up
    // through GetString, with the default passed as its second argument.
    return app != nullptr ? app->GetString(name, text) : text;
}

// A notice stands above every other widget, a screen or a transition's cover added after it
// included, and is drawn after every overlay the widgets under it defer: a notice under the
// next screen would hold the game still (its screens wait while a dialog is open) behind a
// dialog nobody can see or close.
constexpr int kNoticeZOrder = INT_MAX;
constexpr int kNoticeDrawPriority = INT_MAX;

// "A", "A and B", "A, B and C".
std::string NameList(ToloAppBase* app, const std::vector<std::string>& names) {
    // The joiner goes before every name but the first. It is a comma for each middle name and the
    // localized " and " only before the last, since i + 1 == size only there. Three names give "A,
    // B and C", one name gives it bare, and an empty vector gives an empty string.
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? Text(app, "PROFILE_LIST_AND", " and ") : ", ";
        text += names[i];
    }
    return text;
}

} // namespace

// Each notice goes to stderr as soon as it is told, before it is queued, so it is logged whether
// or not a dialog ever shows it.
void ProfileMgr::Tell(const std::string& header, const std::string& lines) {
    std::fprintf(stderr, "%s: %s\n", header.c_str(), lines.c_str());
    AddNotice(ProfileNotice{header, lines});
}

void ProfileMgr::AddNotice(ProfileNotice notice) {
    // Appended at the back, so notices show in the order they were told. Rewriting right after
    // keeps the file holding every queued notice once a path is set.
    mNotices.push_back(std::move(notice));
    WritePendingNotices();
}

// Notices read from the file are placed in front of those told so far in this run, so older ones
// show first. During a demo playback neither the file nor the queue is touched.
void ProfileMgr::KeepNoticesIn(const std::string& path) {
    if (ProfileDisk::IsPlayingBack(mApp))
        return;
    std::vector<ProfileNotice> kept = PendingNotices::Read(path);
    kept.insert(kept.end(), mNotices.begin(), mNotices.end());
    mNotices = std::move(kept);
    mNoticesPath = path;
    // With nothing read and nothing told, the file is left as it was.
    if (!mNotices.empty())
        WritePendingNotices();
}

void ProfileMgr::WritePendingNotices() {
    // Before KeepNoticesIn has named a path nothing is written. Notices told that early reach the
    // disk only when KeepNoticesIn merges and writes them.
    if (mNoticesPath.empty() || ProfileDisk::IsPlayingBack(mApp))
        return;
    std::vector<ProfileNotice> pending;
    // The notice on screen is written first. It stays pending until the player closes it, so after
    // a restart the notices show again in the same order.
    if (mShownNotice)
        pending.push_back(*mShownNotice);
    pending.insert(pending.end(), mNotices.begin(), mNotices.end());
    PendingNotices::Write(mNoticesPath, pending);
}

// found holds the names the players were given when recovered from their saved progress. One,
// several and none each get their own text, and the header depends only on whether anyone was
// found.
void ProfileMgr::TellListRebuilt(const std::vector<std::string>& found, bool listLost) {
    std::string lines;
    if (found.size() == 1) {
        lines = Localizer::StringSub(Text(mApp, "PROFILE_LIST_FOUND_ONE",
                                          "The list of players could not be read: 1 player was found again "
                                          "from saved progress and named %s1; rename the player under "
                                          "Change player."),
                                     found[0], "", "", "");
    } else if (!found.empty()) {
        // For three recovered names, %s1 becomes "3" and %s2 becomes "A, B and C" through
        // NameList.
        lines = Localizer::StringSub(Text(mApp, "PROFILE_LIST_FOUND_MANY",
                                          "The list of players could not be read: %s1 players were found "
                                          "again from their saved progress and named %s2; rename them under "
                                          "Change player."),
                                     std::to_string(found.size()), NameList(mApp, found), "", "");
    } else {
        lines = Text(mApp, "PROFILE_LIST_NONE_FOUND",
                     "The list of players could not be read, and no saved "
                     "progress of a player was found.");
    }
    // A player file holds no name: the list alone knew a player who never saved any progress.
    if (listLost)
        lines += "\n\n" + Text(mApp, "PROFILE_LIST_UNPLAYED",
                               "A player who had not played yet has no saved progress and cannot be found "
                               "again: only the list held the name.");
    // With nobody found, the header speaks of a damaged list rather than of players found again.
    Tell(found.empty() ? Text(mApp, "PROFILE_LIST_LOST_HEADER", "Player List Damaged")
                       : Text(mApp, "PROFILE_LIST_FOUND_HEADER", "Players Found Again"),
         lines);
}

// Exactly one name takes the singular text. Any other count takes the plural text, with the count
// in %s1 and the joined names in %s2.
void ProfileMgr::TellPlayersBeyondList(const std::vector<std::string>& found) {
    const std::string lines =
        found.size() == 1
            ? Localizer::StringSub(Text(mApp, "PROFILE_BEYOND_LIST_ONE",
                                        "The list of players did not name 1 player whose saved progress was "
                                        "found: the list was not saved after the player was created. The "
                                        "player is back, named %s1; rename the player under Change player."),
                                   found[0], "", "", "")
            : Localizer::StringSub(Text(mApp, "PROFILE_BEYOND_LIST_MANY",
                                        "The list of players did not name %s1 players whose saved progress was "
                                        "found: the list was not saved after they were created. They are "
                                        "back, named %s2; rename them under Change player."),
                                   std::to_string(found.size()), NameList(mApp, found), "", "");
    Tell(Text(mApp, "PROFILE_LIST_FOUND_HEADER", "Players Found Again"), lines);
}

// Returns at once during playback. Otherwise the newer list is first set aside by KeepNewerAside,
// and its result goes into the notice. The backup path is named only when the list was read from
// the backup.
void ProfileMgr::TellListNewer(bool fromBackup) {
    if (ProfileDisk::IsPlayingBack(mApp))
        return;
    const std::string path = GetListPath();
    const std::string kept = ProfileDisk::KeepNewerAside(mApp, path, mListFile);
    const ProfileNotice notice =
        fromBackup ? ProfileDisk::NewerNotice(mApp, "PROFILE_LIST_NEWER_HEADER", "Player List of a Newer Version",
                                              "PROFILE_LIST_NEWER_BACKUP_LINES",
                                              "The list of players was saved by a newer version of the game, which "
                                              "this version cannot read, so it was read from its backup, as it was "
                                              "one save earlier:\n%s1",
                                              path + ProfileDisk::kBackupSuffix, "", kept, mListFile.mAsideSuffix.empty())
                   : ProfileDisk::NewerNotice(mApp, "PROFILE_LIST_NEWER_HEADER", "Player List of a Newer Version",
                                              "PROFILE_LIST_NEWER_LINES",
                                              "The list of players was saved by a newer version of the game, which "
                                              "this version cannot read, and no backup of it could be read.",
                                              "", "", kept, mListFile.mAsideSuffix.empty());
    Tell(notice.mHeader, notice.mLines);
}

// The backup path is passed only when the list came from the backup. Otherwise an empty string
// goes as the last argument.
void ProfileMgr::TellListUnread(bool fromBackup) {
    if (ProfileDisk::IsPlayingBack(mApp))
        return;
    const std::string path = GetListPath();
    const ProfileNotice notice =
        ProfileDisk::UnreadNotice(mApp, "SAVE_FAILED_LIST", "The list of players", "", path, mListFile.mUnreadReason,
                                  fromBackup ? path + ProfileDisk::kBackupSuffix : std::string());
    Tell(notice.mHeader, notice.mLines);
}

// The damaged list is set aside before the notice is built, because the notice carries what
// KeepDamagedAside returned.
void ProfileMgr::TellListRestored() {
    if (ProfileDisk::IsPlayingBack(mApp))
        return;
    const std::string path = GetListPath();
    const std::string kept = ProfileDisk::KeepDamagedAside(mApp, path, mListFile);
    const ProfileNotice notice = ProfileDisk::DamageNotice(
        mApp, "PROFILE_LIST_RESTORED_HEADER", "Player List Restored", "PROFILE_LIST_RESTORED_LINES",
        "The list of players could not be read, so it was read from its backup, as it was one save earlier:\n%s1",
        path + ProfileDisk::kBackupSuffix, "", mListFile.mDamage, kept, mListFile.mAsideSuffix.empty());
    Tell(notice.mHeader, notice.mLines);
}

// Only one failure is told. An unsaved list wins over an unreplaced backup, and the progress files
// are named as not erased only when both the list and its backup were written.
void ProfileMgr::TellDeleteUnfinished(Profile& profile, bool listWritten, bool backupWritten) {
    std::string lines;
    if (!listWritten)
        lines = Localizer::StringSub(Text(mApp, "PROFILE_DELETE_LIST_UNSAVED",
                                          "The list of players could not be saved, so it still names %s1 "
                                          "until a later save succeeds; the saved progress of %s1 is kept:\n%s2"),
                                     profile.mName, GetListPath(), "", "");
    else if (!backupWritten)
        lines = Localizer::StringSub(Text(mApp, "PROFILE_DELETE_BACKUP_UNSAVED",
                                          "The backup of the list of players could not be replaced, so it still "
                                          "names %s1 until a later save or start replaces it; the saved progress "
                                          "of %s1 is kept:\n%s2"),
                                     profile.mName, GetListPath() + ProfileDisk::kBackupSuffix, "", "");
    else
        lines = Localizer::StringSub(Text(mApp, "PROFILE_DELETE_NOT_ERASED",
                                          "The saved progress of %s1 could not be erased. Remove these "
                                          "files by hand, or %s1 may come back:\n%s2\n%s3"),
                                     profile.mName, profile.GetDetailPath(),
                                     profile.GetDetailPath() + ProfileDisk::kBackupSuffix, "");
    Tell(Text(mApp, "PROFILE_DELETE_UNFINISHED_HEADER", "Player Not Wholly Deleted"), lines);
}

// Only while recording or playing back a demo is anything done. The queue is then serialized,
// passed through DemoSyncBuffer and rebuilt from what the buffer holds afterwards, so the queue
// after the call is what that buffer carries.
void ProfileMgr::SyncNoticesWithDemo() {
    if (!mApp->mRecordingDemoBuffer && !ProfileDisk::IsPlayingBack(mApp))
        return;
    Buffer buffer;
    // The count goes first, then header and lines for each notice, in the order the loop below
    // reads them back.
    buffer.WriteLong(static_cast<uint32_t>(mNotices.size()));
    for (const ProfileNotice& notice : mNotices) {
        buffer.WriteString(notice.mHeader);
        buffer.WriteString(notice.mLines);
    }
    mApp->DemoSyncBuffer(&buffer);
    buffer.SeekFront();
    // Cleared before the rebuild so the notices read back replace the queue rather than being
    // added to it.
    mNotices.clear();
    // A damaged recording ends the replay's notices where its bytes end.
    for (uint32_t count = buffer.ReadLong(); count > 0 && !buffer.AtEnd(); --count) {
        ProfileNotice notice;
        notice.mHeader = buffer.ReadString();
        notice.mLines = buffer.ReadString();
        mNotices.push_back(notice);
    }
}

// Each call shows at most one notice. While a notice dialog is open it returns early, so the next
// notice appears on the first call after the current one is closed.
void ProfileMgr::ShowNotices() {
    // Without an application there is neither a dialog nor a demo to sync with.
    if (mApp == nullptr)
        return;
    // Saves the disk refused since the last call, after what was found before them, kept on
    // disk as every notice is until the player closes it.
    std::vector<ProfileNotice> failed = FailedSaves::Take();
    for (ProfileNotice& notice : failed)
        mNotices.push_back(std::move(notice));
    if (!failed.empty())
        WritePendingNotices();
    // The demo sync runs on every call, before the open-dialog check, so the queue is matched
    // whether or not a notice is shown this time.
    SyncNoticesWithDemo();
    if (mApp->GetDialog(DLG_NOTICE) != nullptr)
        return;
    // A notice already taken and still in mShownNotice is shown again instead of the next one.
    if (!mShownNotice) {
        if (mNotices.empty())
            return;
        // Moved into mShownNotice before the dialog opens, so WritePendingNotices keeps writing it
        // ahead of the queue.
        mShownNotice = mNotices.front();
        mNotices.erase(mNotices.begin());
    }
    const ProfileNotice notice = *mShownNotice;
    SaveFocus();
    Dialog* dialog = mApp->DoDialog(DLG_NOTICE, true, notice.mHeader, EscapeCarets(notice.mLines), DIALOG_OK_STRING,
                                    Dialog::BUTTONS_FOOTER);
    // If no dialog opens, mShownNotice stays set and the next call tries the same notice again.
    if (dialog == nullptr)
        return;
    // The manager receives the dialog's button events.
    dialog->mDialogListener = this;
    dialog->StandInZOrder(kNoticeZOrder, kNoticeDrawPriority);
    PositionSecondaryDialog();
    // Focus moves to the notice so keys reach its button. SaveFocus above was called before the
    // dialog was made.
    mApp->mWidgetManager->SetFocus(dialog);
}

} // namespace Tolo
