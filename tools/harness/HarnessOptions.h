// The harness's command line: where the game's folders are, how long it runs, the script,
// and what it writes; or "data SUB ..." for one reader instead of the game.
#pragma once

#include "core/AtomicFile.h"

#include "PlayerSettings.h"

#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

struct ShotRequest {
    int mTick = 0;
    std::string mPath;
};

// A write the disk refuses in the run, as a read-only folder, a file the system will not let
// be replaced, or a full disk would refuse it.
struct RefusedWrite {
    // Under the data folder: one file, or every file of a folder when empty or ending in "/".
    std::string mName;
    AtomicWriteStep mStep = AtomicWriteStep::Create;
    int mError = 0;
};

// A file of the data folder the disk refuses to open for reading in the run, as too many open
// files (a passing refusal), an I/O error (passing too) or a permission (a lasting one) would.
struct RefusedRead {
    std::string mName;
    int mError = 0;
};

struct HarnessOptions {
    // The folder the harness started in: relative paths, the script's too, start there.
    std::string mStartFolder;
    // Absolute paths throughout: the game changes into its resource folder as it starts.
    std::string mResources;
    // Empty: a temporary folder, removed after the run.
    std::string mAppData;
    // The update the run ends after; 0 when not given (the script and shots decide).
    int mTicks = 0;
    std::string mScript;
    std::string mDump;
    std::vector<ShotRequest> mShots;
    // Shows the effects scene over the game.
    bool mFx = false;
    // Fields of the current player, set before the first update.
    std::vector<PlayerSetting> mPlayer;
    // A level played on a board of the harness's own: a level index ("0") or a stage and
    // its level ("13-1"); empty for none.
    std::string mLevel;
    // "perfect" completes every seated customer's order each update; "player" serves as a
    // player does (PlayerServe.h), "paced" as a new player does; "none" serves nobody.
    std::string mAutoserve;
    // Faults planted in the game's code for this run (HarnessFaults.h).
    std::vector<std::string> mFaults;
    // The game's random numbers (and the paced player's choices) start from it.
    unsigned mSeed = 1;
    // Frames are not drawn (a shot still draws its own): for long runs that read only state.
    bool mNoDraw = false;
    // The debug keys and cheats on for this run, whatever params.xml says.
    bool mCheats = false;
    // "data" and what follows it; empty for a run of the game.
    std::vector<std::string> mData;
    // The mode run's round, set before the board's Reset; -1 leaves it.
    int mModeRound = -1;
    // The script's "mark" of this name kills the harness there (SIGKILL), as a crash or a
    // power cut would end the game; empty for none.
    std::string mKillAt;
    // The script's "mark" of this name stops the harness (SIGSTOP) until it is continued, as
    // a program whose disk changes meanwhile (it fills up, or is made read-only); empty for none.
    std::string mStopAt;
    // The demo the run records, or the demo it replays instead of a script; empty for none.
    std::string mRecord;
    std::string mReplay;
    // The off-screen screen's depth: 24 (8-8-8 in 32-bit words) or 16 (5-6-5).
    int mBits = 24;
    // The desktop platform's window and the real-time loop instead of the scripted ones.
    bool mWindow = false;
    std::vector<RefusedWrite> mRefusedWrites;
    std::vector<RefusedRead> mRefusedReads;
};

// False with an error text for a bad or unknown option.
bool ParseHarnessOptions(int argc, char** argv, const std::string& defaultResources, HarnessOptions* options,
                         std::string* error);

// "N" gives index N and level 0; "S-L" gives stage S in index and its level L (from 1).
bool ParseLevelOption(const std::string& text, int* index, int* level);

const char* HarnessUsage();

// path made absolute against folder.
std::string AbsolutePath(const std::string& folder, const std::string& path);

} // namespace Harness
} // namespace Tolo
