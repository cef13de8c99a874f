/*
 * Keeps the story, Relax and Challenge high-score tables, ranks new results into them, and loads
 * and saves them as one versioned file through ProfileDisk. SyncState serves both reading and
 * writing, in one order: the version, then the story list, the Relax list and each Challenge list.
 * Load reads the file or its backup, keeps any damage or refusal in a notice that TakeNotice hands
 * out, and then tops up short tables with default rows. Submissions, renames and a restore from
 * backup set mDirty, and SaveIfDirty writes only when it is set.
 */
#include "game/app/HighScoreMgr.h"

#include "app/ToloAppBase.h"
#include "core/Buffer.h"
#include "core/DataSync.h"
#include "core/ToloCommon.h"
#include "core/Trace.h"
#include "core/ZorvException.h"
#include "game/app/FrittoProfile.h"
#include "ui/profiles/FailedSaves.h"
#include "ui/profiles/Profile.h"
#include "ui/profiles/ProfileMgr.h"

#include <cstdio>
#include <map>
#include <utility>

namespace Tolo {

namespace {

constexpr int kExpertStory = 1;

// Each list is a counted vector of rows held by smart pointer; when reading, a null row throws,
// which ends the parse.
void SyncList(DataSync& sync, HighScoreList& list) {
    DataSync_SyncSTLVectorImpl(sync, list.mScores, DataSyncFunc_SyncSmartPtr<HighScoreInfo>());
    if (!sync.IsReading())
        return;
    for (const SmartPtr<HighScoreInfo>& entry : list.mScores) {
        // The writer never stores an empty row; readers of the tables expect none.
        if (entry == nullptr)
            throw ZorvException("HighScoreMgr: empty entry");
    }
}

} // namespace

HighScoreMgr::HighScoreMgr(ToloAppBase* app) : mApp(app), mDirty(false) {}

HighScoreMgr::~HighScoreMgr() {}

std::string HighScoreMgr::GetPath() const { return Profile::mProfileDir + kFileName; }

bool HighScoreMgr::SubmitStoryScore(FrittoProfile* profile) {
    if (profile == nullptr)
        return false;
    // The key is the profile's story id, so a player's row for the same playthrough and story is
    // replaced only by a total that is not lower. Story 1 is the expert one.
    HighScoreInfo* entry = mStoryScores.SubmitScore(profile->GetMoneyTotal(), profile->mId, profile->GetStoryId(),
                                                    profile->mCurStory == kExpertStory);
    if (entry == nullptr)
        return false;
    entry->mName = profile->mName;
    entry->mLevel = profile->GetCurMaxLevel();
    entry->mService = profile->GetTotalAverageService();
    mDirty = true;
    return true;
}

bool HighScoreMgr::SubmitChallengeScore(FrittoProfile* profile, int stage, int score, int round, int customers) {
    if (profile == nullptr || stage < 1 || stage > kNumChallengeStages)
        return false;
    // Submitted as nobody's, so that no earlier result of the player is replaced.
    HighScoreInfo* entry =
        mChallengeScores[stage - 1].SubmitScore(score, HighScoreInfo::kUnset, HighScoreInfo::kUnset, false);
    if (entry == nullptr)
        return false;
    entry->mName = profile->mName;
    // The profile id is set only after ranking, so later renames still find this row.
    entry->mProfileId = profile->mId;
    entry->mLevel = round;
    entry->mCustomers = customers;
    mDirty = true;
    return true;
}

// Maps each current profile id to its name and renames matching rows in every table. Rows whose
// profile is gone, and default rows, keep their names. mDirty is set only when a name changed.
void HighScoreMgr::SyncScoresWithProfileMgr(ProfileMgr* mgr) {
    if (mgr == nullptr)
        return;
    std::map<int, std::string> names;
    for (const SmartPtr<Profile>& profile : mgr->mProfiles)
        names[profile->mId] = profile->mName;
    const auto rename = [&](HighScoreList& list) {
        for (SmartPtr<HighScoreInfo>& entry : list.mScores) {
            const auto found = names.find(entry->mProfileId);
            if (found != names.end() && found->second != entry->mName) {
                entry->mName = found->second;
                mDirty = true;
            }
        }
    };
    rename(mStoryScores);
    rename(mRelaxScores);
    for (HighScoreList& list : mChallengeScores)
        rename(list);
}

// Empties the rows only; mMaxScores and mDirty stay as they were.
void HighScoreMgr::Clear() {
    mStoryScores.mScores.clear();
    mRelaxScores.mScores.clear();
    for (HighScoreList& list : mChallengeScores)
        list.mScores.clear();
}

// A reader starts from empty tables, and a failed version check leaves them empty in either
// direction.
void HighScoreMgr::SyncState(DataSync& sync) {
    if (sync.IsReading())
        Clear();
    if (!sync.SyncVersion(kFileVersion)) {
        Clear();
        return;
    }
    SyncList(sync, mStoryScores);
    SyncList(sync, mRelaxScores);
    for (HighScoreList& list : mChallengeScores)
        SyncList(sync, list);
}

bool HighScoreMgr::DoLoad() {
    Clear();
    const auto parse = [this](const Buffer& bytes) {
        DataSync sync;
        sync.OpenReader(bytes);
        SyncState(sync);
        // The version comes from the SyncState call above; only a newer version goes on to
        // NewerFile.
        const int version = sync.GetVersion();
        // An older layout is not read; the file is kept aside like a damaged one.
        if (version < kFileVersion)
            throw ZorvException("HighScoreMgr: unknown version " + std::to_string(version));
        return ProfileDisk::NewerFile(version, kFileVersion);
    };
    const ProfileDisk::Source source = ProfileDisk::Load(mApp, GetPath(), mFile, parse, [this] { Clear(); });
    // Damage is told before a refusal, and no refusal notice is made while playing back.
    if (mFile.mDamage != FileDamage::None)
        TellDamage(source == ProfileDisk::Source::Backup);
    else if (!mFile.mUnreadReason.empty() && !ProfileDisk::IsPlayingBack(mApp)) {
        // Refused for a passing reason: the file stays as it is, and is not written over.
        mNotice = ProfileDisk::UnreadNotice(
            mApp, "SAVE_FAILED_HIGHSCORES", "The high scores", "", GetPath(), mFile.mUnreadReason,
            source == ProfileDisk::Source::Backup ? GetPath() + ProfileDisk::kBackupSuffix : std::string());
        std::fprintf(stderr, "%s: %s\n", mNotice.mHeader.c_str(), mNotice.mLines.c_str());
    }
    switch (source) {
    case ProfileDisk::Source::File:
        return true;
    case ProfileDisk::Source::Backup:
        // The next save puts a sound file back in place of the damaged or missing one.
        mDirty = true;
        return true;
    case ProfileDisk::Source::Newer:
    case ProfileDisk::Source::Damaged:
    case ProfileDisk::Source::Unread:
    case ProfileDisk::Source::None:
        break;
    }
    // Any source other than the file or its backup reports false and leaves every table empty,
    // whatever a partial read left in it.
    Clear();
    return false;
}

// Does nothing while playing back. Otherwise it moves the damaged file aside and words the notice
// by whether the backup supplied the tables.
void HighScoreMgr::TellDamage(bool fromBackup) {
    if (ProfileDisk::IsPlayingBack(mApp))
        return;
    const std::string path = GetPath();
    const std::string kept = ProfileDisk::KeepDamagedAside(mApp, path, mFile);
    if (fromBackup)
        mNotice = ProfileDisk::DamageNotice(
            mApp, "HIGHSCORES_RESTORED_HEADER", "High Scores Restored", "HIGHSCORES_RESTORED_LINES",
            "The high scores could not be read, so they were read from their "
            "backup, as they were one save earlier:\n%s1",
            path + ProfileDisk::kBackupSuffix, "", mFile.mDamage, kept, mFile.mAsideSuffix.empty());
    else
        mNotice = ProfileDisk::DamageNotice(mApp, "HIGHSCORES_DAMAGED_HEADER", "High Scores Damaged",
                                            "HIGHSCORES_DAMAGED_LINES",
                                            "The high scores could not be read, and no backup of them could be "
                                            "read: the tables start again with their default entries.",
                                            "", "", mFile.mDamage, kept, mFile.mAsideSuffix.empty());
    std::fprintf(stderr, "%s: %s\n", mNotice.mHeader.c_str(), mNotice.mLines.c_str());
}

// Hands out the pending notice and leaves an empty one, so each notice is taken only once.
ProfileNotice HighScoreMgr::TakeNotice() { return std::exchange(mNotice, ProfileNotice()); }

// DoLoad's result is ignored, so even a failed load ends with tables filled by default rows.
void HighScoreMgr::Load() {
    DoLoad();
    FillDefaults();
}

bool HighScoreMgr::Save() {
    DataSync sync;
    sync.OpenWriter(1024);
    SyncState(sync);
    if (!ProfileDisk::IsPlayingBack(mApp))
        MkDir(Profile::mProfileDir);
    // On failure mDirty stays set, so a later SaveIfDirty tries again, and the failure is passed
    // to FailedSaves under the localized name.
    if (!ProfileDisk::Save(mApp, GetPath(), sync.GetDataPtr(), sync.GetDataLen(), mFile)) {
        ToloTraceFmt("HighScoreMgr: %s not saved; the tables stay unsaved\n", GetPath().c_str());
        FailedSaves::Tell(mApp, GetPath(),
                          mApp != nullptr ? mApp->GetString("SAVE_FAILED_HIGHSCORES", "The high scores")
                                          : "The high scores",
                          mFile.mSaveError);
        return false;
    }
    mDirty = false;
    return true;
}

// Returns true when there is nothing to write.
bool HighScoreMgr::SaveIfDirty() { return !mDirty || Save(); }

} // namespace Tolo
