// "Mode" lists of the level lists: menu choices named by their string names, copies of
// earlier lists, and the errors the reader gives.
#include "CatalogueTestSupport.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace Tolo;
using Tolo::test::CatalogueFixture;

namespace {

const std::string kDefVals = "<DefVals LayoutFile=\"l\" CustomerFile=\"c\" CustomerId=\"d\" />\n";

// Writes each test's text to a temporary file and reads it back with LevelParser::ParseLevels.
// mPath is shared by Read, At and TearDown.
class ModeLists : public CatalogueFixture {
protected:
    // Removes the file the last Read wrote. Every Read in one test uses the same path, so a single
    // removal covers them all.
    void TearDown() override { std::remove(mPath.c_str()); }

    bool Read(LevelParser& parser, const std::string& text) {
        // The path depends only on the temporary directory and the process id, so a second Read in
        // the same test overwrites the first file.
        mPath = ::testing::TempDir() + "modes_" + std::to_string(getpid()) + ".xml";
        // The temporary stream is flushed and closed at the end of this statement, before
        // ParseLevels opens the file.
        std::ofstream(mPath, std::ios::binary) << text;
        return parser.ParseLevels(mPath);
    }

    // Builds the exact text the parser reports: the message, then the file and line in
    // parentheses, e.g. "Invalid mode item: X (path:1)".
    std::string At(const std::string& message, int line) const {
        return message + " (" + mPath + ":" + std::to_string(line) + ")";
    }

    std::string mPath;
};

// Narrows each int to unsigned char so the vector compares equal to the lists GetModeItems
// returns.
std::vector<unsigned char> Ids(std::initializer_list<int> ids) { return std::vector<unsigned char>(ids.begin(), ids.end()); }

TEST_F(ModeLists, NamesResolveToChoiceIdsAndCopiesComeFirst) {
    LevelParser parser;
    // Ids and names are matched without regard to case, so "lunch" finds "Lunch" and
    // "menu_sandwich_chicken" resolves. Spaces and a newline around the separators are skipped.
    ASSERT_TRUE(Read(parser, kDefVals +
                                 "<Mode id=\"Lunch\">MENU_SODA_LARGE_COLA,MENU_SIDE_LARGE_FRIES ,  menu_sandwich_chicken</Mode>\n"
                                 "<Mode id=\"More\" copy=\"lunch\">MENU_SODA_LARGE_COLA\n MENU_UPGRADE_TIP_METER</Mode>\n"
                                 "<Level Mode=\"Challenge\" ModeItems=\"MORE\" />\n"))
        << parser.GetError();
    ASSERT_NE(parser.GetModeItems("LUNCH"), nullptr);
    EXPECT_EQ(*parser.GetModeItems("lunch"), Ids({52, 56, 33}));
    // A copy keeps the copied list's order; a name listed again is kept again.
    EXPECT_EQ(*parser.GetModeItems("More"), Ids({52, 56, 33, 52, 108}));
    // The level keeps its ModeItems text as written; it is not case-folded or replaced by the
    // list.
    EXPECT_EQ(parser.GetLevels()[0].mModeItems, "MORE");
    // An unknown id gives nullptr, not an error.
    EXPECT_EQ(parser.GetModeItems("Dinner"), nullptr);
}

TEST_F(ModeLists, Errors) {
    struct Case {
        const char* mName;
        std::string mText;
        std::string mError;
        int mLine;
    };
    // A list or level may only name lists already read, so both forward references fail on the
    // line that names the later id.
    const Case cases[] = {
        {"unknown name", "<Mode id=\"Lunch\">MENU_SODA_LARGE_COLA, X</Mode>\n", "Invalid mode item: X", 1},
        {"id taken", "<Mode id=\"Lunch\">MENU_SODA_LARGE_COLA</Mode>\n<Mode id=\"LUNCH\">MENU_SIDE_LARGE_FRIES</Mode>\n",
         "Mode id already exists: LUNCH", 2},
        {"copy of a later list", "<Mode id=\"A\" copy=\"B\">MENU_SODA_LARGE_COLA</Mode>\n<Mode id=\"B\">MENU_SIDE_LARGE_FRIES</Mode>\n",
         "Mode copy not found: B", 1},
        {"no id", "<Mode>MENU_SODA_LARGE_COLA</Mode>\n", "id parameter required", 1},
        {"no text", "<Mode id=\"A\"></Mode>\n", "Expecting element text", 1},
        {"items of a later list", kDefVals + "<Level ModeItems=\"Lunch\" />\n<Mode id=\"Lunch\">MENU_SODA_LARGE_COLA</Mode>\n",
         "Mode items not found: Lunch", 2},
        {"challenge without items", kDefVals + "<Level Mode=\"Challenge\" />\n", "Challenge level needs mode items", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        LevelParser parser;
        // Each case gets a fresh parser, and the expected line is counted in the case's own text.
        EXPECT_FALSE(Read(parser, test.mText));
        EXPECT_EQ(parser.GetError(), At(test.mError, test.mLine));
    }
}

// The list of a second reading replaces the first's.
TEST_F(ModeLists, ReadingAgainStartsWithoutLists) {
    LevelParser parser;
    ASSERT_TRUE(Read(parser, "<Mode id=\"Lunch\">MENU_SODA_LARGE_COLA</Mode>\n")) << parser.GetError();
    // If lists were kept from the first reading, this second "Lunch" would fail with "Mode id
    // already exists".
    ASSERT_TRUE(Read(parser, "<Mode id=\"Lunch\">MENU_SIDE_LARGE_FRIES</Mode>\n")) << parser.GetError();
    EXPECT_EQ(*parser.GetModeItems("Lunch"), Ids({56}));
}

} // namespace
