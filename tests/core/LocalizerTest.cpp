/*
 * Each test writes XML text to a temporary file through the fixture's Write, loads it with
 * Localizer::Parse and checks the resulting string table through Dump or the getters. Write
 * records every path it makes so that TearDown can delete them all. The error cases check that
 * messages take the form "message (path:line)" and that strings read before the fault are kept.
 * The substitution tests call the static StringSub and GetStringSub, which need no file.
 */
#include "core/Localizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Tolo;

namespace {

class LocalizerTest : public testing::Test {
protected:
    // The number after the process id is the count of files this test has written so far, so a
    // second Write in the same test makes strings_<pid>_1.xml.
    std::string Write(const std::string& theText) {
        // One name per process and file: ctest runs the cases side by side.
        const std::string aPath =
            testing::TempDir() + "strings_" + std::to_string(getpid()) + "_" + std::to_string(mFiles.size()) + ".xml";
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before Parse reads the file.
        std::ofstream(aPath, std::ios::binary) << theText;
        mFiles.push_back(aPath);
        return aPath;
    }

    bool Parse(const std::string& theText) { return mLocalizer.Parse(Write(theText)); }

    // Every string as "name=text", in id order.
    std::string Dump() const {
        std::string aResult;
        // Every entry ends in ';', so an empty table dumps as "" and a nameless empty string shows
        // as "=;".
        for (int i = 0; i < mLocalizer.GetNumStrings(); ++i)
            aResult += mLocalizer.GetStringName(i) + "=" + mLocalizer.GetString(i) + ";";
        return aResult;
    }

    // This also removes the files written by error tests whose Parse failed.
    void TearDown() override {
        for (const std::string& aPath : mFiles)
            std::remove(aPath.c_str());
    }

    Localizer mLocalizer;
    std::vector<std::string> mFiles;
};

// The id "!" takes the string's own index as its name, so the second string is called "1"; an
// index past the end or a negative one gives "".
TEST_F(LocalizerTest, StringsAreNumberedInFileOrder) {
    ASSERT_TRUE(Parse("<String id=\"A\">first</String>\n"
                      "<String id=\"!\">second</String>\n"
                      "<String id=\"B\">third</String>\n"))
        << mLocalizer.GetError();
    EXPECT_EQ(Dump(), "A=first;1=second;B=third;");
    EXPECT_EQ(mLocalizer.GetString(3), "");
    EXPECT_EQ(mLocalizer.GetString(-1), "");
    EXPECT_EQ(mLocalizer.GetStringName(3), "");
}

// Trace: MENU_ applies to PLAY and to the "!" string at index 1. The second group starts with no
// prefix (X), then P_ (Y), and the empty <DefVals/> clears it again (Z). E and F add two nameless
// empty entries.
TEST_F(LocalizerTest, GroupsAndPrefixes) {
    ASSERT_TRUE(Parse("<Group>\n<DefVals prefix=\"MENU_\"/>\n<String id=\"PLAY\">Play</String>\n"
                      "<String id=\"!\">n</String></Group>\n"
                      "<Group><String id=\"X\">x</String><DefVals prefix=\"P_\"></DefVals>"
                      "<String id=\"Y\">y</String><DefVals/><String id=\"Z\">z</String></Group>\n"
                      "<String id=\"E\"/><String id=\"F\"></String>"))
        << mLocalizer.GetError();
    // entering a group clears the prefix; an empty string has no name either
    EXPECT_EQ(Dump(), "MENU_PLAY=Play;MENU_1=n;X=x;P_Y=y;Z=z;=;=;");
}

// Leading and trailing spaces are dropped and &amp; is decoded, while inner runs of spaces stay;
// the two UTF-8 bytes of é come back as the single byte 0xE9.
TEST_F(LocalizerTest, TextIsUtf8AndKeepsRunsOfSpaces) {
    ASSERT_TRUE(Parse("<String id=\"S\">  a   b &amp;  c  </String>"
                      "<String id=\"U\">caf\xC3\xA9</String>"))
        << mLocalizer.GetError();
    EXPECT_EQ(mLocalizer.GetString(0), "a   b &  c");
    EXPECT_EQ(mLocalizer.GetString(1), "caf\xE9");
}

// With no defines, "@mac" and "@other" are both skipped. The define given as "MAC" matches the id
// "@mac", and parsing the same text again replaces the earlier table.
TEST_F(LocalizerTest, VariantReplacesThePreviousStringWhenDefined) {
    const std::string aFile = "<DefVals prefix=\"P_\"/>\n"
                              "<String id=\"X\">pc text</String>\n"
                              "<String id=\"@mac\">mac text</String>\n"
                              "<String id=\"@other\"/>\n"
                              "<String id=\"Y\">y</String>\n";
    ASSERT_TRUE(Parse(aFile)) << mLocalizer.GetError();
    EXPECT_EQ(Dump(), "P_X=pc text;P_Y=y;");

    mLocalizer.AddDefine("MAC");
    ASSERT_TRUE(Parse(aFile)) << mLocalizer.GetError();
    // the variant takes X's index and its name, prefixed once
    EXPECT_EQ(Dump(), "P_X=mac text;P_Y=y;");
}

// The id attribute is not a parameter, so "Size" has three. "x7" reads as the integer 0 but keeps
// its text, and " -5px" reads as -5.
TEST_F(LocalizerTest, Parameters) {
    ASSERT_TRUE(Parse("<String id=\"Plain\">p</String>"
                      "<String id=\"Size\" w=\"12\" h=\"x7\" ID2=\" -5px\">s</String>"))
        << mLocalizer.GetError();
    EXPECT_EQ(mLocalizer.GetNumInts(0), 0);
    ASSERT_EQ(mLocalizer.GetNumInts(1), 3);
    const int aFirst = mLocalizer.GetIntIdByStrId(1);
    EXPECT_EQ(aFirst, 256);
    // in the order of the tag, not of the names
    EXPECT_EQ(mLocalizer.GetIntName(aFirst), "w");
    EXPECT_EQ(mLocalizer.GetInt(aFirst), 12);
    EXPECT_EQ(mLocalizer.GetIntName(aFirst + 1), "h");
    EXPECT_EQ(mLocalizer.GetInt(aFirst + 1), 0);
    EXPECT_EQ(mLocalizer.GetStrParam(aFirst + 1), "x7");
    EXPECT_EQ(mLocalizer.GetInt(aFirst + 2), -5);
    // Names match regardless of case: "W" finds w and "H" finds h.
    EXPECT_EQ(mLocalizer.GetIntByName(1, "W", -1), 12);
    EXPECT_EQ(mLocalizer.GetStrParamByName(1, "H"), "x7");

    // look-ups that find nothing
    EXPECT_EQ(mLocalizer.GetIntInfo(aFirst + 3), nullptr);
    // Id 0 belongs to string 0, which has no parameters, and 2 << 8 would point past the last
    // string.
    EXPECT_EQ(mLocalizer.GetIntInfo(0), nullptr);
    EXPECT_EQ(mLocalizer.GetIntInfo(-1), nullptr);
    EXPECT_EQ(mLocalizer.GetIntInfo(2 << 8), nullptr);
    EXPECT_EQ(mLocalizer.GetIntName(aFirst + 3), "");
    EXPECT_EQ(mLocalizer.GetInt(aFirst + 3), 0);
    EXPECT_EQ(mLocalizer.GetIntByName(1, "id", -1), -1);
    EXPECT_EQ(mLocalizer.GetIntByName(0, "w", 7), 7);
    EXPECT_EQ(mLocalizer.GetIntByName(9, "w", 7), 7);
    EXPECT_EQ(mLocalizer.GetStrParamByName(1, "q"), "");
    EXPECT_EQ(mLocalizer.GetNumInts(-3), 0);
}

struct ErrorCase {
    const char* mText;
    const char* mError;
    int mLine;
};

class LocalizerErrorTest : public LocalizerTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(LocalizerErrorTest, FailsWithPosition) {
    // Putting a valid string first lets every case also check that strings parsed before the
    // failure are kept.
    const std::string aPath = Write(std::string("<String id=\"Ok\">kept</String>\n") + GetParam().mText);
    EXPECT_FALSE(mLocalizer.Parse(aPath));
    EXPECT_EQ(mLocalizer.GetError(),
              std::string(GetParam().mError) + " (" + aPath + ":" + std::to_string(GetParam().mLine) + ")");
    // strings read before the fault stay
    EXPECT_EQ(mLocalizer.GetString(0), "kept");
}

INSTANTIATE_TEST_SUITE_P(Texts, LocalizerErrorTest,
                         testing::Values(ErrorCase{"<Group>\n<Group>", "Already in group.", 3},
                                         ErrorCase{"<Other/>", "Unexpected Element.", 2},
                                         ErrorCase{"loose text\n<String id=\"b\">b</String>", "Unexpected Element.", 3},
                                         ErrorCase{"<?pi x?>", "Unexpected Element.", 2},
                                         ErrorCase{"<String id=\"a\"><b/></String>", "Unexpected Element.", 2},
                                         ErrorCase{"<String id=\"a\">", "Unexpected Element.", 2},
                                         // a skipped variant swallows only its next element
                                         ErrorCase{"<String id=\"@none\"><b/></String>", "Enexpected end tag.", 2},
                                         ErrorCase{"<String>x</String>", "id parameter required", 2},
                                         ErrorCase{"<DefVals prefix=\"a\">x</DefVals>", "Expecting end element", 2},
                                         ErrorCase{"<String id=\"a\">x", "Unexpected End of File", 2},
                                         ErrorCase{"</String>", "Unexpected End", 2}));

// A variant string adds no entry of its own, so it needs an earlier string to stand in for.
TEST_F(LocalizerTest, VariantCannotComeFirst) {
    mLocalizer.AddDefine("mac");
    const std::string aPath = Write("<String id=\"@mac\">x</String>");
    EXPECT_FALSE(mLocalizer.Parse(aPath));
    EXPECT_EQ(mLocalizer.GetError(), "Def cannot be the first string. (" + aPath + ":1)");
}

// The third Parse gives "C" rather than "OLD_C", so a prefix does not carry over from one Parse to
// the next.
TEST_F(LocalizerTest, ParseReplacesTheTable) {
    ASSERT_TRUE(Parse("<String id=\"A\">a</String><String id=\"B\">b</String>"));
    ASSERT_TRUE(Parse("<DefVals prefix=\"OLD_\"/><String id=\"C\">c</String>"));
    ASSERT_TRUE(Parse("<String id=\"C\">c</String>"));
    EXPECT_EQ(Dump(), "C=c;");
    mLocalizer.Clear();
    EXPECT_EQ(mLocalizer.GetNumStrings(), 0);
}

struct SubCase {
    const char* mText;
    const char* mResult;
};

class LocalizerSubTest : public testing::TestWithParam<SubCase> {};

TEST_P(LocalizerSubTest, Substitutes) {
    EXPECT_EQ(Localizer::StringSub(GetParam().mText, "A", "B", "C", "D"), GetParam().mResult);
}

// %sN takes the Nth of the four values, and %% gives one %. %s0, %s5 and %s9 give nothing. In "50%
// off" the space after the lone % is lost, and a % at the very end is kept.
INSTANTIATE_TEST_SUITE_P(Texts, LocalizerSubTest,
                         testing::Values(SubCase{"Hi %s1, %s2!", "Hi A, B!"}, SubCase{"%s4%s3%s2%s1", "DCBA"},
                                         SubCase{"100%% %s9", "100% "}, SubCase{"50% off", "50%off"},
                                         SubCase{"%s0x%s5", "x"}, SubCase{"end %", "end %"}, SubCase{"end %s", "end "},
                                         SubCase{"%", "%"}, SubCase{"", ""}));

// An index with no string still overwrites the output, leaving "" rather than the earlier text.
TEST_F(LocalizerTest, SubstitutesIntoAString) {
    ASSERT_TRUE(Parse("<String id=\"W\">%s1 won %s2%%</String>"));
    std::string anOut = "old";
    mLocalizer.GetStringSub(&anOut, 0, "Ann", "90");
    EXPECT_EQ(anOut, "Ann won 90%");
    mLocalizer.GetStringSub(&anOut, 5, "Ann");
    EXPECT_EQ(anOut, "");
}

// The output may be the same object as the text or as a value; these cases check that the result
// still comes out right.
TEST(LocalizerSub, OutputMayBeTheTextOrAValue) {
    // A caller filling a text in place, or passing its own text as a value.
    std::string aText = "Hi %s1 and %s2";
    Localizer::GetStringSub(&aText, aText, "Ann", "Bo");
    EXPECT_EQ(aText, "Hi Ann and Bo");
    std::string aName = "Cy";
    Localizer::GetStringSub(&aName, "<%s1|%s1>", aName);
    EXPECT_EQ(aName, "<Cy|Cy>");
}

} // namespace
