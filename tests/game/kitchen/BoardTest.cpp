// The board's own records of the level it plays.
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"

#include <gtest/gtest.h>

using namespace Tolo;

TEST(BoardTest, OwnsItsSettingsAndLeavesNoGlobalPointingAtThem) {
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
