/*
 * Tests the string lookups over a loaded table: plain texts, numbered placeholders, named
 * parameters and their integer ids, and comma formatting. It also checks that defines choose
 * between variants of a string in an XML file, and that a malformed file ends the process with
 * status 1 after showing a message.
 */
#include "game/items/StringLookups.h"

#include "AppFixture.h"
#include "ItemsTestSupport.h"
#include "core/Localizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace Tolo;
using namespace Tolo::test;

TEST(StringLookupsTest, TextsParametersAndPlaceholders) {
    StringTable table;
    table.Set(0, "Hello %s1, %s2 and %s4", "who=\"world\" score=\"12\"");
    table.Set(1, "Earn %s1", "comma=\"0\"");
    table.Set(2, "Earn %s1");
    table.Set(3, "No params");
    table.Load();

    EXPECT_EQ(StrLookup(0), "Hello %s1, %s2 and %s4");
    EXPECT_EQ(StrLookup(-1), "");
    EXPECT_EQ(StrLookup(99), "");
    // Each %sN takes the Nth argument, so %s4 gets "d" and "c" goes unused.
    EXPECT_EQ(StrSub(0, "a", "b", "c", "d"), "Hello a, b and d");
    EXPECT_EQ(StrGetStrName(3), "S3");
    EXPECT_EQ(StrGetNumInts(0), 2);
    EXPECT_EQ(StrGetNumInts(3), 0);
    // Ids suggest 256 integer ids per string; an int id plus k reads that string's kth parameter.
    EXPECT_EQ(StrIdToIntId(2), 512);
    EXPECT_EQ(StrGetIntName(StrIdToIntId(0) + 1), "score");
    EXPECT_EQ(StrGetStrParam(StrIdToIntId(0)), "world");
    EXPECT_EQ(StrIntLookup(StrIdToIntId(0) + 1), 12);
    EXPECT_EQ(StrIntLookup(StrIdToIntId(3)), 0);
    // Parameter names match regardless of case, and an absent one yields the given default.
    EXPECT_EQ(StrGetIntByName(0, "SCORE", 7), 12);
    EXPECT_EQ(StrGetIntByName(3, "score", 0), 0);
    EXPECT_EQ(StrGetIntByName(3, "score", 7), 7);
    EXPECT_EQ(StrGetParamByName(0, "Who"), "world");
    EXPECT_EQ(StrGetParamByName(3, "who"), "");
    EXPECT_EQ(StrGetLocalizer(), &gLocalizer);

    // The comma="0" parameter turns off the thousands separators.
    EXPECT_EQ(StrSubComma(1, 1234567), "Earn 1234567");
    EXPECT_EQ(StrSubComma(2, 1234567), "Earn 1,234,567");
}

TEST(StringLookupsTest, DefinesPickVariants) {
    // The process id keeps parallel runs from sharing one file.
    const std::string path = ::testing::TempDir() + "defines_" + std::to_string(getpid()) + ".xml";
    std::ofstream(path, std::ios::binary) << "<String id=\"A\">pc</String><String id=\"@mac\">mac</String>";
    // With the "mac" define, the "@mac" string becomes string 0; with none, the plain one does.
    StrSetDefines("mac");
    ASSERT_TRUE(StrLoadData(path));
    EXPECT_EQ(StrLookup(0), "mac");
    StrSetDefines("");
    ASSERT_TRUE(StrLoadData(path));
    EXPECT_EQ(StrLookup(0), "pc");
    std::remove(path.c_str());
    // Clearing keeps these strings out of later tests.
    gLocalizer.Clear();
}

namespace {
class StrLoadDataDeathTest : public AppFixture {};
} // namespace

TEST_F(StrLoadDataDeathTest, ABrokenTableShowsTheErrorAndEndsWithTheFatalStatus) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::string path = mFolder + "broken.xml";
    std::ofstream(path, std::ios::binary) << "<String id=\"A\">fine</String>\n<Strung id=\"B\">oops</Strung>\n";
    // The misspelt "Strung" element makes loading show a message naming the file, then exit with
    // code 1.
    EXPECT_EXIT(StrLoadData(path), ::testing::ExitedWithCode(1), "MessageBox \\[.*\\] .*broken\\.xml");
    std::remove(path.c_str());
}
