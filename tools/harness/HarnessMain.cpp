// The headless game harness, a test instrument: runs the game on the scripted platform with
// a scripted clock and drives it from a script, or runs one of its readers ("data").
// See HarnessOptions.h for the command line and Script.h for the script's vocabulary.
#include "DataCommands.h"
#include "HarnessOptions.h"
#include "HarnessRun.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    Tolo::Harness::HarnessOptions options;
    std::string error;
    if (!Tolo::Harness::ParseHarnessOptions(argc, argv, TOLO_CONTENT_DIR, &options, &error)) {
        std::fprintf(stderr, "game_harness: %s\n%s", error.c_str(), Tolo::Harness::HarnessUsage());
        return 2;
    }
    if (!options.mData.empty())
        return Tolo::Harness::RunDataCommand(options.mResources,
                                             std::vector<std::string>(options.mData.begin() + 1, options.mData.end()));
    return Tolo::Harness::RunGame(options);
}
