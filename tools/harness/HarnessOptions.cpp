/*
 * Turns the harness's command line into HarnessOptions. ParseHarnessOptions walks argv once. Four
 * flags take no value, every other option is looked up by name in kOptions and its function parses
 * the next argument, and "data" hands the rest of argv over unparsed. Paths are made absolute
 * against the starting folder as they are read, and numbers go through ParseTick or ParseCount.
 * After the loop, CheckRunKind and the shot check reject combinations that no single option can
 * see, and each failure leaves a message in error and returns false at once.
 */
#include "HarnessOptions.h"

#include "HarnessBoard.h"
#include "HarnessFaults.h"
#include "PlayerSettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace Tolo {
namespace Harness {

namespace {

// More updates than any run needs (an hour of play is 360000).
constexpr long kMaxTicks = 100000000;

// Accepts only plain decimal digits from 1 to kMaxTicks. The first-character test rejects a sign
// or leading blank that strtol would skip, and the end check rejects trailing text, so "12" gives
// 12 while "+12", " 12", "12a" and "0" fail; the upper bound also keeps the cast to int exact.
bool ParseTick(const std::string& text, int* value) {
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    char* end = nullptr;
    // errno is cleared first because strtol sets it only on overflow, so a value left by an
    // earlier call cannot fail this one.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < 1 || number > kMaxTicks)
        return false;
    *value = static_cast<int>(number);
    return true;
}

// A whole number from 0.
bool ParseCount(const std::string& text, int* value) {
    // Zero must be spelled exactly "0": "00" reaches ParseTick, parses to 0 and fails its lower
    // bound.
    if (text == "0") {
        *value = 0;
        return true;
    }
    return ParseTick(text, value);
}

// One option that takes a value: its name and a function that parses the value into options, or
// sets error and returns false.
struct OptionSpec {
    const char* mName;
    bool (*mApply)(HarnessOptions* options, const std::string& value, std::string* error);
};

// Lambdas without captures convert to the plain function pointer. Options given twice keep the
// later value where the lambda assigns, while --shot, --fault, --refuse-write and --refuse-read
// append.
const OptionSpec kOptions[] = {
    {"--resources",
     [](HarnessOptions* options, const std::string& value, std::string*) {
         options->mResources = AbsolutePath(options->mStartFolder, value);
         return true;
     }},
    {"--appdata",
     [](HarnessOptions* options, const std::string& value, std::string*) {
         options->mAppData = AbsolutePath(options->mStartFolder, value);
         return true;
     }},
    {"--ticks",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         if (ParseTick(value, &options->mTicks))
             return true;
         *error = "--ticks takes a number of updates from 1, not '" + value + "'";
         return false;
     }},
    {"--script",
     [](HarnessOptions* options, const std::string& value, std::string*) {
         options->mScript = AbsolutePath(options->mStartFolder, value);
         return true;
     }},
    {"--dump",
     [](HarnessOptions* options, const std::string& value, std::string*) {
         options->mDump = AbsolutePath(options->mStartFolder, value);
         return true;
     }},
    {"--shot",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         // The first colon splits tick from path, so "50:a.png" gives tick 50 and the path made
         // absolute; an empty path after the colon is refused.
         const size_t colon = value.find(':');
         ShotRequest shot;
         if (colon == std::string::npos || colon + 1 == value.size() ||
             !ParseTick(value.substr(0, colon), &shot.mTick)) {
             *error = "--shot takes TICK:FILE with TICK from 1, not '" + value + "'";
             return false;
         }
         shot.mPath = AbsolutePath(options->mStartFolder, value.substr(colon + 1));
         options->mShots.push_back(shot);
         return true;
     }},
    {"--player", [](HarnessOptions* options, const std::string& value,
                    std::string* error) { return ParsePlayerSettings(value, &options->mPlayer, error); }},
    {"--level",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         int first = 0;
         int second = 0;
         // The parsed numbers are dropped and mLevel keeps the text as given, so "13-1" stays
         // "13-1".
         if (ParseLevelOption(value, &first, &second)) {
             options->mLevel = value;
             return true;
         }
         *error = "--level takes an index N or a stage and level S-L, not '" + value + "'";
         return false;
     }},
    {"--mode-round",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         if (ParseCount(value, &options->mModeRound))
             return true;
         *error = "--mode-round takes a round from 0, not '" + value + "'";
         return false;
     }},
    {"--record",
     [](HarnessOptions* options, const std::string& value, std::string*) {
         options->mRecord = AbsolutePath(options->mStartFolder, value);
         return true;
     }},
    {"--replay",
     [](HarnessOptions* options, const std::string& value, std::string*) {
         options->mReplay = AbsolutePath(options->mStartFolder, value);
         return true;
     }},
    {"--bits",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         if (value == "16" || value == "24") {
             options->mBits = std::stoi(value);
             return true;
         }
         *error = "--bits takes 16 or 24, not '" + value + "'";
         return false;
     }},
    {"--autoserve",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         if (value == "perfect" || value == "none" || value == "player" || value == "paced") {
             options->mAutoserve = value;
             return true;
         }
         *error = "--autoserve takes perfect, player, paced or none, not '" + value + "'";
         return false;
     }},
    {"--fault",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         if (!CheckFault(value, error))
             return false;
         options->mFaults.push_back(value);
         return true;
     }},
    {"--seed",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         int seed = 0;
         // ParseCount admits 0, so the seed >= 1 test is what refuses "0".
         if (ParseCount(value, &seed) && seed >= 1) {
             options->mSeed = static_cast<unsigned>(seed);
             return true;
         }
         *error = "--seed takes a number from 1, not '" + value + "'";
         return false;
     }},
    {"--refuse-write",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         // NAME:KIND, the kind as the disk would refuse it.
         const struct {
             const char* mKind;
             AtomicWriteStep mStep;
             int mError;
         } kinds[] = {{"read-only", AtomicWriteStep::Create, EROFS},
                      {"locked", AtomicWriteStep::Replace, EPERM},
                      {"full", AtomicWriteStep::Write, ENOSPC}};
         // The last colon splits name from kind, so a name may itself hold colons; "saves/:full"
         // makes the Write step fail with ENOSPC for files under saves/, and ":full" gives an
         // empty name, which covers the whole data folder.
         const size_t colon = value.rfind(':');
         for (const auto& kind : kinds) {
             if (colon != std::string::npos && value.compare(colon + 1, std::string::npos, kind.mKind) == 0) {
                 options->mRefusedWrites.push_back({value.substr(0, colon), kind.mStep, kind.mError});
                 return true;
             }
         }
         *error = "--refuse-write takes NAME:read-only, NAME:locked or NAME:full, not '" + value + "'";
         return false;
     }},
    {"--refuse-read",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         // NAME:KIND, the kind as the system would refuse the open.
         const struct {
             const char* mKind;
             int mError;
         } kinds[] = {{"busy", EMFILE}, {"io", EIO}, {"denied", EACCES}};
         const size_t colon = value.rfind(':');
         for (const auto& kind : kinds) {
             // Unlike --refuse-write, colon > 0 requires a name, so ":io" is rejected;
             // "save.dat:io" gives EIO for that one file.
             if (colon != std::string::npos && colon > 0 &&
                 value.compare(colon + 1, std::string::npos, kind.mKind) == 0) {
                 options->mRefusedReads.push_back({value.substr(0, colon), kind.mError});
                 return true;
             }
         }
         *error = "--refuse-read takes NAME:busy, NAME:io or NAME:denied, not '" + value + "'";
         return false;
     }},
    {"--kill-at",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         // A mark name must be one nonempty word without blanks or tabs, so "end of level" is
         // refused.
         if (!value.empty() && value.find_first_of(" \t") == std::string::npos) {
             options->mKillAt = value;
             return true;
         }
         *error = "--kill-at takes the name of a mark, not '" + value + "'";
         return false;
     }},
    {"--stop-at",
     [](HarnessOptions* options, const std::string& value, std::string* error) {
         if (!value.empty() && value.find_first_of(" \t") == std::string::npos) {
             options->mStopAt = value;
             return true;
         }
         *error = "--stop-at takes the name of a mark, not '" + value + "'";
         return false;
     }},
};

// Combinations that cannot work together.
bool CheckRunKind(const HarnessOptions& options, std::string* error) {
    if (!options.mRecord.empty() && !options.mReplay.empty()) {
        *error = "--record and --replay exclude each other";
        return false;
    }
    // The demo holds all the input a replay gets; the script's would be ignored.
    if (!options.mReplay.empty() && !options.mScript.empty()) {
        *error = "a --replay run takes its input from the demo, not from a --script";
        return false;
    }
    // A window run takes its events, clock and depth from the real window, so a script, shots,
    // effects and a depth other than 24 are refused; "--bits 24" passes because it equals the
    // default.
    if (options.mWindow) {
        if (!options.mScript.empty() || !options.mShots.empty() || options.mFx) {
            *error = "a --window run takes its input from the window: no --script, --shot or --fx";
            return false;
        }
        if (options.mBits != 24) {
            *error = "a --window run draws at the display's own depth: no --bits";
            return false;
        }
    }
    return true;
}

} // namespace

// A plain "N" goes to ParseCount and may be 0. With a dash, "13-1" gives index 13 and level 1,
// while "0-1", "3-" and "1-2-3" fail: the stage must be at least 1, and the part after the first
// dash must be whole digits.
bool ParseLevelOption(const std::string& text, int* index, int* level) {
    const size_t dash = text.find('-');
    *level = 0;
    if (dash == std::string::npos)
        return ParseCount(text, index);
    // Stages and places in a stage count from 1.
    return ParseCount(text.substr(0, dash), index) && *index >= 1 && ParseTick(text.substr(dash + 1), level) &&
           *level >= 1;
}

// lexically_normal resolves "." and ".." without touching the disk, so folder "/work/run" and path
// "../out/d.json" give "/work/out/d.json"; an empty folder leaves a relative path relative.
std::string AbsolutePath(const std::string& folder, const std::string& path) {
    const std::filesystem::path given(path);
    if (given.is_absolute())
        return given.lexically_normal().string();
    return (std::filesystem::path(folder) / given).lexically_normal().string();
}

// Printed by main after the error text whenever parsing fails.
const char* HarnessUsage() {
    return "usage: game_harness [--resources DIR] [--appdata DIR] [--ticks N] [--script FILE]\n"
           "                    [--dump FILE] [--shot TICK:FILE]... [--fx] [--player KEY=VALUE,...]\n"
           "                    [--level N|S-L] [--mode-round R] [--autoserve perfect|player|paced|none]\n"
           "                    [--seed N] [--fault swapped-oven-clicks|robot-counts-twice:TYPE|\n"
           "                    robot-brings-junk:TYPE]...\n"
           "                    [--no-draw] [--cheats] [--kill-at MARK] [--stop-at MARK]\n"
           "                    [--refuse-write NAME:read-only|locked|full]...\n"
           "                    [--refuse-read NAME:busy|io|denied]...\n"
           "                    [--record FILE | --replay FILE] [--bits 16|24] [--window]\n"
           "       game_harness [--resources DIR] data SUB [ARGS...]\n";
}

bool ParseHarnessOptions(int argc, char** argv, const std::string& defaultResources, HarnessOptions* options,
                         std::string* error) {
    std::error_code ignored;
    // A failed current_path leaves mStartFolder empty, and AbsolutePath then keeps relative paths
    // relative.
    options->mStartFolder = std::filesystem::current_path(ignored).string();
    // Set before the loop so that a --resources anywhere on the line overrides the build's folder.
    options->mResources = defaultResources;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // "data" ends option parsing. It and everything after it are kept in mData, "data"
        // included, so a subcommand word is required and main drops the first element.
        if (name == "data") {
            options->mData.assign(argv + i, argv + argc);
            if (options->mData.size() < 2) {
                *error = "data needs a subcommand";
                return false;
            }
            break;
        }
        if (name == "--fx") {
            options->mFx = true;
            continue;
        }
        if (name == "--no-draw") {
            options->mNoDraw = true;
            continue;
        }
        if (name == "--cheats") {
            options->mCheats = true;
            continue;
        }
        if (name == "--window") {
            options->mWindow = true;
            continue;
        }
        // Names match exactly, so "--tick" or "--ticks=5" is an unknown option.
        const OptionSpec* match = nullptr;
        for (const OptionSpec& option : kOptions) {
            if (name == option.mName)
                match = &option;
        }
        if (match == nullptr) {
            *error = "unknown option " + name;
            return false;
        }
        if (i + 1 >= argc) {
            *error = "missing value after " + name;
            return false;
        }
        // The value is always the next argument, even one starting with "--", so "--script --dump"
        // takes "--dump" as the script path.
        if (!match->mApply(options, argv[++i], error))
            return false;
    }
    // CheckRunKind runs after the whole line is read, so the order of conflicting options does not
    // matter; a "data" run reaches it too.
    if (!CheckRunKind(*options, error))
        return false;
    // Only an explicit --ticks bounds the shots: "--ticks 100 --shot 150:a.png" fails, while with
    // mTicks 0 no shot tick is checked.
    if (options->mTicks > 0) {
        for (const ShotRequest& shot : options->mShots) {
            if (shot.mTick > options->mTicks) {
                *error = "--shot at update " + std::to_string(shot.mTick) + " lies after the run's end (--ticks " +
                         std::to_string(options->mTicks) + ")";
                return false;
            }
        }
    }
    return true;
}

} // namespace Harness
} // namespace Tolo
