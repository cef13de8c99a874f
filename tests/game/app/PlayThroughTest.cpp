// The game played through by the harness as a player would, with real mouse and key input:
// a fresh start to the fourth level, a restart that finds the progress, a tour of the other
// screens, and demos that replay to the same state.
#include "PlayThroughFixture.h"

#include <csignal>
#include <filesystem>

namespace Tolo {
namespace test {
namespace {

TEST_F(PlayThroughTest, AFreshStartPlaysThroughWithTheGoldenPictures) {
    const HarnessResult run = Play("playthrough.txt", "end.json");
    EXPECT_EQ(0, run.mStatus) << run.mErr;
    ExpectShotsMatchGoldens(24);
}

// The game killed as it shows the first level's results: what the level saved is there when
// it starts again on the same folder.
TEST_F(PlayThroughTest, AKillAfterTheFirstLevelKeepsItsProgress) {
    const HarnessResult killed = Play("playthrough.txt", "killed.json", {"--kill-at", "stage-5"});
    EXPECT_EQ(SIGKILL, killed.mSignal) << killed.mErr;
    EXPECT_FALSE(std::filesystem::exists(mDir / "killed.json"));
    const HarnessResult restarted = Play("after-kill.txt", "after.json");
    EXPECT_EQ(0, restarted.mStatus) << restarted.mErr;
}

} // namespace
} // namespace test
} // namespace Tolo
