// How the profile manager keeps track of deleted players: each is marked in DeletedPlayers
// before the list leaves him out, and a start beside a list read whole puts away only the
// files of a marked player, telling the player so.
#include "ui/profiles/ProfileMgr.h"

#include "app/ToloAppBase.h"
#include "core/KeepAside.h"
#include "core/Localizer.h"
#include "core/Trace.h"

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
    return DeletedPlayers::Read(Profile::mProfileDir);
}

void ProfileMgr::MarkDeleted(const Profile& profile) {
    if (ProfileDisk::IsPlayingBack(mApp) || Profile::mProfileDir.empty())
        return;
    std::optional<DeletedPlayers> deleted = ReadDeletedPlayers();
    // Without the mark the deletion goes on: its files are erased all the same, and only
    // leftovers of a deletion cut short stay where they are.
    if (!deleted) {
        ToloTraceFmt("Profiles: %s%s stands in the way; %s's deletion is not marked\n", Profile::mProfileDir.c_str(),
                     DeletedPlayers::kFileName, profile.mName.c_str());
        return;
    }
    deleted->mNames[profile.mId] = profile.mName;
    deleted->Save(Profile::mProfileDir);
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
        deleted->Save(Profile::mProfileDir);
    // Backups and kept-aside files count too, but only a player file or its backup goes:
    // a file kept aside as damaged stays where the player was told it is.
    for (int number : ProfileDisk::NumbersOnDisk(mApp, Profile::mProfileDir + "user")) {
        const auto mark = deleted->mNames.find(number);
        if (mark == deleted->mNames.end() || number > mLastId || stillInBackup.count(number) != 0)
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
