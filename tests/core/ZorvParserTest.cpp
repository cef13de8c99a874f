/*
 * Tests the XML level parser, its value and attribute getters, and the string cursor. TestParser
 * either runs a caller's lambda or logs each element as text, so a run's result can be compared as
 * one string. The fixture gives each test its own temporary directory and writes input files
 * there. File tests check defines, includes, substitutions and the error text, which lists each
 * open file innermost first. The remaining tests call the free parse functions, the XMLElementEx
 * getters and StringParser directly.
 */
#include "core/StringParser.h"
#include "core/ZorvException.h"
#include "core/ZorvParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace Tolo;

namespace {

// Runs a caller's body as DoParse; the default body records every element and performs the
// game's two instructions, as the level readers do.
class TestParser : public ZorvParser {
public:
    using Body = std::function<void(TestParser&)>;

    // An empty Body, the default, selects the logging loop in DoParse instead of a custom body.
    explicit TestParser(Body body = Body()) : mBody(std::move(body)) {}

    // A custom body may throw; the tests expect Parse to return false, with the message in
    // GetError, when that happens.
    bool DoParse() override {
        if (mBody) {
            mBody(*this);
            return true;
        }
        // Loops until NextElement returns false at the end of the input, which may include text
        // pulled in by includes and substitutions.
        while (NextElement(true)) {
            // Empty tags such as <x/> arrive as a start and an end, so they log "<x></x>".
            // Attributes are not logged, so <Z k="1">t</Z> logs "<Z>[t]</Z>".
            if (mElement.mType == XMLElement::TYPE_START && mElement.mValue == "IfDef")
                DoIfDef();
            else if (mElement.mType == XMLElement::TYPE_START && mElement.mValue == "IncludeFile")
                DoInclude();
            else if (mElement.mType == XMLElement::TYPE_START)
                mLog += "<" + mElement.mValue + ">";
            else if (mElement.mType == XMLElement::TYPE_END)
                mLog += "</" + mElement.mValue + ">";
            else if (mElement.mType == XMLElement::TYPE_ELEMENT)
                mLog += "[" + mElement.mValue + "]";
        }
        return true;
    }

    using ZorvParser::EndElement;
    using ZorvParser::mElement;
    using ZorvParser::NextElement;
    using ZorvParser::NextElementReq;
    using ZorvParser::PushElement;

    // Parse never clears this, so tests that parse twice with one parser clear it by hand.
    std::string mLog;

private:
    Body mBody;
};

class ZorvParserFiles : public testing::Test {
protected:
    // mkdtemp fills in the XXXXXX inside pattern's buffer, which makes the directory unique. A
    // failed ASSERT here stops the test before mDir is set.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string pattern = testing::TempDir() + "zorv_" + info->name() + "_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The trailing slash lets file names be appended directly.
        mDir = pattern + "/";
    }

    void TearDown() override {
        // Skipped when SetUp failed, so remove_all is never given a bare empty path.
        if (!mDir.empty())
            std::filesystem::remove_all(mDir);
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = mDir + name;
        // Binary mode writes bytes such as \x01 and newlines unchanged, which keeps line numbers
        // in error texts predictable. An existing file is overwritten.
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        // The path is returned even if opening failed; the EXPECT above has already recorded that
        // failure.
        return path;
    }

    std::string mDir;
};

TEST_F(ZorvParserFiles, ConditionalSectionsFollowDefines) {
    // Only "a" is defined, yet IfDef "A" is taken, so the match ignores case. In the third case
    // both sections are entered. In the fourth, the DefSub in the skipped section is never
    // recorded, so DoSub expands the first definition to X.
    const std::pair<const char*, const char*> cases[] = {
        // The skipped section ends at the nested section's end tag, so the outer end tag is left
        // over; nothing inside a skipped section is performed.
        {"<x/><IfDef val=\"A\"><y/></IfDef>\n"
         "<IfDef val=\"B\"><z/><IncludeFile path=\"missing.xml\"/><DoSub id=\"none\"/>"
         "<IfDef val=\"C\"><q/></IfDef><w/></IfDef>",
         "<x></x><y></y><w></w></IfDef>"},
        {"<x/><IfDef val=\"B\"><z/></IfDef>", "<x></x>"},
        {"<IfDef val=\"A\"><IfDef val=\"a\"><y/></IfDef></IfDef><z/>", "<y></y><z></z>"},
        // The element after a skipped section is processed like any other.
        {"<DefSub id=\"s\">&lt;X/&gt;</DefSub>"
         "<IfDef val=\"B\"><DefSub id=\"s\">&lt;Y/&gt;</DefSub></IfDef><DoSub id=\"s\"/>",
         "<X></X>"},
    };
    // Each case gets a fresh parser and a rewritten main.xml, so neither defines nor log carry
    // over between cases.
    for (const auto& c : cases) {
        TestParser parser;
        parser.AddDefine("a");
        parser.AddDefine("");
        ASSERT_TRUE(parser.Parse(Write("main.xml", c.first))) << parser.GetError();
        EXPECT_EQ(parser.mLog, c.second) << c.first;
    }
}

// Defines added before the first Parse still apply on the second. Only ClearDefines removes them,
// after which the section is skipped and nothing is logged.
TEST_F(ZorvParserFiles, DefinesSurviveParseAndCanBeCleared) {
    const std::string path = Write("main.xml", "<IfDef val=\"A\"><y/></IfDef>");
    TestParser parser;
    parser.AddDefine("A");
    ASSERT_TRUE(parser.Parse(path));
    parser.mLog.clear();
    ASSERT_TRUE(parser.Parse(path));
    EXPECT_EQ(parser.mLog, "<y></y>");
    parser.ClearDefines();
    parser.mLog.clear();
    ASSERT_TRUE(parser.Parse(path));
    EXPECT_EQ(parser.mLog, "");
}

// Each error text is the message, then "(path:line)" for each file still open, innermost first. A
// file that could not be opened shows as "(:0)".
TEST_F(ZorvParserFiles, FailuresCarryEveryOpenFileInnermostFirst) {
    const std::string main = mDir + "main.xml";
    const std::string inc = mDir + "inc.xml";
    struct Case {
        std::string mainText;
        std::string incText;
        std::string expected;
    };
    // The include path resolves against the directory of the including file, as the missing.xml
    // text shows. DoSub "A" does not find DefSub "a", so substitution ids keep case, unlike
    // defines. An empty DefSub body fails because element text is required.
    const Case cases[] = {
        {"<a/>\n<IncludeFile path=\"inc.xml\"/>", "<b/>\n</d>", "Unexpected End (" + inc + ":2) (" + main + ":2)"},
        {"<a/>\n<IncludeFile path=\"missing.xml\"/>", "",
         "File not found: " + mDir + "missing.xml (:0) (" + main + ":2)"},
        {"\n<IfDef val=\"B\"><z/>", "", "Missing end IfDef for B (" + main + ":2)"},
        {"<IfDef/>", "", "val parameter required (" + main + ":1)"},
        {"<IncludeFile once=\"1\"/>", "", "path parameter required (" + main + ":1)"},
        {"<IncludeFile path=\"inc.xml\" once=\"perhaps\"/>", "", "Boolean expected (once) (" + main + ":1)"},
        {"<IncludeFile path=\"inc.xml\">x</IncludeFile>", "", "Expecting end element (" + main + ":1)"},
        {"<a>\n\x01", "", "Illegal Character (" + main + ":2)"},
        {"<DoSub id=\"b\"/>", "", "DefSub not found: b (" + main + ":1)"},
        {"<DefSub id=\"a\">x</DefSub><DoSub id=\"A\"/>", "", "DefSub not found: A (" + main + ":1)"},
        {"<DefSub id=\"a\"></DefSub>", "", "Expecting element text (" + main + ":1)"},
        {"<DefSub>x</DefSub>", "", "id parameter required (" + main + ":1)"},
    };
    // inc.xml is rewritten even when a case does not use it, so an earlier case's file cannot leak
    // in.
    for (const Case& c : cases) {
        Write("main.xml", c.mainText);
        Write("inc.xml", c.incText);
        TestParser parser;
        EXPECT_FALSE(parser.Parse(main)) << c.mainText;
        EXPECT_EQ(parser.GetError(), c.expected) << c.mainText;
    }
}

// With the main file itself missing, the text has only the "(:0)" entry and no outer file.
TEST_F(ZorvParserFiles, MissingMainFile) {
    TestParser parser;
    EXPECT_FALSE(parser.Parse(mDir + "none.xml"));
    EXPECT_EQ(parser.GetError(), "File not found: " + mDir + "none.xml (:0)");
}

// "INC.xml" with once="true" is skipped because inc.xml was already read, so the check ignores
// case. The third include has no once and reads the file again, so only the include that carries
// once is affected.
TEST_F(ZorvParserFiles, IncludeOnceSkipsAFileAlreadyReadInThisRun) {
    Write("inc.xml", "<b/>");
    const std::string path =
        Write("main.xml", "<IncludeFile path=\"inc.xml\"/><IncludeFile path=\"INC.xml\" once=\"true\"/>"
                          "<c/><IncludeFile path=\"inc.xml\"/>");
    TestParser parser;
    ASSERT_TRUE(parser.Parse(path)) << parser.GetError();
    EXPECT_EQ(parser.mLog, "<b></b><c></c><b></b>");
    // A new run forgets what was included.
    parser.mLog.clear();
    ASSERT_TRUE(parser.Parse(path));
    EXPECT_EQ(parser.mLog, "<b></b><c></c><b></b>");
}

// Only the prefix is checked, since rfind(...,0)==0 tests starts-with. The depth and the long list
// of open files that follow are not pinned.
TEST_F(ZorvParserFiles, SelfIncludeStopsAtTheDepthLimit) {
    const std::string path = Write("main.xml", "<a/><IncludeFile path=\"main.xml\"/>");
    TestParser parser;
    EXPECT_FALSE(parser.Parse(path));
    EXPECT_EQ(parser.GetError().rfind("Include files nested too deeply: " + path, 0), 0u) << parser.GetError();
}

// DefSub text is escaped XML that DoSub parses in place. Redefining "a" replaces the earlier text.
// DoSub works both self-closed and with an end tag.
TEST_F(ZorvParserFiles, SubstitutionsExpandInPlace) {
    const std::string path =
        Write("main.xml", "<DefSub id=\"a\">&lt;X/&gt;</DefSub><DoSub id=\"a\"/><y/>"
                          "<DefSub id=\"a\">&lt;Z k=\"1\"&gt;t&lt;/Z&gt;</DefSub><DoSub id=\"a\"></DoSub>");
    TestParser parser;
    ASSERT_TRUE(parser.Parse(path)) << parser.GetError();
    EXPECT_EQ(parser.mLog, "<X></X><y></y><Z>[t]</Z>");
}

// Unlike defines, substitutions from one Parse are gone in the next, so the second file fails.
TEST_F(ZorvParserFiles, SubstitutionsAreForgottenBetweenRuns) {
    TestParser parser;
    ASSERT_TRUE(parser.Parse(Write("first.xml", "<DefSub id=\"a\">x</DefSub>")));
    EXPECT_FALSE(parser.Parse(Write("second.xml", "<DoSub id=\"a\"/>")));
    EXPECT_EQ(parser.GetError().rfind("DefSub not found: a", 0), 0u);
}

// In "growing" each expansion doubles the pending DoSubs. In "endless" each expansion queues one
// more DoSub. Both must stop with an error that names DoSub; the exact text is not pinned.
TEST_F(ZorvParserFiles, RunawaySubstitutionsFail) {
    const std::string growing =
        "<DefSub id=\"a\">&lt;DoSub id=\"a\"/&gt;&lt;DoSub id=\"a\"/&gt;</DefSub><DoSub id=\"a\"/>";
    const std::string endless = "<DefSub id=\"a\">&lt;X/&gt;&lt;DoSub id=\"a\"/&gt;</DefSub><DoSub id=\"a\"/>";
    for (const std::string& text : {growing, endless}) {
        TestParser parser;
        EXPECT_FALSE(parser.Parse(Write("main.xml", text)));
        EXPECT_NE(parser.GetError().find("DoSub"), std::string::npos) << parser.GetError();
    }
}

TEST_F(ZorvParserFiles, TypedReadsAndPushBack) {
    const std::string path = Write("main.xml", "<a k=\"1\"/>\n<b>text</b>");
    std::string seen;
    TestParser parser([&](TestParser& p) {
        p.NextElementReq(XMLElement::TYPE_START);
        EXPECT_EQ(p.mElement.GetIntReq("K"), 1);
        p.PushElement();
        p.NextElementReq(XMLElement::TYPE_START);
        seen += p.mElement.mValue;
        p.EndElement();
        p.NextElementReq(XMLElement::TYPE_START);
        p.NextElementReq(XMLElement::TYPE_ELEMENT);
        seen += p.mElement.mValue;
        p.EndElement();
        EXPECT_FALSE(p.NextElement(XMLElement::TYPE_START));
        p.NextElementReq(XMLElement::TYPE_START);
    });
    EXPECT_FALSE(parser.Parse(path));
    EXPECT_EQ(seen, "atext");
    EXPECT_EQ(parser.GetError(), "Expecting start element (" + path + ":2)");
}

TEST_F(ZorvParserFiles, WrongElementTypeFails) {
    const std::string path = Write("main.xml", "<a/>");
    // Unlike at the end of the input, a present element of the wrong type makes NextElement throw.
    TestParser parser([](TestParser& p) { p.NextElement(XMLElement::TYPE_ELEMENT); });
    EXPECT_FALSE(parser.Parse(path));
    EXPECT_EQ(parser.GetError(), "Expecting element text (" + path + ":1)");
}

// Returns only mMessage, without the file list that Parse adds. Exceptions of other types pass
// through.
std::string ThrownText(const std::function<void()>& action) {
    try {
        action();
    } catch (const ZorvException& e) {
        return e.mMessage;
    }
    return "(nothing thrown)";
}

TEST(ZorvParser, UnexpectedElementTexts) {
    // Codes 1 to 5 have their own texts. Any other code, including 0 and negative codes, gives the
    // generic one.
    const std::pair<int, const char*> cases[] = {
        {1, "Expecting start element"},   {2, "Expecting end element"},
        {3, "Expecting element text"},    {4, "Expecting instruction element"},
        {5, "Expecting comment element"}, {0, "Unexpected Element"},
        {6, "Unexpected Element"},        {-1, "Unexpected Element"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThrownText([&] { ZorvParser::ThrowUnexpectedElement(c.first); }), c.second) << c.first;
}

TEST(ZorvParser, ThrowZorvExceptionFormats) {
    EXPECT_EQ(ThrownText([] { ThrowZorvException("%s:%d", "x", 7); }), "x:7");
}

// Reading stops at the first non-digit after leading blanks. Only lowercase "0x" starts hex, so
// "0X10" reads as 0. "0xffffffff" wraps to -1 in an int. With the strict flag cleared, bad input
// returns the default 99. A null name drops the "(n)" suffix.
TEST(ZorvValueParse, IntegersFloatsAndBooleans) {
    struct IntCase {
        const char* value;
        int expected;
    };
    const IntCase ints[] = {{"12abc", 12}, {"  7", 7}, {"-3", -3}, {"0x1F", 31}, {"0xffffffff", -1}, {"0X10", 0}};
    for (const IntCase& c : ints)
        EXPECT_EQ(ZorvParseInt(c.value, "n", true, 99), c.expected) << c.value;
    EXPECT_EQ(ZorvParseInt("abc", "n", false, 99), 99);
    EXPECT_EQ(ThrownText([] { ZorvParseInt("abc", "n", true, 0); }), "Integer expected (n)");
    EXPECT_EQ(ThrownText([] { ZorvParseInt("", nullptr, true, 0); }), "Integer expected");

    EXPECT_FLOAT_EQ(ZorvParseFloat(" 2.5x", "f", true, 0), 2.5f);
    EXPECT_FLOAT_EQ(ZorvParseFloat("-1e2", "f", true, 0), -100.0f);
    EXPECT_FLOAT_EQ(ZorvParseFloat("x", "f", false, 4.0f), 4.0f);
    EXPECT_EQ(ThrownText([] { ZorvParseFloat("x", "f", true, 0); }), "Float expected (f)");
    EXPECT_EQ(ThrownText([] { ZorvParseFloat("x", nullptr, true, 0); }), "Float expected");

    // Each default is the opposite of the expected value, so a pass proves the text was read.
    // Words match in any case. "yes!" is rejected, so booleans need the whole text to match,
    // unlike integers.
    const std::pair<const char*, bool> bools[] = {{"true", true},   {"ON", true},   {"YES", true}, {"1", true},
                                                  {"False", false}, {"Off", false}, {"no", false}, {"0", false}};
    for (const auto& c : bools)
        EXPECT_EQ(ZorvParseBool(c.first, "b", true, !c.second), c.second) << c.first;
    EXPECT_TRUE(ZorvParseBool("maybe", "b", false, true));
    EXPECT_EQ(ThrownText([] { ZorvParseBool("yes!", "b", true, false); }), "Boolean expected (b)");
    EXPECT_EQ(ThrownText([] { ZorvParseBool("", nullptr, true, false); }), "Boolean expected");
}

TEST(XMLElementEx, GetterFailureTexts) {
    XMLElementEx element;
    element.mAttributes = {{"n", "12abc"}, {"bad", "abc"}, {"f", "2.5"}, {"b", "YES"}, {"o", "Off"}};
    struct Case {
        const char* what;
        std::function<void(const XMLElementEx&)> call;
        const char* strict;  // text thrown with the strict flag set
        const char* lenient; // text thrown with it cleared
    };
    // These are out-parameters for the IfPresent lambdas; their values after a call are not
    // checked here.
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    const Case cases[] = {
        {"GetIntReq missing", [&](const XMLElementEx& e) { e.GetIntReq("Level"); }, "Level parameter required",
         "Level parameter required"},
        {"GetInt bad", [&](const XMLElementEx& e) { e.GetInt("bad", 5); }, "Integer expected", nullptr},
        {"GetIntReq bad", [&](const XMLElementEx& e) { e.GetIntReq("bad"); }, "Integer expected", "Integer expected"},
        {"GetIntIfPresent bad", [&](const XMLElementEx& e) { e.GetIntIfPresent("bad", i); }, "Integer expected (bad)",
         nullptr},
        {"GetFloat bad", [&](const XMLElementEx& e) { e.GetFloat("bad", 1); }, "Float expected (bad)", nullptr},
        {"GetFloatReq bad", [&](const XMLElementEx& e) { e.GetFloatReq("bad"); }, "Float expected (bad)",
         "Float expected (bad)"},
        {"GetFloatReq missing", [&](const XMLElementEx& e) { e.GetFloatReq("x"); }, "x parameter required",
         "x parameter required"},
        {"GetFloatIfPresent bad", [&](const XMLElementEx& e) { e.GetFloatIfPresent("bad", f); }, "Float expected (bad)",
         nullptr},
        {"GetBool bad", [&](const XMLElementEx& e) { e.GetBool("bad", true); }, "Boolean expected (bad)", nullptr},
        {"GetBoolReq bad", [&](const XMLElementEx& e) { e.GetBoolReq("bad"); }, "Boolean expected (bad)",
         "Boolean expected (bad)"},
        {"GetBoolReq missing", [&](const XMLElementEx& e) { e.GetBoolReq("x"); }, "x parameter required",
         "x parameter required"},
        {"GetBoolIfPresent bad", [&](const XMLElementEx& e) { e.GetBoolIfPresent("bad", b); }, "Boolean expected (bad)",
         nullptr},
        {"GetStringReq missing", [&](const XMLElementEx& e) { e.GetStringReq("x"); }, "x parameter required",
         "x parameter required"},
    };
    // The same table runs in both modes. A null lenient text means no exception is expected there,
    // so only the Req getters throw in both modes.
    for (const bool strict : {true, false}) {
        element.mStrict = strict;
        for (const Case& c : cases) {
            const char* expected = strict ? c.strict : c.lenient;
            EXPECT_EQ(ThrownText([&] { c.call(element); }), expected != nullptr ? expected : "(nothing thrown)")
                << c.what << (strict ? " strict" : " lenient");
        }
    }
}

// mStrict starts true. Attribute names match in any case ("N" finds "n").
TEST(XMLElementEx, GetterValues) {
    XMLElementEx element;
    element.mAttributes = {{"n", "12abc"}, {"bad", "abc"}, {"f", "2.5"}, {"b", "YES"}, {"o", "Off"}, {"s", "t"}};
    EXPECT_TRUE(element.mStrict);
    EXPECT_EQ(element.GetInt("N", 5), 12);
    EXPECT_EQ(element.GetInt("none", 5), 5);
    EXPECT_FLOAT_EQ(element.GetFloat("F", 0), 2.5f);
    EXPECT_FLOAT_EQ(element.GetFloatReq("f"), 2.5f);
    EXPECT_TRUE(element.GetBool("b", false));
    EXPECT_FALSE(element.GetBool("o", true));
    EXPECT_TRUE(element.GetBoolReq("B"));

    // In lenient mode the plain getters return the default for bad text. The IfPresent getters
    // still return true and store the parsed result, 0 or false, rather than keeping the old
    // value. Only a missing attribute leaves the variable untouched.
    element.mStrict = false;
    EXPECT_EQ(element.GetInt("bad", 5), 5);
    EXPECT_FLOAT_EQ(element.GetFloat("bad", 1.5f), 1.5f);
    EXPECT_TRUE(element.GetBool("bad", true));
    int i = 7;
    EXPECT_TRUE(element.GetIntIfPresent("bad", i));
    EXPECT_EQ(i, 0);
    i = 7;
    EXPECT_FALSE(element.GetIntIfPresent("none", i));
    EXPECT_EQ(i, 7);
    float f = 7;
    EXPECT_TRUE(element.GetFloatIfPresent("bad", f));
    EXPECT_EQ(f, 0.0f);
    bool b = true;
    EXPECT_TRUE(element.GetBoolIfPresent("bad", b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(element.GetBoolIfPresent("none", b));

    // A missing attribute gives a reference to one shared empty string, whatever name is asked
    // for.
    EXPECT_EQ(&element.GetString("none"), &element.GetString("other"));
    EXPECT_EQ(element.GetString("none"), "");
    EXPECT_EQ(element.GetString("S"), "t");
    EXPECT_EQ(element.GetStringReq("s"), "t");
    std::string s = "keep";
    EXPECT_FALSE(element.GetStringIfPresent("none", s));
    EXPECT_EQ(s, "keep");
    EXPECT_TRUE(element.GetStringIfPresent("s", s));
    EXPECT_EQ(s, "t");

    // Space, CR, LF and tab all count as white space.
    element.mValue = " \r\n\t";
    EXPECT_FALSE(element.HasNonWhitespace());
    element.mValue = " \tx ";
    EXPECT_TRUE(element.HasNonWhitespace());
}

// A sign with no digits returns the default and puts mPos back to 0, so the '-' is not consumed.
TEST(StringParser, Cursor) {
    StringParser minus("-x");
    EXPECT_EQ(minus.ReadInt(42), 42);
    EXPECT_EQ(minus.mPos, 0u);

    StringParser numbers("  -12ab 7");
    EXPECT_EQ(numbers.ReadInt(0), -12);
    EXPECT_EQ(*numbers.Current(), 'a');
    // A failed read leaves the cursor on 'a'; SkipNonWhitespace is needed to get past "ab".
    EXPECT_EQ(numbers.ReadInt(5), 5);
    EXPECT_EQ(*numbers.Current(), 'a');
    numbers.SkipNonWhitespace();
    EXPECT_EQ(numbers.ReadInt(0), 7);
    EXPECT_TRUE(numbers.AtEnd());
    // These calls do nothing at the end and do not move past it.
    numbers.SkipNonWhitespace();
    numbers.SkipDelims(" ");
    EXPECT_TRUE(numbers.AtEnd());

    // With true, leading delimiters are skipped. Reading stops before the next delimiter without
    // consuming it, and inner spaces are kept. In the third call only ',' is a delimiter, so ";d"
    // is read whole. At the end an empty string comes back.
    StringParser fields(",,a b,c;d");
    EXPECT_EQ(fields.ReadString(",;", true), "a b");
    EXPECT_EQ(*fields.Current(), ',');
    EXPECT_EQ(fields.ReadString(",;", true), "c");
    EXPECT_EQ(fields.ReadString(",", false), ";d");
    EXPECT_TRUE(fields.AtEnd());
    EXPECT_EQ(fields.ReadString(",", true), "");

    // Blanks are skipped and the character is consumed only on a match. The failed 'x' check
    // leaves '(' in place, and '\0' does not match at the end.
    StringParser chars("  ( x");
    EXPECT_FALSE(chars.CheckNextCharWS('x'));
    EXPECT_TRUE(chars.CheckNextCharWS('('));
    EXPECT_TRUE(chars.CheckNextCharWS('x'));
    EXPECT_FALSE(chars.CheckNextCharWS('\0'));
    EXPECT_TRUE(chars.AtEnd());

    // A word counts only when white space follows it. "foobar" is passed over, and mPos 10 is the
    // tab right after the first whole "foo". The final "foo" fails and leaves the cursor at the
    // end.
    StringParser words("foobar foo\tbar foo");
    EXPECT_TRUE(words.FindWord("foo"));
    EXPECT_EQ(words.mPos, 10u);
    EXPECT_TRUE(words.FindWord("bar"));
    EXPECT_FALSE(words.FindWord("foo")); // the last word has no white space after it
    EXPECT_TRUE(words.AtEnd());

    // On the last line, with no newline left, the cursor goes to the end.
    StringParser lines("a\nb");
    lines.GotoNextLine();
    EXPECT_EQ(*lines.Current(), 'b');
    lines.GotoNextLine();
    EXPECT_TRUE(lines.AtEnd());
}

TEST(StringParser, EscapesExpand) {
    // "\n" becomes a newline and a doubled backslash becomes one. Any other escaped character is
    // kept without its backslash, and a lone trailing backslash stays.
    const std::pair<const char*, const char*> cases[] = {
        {"a\\nb", "a\nb"}, {"a\\\\b", "a\\b"}, {"\\q", "q"}, {"end\\", "end\\"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseStrWithEscapes(c.first), c.second) << c.first;
}

} // namespace
