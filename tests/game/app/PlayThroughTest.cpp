// The game played through by the harness as a player would, with real mouse and key input:
// a fresh start to the fourth level, a restart that finds the progress, a tour of the other
// screens, and demos that replay to the same state.
#include "PlayThroughFixture.h"

#include <csignal>
#include <filesystem>

namespace Tolo {
namespace test {
namespace {

// A player who just finished the first diner, the modes just opened: their note, both mode screens, every
// hall-of-fame tab, the options with the help, jukebox and recipe book, and the credits
// by their typed word; then Quit, and a start again without the note.
TEST_F(PlayThroughTest, TourOfAPlayerWhoseModesJustOpened) {
    const HarnessResult run =
        Play("tour.txt", "tour.json", {"--player", "max=15,tutorial=done,choices=15"});
    ASSERT_EQ(0, run.mStatus) << run.mErr;
    ExpectShotsMatchGoldens(24);
    // Started again, the player does not meet the note a second time.
    const HarnessResult again = Play("tour-again.txt", "tour-again.json");
    EXPECT_EQ(0, again.mStatus) << again.mErr;
}

// A new player's clicks on the locked modes and the locked expert story.
TEST_F(PlayThroughTest, TourOfANewPlayerFindsTheModesLocked) {
    const HarnessResult run = Play("tour-locked.txt", "tour-locked.json");
    ASSERT_EQ(0, run.mStatus) << run.mErr;
    ExpectShotsMatchGoldens(24);
}

// A player who finished the story: both notes at once, the ribbon, every restaurant, the
// recipe book at its index and the expert story's map.
TEST_F(PlayThroughTest, TourOfAPlayerWhoFinishedTheStory) {
    const HarnessResult run =
        Play("tour-complete.txt", "tour-complete.json", {"--player", "max=120,tutorial=done,choices=120"});
    ASSERT_EQ(0, run.mStatus) << run.mErr;
    ExpectShotsMatchGoldens(24);
}

// A fresh start played to the fourth level with real input only, its pictures on the way.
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
