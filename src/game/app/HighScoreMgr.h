// The installation's high-score tables (story, Relax and the eight Challenge stages) and
// their file "highscores.dat" in the profile folder, kept as safely as a player file.
#pragma once

#include "game/app/HighScoreList.h"
#include "ui/profiles/ProfileDisk.h"

#include <string>

namespace Tolo {

class DataSync;
class FrittoProfile;
class ProfileMgr;
class ToloAppBase;

class HighScoreMgr {
public:
    static constexpr int kFileVersion = 6;
    static constexpr int kNumChallengeStages = 8;
    static constexpr const char* kFileName = "highscores.dat";

    explicit HighScoreMgr(ToloAppBase* app);
    virtual ~HighScoreMgr();

    HighScoreMgr(const HighScoreMgr&) = delete;
    HighScoreMgr& operator=(const HighScoreMgr&) = delete;

    // The current story's money total; true when it ranked.
    bool SubmitStoryScore(FrittoProfile* profile);
    // stage 1..8; every result is a new entry, never replacing the player's earlier ones.
    bool SubmitChallengeScore(FrittoProfile* profile, int stage, int score, int round, int customers);
    // Entries of players who have since been renamed take the current name.
    void SyncScoresWithProfileMgr(ProfileMgr* mgr);
    void Clear();
    // Reads the file, then fills every short table with default entries (not a change).
    void Load();
    // Reads the file (or its backup when it is missing or damaged); false with empty tables
    // when neither could be read or the file is of another version. A file there but
    // damaged, too large or unreadable is kept aside at once, and a notice for the player
    // (on stderr at once) says what was read instead and where the file is kept.
    bool DoLoad();
    // The notice the last DoLoad left, handed over once; empty header when none.
    ProfileNotice TakeNotice();
    // False when the write failed; the tables then stay dirty for the next save.
    bool Save();
    bool SaveIfDirty();
    // The file's body, in both directions; another version reads as empty tables.
    void SyncState(DataSync& sync);

    std::string GetPath() const;

    ToloAppBase* mApp;
    bool mDirty;
    HighScoreList mStoryScores;
    HighScoreList mRelaxScores;
    HighScoreList mChallengeScores[kNumChallengeStages]; // stage 1..8 at 0..7

private:
    void FillDefaults();
    // Keeps the damaged file aside and words the notice: the backup read, or the tables
    // started afresh.
    void TellDamage(bool fromBackup);

    ProfileNotice mNotice;
    ProfileFileState mFile;
};

} // namespace Tolo
