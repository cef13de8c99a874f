// The harness's --level option, run as the program it is: the board of a level, mode and
// round; its picture against the one a player reaches through the menus; a later day of
// each meal at work; its demo replayed; a level that cannot be built; the options refused.
#include "HarnessTestSupport.h"
#include "graphics/codecs/ImageLib.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace Tolo::test;

// --level shows the play level on a board after its Reset; the dump's "board" tells how it
// was set up for its mode and round.
TEST_F(HarnessTest, LevelOptionShowsTheBoardOfAModeAndRound) {
    const struct {
        std::vector<std::string> mOptions;
        int mStatus;
        std::vector<std::string> mParts; // of the compact dump, or of the error output
    } cases[] = {
        // The dump comes after the first update, which is the board's first tick.
        {{"--player", "tutorial=done", "--level", "0"},
         0,
         {"\"board\":{\"running\":true,\"tick\":1,\"levelIndex\":0,\"mode\":0,\"stage\":1,\"endless\":false,",
          "\"arrivalCountdown\":99,\"powerupStartTick\":500,", "\"slots\":[{\"x\":180,\"y\":460,",
          "},{\"x\":430,\"y\":460,", "},{\"x\":680,\"y\":460,", "{\"id\":\"workstation\",\"machineType\":0,"}},
        // For a new player the first lesson's dialog opens over it and holds it still.
        {{"--level", "0"},
         0,
         {"\"dialogs\":[15],", "\"board\":{\"running\":true,\"tick\":0,\"levelIndex\":0,",
          "\"arrivalCountdown\":100,"}},
        // The first Challenge level's first round: "p1.0:s2". The mode introduction opens over
        // a new run, so the board has not ticked yet.
        {{"--level", "12-1"},
         0,
         {"\"dialogs\":[13],",
          "\"levelIndex\":120,\"mode\":1,\"stage\":1,\"endless\":true,\"round\":0,\"roundTimer\":6000,"
          "\"patienceMult\":1,\"arrivalCountdown\":100,",
          "\"slots\":[{\"x\":200,\"y\":460,", "},{\"x\":450,\"y\":460,"}},
        // Its third round applies all three entries.
        {{"--level", "12-1", "--mode-round", "2"},
         0,
         {"\"round\":2,\"roundTimer\":6000,\"patienceMult\":0.8,\"arrivalCountdown\":100,\"powerupStartTick\":0,"
          "\"waitMin\":250,",
          "\"slots\":[{\"x\":120,\"y\":460,", "},{\"x\":320,\"y\":460,", "},{\"x\":520,\"y\":460,",
          "},{\"x\":720,\"y\":460,"}},
        {{"--level", "13-1"},
         0,
         {"\"levelIndex\":128,\"mode\":2,\"stage\":1,\"endless\":true,\"round\":0,\"roundTimer\":0,",
          "\"powerupStartTick\":0,"}},
        {{"--level", "12-9"}, 1, {"--level 12-9: the level list has no such level"}},
        {{"--level", "1-0"}, 2, {"--level takes an index N or a stage and level S-L"}},
        {{"--mode-round", "-1"}, 2, {"--mode-round takes a round from 0"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mParts.front());
        std::vector<std::string> args = {"--dump", "dump.json"};
        args.insert(args.end(), test.mOptions.begin(), test.mOptions.end());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        const std::string out = test.mStatus == 0 ? Compact(ReadWholeFile(mDir / "dump.json")) : result.mErr;
        for (const std::string& part : test.mParts)
            EXPECT_NE(std::string::npos, out.find(part)) << "'" << part << "' not in: " << out.substr(0, 3000);
    }
    // Without --level no board is shown.
    ASSERT_EQ(0, Run({"--dump", "dump.json"}).mStatus);
    EXPECT_NE(std::string::npos, Compact(ReadWholeFile(mDir / "dump.json")).find("\"board\":null"));
}

// A --level run's picture is the board a player reaches through the menus: the same room,
// bar and machines. Only what chance puts on the belt and the hover under the pointer may
// differ, so few pixels differ by more than a shade.
TEST_F(HarnessTest, ALevelRunsShotShowsTheBoardAPlayerReachesThroughTheMenus) {
    WriteFile(mDir / "reach.txt", "until screen mainMenu max 3000\n"
                                  "until mainMenu.introFrame 0 max 300\n"
                                  "until transition false max 100\n"
                                  "click @screen:0\n"
                                  "until screen story max 300\n"
                                  "until transition false max 300\n"
                                  "until dialog.scrolling false max 100\n"
                                  "click @dialog:11:1\n"
                                  "until story.panel 1 max 10\n"
                                  "click @dialog:11:1\n"
                                  "until screen board max 300\n"
                                  "until transition false max 300\n"
                                  "expect board.levelIndex 0\n"
                                  "shot played.png\n");
    RunResult result = Run({"--player", "tutorial=done", "--script", "reach.txt"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    result = Run({"--player", "tutorial=done", "--level", "0", "--shot", "1:level.png", "--dump", "dump.json"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    // Everything the loading screen loads was there before the board.
    const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
    EXPECT_NE(std::string::npos, dump.find("\"loaded\":true}")) << dump.substr(0, 3000);
    EXPECT_NE(std::string::npos, dump.find("\"skin\":{\"kind\":\"game\"")) << dump.substr(0, 3000);

    const std::unique_ptr<Tolo::ImageLib::Image> played(
        Tolo::ImageLib::GetPNGImage((mDir / "played.png").string()));
    const std::unique_ptr<Tolo::ImageLib::Image> level(Tolo::ImageLib::GetPNGImage((mDir / "level.png").string()));
    ASSERT_NE(nullptr, played);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(played->mWidth * played->mHeight, level->mWidth * level->mHeight);
    const int count = level->mWidth * level->mHeight;
    int differing = 0;
    for (int i = 0; i < count; ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((played->mBits[i] >> shift) & 0xFFu);
            const int b = static_cast<int>((level->mBits[i] >> shift) & 0xFFu);
            if (std::abs(a - b) > 8) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_LT(differing, count / 50) << "of " << count << " pixels";
}

// A later day of each meal shows its kitchen with customers to come, for a player who has
// picked nothing: the run makes the picks a player who got there would have.
TEST_F(HarnessTest, ALevelRunOfEachMealShowsItsKitchenAtWork) {
    const struct {
        const char* mLevel;
        const char* mLayout; // the meal's
    } cases[] = {{"1", "Layout_Lunch.xml"}, {"2", "Layout_Dinner.xml"}, {"30", "Layout_Stage3_Breakfast.xml"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mLevel);
        const RunResult setup = Run({"data", "level-setup", "--level", test.mLevel});
        ASSERT_EQ(0, setup.mStatus) << setup.mErr;
        EXPECT_NE(std::string::npos, Compact(setup.mOut).find(std::string("\"layout\":\"") + test.mLayout + "\""));
        const RunResult result =
            Run({"--player", "tutorial=done", "--level", test.mLevel, "--ticks", "300", "--dump", "dump.json"});
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
        EXPECT_NE(std::string::npos, dump.find("\"screen\":\"board\"")) << dump.substr(0, 3000);
        EXPECT_NE(std::string::npos, dump.find("\"board\":{\"running\":true,\"tick\":300,")) << dump.substr(0, 3000);
        // The first customer has come by then (the first arrives after 99 ticks).
        const size_t added = dump.find("\"customersAdded\":");
        ASSERT_NE(std::string::npos, added);
        EXPECT_GE(std::atoi(dump.c_str() + added + 17), 1) << dump.substr(added, 40);
        // The player's picks (the first of the dump's profiles).
        const size_t picks = dump.find("\"storyItemChoices\":[");
        ASSERT_NE(std::string::npos, picks);
        EXPECT_NE(']', dump[picks + 20]) << dump.substr(picks, 40);
    }
}

// The loading a --level run does before its board is in its demo, so the replay, which loads
// the same way, is not held waiting for the loading's end and reaches the same board.
TEST_F(HarnessTest, ALevelRunsDemoReplaysToTheSameBoard) {
    RunResult result = Run({"--player", "tutorial=done", "--level", "2", "--ticks", "200", "--record", "level.dmo",
                            "--dump", "recorded.json"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    result = Run({"--player", "tutorial=done", "--level", "2", "--replay", "level.dmo", "--dump", "replayed.json"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    const auto board = [](const std::string& dump) {
        const size_t at = dump.find("\"board\":{");
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find("\"dialog\":", at) - at);
    };
    const std::string recorded = board(Compact(ReadWholeFile(mDir / "recorded.json")));
    EXPECT_NE(std::string::npos, recorded.find("\"board\":{\"running\":true,\"tick\":200,")) << recorded;
    EXPECT_EQ(recorded, board(Compact(ReadWholeFile(mDir / "replayed.json"))));
}

// A level whose layout does not read: the "Game.xml error" box, answered Cancel, ends the run
// with the failure status before any dump.
TEST_F(HarnessTest, ALevelThatCannotBeBuiltEndsTheRunAfterItsBox) {
    const fs::path resources = mDir / "resources";
    fs::copy(TOLO_CONTENT_DIR, resources, fs::copy_options::recursive);
    const fs::path layout = resources / "levels" / "Layout_Breakfast.xml";
    const std::string text = ReadWholeFile(layout);
    WriteFile(layout, text.substr(0, text.size() / 2));
    const RunResult result = Run({"--resources", "resources", "--level", "0", "--dump", "dump.json"});
    EXPECT_EQ(1, result.mStatus);
    size_t boxes = 0;
    for (size_t at = result.mErr.find("messagebox Game.xml error:"); at != std::string::npos;
         at = result.mErr.find("messagebox Game.xml error:", at + 1))
        ++boxes;
    EXPECT_EQ(1u, boxes) << result.mErr;
    EXPECT_FALSE(fs::exists(mDir / "dump.json"));
}

// The options of a level on the harness's own board are checked before the run starts.
TEST_F(HarnessTest, LevelOptionsAreCheckedBeforeTheRun) {
    const struct {
        std::vector<std::string> mOptions;
        int mStatus;
        const char* mError;
    } cases[] = {
        {{"--level", "x-1"}, 2, "--level takes an index N or a stage and level S-L, not 'x-1'"},
        {{"--level", "0-1"}, 2, "not '0-1'"},
        {{"--level", "-3"}, 2, "not '-3'"},
        {{"--autoserve", "most"}, 2, "--autoserve takes perfect, player, paced or none, not 'most'"},
        {{"--seed", "0"}, 2, "--seed takes a number from 1, not '0'"},
        {{"--seed", "x"}, 2, "--seed takes a number from 1, not 'x'"},
        {{"--autoserve", "paced", "--seed", "7"}, 0, ""},
        {{"--level", "9999", "--player", "tutorial=done"}, 1, "--level 9999: the level list has no such level"},
        {{"--cheats", "--autoserve", "none"}, 0, ""},
        {{"--fault", "ovens"},
         2,
         "--fault takes swapped-oven-clicks, robot-counts-twice:TYPE or robot-brings-junk:TYPE, not 'ovens'"},
        {{"--fault", "robot-counts-twice:Nothing"}, 2, "--fault robot-counts-twice:Nothing: no such item type"},
        {{"--fault", "robot-brings-junk:"}, 2, "--fault robot-brings-junk:: no such item type"},
        {{"--autoserve", "paced", "--fault", "swapped-oven-clicks", "--fault", "robot-brings-junk:Cornbread"}, 0, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mError);
        std::vector<std::string> args = {"--ticks", "1"};
        args.insert(args.end(), test.mOptions.begin(), test.mOptions.end());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        EXPECT_NE(std::string::npos, result.mErr.find(test.mError)) << result.mErr;
    }
}

} // namespace
