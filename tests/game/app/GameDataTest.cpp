// The generated game data through the readers the game uses: the string table as the
// game's start-up reads it, and the belt path as the layout reader loads it.
#include "core/Localizer.h"
#include "core/Spline2.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolo;

namespace {

const std::string kContentDir = std::string(TOLO_CONTENT_DIR) + "/";

TEST(GameData, TheStringTableHoldsEveryIdTheGameLooksUpWithTheWordedOnes) {
    Localizer strings;
    strings.AddDefine("mac"); // as the game defines it before reading
    ASSERT_TRUE(strings.Parse(kContentDir + "properties/strings.xml")) << strings.GetError();
    EXPECT_EQ(strings.GetNumStrings(), 1830);

    struct Row {
        int id;
        const char* text;
    };
    const Row worded[] = {{0, "OK"},   {1, "Cancel"}, {2, "Yes"}, {3, "No"},          {6, "$%s"},
                          {7, "-$%s"}, {8, "%s1"},    {10, ","},  {23, "Loading..."}, {645, "Player"}};
    for (const Row& row : worded)
        EXPECT_EQ(strings.GetString(row.id), row.text) << row.id;
    // An unworded slot still carries a text and a name, so the ids after it keep their place.
    EXPECT_EQ(strings.GetString(1609), "[1609]");
    EXPECT_EQ(strings.GetStringName(1609), "UNUSED_1609");
    EXPECT_EQ(Localizer::StringSub(strings.GetString(8), "$12"), "$12");
}

TEST(GameData, TheBeltPathHasTheRobotsArmAndTheBelt) {
    Spline2 path;
    ASSERT_TRUE(path.LoadPoints(kContentDir + "levels/belt_main.pth"));
    ASSERT_EQ(path.GetNumPoints(), 4);
    const float expected[4][2] = {{140, 80}, {205, 150}, {430, 172}, {700, 160}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(path.GetPoint(i).x, expected[i][0]) << i;
        EXPECT_EQ(path.GetPoint(i).y, expected[i][1]) << i;
    }
}

} // namespace
