/*
 * Feeds property text to PropertiesParser from an in-memory Buffer or a temporary file and checks
 * what reaches the PropertiesTarget it was given. RecordingTarget flattens each typed setter into
 * one prefixed map entry and keeps string arrays in arrival order, so a single Dump string
 * compares a whole parse. Parameterised suites cover accepted values and the first error reported;
 * further cases cover string arrays, UTF-8 input, values kept before a failure, PropertyMaps
 * merging two parses, and the extra line and file parts of file errors.
 */
#include "core/PropertiesParser.h"

#include "core/Buffer.h"
#include "core/PropertyMaps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Tolo;

namespace {

// Keeps every entry as text in one map ("B:name" -> "1"), and the string lists in the
// order they arrive.
class RecordingTarget : public PropertiesTarget {
public:
    // The key carries a type letter, so one id set as two types keeps two entries; the map is
    // sorted, so Dump lists entries by key rather than by arrival.
    std::map<std::string, std::string> mValues;
    std::vector<std::pair<std::string, std::vector<std::string>>> mLists;
    std::map<std::string, std::wstring> mWide;

    // Cutting each wide character to a char only serves Dump; mWide keeps the exact value for the
    // decoding test.
    void SetString(const std::string& theId, const std::wstring& theValue) override {
        mWide[theId] = theValue;
        std::string aNarrow;
        for (wchar_t c : theValue)
            aNarrow += static_cast<char>(c);
        mValues["S:" + theId] = aNarrow;
    }
    void SetBoolean(const std::string& theId, bool theValue) override { mValues["B:" + theId] = theValue ? "1" : "0"; }
    void SetInteger(const std::string& theId, int theValue) override {
        mValues["I:" + theId] = std::to_string(theValue);
    }
    void SetDouble(const std::string& theId, double theValue) override {
        char aText[64];
        // "%g" prints the short form, so 0.25 appears as "0.25" and not "0.250000".
        std::snprintf(aText, sizeof(aText), "%g", theValue);
        mValues["D:" + theId] = aText;
    }
    void InsertStringVector(const std::string& theId, const std::vector<std::string>& theValue) override {
        mLists.emplace_back(theId, theValue);
    }

    std::string Dump() const {
        std::string aResult;
        for (const auto& anEntry : mValues)
            aResult += anEntry.first + "=" + anEntry.second + ";";
        return aResult;
    }
};

// The text goes through a Buffer so the parser's buffer path runs without touching the disk; the
// result is the parser's success flag.
bool ParseText(PropertiesParser* theParser, const std::string& theText) {
    Buffer aBuffer;
    aBuffer.SetData(reinterpret_cast<const unsigned char*>(theText.data()), theText.size());
    return theParser->ParsePropertiesBuffer(aBuffer);
}

std::string InProperties(const std::string& theBody) { return "<Properties>" + theBody + "</Properties>"; }

struct ValueCase {
    std::string mText;
    const char* mStored; // RecordingTarget::Dump
};

class PropertiesValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(PropertiesValueTest, StoresTypedValues) {
    RecordingTarget aTarget;
    PropertiesParser aParser(&aTarget);
    EXPECT_TRUE(ParseText(&aParser, GetParam().mText)) << aParser.GetErrorText();
    EXPECT_EQ(aParser.GetErrorText(), "");
    EXPECT_EQ(aTarget.Dump(), GetParam().mStored);
}

// The cases show the accepted forms: Boolean words in any case, hexadecimal integers (0x10 gives
// 16), doubles with a leading dot, strings trimmed of surrounding spaces with &amp; decoded, and
// the text after a comment replacing the text before it; an empty buffer succeeds and stores
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, PropertiesValueTest,
    testing::Values(
        ValueCase{InProperties("<Boolean id=\"FullScreen\">yes</Boolean>"), "B:FullScreen=1;"},
        ValueCase{InProperties("<Boolean id=\"a\">On</Boolean><Boolean id=\"b\">true</Boolean>"
                               "<Boolean id=\"c\">1</Boolean><Boolean id=\"d\">oFF</Boolean>"
                               "<Boolean id=\"e\">No</Boolean><Boolean id=\"f\">false</Boolean>"
                               "<Boolean id=\"g\">0</Boolean>"),
                  "B:a=1;B:b=1;B:c=1;B:d=0;B:e=0;B:f=0;B:g=0;"},
        ValueCase{InProperties("<Integer id=\"N\">0x10</Integer><Integer id=\"M\">-42</Integer>"), "I:M=-42;I:N=16;"},
        ValueCase{InProperties("<Double id=\"D\">-1.5</Double><Double id=\"E\">.25</Double>"), "D:D=-1.5;D:E=0.25;"},
        ValueCase{InProperties("<String id=\"S\"/><String id=\"T\">  a &amp; b </String>"), "S:S=;S:T=a & b;"},
        // a missing id gives the empty name; the last text of a value wins
        ValueCase{InProperties("<String>x</String><String id=\"L\">a<!-- c -->b</String>"), "S:=x;S:L=b;"},
        // instructions, comments and end tags at the top level are passed over
        ValueCase{"<?xml version=\"1.0\"?>\n<!-- c -->\n" + InProperties("<Integer id=\"A\">1</Integer>") +
                      InProperties("<Integer id=\"B\">2</Integer>"),
                  "I:A=1;I:B=2;"},
        ValueCase{"", ""}));

// Each StringArray reaches the target as one call, even when its id repeats; ids on inner Strings
// are ignored, an empty String adds "", and an empty array arrives as an empty list.
TEST(PropertiesParser, StringArraysArriveWholeAndInOrder) {
    RecordingTarget aTarget;
    PropertiesParser aParser(&aTarget);
    ASSERT_TRUE(ParseText(&aParser, InProperties("<StringArray id=\"Songs\">"
                                                 "<String id=\"x\">one</String><String>two</String>"
                                                 "<String/></StringArray>"
                                                 "<StringArray id=\"Songs\"><String>4</String></StringArray>"
                                                 "<StringArray id=\"None\"/>")))
        << aParser.GetErrorText();
    ASSERT_EQ(aTarget.mLists.size(), 3u);
    EXPECT_EQ(aTarget.mLists[0].first, "Songs");
    EXPECT_EQ(aTarget.mLists[0].second, (std::vector<std::string>{"one", "two", ""}));
    EXPECT_EQ(aTarget.mLists[1].second, (std::vector<std::string>{"4"}));
    EXPECT_EQ(aTarget.mLists[2].first, "None");
    EXPECT_TRUE(aTarget.mLists[2].second.empty());
}

// The byte-order mark is skipped; é is 0xE9 and fits a byte unchanged, while the euro sign,
// U+20AC, cut to 8 bits becomes 0xAC.
TEST(PropertiesParser, BufferIsDecodedFromUtf8) {
    RecordingTarget aTarget;
    PropertiesParser aParser(&aTarget);
    // byte-order mark, then "é" and the euro sign as UTF-8
    ASSERT_TRUE(ParseText(&aParser, "\xEF\xBB\xBF" + InProperties("<String id=\"E\">\xC3\xA9\xE2\x82\xAC</String>")))
        << aParser.GetErrorText();
    // each character is cut to 8 bits by the reader, then widened byte by byte
    EXPECT_EQ(aTarget.mWide["E"], std::wstring({wchar_t(0xE9), wchar_t(0xAC)}));
}

struct ErrorCase {
    std::string mText;
    const char* mError;
};

class PropertiesErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(PropertiesErrorTest, FailsWithTheFirstError) {
    RecordingTarget aTarget;
    PropertiesParser aParser(&aTarget);
    EXPECT_FALSE(ParseText(&aParser, GetParam().mText));
    EXPECT_EQ(aParser.GetErrorText(), GetParam().mError);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PropertiesErrorTest,
    testing::Values(
        ErrorCase{InProperties("<Boolean id=\"X\">maybe</Boolean>"), "Invalid Boolean Value: 'MAYBE' on Line 1"},
        ErrorCase{InProperties("<Integer id=\"X\">12a</Integer>"), "Invalid Integer Value: '12a' on Line 1"},
        ErrorCase{InProperties("<Integer id=\"X\"/>"), "Invalid Integer Value: '' on Line 1"},
        ErrorCase{InProperties("<Double id=\"D\">1e3</Double>"), "Invalid Double Value: '1e3' on Line 1"},
        // only the first of two faults is reported
        ErrorCase{InProperties("<Double id=\"D\">x</Double><Integer id=\"I\">y</Integer>"),
                  "Invalid Double Value: 'x' on Line 1"},
        // element names are case-sensitive
        ErrorCase{"<properties/>", "Invalid Section 'properties' on Line 1"},
        ErrorCase{InProperties("<string id=\"a\">x</string>"), "Invalid Section 'string' on Line 1"},
        ErrorCase{"hello <Properties/>", "Element Not Expected 'hello' on Line 1"},
        ErrorCase{InProperties("junk"), "Element Not Expected 'junk' on Line 1"},
        ErrorCase{InProperties("<String id=\"a\">x<b/></String>"), "Unexpected Section: 'b' on Line 1"},
        ErrorCase{InProperties("<StringArray id=\"a\"><Integer>1</Integer></StringArray>"),
                  "Invalid Section 'Integer' on Line 1"},
        ErrorCase{InProperties("<StringArray id=\"a\">t</StringArray>"), "Element Not Expected 't' on Line 1"},
        ErrorCase{InProperties("<StringArray id=\"a\"><String>x<y/></String></StringArray>"),
                  "Unexpected Section: 'y' on Line 1"},
        // the reader's own faults
        ErrorCase{"<Properties></Prop>", "End 'Prop' Doesn't Match Start 'Properties' on Line 1"},
        ErrorCase{"<Properties>\n<String id=\"a\">x</String>\n<Bad", "Unexpected End of File on Line 3"},
        ErrorCase{"\n\n<Properties>\n<Integer id=\"N\">x</Integer>\n</Properties>",
                  "Invalid Integer Value: 'x' on Line 4"},
        // a file cut short inside an open section is not taken as complete
        ErrorCase{"<Properties>\n<String id=\"a\">x</String>", "Unexpected End of File on Line 2"},
        ErrorCase{"<Properties><String id=\"a\">x", "Unexpected End of File on Line 1"},
        ErrorCase{"<Properties><StringArray id=\"a\"><String>x</String>", "Unexpected End of File on Line 1"}));

// Parsing stops at the first bad value: A has already reached the target and C is never read.
TEST(PropertiesParser, ValuesBeforeAFailureStayStored) {
    RecordingTarget aTarget;
    PropertiesParser aParser(&aTarget);
    EXPECT_FALSE(ParseText(&aParser, InProperties("<Integer id=\"A\">1</Integer><Integer id=\"B\">x</Integer>"
                                                  "<Integer id=\"C\">3</Integer>")));
    EXPECT_EQ(aTarget.Dump(), "I:A=1;");
}

// PropertyMaps keeps the first array stored under a name and ignores later ones, even within the
// same file, while scalars are overwritten by a later parse; "off" is stored as false.
TEST(PropertyMaps, LaterFilesReplaceScalarsButNotStringLists) {
    PropertyMaps aMaps;
    PropertiesParser aFirst(&aMaps);
    ASSERT_TRUE(ParseText(&aFirst, InProperties("<StringArray id=\"Order\"><String>a</String><String>b</String>"
                                                "<String>c</String></StringArray>"
                                                "<StringArray id=\"Order\"><String>z</String></StringArray>"
                                                "<Integer id=\"N\">1</Integer><String id=\"N\">text</String>")));
    PropertiesParser aSecond(&aMaps);
    ASSERT_TRUE(ParseText(&aSecond, InProperties("<Integer id=\"N\">2</Integer><Boolean id=\"B\">off</Boolean>"
                                                 "<StringArray id=\"Order\"><String>y</String></StringArray>")));
    EXPECT_EQ(aMaps.mStringVectorProperties["Order"], (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(aMaps.mIntProperties["N"], 2);
    // the five maps are separate: the same name may sit in several
    EXPECT_EQ(aMaps.mStringProperties["N"], L"text");
    EXPECT_EQ(aMaps.mBoolProperties.count("B"), 1u);
    EXPECT_FALSE(aMaps.mBoolProperties["B"]);
    EXPECT_TRUE(aMaps.mDoubleProperties.empty());
}

class PropertiesFileTest : public testing::Test {
protected:
    // The process id in the name keeps parallel runs apart; every written path is recorded so
    // TearDown removes it even when a check fails.
    std::string Write(const std::string& theName, const std::string& theText) {
        // One name per process: ctest runs the cases side by side.
        const std::string aPath = testing::TempDir() + "props_" + std::to_string(getpid()) + "_" + theName;
        std::ofstream(aPath, std::ios::binary) << theText;
        mFiles.push_back(aPath);
        return aPath;
    }
    void TearDown() override {
        for (const std::string& aPath : mFiles)
            std::remove(aPath.c_str());
    }
    std::vector<std::string> mFiles;
};

TEST_F(PropertiesFileTest, ReadsAFile) {
    RecordingTarget aTarget;
    PropertiesParser aParser(&aTarget);
    const std::string aPath = Write("good.xml", "<Properties>\n  <Double id=\"V\">0.5</Double>\n</Properties>\n");
    EXPECT_TRUE(aParser.ParsePropertiesFile(aPath)) << aParser.GetErrorText();
    EXPECT_EQ(aTarget.Dump(), "D:V=0.5;");
}

// Errors from a file add the line and then " in File '<path>'" after the message.
TEST_F(PropertiesFileTest, ErrorsNameLineAndFile) {
    RecordingTarget aTarget;
    PropertiesParser aParser(&aTarget);
    const std::string aPath = Write("bad.xml", "<Properties>\n  <Boolean id=\"B\">perhaps</Boolean>\n</Properties>\n");
    EXPECT_FALSE(aParser.ParsePropertiesFile(aPath));
    EXPECT_EQ(aParser.GetErrorText(), "Invalid Boolean Value: 'PERHAPS' on Line 2 in File '" + aPath + "'");
}

// When the file cannot be opened, the message is just the path, with no line part.
TEST_F(PropertiesFileTest, MissingFileHasNoLineOrFilePart) {
    RecordingTarget aTarget;
    PropertiesParser aParser(&aTarget);
    const std::string aPath = testing::TempDir() + "props_no_such_file.xml";
    EXPECT_FALSE(aParser.ParsePropertiesFile(aPath));
    EXPECT_EQ(aParser.GetErrorText(), "Unable to open file " + aPath);
}

} // namespace
