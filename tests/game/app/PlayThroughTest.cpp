// The game played through by the harness as a player would, with real mouse and key input:
// a fresh start to the fourth level, a restart that finds the progress, a tour of the other
// screens, and demos that replay to the same state.
#include "PlayThroughFixture.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Tolo {
namespace test {
namespace {

// A player who just finished the first diner, the modes just opened: their note, both mode screens, every
// hall-of-fame tab, the options with the help, jukebox and recipe book, and the credits
// by their typed word; then Quit, and a start again without the note.
TEST_F(PlayThroughTest, TourOfAPlayerWhoseModesJustOpened) {
    const HarnessResult run = Play("tour.txt", "tour.json", {"--player", "max=15,tutorial=done,choices=15"});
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

// The story's last day won: the trophy it earned, shown from the results' trophy panel.
TEST_F(PlayThroughTest, TourOfThePlayerWhoWinsTheStorysLastDay) {
    const HarnessResult run = Play("tour-trophy.txt", "tour-trophy.json",
                                   {"--player", "max=119,tutorial=done,choices=119", "--autoserve", "perfect"});
    ASSERT_EQ(0, run.mStatus) << run.mErr;
    ExpectShotsMatchGoldens(24);
}

// A sample of the levels of both stories played to their end, served perfectly by the
// harness and served by nobody: the first way every story and expert level is won with the
// top award, the second way lost. scripts/sweep-levels.sh plays them all. The sanitizer
// builds, whose harness is several times slower, play each way once (the lunch is left out:
// the expert dinner's kitchen builds more).
TEST_F(PlayThroughTest, ASampleOfLevelsIsWonServedPerfectlyAndLostServedByNobody) {
    const struct {
        int mStory;
        int mIndex;
        const char* mServe;
        const char* mEnd;
        bool mUnderSanitizers;
    } runs[] = {
        // The first day served by nobody (a level waits out every customer's patience, so one
        // such run is enough here), and a lunch of the sixth diner with its grown kitchen.
        {0, 0, "none", "\"end\":{\"won\":false,\"award\":0}", true},
        {0, 82, "perfect", "\"end\":{\"won\":true,\"award\":3}", false},
        // The expert story's last dinner, with every machine of its kitchen built.
        {1, 119, "perfect", "\"end\":{\"won\":true,\"award\":3}", true},
    };
    for (const auto& run : runs) {
#if defined(TOLO_PLAYTHROUGH_UNDER_SANITIZER)
        if (!run.mUnderSanitizers)
            continue;
#endif
        const std::string level = std::to_string(run.mIndex);
        const std::string name = std::to_string(run.mStory) + "-" + level + "-" + run.mServe;
        SCOPED_TRACE(name);
        // A player who has picked an item before every level up to this one.
        const std::string player = "story=" + std::to_string(run.mStory) + ",max=" + level +
                                   ",tutorial=done,choices=" + std::to_string(run.mIndex + 1);
        const HarnessResult result =
            RunHarness(mDir, {"--appdata", name, "--script", Script("level-to-end.txt"), "--dump", name + ".json",
                              "--level", level, "--player", player, "--autoserve", run.mServe});
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        std::string dump = ReadWholeFile(mDir / (name + ".json"));
        dump.erase(std::remove_if(dump.begin(), dump.end(), [](char c) { return c == ' ' || c == '\n'; }),
                   dump.end());
        EXPECT_NE(std::string::npos, dump.find(run.mEnd)) << dump.substr(dump.find("\"end\""), 40);
    }
}

// A fresh start played through its first levels with real input only, its pictures on the
// way; recorded as a demo, which replays to the same state without the script; and a start
// again that finds the progress. The sanitizer builds, whose harness is several times slower,
// leave this long demo's replay to the normal build: the short demo's test replays one there.
TEST_F(PlayThroughTest, AFreshStartPlaysThroughWithTheGoldenPictures) {
    const HarnessResult run = Play("playthrough.txt", "end.json", {"--record", "play.dmo"});
    ASSERT_EQ(0, run.mStatus) << run.mErr;
    ExpectShotsMatchGoldens(24);
    // The first level's board marked the demo with its place in the story and its id.
    EXPECT_NE(std::string::npos, ReadWholeFile(mDir / "play.dmo").find(" 1. 1-01 - "));

#if !defined(TOLO_PLAYTHROUGH_UNDER_SANITIZER)
    const HarnessResult replayed =
        RunHarness(mDir, {"--replay", "play.dmo", "--appdata", "replay", "--dump", "replayed.json"});
    ASSERT_EQ(0, replayed.mStatus) << replayed.mErr;
    ExpectSameStateApartFromWallAndDisk(ReadWholeFile(mDir / "end.json"), ReadWholeFile(mDir / "replayed.json"));
#endif

    // Started again on the same folder: the player, the progress and the choices are there.
    const HarnessResult restarted = Play("restart.txt", "restart.json");
    EXPECT_EQ(0, restarted.mStatus) << restarted.mErr;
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

// The scripted run the demo tests record.
constexpr char kDemoScript[] = "demo-short.txt";

TEST_F(PlayThroughTest, ADemoOfTheShortRunReplaysToTheSameStateWithoutWritingTheGamesFiles) {
    const HarnessResult recorded = Play(kDemoScript, "recorded.json", {"--record", "run.dmo"});
    ASSERT_EQ(0, recorded.mStatus) << recorded.mErr;
    ExpectShotsMatchGoldens(24);

    const HarnessResult replayed =
        RunHarness(mDir, {"--replay", "run.dmo", "--appdata", "replay", "--dump", "replayed.json"});
    ASSERT_EQ(0, replayed.mStatus) << replayed.mErr;
    const std::string recordedDump = ReadWholeFile(mDir / "recorded.json");
    ExpectSameStateApartFromWallAndDisk(recordedDump, ReadWholeFile(mDir / "replayed.json"));
    EXPECT_NE(std::string::npos, recordedDump.find("\"name\": \"Tester\"")) << "the run made no player";
    // The recording saved the new player; the replay was only told it had.
    EXPECT_TRUE(std::filesystem::exists(mDir / "appdata" / "users" / "users.dat"));
    EXPECT_FALSE(std::filesystem::exists(mDir / "replay" / "users"));
}

// Every script's pictures again on the harness's 5-6-5 screen, in the test command's 16-bit
// phase (the same runs as at 24 bits, each on a folder of its own).
TEST_F(PlayThroughTest, EveryScriptsPicturesBits16) {
    const char* bits = std::getenv("TOLO_EXPECT_BITS_PER_PIXEL");
    if (bits == nullptr || std::string(bits) != "16")
        GTEST_SKIP() << "the 16-bit pictures are checked in the 16-bit phase (TOLO_EXPECT_BITS_PER_PIXEL=16)";
    const struct {
        std::vector<std::string> mScripts; // run one after another on one folder
        std::vector<std::string> mOptions;
    } runs[] = {
        {{kDemoScript}, {}},
        {{"playthrough.txt", "restart.txt"}, {}},
        {{"tour.txt"}, {"--player", "max=15,tutorial=done,choices=15"}},
        {{"tour-locked.txt"}, {}},
        {{"tour-complete.txt"}, {"--player", "max=120,tutorial=done,choices=120"}},
        {{"tour-trophy.txt"}, {"--player", "max=119,tutorial=done,choices=119", "--autoserve", "perfect"}},
    };
    int folder = 0;
    for (const auto& run : runs) {
        const std::string appData = "appdata" + std::to_string(folder++);
        for (const std::string& script : run.mScripts) {
            SCOPED_TRACE(script);
            std::vector<std::string> args = {"--appdata", appData, "--script", Script(script), "--bits", "16"};
            if (script == run.mScripts.front())
                args.insert(args.end(), run.mOptions.begin(), run.mOptions.end());
            const HarnessResult result = RunHarness(mDir, args);
            ASSERT_EQ(0, result.mStatus) << result.mErr;
        }
    }
    ExpectShotsMatchGoldens(16);
}

TEST_F(PlayThroughTest, AReplayOfADamagedOrMissingDemoFailsWithItsReason) {
    // A short recording of the start-up alone gives a whole file to damage.
    const HarnessResult recorded =
        RunHarness(mDir, {"--appdata", "appdata", "--ticks", "300", "--record", "whole.dmo"});
    ASSERT_EQ(0, recorded.mStatus) << recorded.mErr;
    const std::string whole = ReadWholeFile(mDir / "whole.dmo");
    // The header: magic, version, seed, an empty version text, the marker block, the total.
    constexpr size_t kHeader = 4 + 4 + 4 + 2 + 4 + 4 + 4;
    ASSERT_GT(whole.size(), kHeader + 8);

    struct Case {
        const char* mName;
        std::string mBytes; // empty: no file at all
        const char* mReason;
    };
    const Case cases[] = {
        {"no file", "", "Demo file not found"},
        {"not a demo", std::string(200, 'x'), "Invalid demo file."},
        {"cut inside the header", whole.substr(0, 12), "Invalid demo file."},
        {"cut after the header", whole.substr(0, kHeader + 1), "the demo ended before the run it recorded"},
        {"cut inside the commands", whole.substr(0, whole.size() / 2), "the demo ended before the run it recorded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::filesystem::path demo = mDir / "damaged.dmo";
        std::filesystem::remove(demo);
        if (!c.mBytes.empty())
            std::ofstream(demo, std::ios::binary) << c.mBytes;
        const HarnessResult replayed = RunHarness(mDir, {"--replay", "damaged.dmo", "--appdata", "replay"});
        EXPECT_EQ(1, replayed.mStatus) << replayed.mErr;
        EXPECT_NE(std::string::npos, replayed.mErr.find(c.mReason)) << replayed.mErr;
    }
}

TEST_F(PlayThroughTest, DemoScreenAndWindowOptionsThatCannotWorkTogetherAreRefusedBeforeTheRun) {
    const std::string script = Script(kDemoScript);
    const struct {
        std::vector<std::string> mOptions;
        const char* mError;
    } cases[] = {
        {{"--record", "a.dmo", "--replay", "b.dmo"}, "--record and --replay exclude each other"},
        {{"--replay", "b.dmo", "--script", script}, "takes its input from the demo, not from a --script"},
        {{"--bits", "32"}, "--bits takes 16 or 24, not '32'"},
        {{"--window", "--script", script}, "a --window run takes its input from the window"},
        {{"--window", "--shot", "5:a.png"}, "a --window run takes its input from the window"},
        {{"--window", "--bits", "16"}, "a --window run draws at the display's own depth"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mError);
        const HarnessResult result = RunHarness(mDir, test.mOptions);
        EXPECT_EQ(2, result.mStatus) << result.mErr;
        EXPECT_NE(std::string::npos, result.mErr.find(test.mError)) << result.mErr;
    }
}

} // namespace
} // namespace test
} // namespace Tolo
