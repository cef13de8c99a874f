#include "ui/profiles/ProfileMgr.h"

#include "app/ToloAppBase.h"
#include "core/Buffer.h"
#include "core/DataReader.h"
#include "core/DataSync.h"
#include "core/FileOperations.h"
#include "core/KeepAside.h"
#include "core/PassingErrors.h"
#include "core/ToloCommon.h"
#include "core/Trace.h"
#include "core/ZorvException.h"
#include "ui/profiles/FailedSaves.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {

ProfileMgr::ProfileMgr(ToloAppBase* app, ProfileFactory factory)
    : mApp(app), mHoldsFocusBookmark(false), mLastId(0), mDirty(true),
      mFactory(factory != nullptr ? factory : &Profile::Factory) {
    Clear();
}

ProfileMgr::~ProfileMgr() {
    mEditProfile = nullptr;
    mCurProfile = nullptr;
    mProfiles.clear();
}

void ProfileMgr::SyncStateHook(DataSync&) {}

int ProfileMgr::GetVersion() { return 1; }

std::string ProfileMgr::GetListPath() const { return Profile::mProfileDir + kListFileName; }

void ProfileMgr::Clear() {
    mCurProfile = nullptr;
    mEditProfile = nullptr;
    mLastId = 0;
    mProfiles.clear();
    mDirty = true;
}

int32_t ProfileMgr::SyncState(DataSync& sync) {
    if (sync.IsReading())
        Clear();
    int32_t format = kListFormat;
    sync.SyncLong(format);
    if (format > kListFormat)
        return 0;
    sync.SyncLong(mLastId);
    if (sync.IsReading()) {
        int32_t count = 0;
        sync.SyncLong(count);
        if (count < 0)
            throw ZorvException("negative player count " + std::to_string(count));
        std::set<int32_t> numbers;
        for (int32_t i = 0; i < count; ++i) {
            SmartPtr<Profile> profile(mFactory());
            profile->SyncSummary(sync);
            if (profile->mId < 1 || profile->mId > mLastId || !numbers.insert(profile->mId).second)
                throw ZorvException("player number " + std::to_string(profile->mId) + " was never given out so");
            mProfiles.push_back(profile);
        }
    } else {
        int32_t count = static_cast<int32_t>(mProfiles.size());
        sync.SyncLong(count);
        for (SmartPtr<Profile>& profile : mProfiles)
            profile->SyncSummary(sync);
    }
    if (format >= 2) {
        // An older release's version reads as its hook data says. What follows a later
        // release's is that release's own, and is not read; but a count read wrong reads a
        // player's number here too, so the caller judges which it is (see ReadListBytes).
        if (!sync.SyncVersion(GetVersion(), 1, GetVersion())) {
            if (sync.IsReading() && sync.GetVersion() > GetVersion())
                return sync.GetVersion();
            throw ZorvException("list version " + std::to_string(sync.GetVersion()) + " is no release's");
        }
        SyncStateHook(sync);
    }
    return 0;
}

ProfileDisk::Parsed ProfileMgr::ReadListBytes(const Buffer& bytes) {
    DataReader reader;
    reader.Open(bytes.GetDataPtr(), bytes.GetDataLen());
    const int32_t format = reader.ReadLong();
    const ProfileDisk::Parsed parsed = ProfileDisk::NewerFile(format, kListFormat, kListFormatStep);
    if (parsed.mNewer)
        return parsed;
    DataSync sync;
    sync.OpenReader(bytes);
    const int32_t newerVersion = SyncState(sync);
    // A format below 1 reads as format 1; one naming nobody is a zero-filled file.
    if (format < 1 && mProfiles.empty())
        throw ZorvException("list format " + std::to_string(format) + " names no player");
    if (newerVersion != 0) {
        // Every player read whole, then a version above this program's: a later release's
        // list, unless the bytes from that version on read as more players of this list and
        // then a version this program knows, its data and nothing more. That is a list whose
        // count lost players (a count one lower reads the next player's number as the
        // version), which would pass them off as deleted: damage.
        const int versionAt = bytes.GetDataLen() - sync.GetReader()->GetBytesRemaining() - 4;
        if (ReadsAsMorePlayers(bytes, versionAt))
            throw ZorvException("its count is lower than the players written");
        const ProfileDisk::Parsed newer = ProfileDisk::NewerFile(newerVersion, GetVersion());
        Clear();
        return newer;
    }
    // Nothing follows a list: bytes after it mean a count read wrong, and such a list would
    // pass the players it lost off as deleted.
    if (sync.GetReader()->GetBytesRemaining() != 0)
        throw ZorvException(std::to_string(sync.GetReader()->GetBytesRemaining()) + " bytes follow the list");
    return parsed;
}

bool ProfileMgr::ReadsAsMorePlayers(const Buffer& bytes, int at) {
    std::set<int32_t> numbers;
    for (const SmartPtr<Profile>& profile : mProfiles)
        numbers.insert(profile->mId);
    const unsigned char* data = bytes.GetDataPtr();
    const int length = bytes.GetDataLen();
    while (at < length) {
        // The end of this program's list: its version, its data and nothing after them.
        try {
            DataSync rest;
            rest.OpenReader(data + at, length - at);
            if (rest.SyncVersion(GetVersion(), 1, GetVersion())) {
                SyncStateHook(rest);
                if (rest.GetReader()->GetBytesRemaining() == 0)
                    return true;
            }
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
        }
        // Else one more player, numbered as the list's players are.
        DataSync next;
        next.OpenReader(data + at, length - at);
        SmartPtr<Profile> player(mFactory());
        try {
            player->SyncSummary(next);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            return false;
        }
        if (player->mId < 1 || player->mId > mLastId || !numbers.insert(player->mId).second)
            return false;
        at = length - next.GetReader()->GetBytesRemaining();
    }
    return false;
}

bool ProfileMgr::DoLoad() {
    mDetailFileNumbers.reset();
    const auto parse = [this](const Buffer& bytes) {
        const ProfileDisk::Parsed parsed = ReadListBytes(bytes);
        if (parsed.mNewer)
            return parsed;
        // Deleting a player erases his file, but only after the list: files whose numbers
        // the list gave out may be a deletion's leftovers. A file of a number it has not
        // given out beside a list naming nobody means the list lost its players.
        if (mProfiles.empty() && HasFileNotGivenOut())
            throw ZorvException("it names no player, yet player files it has not given out lie in the folder");
        return parsed;
    };
    mListSource = ProfileDisk::Load(
        mApp, GetListPath(), mListFile, parse, [this] { Clear(); }, ProfileDisk::OnNewer::ReadBackup);
    switch (mListSource) {
    case ProfileDisk::Source::File:
        mDirty = false;
        return true;
    case ProfileDisk::Source::Backup:
        // The next save puts a sound list back in place of the damaged or missing one.
        mDirty = true;
        return true;
    case ProfileDisk::Source::Newer:
    case ProfileDisk::Source::Damaged:
    case ProfileDisk::Source::Unread:
    case ProfileDisk::Source::None:
        break;
    }
    Clear();
    return false;
}

bool ProfileMgr::Load(const std::string& defaultName) {
    const bool listRead = DoLoad();
    if (!listRead && defaultName.empty())
        return false;
    if (mListSource == ProfileDisk::Source::Backup && mListFile.mDamage != FileDamage::None)
        TellListRestored();
    const bool newer = mListFile.mNewerVersion != 0;
    const bool unread = !mListFile.mUnreadReason.empty();
    if (newer)
        TellListNewer(listRead);
    if (unread)
        TellListUnread(listRead);
    // A backup is one save behind and may miss players created since; with no list at all
    // every player is missing; and a list read whole from its own file misses a player
    // created while its save was refused, whose number it never gave out.
    std::vector<std::string> foundNames;
    if (!defaultName.empty())
        foundNames = AddUnlistedPlayers(defaultName, mListSource == ProfileDisk::Source::File ? mLastId : 0);
    const bool found = !foundNames.empty();
    // Something stood at the list's place or its backup's, and none of it could be read.
    const bool listLost = !listRead && mListSource != ProfileDisk::Source::None;
    if (found && mListSource == ProfileDisk::Source::File)
        TellPlayersBeyondList(foundNames);
    // A newer or passing unread list has been told already; who came back is told here.
    else if (found || (listLost && !newer && !unread))
        TellListRebuilt(foundNames, listLost);
    std::string name;
    mApp->RegistryReadString(kCurProfileValue, &name);
    if (!name.empty())
        mCurProfile = GetProfile(name, true);
    if (mCurProfile == nullptr)
        mCurProfile = GetAnyProfile();
    if (mCurProfile == nullptr && !defaultName.empty())
        mCurProfile = CreateProfile(defaultName);
    // Written at once, as a created player would be, so that the players found stay listed
    // and the unreadable list is kept aside now.
    if (found)
        Save();
    const std::set<int32_t> stillInBackup = TidyListBackup();
    if (mListSource == ProfileDisk::Source::File)
        FinishDeletions(stillInBackup);
    return true;
}

bool ProfileMgr::HasFileNotGivenOut() {
    const std::set<int32_t>& numbers = DetailFileNumbers();
    return std::any_of(numbers.begin(), numbers.end(), [this](int32_t number) { return number > mLastId; });
}

const std::set<int32_t>& ProfileMgr::DetailFileNumbers() {
    if (mDetailFileNumbers)
        return *mDetailFileNumbers;
    // Only a player file under its own name counts: backups outlive deleted players, and
    // kept-aside files are no player's current file.
    std::set<int> onDisk = ProfileDisk::NumbersOnDisk(mApp, Profile::mProfileDir + "user", ProfileDisk::Names::Plain);
    // A deleted player never comes back, whatever files of his a deletion cut short left, nor
    // do they count as a player the list lost; without a readable mark nothing proves a
    // deletion. Taken out before the recording's copy, which a replay reads in its place.
    if (!onDisk.empty()) {
        if (const std::optional<DeletedPlayers> deleted = ReadDeletedPlayers()) {
            for (const auto& player : deleted->mNames)
                onDisk.erase(player.first);
        }
    }
    Buffer found;
    for (int number : onDisk)
        found.WriteLong(static_cast<uint32_t>(number));
    if (mApp != nullptr)
        mApp->DemoSyncBuffer(&found);
    found.SeekFront();
    mDetailFileNumbers.emplace();
    for (int i = found.GetDataLen() / 4; i > 0; --i) {
        const int32_t number = static_cast<int32_t>(found.ReadLong());
        // The numbers handed out start at 1.
        if (number > 0)
            mDetailFileNumbers->insert(number);
    }
    return *mDetailFileNumbers;
}

std::vector<std::string> ProfileMgr::AddUnlistedPlayers(const std::string& defaultName, int32_t above) {
    std::set<int32_t> listed;
    for (const SmartPtr<Profile>& profile : mProfiles)
        listed.insert(profile->mId);
    std::vector<std::string> added;
    for (int32_t number : DetailFileNumbers()) {
        if (number <= above || listed.count(number) != 0)
            continue;
        SmartPtr<Profile> profile(mFactory());
        profile->mId = number;
        // A player file holds no name: the player comes back under the default name with the
        // file's number, renamable, and made unique should a listed player have it already.
        const std::string base = defaultName + " " + std::to_string(number);
        profile->mName = base;
        for (int i = 2; GetProfile(profile->mName, false) != nullptr; ++i)
            profile->mName = base + " (" + std::to_string(i) + ")";
        mProfiles.push_back(profile);
        mLastId = std::max(mLastId, number);
        added.push_back(profile->mName);
    }
    if (added.empty())
        return added;
    ToloTraceFmt("Profiles: %d player(s) missing from the list read brought back from their files\n",
                 static_cast<int>(added.size()));
    mDirty = true;
    return added;
}

bool ProfileMgr::Save() {
    if (Profile::mProfileDir.empty())
        return true;
    if (mCurProfile != nullptr)
        mApp->RegistryWriteString(kCurProfileValue, mCurProfile->mName);
    bool saved = SaveCurProfileIfDirty();
    if (mDirty) {
        mDirty = false;
        DataSync sync;
        sync.OpenWriter(1024);
        SyncState(sync);
        if (!ProfileDisk::IsPlayingBack(mApp))
            MkDir(Profile::mProfileDir);
        if (!ProfileDisk::Save(mApp, GetListPath(), sync.GetDataPtr(), sync.GetDataLen(), mListFile)) {
            // Still dirty, so that the next save tries again.
            mDirty = true;
            saved = false;
            FailedSaves::Tell(mApp, GetListPath(),
                              mApp != nullptr ? mApp->GetString("SAVE_FAILED_LIST", "The list of players")
                                              : "The list of players",
                              mListFile.mSaveError);
        }
    }
    return saved;
}

Profile* ProfileMgr::GetProfile(const std::string& name, bool loadDetails) {
    for (SmartPtr<Profile>& profile : mProfiles) {
        if (stricmp(profile->mName.c_str(), name.c_str()) == 0) {
            if (loadDetails)
                LoadDetailsOf(profile);
            return profile;
        }
    }
    return nullptr;
}

Profile* ProfileMgr::GetAnyProfile() {
    if (mProfiles.empty())
        return nullptr;
    Profile* last = mProfiles.back();
    LoadDetailsOf(last);
    return last;
}

void ProfileMgr::LoadDetailsOf(Profile* profile) {
    profile->LoadDetails();
    ProfileNotice notice = profile->TakeNotice();
    // The profile wrote it to stderr already.
    if (!notice.mHeader.empty())
        AddNotice(std::move(notice));
}

int32_t ProfileMgr::NextFreeId() {
    // Files left by a lost list, backups and kept-aside files all hold on to their numbers,
    // and so do deleted players, whose files may be gone.
    std::set<int> taken = ProfileDisk::NumbersOnDisk(mApp, Profile::mProfileDir + "user");
    for (const SmartPtr<Profile>& profile : mProfiles)
        taken.insert(profile->mId);
    if (const std::optional<DeletedPlayers> deleted = ReadDeletedPlayers()) {
        for (const auto& player : deleted->mNames)
            taken.insert(player.first);
    }
    int32_t highest = std::max<int32_t>(mLastId, 0);
    if (!taken.empty())
        highest = std::max<int32_t>(highest, *taken.rbegin());
    if (highest < INT32_MAX)
        return highest + 1;
    // A damaged list may carry the largest number; counting on from there would overflow.
    int32_t id = 1;
    while (taken.count(id) != 0 && id < INT32_MAX)
        ++id;
    return id;
}

Profile* ProfileMgr::CreateProfile(const std::string& name) {
    if (GetProfile(name, false) != nullptr)
        return nullptr;
    SmartPtr<Profile> profile(mFactory());
    profile->mName = name;
    profile->mId = NextFreeId();
    // Past the largest number the list still keeps it as the last given out.
    mLastId = std::max(mLastId, profile->mId);
    mProfiles.push_back(profile);
    mDirty = true;
    Save();
    return profile;
}

void ProfileMgr::SetCurProfile(Profile* profile) {
    SaveCurProfileIfDirty();
    mCurProfile = profile;
}

bool ProfileMgr::SaveCurProfileIfDirty() {
    if (mCurProfile == nullptr || !mCurProfile->mDirty)
        return true;
    return mCurProfile->SaveDetails();
}

bool ProfileMgr::RenameProfile(Profile* profile, const std::string& name) {
    if (profile == nullptr || name.empty())
        return false;
    bool listed = false;
    for (const SmartPtr<Profile>& other : mProfiles) {
        if (other == profile)
            listed = true;
        else if (stricmp(other->mName.c_str(), name.c_str()) == 0)
            return false;
    }
    if (!listed)
        return false;
    if (profile->mName != name) {
        profile->mName = name;
        mDirty = true;
        Save();
    }
    return true;
}

bool ProfileMgr::DeleteProfile(Profile* profile) {
    for (auto it = mProfiles.begin(); it != mProfiles.end(); ++it) {
        if (*it != profile)
            continue;
        const SmartPtr<Profile> keep(*it);
        if (mCurProfile == profile)
            mCurProfile = nullptr;
        mProfiles.erase(it);
        mDirty = true;
        // The backup must not keep the list that names the player.
        mListFile.mBackUpNewBytes = true;
        // His mark, then the list and its backup go without him first, his files only once
        // neither names him: a failure or a crash on the way leaves him whole (listed, with
        // his progress) or gone, never listed without his progress; and only the mark lets
        // a later start put away files a deletion cut short left.
        MarkDeleted(*profile);
        Save();
        const bool listWritten = !mDirty;
        const bool backupWritten = !mListFile.mBackUpNewBytes;
        const bool erased = listWritten && backupWritten && profile->DeleteFiles();
        if (!erased)
            TellDeleteUnfinished(*profile, listWritten, backupWritten);
        return true;
    }
    return false;
}

std::set<int32_t> ProfileMgr::TidyListBackup() {
    std::set<int32_t> unlisted;
    // Only beside a list this run read whole or wrote; a replay touches no file.
    if (ProfileDisk::IsPlayingBack(mApp) || !mListFile.mKnownGood || Profile::mProfileDir.empty())
        return unlisted;
    const std::string listPath = GetListPath();
    const std::string backupPath = listPath + ProfileDisk::kBackupSuffix;
    // Read straight from the disk: what is done here changes nothing a recording replays.
    Buffer bytes;
    std::string damage;
    bool stale = false;
    if (!FileOperations::ReadFileDirect(backupPath, &bytes, ProfileDisk::kMaxFileBytes)) {
        // Refused only for now, it may be whole: it stays for a later start to judge.
        if (!PathTaken(backupPath) || IsPassingError(FileOperations::LastReadError()))
            return unlisted;
        damage = "it cannot be read or is too large";
    } else {
        try {
            ProfileMgr backup(nullptr, mFactory);
            if (backup.ReadListBytes(bytes).mNewer)
                return unlisted; // a newer program's, not this one's to judge
            std::set<int32_t> listed;
            for (const SmartPtr<Profile>& player : mProfiles)
                listed.insert(player->mId);
            for (const SmartPtr<Profile>& player : backup.mProfiles) {
                if (listed.count(player->mId) == 0)
                    unlisted.insert(player->mId);
            }
            // Only a deletion accounts for a player the list lost: without his mark, the list
            // may be the one that is wrong, and the backup stays as it is.
            const std::optional<DeletedPlayers> deleted = ReadDeletedPlayers();
            for (int32_t number : unlisted) {
                if (!deleted || deleted->mNames.count(number) == 0) {
                    ToloTraceFmt("Profiles: %s names player %d, whom the list does not name and "
                                 "no deletion marked; kept\n",
                                 backupPath.c_str(), static_cast<int>(number));
                    return unlisted;
                }
            }
            stale = !unlisted.empty();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            damage = e.what();
        }
    }
    if (damage.empty() && !stale)
        return unlisted;
    // A backup that names a player the list does not is one a deletion could not replace:
    // it would bring him back should the list be lost. A damaged one is kept aside first.
    if (!damage.empty()) {
        ToloTraceFmt("Profiles: %s is damaged (%s)\n", backupPath.c_str(), damage.c_str());
        if (!ProfileDisk::KeepAside(backupPath, ProfileDisk::kDamagedSuffix))
            return unlisted;
    } else {
        ToloTraceFmt("Profiles: %s names a player the list does not; replaced by the list\n", backupPath.c_str());
    }
    if (!ProfileDisk::BackUp(listPath)) {
        ToloTraceFmt("Profiles: no backup of %s could be made\n", listPath.c_str());
        return unlisted;
    }
    return {};
}

} // namespace Tolo
