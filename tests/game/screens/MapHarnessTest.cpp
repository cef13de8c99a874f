// The harness's lines for the map, run as the program it is: the Adventure button leads a
// player to the map, a clicked pip becomes the level replayed, its button opens the intro,
// and the end of the story opens every pip and building.
#include "../app/HarnessProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MapHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("mapharness_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness on the script for a player; its exit status.
    int Run(const std::string& player, const std::string& script) {
        std::ofstream(mDir / "script.txt", std::ios::binary) << script;
        const Tolo::test::HarnessResult run =
            Tolo::test::RunHarness(mDir, {"--player", player, "--script", "script.txt"});
        mErr = run.mErr;
        return run.mStatus;
    }

    fs::path mDir;
    std::string mErr;
};

const char kToTheMap[] = "until screen mainMenu max 3000\n"
                         "until mainMenu.introFrame 0 max 200\n"
                         "click 405 280\n"
                         "until screen map max 500\n"
                         "until map.frame 60 max 200\n";

TEST_F(MapHarnessTest, AdventureOpensTheMapOnTheCurrentLevel) {
    EXPECT_EQ(0, Run("max=3", std::string(kToTheMap) + "expect map.active 4\n"
                                                       "expect map.selected 3\n"
                                                       "expect map.buttons [0]\n"
                                                       "expect map.dialogVisible true\n"
                                                       "expect map.playButton true\n"
                                                       "expect map.replayButton false\n"))
        << mErr;
}

TEST_F(MapHarnessTest, AClickedPipIsReplayedThroughTheIntro) {
    EXPECT_EQ(0, Run("max=3", std::string(kToTheMap) + "click-point 2\n"
                                                       "until pip-selected 2 max 10\n"
                                                       "expect map.selected 2\n"
                                                       "expect map.replayButton true\n"
                                                       "expect profile.playLevel 2\n"
                                                       "click @dialog:7:0\n"
                                                       "until screen beginLevel max 300\n"
                                                       "expect profile.playLevel 2\n"))
        << mErr;
}

TEST_F(MapHarnessTest, TheEndOfTheStoryOpensEveryPipAndBuilding) {
    EXPECT_EQ(0, Run("max=120", "until screen mainMenu max 3000\n"
                                "show map\n"
                                "until map.frame 60 max 200\n"
                                "expect map.active 120\n"
                                "expect map.buttons [0,1,2,3,4,5,6,7,8]\n"
                                "set map.frame 900\n"
                                "expect map.frame 900\n"))
        << mErr;
}

TEST_F(MapHarnessTest, TheMapLinesCheckTheirArguments) {
    for (const char* line : {"show map 9\n", "set map.frame -1\n", "click-point 120\n", "show maps\n",
                             "set map.dialog 10\n", "set map.dialog 10 x\n", "set map.dialog 10 20 30\n",
                             "until pip-selected 120 max 5\n", "until pip-selected max 5\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(0, Run("max=3", line));
        EXPECT_NE(std::string::npos, mErr.find("script.txt")) << mErr;
    }
    // Without the map on screen the map's lines fail when they run.
    EXPECT_NE(0, Run("max=3", "until screen mainMenu max 3000\nclick-point 1\n"));
    EXPECT_NE(std::string::npos, mErr.find("the map is not shown")) << mErr;
    EXPECT_NE(0, Run("max=3", "until screen mainMenu max 3000\nset map.dialog 10 20\n"));
    EXPECT_NE(std::string::npos, mErr.find("the map is not shown")) << mErr;
    // A selection that does not come names what the map selected.
    EXPECT_NE(0, Run("max=3", std::string(kToTheMap) + "until pip-selected 1 max 5\n"));
    EXPECT_NE(std::string::npos, mErr.find("wanted pip 1, found pip 3")) << mErr;
    EXPECT_NE(0, Run("max=3", "until screen mainMenu max 3000\nuntil pip-selected 1 max 5\n"));
    EXPECT_NE(std::string::npos, mErr.find("found no map")) << mErr;
}

// The dump tells where the dialog stands (its picture 260 x 170) and where its tail points, and
// each building's picture and where it is drawn; "set map.dialog" moves it there, its tail
// still at the selected pip (level 4's pip, centred on (305, 156)).
TEST_F(MapHarnessTest, TheDumpTellsWhereTheDialogAndItsTailStand) {
    EXPECT_EQ(0, Run("max=3", std::string(kToTheMap) + "expect map.pips[3].active true\n"
                                                       "expect map.pips[4].active false\n"
                                                       "expect map.pips[3].rect [298,149,14,14]\n"
                                                       "expect map.buildings[0].rect [267,80,135,73]\n"
                                                       "expect map.buildings[0].visible true\n"
                                                       "expect map.buildings[1].visible false\n"
                                                       "expect map.buildings[0].picture \"IMAGE_MAP_DINER_SHINY\"\n"
                                                       "expect map.buildings[0].pictureAt [232,83]\n"
                                                       "expect map.hint null\n"
                                                       // The rank, wrapped in the board's text box.
                                                       "expect map.billboardText[1][0] 46\n"
                                                       "expect map.billboardText[1][2] 136\n"
                                                       "set map.dialog 100 300\n"
                                                       "expect map.dialogRect [100,300,260,170]\n"
                                                       "expect map.dialogTail[0] [305,156]\n"))
        << mErr;
}

} // namespace
