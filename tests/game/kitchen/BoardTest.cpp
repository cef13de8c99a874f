// The board's own records of the level it plays.
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"
#include "ui/dialogs/DialogSkin.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

namespace {

// The board's menu button is a skin button.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { DialogSkin::mDefSkin = new DialogSkin(); }
    void TearDown() override { DialogSkin::mDefSkin = nullptr; }
};

} // namespace

// A board built without an app still creates its own level and game settings, defaulting to
// Adventure. Deleting the board whose settings gLevelSettings points at clears that global.
// Deleting a different board leaves it pointing at the kept board's settings. The global is
// cleared at the end so no later test sees this test's pointer.
TEST_F(BoardTest, OwnsItsSettingsAndLeavesNoGlobalPointingAtThem) {
    auto* board = new Board(nullptr);
    ASSERT_NE(board->mLevelSettings, nullptr);
    ASSERT_NE(board->mGameSettings, nullptr);
    EXPECT_EQ(board->mLevelSettings->mMode, GameMode_Adventure);
    gLevelSettings = board->mLevelSettings;
    delete board;
    EXPECT_EQ(gLevelSettings, nullptr);

    // Another board's settings stay reachable when one is deleted.
    Board kept(nullptr);
    gLevelSettings = kept.mLevelSettings;
    delete new Board(nullptr);
    EXPECT_EQ(gLevelSettings, kept.mLevelSettings);
    gLevelSettings = nullptr;
}

// The lookup compares whole ids without regard to case and returns the first match in station
// order. "counter" and "COUNTER" both match "Counter", and index 1 wins. Prefixes, a trailing
// space and "grill" against "grill2" match nothing, and a board with no stations gives null.
TEST_F(BoardTest, FindsTheFirstStationWhoseIdMatchesWithoutRegardToCase) {
    Board board(nullptr);
    const char* ids[] = {"Trash", "counter", "COUNTER", "grill2"};
    std::vector<Station*> stations;
    for (const char* id : ids) {
        Station* station = new Station();
        station->mId = id;
        board.mStations.push_back(SmartPtr<Station>(station));
        stations.push_back(station);
    }
    const struct {
        const char* mId;
        int mIndex; // -1: none
    } cases[] = {
        {"trash", 0},  {"TRASH", 0}, {"Trash", 0},   {"counter", 1}, {"Counter", 1},
        {"GRILL2", 3}, {"tras", -1}, {"trash ", -1}, {"grill", -1},  {"belt", -1},
    };
    for (const auto& c : cases) {
        Station* expected = c.mIndex < 0 ? nullptr : stations[static_cast<size_t>(c.mIndex)];
        EXPECT_EQ(board.GetStationById(c.mId), expected) << c.mId;
    }
    EXPECT_EQ(Board(nullptr).GetStationById("trash"), nullptr); // an empty kitchen
}
