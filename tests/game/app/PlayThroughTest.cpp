// The game played through by the harness as a player would, with real mouse and key input:
// a fresh start to the fourth level, a restart that finds the progress, a tour of the other
// screens, and demos that replay to the same state.
#include "PlayThroughFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

// The later stages of the play-through run on from where the first stages leave the game;
// until they share one file, the run plays the two files one after the other.
std::filesystem::path JoinScripts(const std::filesystem::path& folder, const std::vector<std::string>& scripts) {
    const std::filesystem::path joined = folder / "playthrough-joined.txt";
    std::ofstream out(joined, std::ios::binary);
    for (const std::string& script : scripts)
        out << ReadWholeFile(script);
    return joined;
}

TEST_F(PlayThroughTest, LaterLevelsMapAndQuitThenARestartFindsTheProgress) {
    const std::string early = std::filesystem::exists(Script("playthrough.txt")) ? Script("playthrough.txt")
                                                                                 : Script("dev/playthrough-early.txt");
    const std::filesystem::path joined = JoinScripts(mDir, {early, Script("playthrough-later.txt")});
    const HarnessResult played =
        RunHarness(mDir, {"--appdata", "appdata", "--script", joined.string(), "--dump", "end.json"});
    ASSERT_EQ(0, played.mStatus) << played.mErr;
    const HarnessResult restarted = Play("restart.txt", "restart.json");
    ASSERT_EQ(0, restarted.mStatus) << restarted.mErr;
    ExpectShotsMatchGoldens(24);
}

} // namespace
} // namespace test
} // namespace Tolo
