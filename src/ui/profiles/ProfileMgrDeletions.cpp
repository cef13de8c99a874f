// How the profile manager keeps track of deleted players: each is marked in DeletedPlayers
// before the list leaves him out, and a start beside a list read whole puts away only the
// files of a marked player, telling the player so.
#include "ui/profiles/ProfileMgr.h"

#include "app/ToloAppBase.h"
#include "core/KeepAside.h"
#include "core/Localizer.h"
#include "core/Trace.h"
#include "ui/profiles/FailedSaves.h"

#include <set>
#include <string>
#include <vector>

namespace Tolo {

namespace {

// The application's text of that name, else the default (a manager without application).
std::string Text(ToloAppBase* app, const std::string& name, const std::string& text) {
    return app != nullptr ? app->GetString(name, text) : text;
}

} // namespace

std::optional<DeletedPlayers> ProfileMgr::ReadDeletedPlayers() {
    if (ProfileDisk::IsPlayingBack(mApp) || Profile::mProfileDir.empty())
        return DeletedPlayers();
    DeletedPlayers::ReadTrouble trouble;
    std::optional<DeletedPlayers> deleted = DeletedPlayers::Read(Profile::mProfileDir, &trouble);
    if (trouble.mKind != DeletedPlayers::ReadTrouble::Kind::None)
        TellDeletedPlayersTrouble(trouble);
    return deleted;
}

void ProfileMgr::TellDeletedPlayersTrouble(const DeletedPlayers::ReadTrouble& trouble) {
    using Kind = DeletedPlayers::ReadTrouble::Kind;
    const std::string path = Profile::mProfileDir + DeletedPlayers::kFileName;
    const std::string what = Text(mApp, "SAVE_FAILED_DELETED", "The list of deleted players");
    // Left where it is, it is not written over: no deletion of this run can be marked in it.
    if (trouble.mKind == Kind::Unread) {
        FailedSaves::Tell(mApp, path, what,
                          Localizer::StringSub(Text(mApp, "DELETED_UNREAD_WHY",
                                                    "The file there could not be read just now, even when tried "
                                                    "again (%s1), so it is not written over in this game."),
                                               trouble.mReason, "", "", ""));
        return;
    }
    if (trouble.mKind == Kind::InTheWay) {
        FailedSaves::Tell(mApp, path, what,
                          Text(mApp, "DELETED_IN_THE_WAY_WHY",
                               "The file there could not be read, nor moved aside, so it is not written over "
                               "until it is moved away by hand."));
        return;
    }
    const std::string found =
        trouble.mKind == Kind::Newer
            ? Localizer::StringSub(Text(mApp, "DELETED_NEWER_LINES",
                                        "The list of deleted players was saved by a newer version of the game, "
                                        "which this version cannot read:\n%s1"),
                                   path, "", "", "")
            : Localizer::StringSub(Text(mApp, "DELETED_DAMAGED_LINES",
                                        "The list of deleted players is damaged or cannot be read:\n%s1"),
                                   path, "", "", "") +
                  (trouble.mReason.empty() ? std::string() : "\n" + trouble.mReason);
    const std::string kept = Localizer::StringSub(
        Text(mApp, "DELETED_KEPT_LINES",
             "It is kept as:\n%s1\n\nThe players it named stay deleted from the list of players, but what files "
             "of theirs a deletion cut short left in the folder are no longer put away."),
        trouble.mKeptAs, "", "", "");
    FailedSaves::TellNotice(mApp, ProfileNotice{trouble.mKind == Kind::Newer
                                                    ? Text(mApp, "DELETED_NEWER_HEADER", "Newer Deleted Players Kept")
                                                    : Text(mApp, "DELETED_DAMAGED_HEADER", "Deleted Players Damaged"),
                                                found + "\n\n" + kept});
}

void ProfileMgr::SaveDeletedPlayers(const DeletedPlayers& deleted) {
    std::string error;
    const std::string path = Profile::mProfileDir + DeletedPlayers::kFileName;
    if (deleted.Save(Profile::mProfileDir, &error))
        FailedSaves::Saved(path);
    else
        FailedSaves::Tell(mApp, path, Text(mApp, "SAVE_FAILED_DELETED", "The list of deleted players"), error);
}

void ProfileMgr::MarkDeleted(const Profile& profile) {
    if (ProfileDisk::IsPlayingBack(mApp) || Profile::mProfileDir.empty())
        return;
    std::optional<DeletedPlayers> deleted = ReadDeletedPlayers();
    // Without the mark the deletion goes on: its files are erased all the same, and only
    // leftovers of a deletion cut short stay where they are. The file in the way was told.
    if (!deleted) {
        ToloTraceFmt("Profiles: %s%s stands in the way; %s's deletion is not marked\n", Profile::mProfileDir.c_str(),
                     DeletedPlayers::kFileName, profile.mName.c_str());
        return;
    }
    deleted->mNames[profile.mId] = profile.mName;
    SaveDeletedPlayers(*deleted);
}

void ProfileMgr::FinishDeletions(const std::set<int32_t>& stillInBackup) {
    // Housekeeping straight on the disk, as TidyListBackup's; a replay touches no file.
    if (ProfileDisk::IsPlayingBack(mApp) || Profile::mProfileDir.empty())
        return;
    std::optional<DeletedPlayers> deleted = ReadDeletedPlayers();
    if (!deleted || deleted->mNames.empty())
        return;
    bool unmarked = false;
    for (const SmartPtr<Profile>& player : mProfiles)
        unmarked = deleted->mNames.erase(player->mId) != 0 || unmarked;
    if (unmarked)
        SaveDeletedPlayers(*deleted);
    // Backups and kept-aside files count too, but only a player file or its backup goes:
    // a file kept aside as damaged stays where the player was told it is.
    for (int number : ProfileDisk::NumbersOnDisk(mApp, Profile::mProfileDir + "user")) {
        const auto mark = deleted->mNames.find(number);
        // A number above the list's last is a player created while its save was refused and
        // deleted before it could be written: his mark proves the deletion all the same.
        if (mark == deleted->mNames.end() || stillInBackup.count(number) != 0)
            continue;
        const std::string path = Profile::mProfileDir + "user" + std::to_string(number) + ".dat";
        // Kept aside under a name no load reads rather than erased: should the deletion be
        // wrong after all, the player's progress is not lost for good.
        std::vector<std::string> keptAs;
        for (const std::string& file : {path, path + ProfileDisk::kBackupSuffix}) {
            std::string kept;
            if (!ProfileDisk::KeepAside(file, kDeletedSuffix, &kept))
                ToloTraceFmt("Profiles: %s, left by a deletion cut short, could not be put away\n", file.c_str());
            else if (!kept.empty())
                keptAs.push_back(kept);
        }
        if (!keptAs.empty())
            TellDeletionFinished(mark->second, keptAs);
    }
}

void ProfileMgr::TellDeletionFinished(const std::string& name, const std::vector<std::string>& keptAs) {
    std::string files;
    for (const std::string& file : keptAs)
        files += "\n" + file;
    const std::string lines =
        Localizer::StringSub(Text(mApp, "PROFILE_DELETE_FINISHED_LINES",
                                  "The saved progress of %s1, a deleted player, was still in the folder: the "
                                  "deletion had been cut short. It is now put away, where no start reads it:%s2"),
                             name, files, "", "");
    Tell(Text(mApp, "PROFILE_DELETE_FINISHED_HEADER", "Deleted Player Put Away"), lines);
}

} // namespace Tolo
