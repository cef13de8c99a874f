// The list of players and the current player: creates, renames, deletes and chooses
// players, and keeps the player list "users.dat" beside the players' detail files.
#pragma once

#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "ui/profiles/DeletedPlayers.h"
#include "ui/profiles/Profile.h"
#include "ui/profiles/ProfileDisk.h"
#include "ui/profiles/ProfileNotice.h"
#include "ui/widgets/Listeners.h"

#include <cstdint>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Tolo {

class DataSync;
class Localizer;
class ProfileNameDialog;
class ProfileUserDialog;
class ToloAppBase;
class Widget;

using ProfileFactory = Profile* (*)();

class ProfileMgr : public RefCount, public DialogListener {
public:
    // The format written to the list; a higher one belongs to a newer program. A later release
    // that changes what follows the players (SyncStateHook) moves it too: a list of this
    // format under a version above GetVersion() is damage.
    static constexpr int32_t kListFormat = 2;
    // How far above kListFormat a later release's list may be. The format moves only when
    // the list's own layout changes (once so far, from 1 to 2); further above is damage.
    static constexpr int32_t kListFormatStep = 3;
    static constexpr const char* kListFileName = "users.dat";
    static constexpr const char* kCurProfileValue = "UserProfile";
    // The files of a deleted player that a deletion cut short left behind are kept under
    // their name plus this suffix, which no load reads.
    static constexpr const char* kDeletedSuffix = ".deleted";

    ProfileMgr(ToloAppBase* app, ProfileFactory factory);
    ~ProfileMgr() override;

    ProfileMgr(const ProfileMgr&) = delete;
    ProfileMgr& operator=(const ProfileMgr&) = delete;

    // Data of a subclass after the player records, in both directions.
    virtual void SyncStateHook(DataSync& sync);
    // The version of that data, written in front of it.
    virtual int GetVersion();
    // Every profile dialog reports here, tagged with its dialog id.
    void DialogButtonDepress(int dialogId, int buttonId) override;
    virtual ProfileNameDialog* CreateNameDialog(bool rename);
    virtual ProfileUserDialog* CreateUserDialog();

    // Reads the list and chooses the current player; false only when the list could not
    // be read and there is no default name to create a player with. Every player whose file
    // lies in the folder but who is not in the list read (all of them when none was; only
    // those of numbers it has not given out when the list was read from its own file, as a
    // player created while the list's save was refused) comes back under the default name
    // and their file's number, unless marked deleted, and the new list is written at once.
    // The player is told (see ShowNotices) of players found again, of a list lost whole, of a
    // newer program's list or one refused for a passing reason, and of a damaged player file.
    // Beside a list read whole from its own file, a deletion cut short is finished (see
    // FinishDeletions).
    bool Load(const std::string& defaultName);
    // Reads the list, or its backup when it is missing, damaged or newer; true when one
    // was read. Only a list read whole counts as read: its count, every player (numbers from 1
    // up to the last given out, none twice), its version (1 to GetVersion()) and nothing left
    // over; anything else is damage, since a list that lost a player would pass him off as
    // deleted. A version above GetVersion() after players read whole is a newer release's
    // list (see ReadListBytes). A list that names no player while player files of numbers it
    // has not given out lie in the folder counts as damaged, as does one of a format no
    // release wrote; a format below 1 reads as format 1, but such a list naming no player is
    // a zero-filled file and counts as lost.
    bool DoLoad();
    // Stores the current player's name, saves a dirty current player and a dirty list.
    // False when a write failed; what failed stays dirty for the next save.
    bool Save();
    void Clear();
    // The body of the list file, in both directions; reading throws on a count, a player
    // number or a version the game never writes. Reading a version above GetVersion() stops
    // there, with the players read, and gives that version (whether the list is a newer
    // release's is ReadListBytes's to judge); otherwise 0.
    int32_t SyncState(DataSync& sync);
    // A list file's bytes read into this list: mNewer (nothing read) for a newer program's
    // list, of a format above kListFormat or, with players read whole, a version above
    // GetVersion() (unless the bytes from that version on read as further players and then
    // a version this program knows: a list whose count lost players); throws on damaged
    // bytes, a format no release has and a zero-filled list included.
    ProfileDisk::Parsed ReadListBytes(const Buffer& bytes);

    // The first player whose name equals name, ignoring case; its details are read first
    // when loadDetails is set (which drops its unsaved changes).
    Profile* GetProfile(const std::string& name, bool loadDetails);
    // The last player of the list with its details read; null for an empty list.
    Profile* GetAnyProfile();
    // A new player, saved to the list at once; null when the name is taken.
    Profile* CreateProfile(const std::string& name);
    void SetCurProfile(Profile* profile);
    bool SaveCurProfileIfDirty();

    // Renames a player of the list; false for an empty name or one another player has.
    // The list is saved at once. Only the letter case may change the player's own name;
    // its details stay as they are, saved or not.
    bool RenameProfile(Profile* profile, const std::string& name);
    // Takes the player out of the list (and out of being current), marks him deleted (see
    // DeletedPlayers) and saves the list at once, its backup included, so that no list a
    // later start reads names the player; then, only when both were written, erases the
    // player's files. False when the player is not in the list. A list or backup that could
    // not be written (the player's files are then kept, so he can only come back whole) or a
    // file that could not be erased is told, naming the file (see ShowNotices).
    bool DeleteProfile(Profile* profile);

    // Opens the first notice not yet shown in the game's dialog, the next one when it is
    // closed; each is shown until the player closes it (one whose dialog went otherwise opens
    // again). The main menu calls it when it opens; the profile dialogs call it after what
    // they did. A demo replays the notices it recorded.
    void ShowNotices();
    // Adds a notice to show, and writes it to stderr at once.
    void Tell(const std::string& header, const std::string& lines);
    // Adds a notice to show (already written to stderr).
    void AddNotice(ProfileNotice notice);
    // From now on the notices the player has not closed are kept in the file at path (see
    // PendingNotices), so that whatever ends the run, the next start shows them again; those
    // the file holds from earlier runs come first. A replay keeps no file.
    void KeepNoticesIn(const std::string& path);
    // The notices not yet shown.
    std::vector<ProfileNotice> mNotices;

    std::string GetListPath() const;

    // The profile dialogs. Each is modal and registered with the application under its id.
    enum DialogId {
        DLG_USERS = 0,
        DLG_CREATE = 1,
        DLG_RENAME = 2,
        DLG_CONFIRM_DELETE = 3,
        DLG_ERROR = 4,
        // Shown over any screen, so clear of every id the game's own dialogs take (they count
        // up from 0 and stay below 100; the options' message box takes 1000).
        DLG_NOTICE = 100
    };
    // Indices into mStrings.
    enum StringIndex {
        kStrDeleteHeader = 0,
        kStrDeleteLines = 1,
        kStrDeleteButton = 2,
        kStrRenameButton = 3,
        kStrEmptyNameHeader = 4,
        kStrEmptyNameLines = 5,
        kStrConflictHeader = 6,
        kStrConflictLines = 7,
        kStrNameLines = 8,
        kStrRenameHeader = 9,
        kStrNewHeader = 10,
        kStrListHeader = 11,
        kStrCreateButton = 12,
        kStringCount = 13
    };
    static std::string mStrings[kStringCount];
    // Takes the texts from the localizer's strings first .. last, at most kStringCount of them.
    static void InitStrings(const Localizer& localizer, int first, int last);

    void DoProfileDialog();
    void DoCreateProfileDialog(bool rename, const char* initialText);
    void DoRenameProfileDialog(const std::string& name);
    void DoConfirmDeleteProfileDialog(const std::string& name);
    void DoErrorDialog(const std::string& header, const std::string& lines);
    void DoNameConflictError();
    void DoCreateUserEmptyError();
    // Centres the newest dialog on the one opened before it, 40 pixels below its top, and keeps
    // it inside the window.
    void PositionSecondaryDialog();
    // Closes the dialog and hands the keyboard focus to what lies below it, or back to the
    // widget that held it before the first profile dialog opened.
    void KillDialog(int id);
    void FinishProfileDialog(bool ok);
    void FinishCreateUserDialog(bool ok);
    void FinishRenameUserDialog(bool ok);
    void FinishConfirmDeleteDialog(bool ok);

    ToloAppBase* mApp;
    // The focus held before the first profile dialog opened sits in the widget manager's
    // bookmarks, which forget a widget that leaves the manager; this tells that one is ours.
    bool mHoldsFocusBookmark;
    std::list<SmartPtr<Profile>> mProfiles;
    SmartPtr<Profile> mCurProfile;
    SmartPtr<Profile> mEditProfile;
    int32_t mLastId;
    bool mDirty;
    ProfileFactory mFactory;

private:
    // Bookmarks the focus when no dialog is open yet.
    void SaveFocus();
    ProfileUserDialog* GetUserDialog();
    ProfileNameDialog* GetNameDialog(int id);

    // Whether the bytes from at on read as one or more players numbered as the list's are (1
    // up to mLastId, none twice, none listed) followed by a version this program knows, its
    // hook data and nothing more.
    bool ReadsAsMorePlayers(const Buffer& bytes, int at);
    // One past the highest number given out that anything left shows: the list's last one,
    // its players', every "user<n>.dat" file's (backups and kept-aside files included) and
    // the deleted players'. Numbers are given out in rising order, so none below was ever
    // free. Past the largest number, the lowest that none of them holds.
    int32_t NextFreeId();
    // The numbers n of the players' files "user<n>.dat" in the folder, but those of players
    // marked deleted, looked up once per DoLoad; a replay sees the folder as it was when the
    // recording was made.
    const std::set<int32_t>& DetailFileNumbers();
    // Adds a player for every "user<n>.dat" of the folder (see DetailFileNumbers), n above
    // above, that no player of the list has, named defaultName and n; the names given, in order.
    std::vector<std::string> AddUnlistedPlayers(const std::string& defaultName, int32_t above);
    // The list was damaged and its backup read: keeps the list aside at once and tells so.
    void TellListRestored();
    // Tells the player what Load did without a readable list.
    void TellListRebuilt(const std::vector<std::string>& found, bool listLost);
    // Tells the player of players found again beside a list read whole, which never gave
    // out their numbers.
    void TellPlayersBeyondList(const std::vector<std::string>& found);
    // A newer program's list: keeps it aside at once and tells so, and whether its backup
    // was read in its place.
    void TellListNewer(bool fromBackup);
    // A list refused for a passing reason: tells so, and whether its backup was read.
    void TellListUnread(bool fromBackup);
    // Tells the player of trouble with the deleted players' file, as of a refused save.
    void TellDeletedPlayersTrouble(const DeletedPlayers::ReadTrouble& trouble);
    // Tells the player which file a deletion left behind: the list or its backup that still
    // names the player, else the player's own files.
    void TellDeleteUnfinished(Profile& profile, bool listWritten, bool backupWritten);
    // After Load, beside a list read whole or written: a backup of the list that cannot be
    // read is kept aside as ".bad", and one that names players the list does not, each of
    // them marked deleted (left by a deletion that could not replace it), is replaced, both
    // by a copy of the list. The numbers of players the backup still names that the list
    // does not (none once replaced).
    std::set<int32_t> TidyListBackup();
    // Whether a player file lies in the folder whose number the list has not given out.
    bool HasFileNotGivenOut();
    // The players deleted so far, from the folder; none during a replay, which touches no
    // file. nullopt when a file stands there that could be neither read nor kept aside.
    std::optional<DeletedPlayers> ReadDeletedPlayers();
    // Adds the player to the deleted ones on disk, before the list leaves him out.
    void MarkDeleted(const Profile& profile);
    // Writes the deleted players' file; a refused write is told as any refused save.
    void SaveDeletedPlayers(const DeletedPlayers& deleted);
    // Beside the list read whole from its own file: a player marked deleted whom the list
    // still names was never deleted (the program ended, or the list could not be written,
    // before the list left him out), and his mark goes. The files (and backups) of a
    // player marked deleted whom the list does not name are a deletion's leftovers, cut
    // short by a crash or a failed erase: they are kept aside as kDeletedSuffix, and told;
    // those a backup still names stay, so that the player comes back whole should the list
    // be lost. Files of a number not marked deleted stay whatever the list says.
    void FinishDeletions(const std::set<int32_t>& stillInBackup);
    // Tells the player that a deleted player's files were found and put away.
    void TellDeletionFinished(const std::string& name, const std::vector<std::string>& keptAs);
    // Reads the player's details and takes the notice they left.
    void LoadDetailsOf(Profile* profile);
    // The dialogs draw their text with colour codes on; a caret of a name must stay a caret.
    static std::string EscapeCarets(const std::string& text);
    // While a demo records, the notices go into it; while it replays, they come from it.
    void SyncNoticesWithDemo();
    // The notice shown and those not yet shown, into the file of KeepNoticesIn.
    void WritePendingNotices();
    // The notice whose dialog is open, until the player closes it.
    std::optional<ProfileNotice> mShownNotice;
    // Where the notices not closed are kept; empty: nowhere.
    std::string mNoticesPath;

    ProfileFileState mListFile;
    // Where DoLoad found the list.
    ProfileDisk::Source mListSource = ProfileDisk::Source::None;
    std::optional<std::set<int32_t>> mDetailFileNumbers;
};

} // namespace Tolo
