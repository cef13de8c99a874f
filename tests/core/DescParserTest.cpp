/*
 * Exercises DescParser's reading of descriptor text: splitting it into commands, tokenising each
 * command into nested lists of words, reporting the first error, and resolving words through
 * defines when converting elements to strings, numbers and vectors. RecordingParser hooks into
 * loading through HandleCommand. It records each command's printed form and starting line, and
 * keeps "Define NAME value" commands in mDefineMap under an upper-cased name. The converter tests
 * then resolve words against that map. After a Load, whether it succeeds or fails, the tests
 * expect mCurrentLineNum back at 0 and mCurrentLine empty.
 */
#include "core/DescParser.h"

#include "TestDataDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// Records every command as text (and the line it began on); "Define NAME value" stores
// the value as written, the way the font reader does; a command "Stop" fails.
class RecordingParser : public DescParser {
public:
    // Kept in step with mLines: entry i is the i-th command as DataElementToString prints it, and
    // mLines[i] is the mCurrentLineNum it began on.
    std::vector<std::string> mCommands;
    std::vector<int> mLines;

    // Values in mDefineMap are heap elements handed over by Define, so they are deleted here.
    ~RecordingParser() override {
        for (auto& anEntry : mDefineMap)
            delete anEntry.second;
    }

    // Element 0 is cast to a word without a check; a command whose first element is a list never
    // gets here, since loading reports "Missing Command" for it. Returning Error's result makes
    // Load fail with mError "Stopped", and no later command is handled.
    bool HandleCommand(const ListDataElement& theParams) override {
        mCommands.push_back(DataElementToString(&theParams));
        mLines.push_back(mCurrentLineNum);
        const std::string& aWord = static_cast<const SingleDataElement*>(theParams.mElementVector[0])->mString;
        if (aWord == "Stop")
            return Error("Stopped");
        // Only the exact shape "Define NAME value" is stored. The value is duplicated so the map
        // holds its own element, which Define and the destructor may delete.
        if (aWord == "Define" && theParams.mElementVector.size() == 3)
            Define(static_cast<const SingleDataElement*>(theParams.mElementVector[1])->mString,
                   theParams.mElementVector[2]->Duplicate());
        return true;
    }

    // Upper-cases byte by byte, so "Red", "red" and "RED" all share the key "RED". The unsigned
    // char cast keeps toupper defined for bytes above 127. The old value is deleted before it is
    // replaced. For a new name, operator[] has just inserted a null pointer, and deleting that
    // does nothing.
    void Define(const std::string& theName, DataElement* theValue) {
        std::string aKey;
        for (char c : theName)
            aKey += static_cast<char>(toupper(static_cast<unsigned char>(c)));
        delete mDefineMap[aKey];
        mDefineMap[aKey] = theValue;
    }

    // Parses one text into a list (which the test then owns).
    bool Parse(const std::string& theText, ListDataElement* theList) {
        // With false and no index pointer, ParseToList reads the whole text into theList. Compare
        // the call with true and a start index in ParseToListContinuesFromAnIndex.
        return ParseToList(theText, theList, false, nullptr);
    }

    // Text goes through the same stream entry point a file would use.
    bool Load(const std::string& theText) {
        std::istringstream aStream(theText);
        return LoadDescriptorStream(aStream);
    }
};

// Every part is followed by '|', so no commands give "" while a single empty-looking command would
// still show a bar.
std::string Join(const std::vector<std::string>& theParts) {
    std::string aResult;
    for (const std::string& aPart : theParts)
        aResult += aPart + "|";
    return aResult;
}

struct SplitCase {
    const char* mText;
    // As the cases below use it: 1 splits only at ';'. 2 splits only where a line starts in the
    // first column, and a ';' then stays in its word, as "1;" shows. 3 does both.
    int mCmdSep;
    const char* mCommands; // each command as DataElementToString, then '|'
};

class DescSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(DescSplitTest, SplitsIntoCommands) {
    const SplitCase& aCase = GetParam();
    RecordingParser aParser;
    // Must be set before Load, which reads it while splitting.
    aParser.mCmdSep = aCase.mCmdSep;
    EXPECT_TRUE(aParser.Load(aCase.mText)) << aParser.mError;
    EXPECT_EQ(Join(aParser.mCommands), aCase.mCommands);
    // The line state is cleared even after a successful load.
    EXPECT_EQ(aParser.mCurrentLineNum, 0);
    EXPECT_TRUE(aParser.mCurrentLine.empty());
}

// '#' opens a comment only as the first non-blank character of a line; after a ';' on the same
// line it begins an ordinary command. Runs of ';' and blank lines yield no command at all. "\r"
// counts as white space.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescSplitTest,
    testing::Values(SplitCase{"SetCharMap ('a' 'b') ('A' 'B');", 1, "(SetCharMap, ('a', 'b'), ('A', 'B'))|"},
                    SplitCase{"a, b  c;", 1, "(a, b, c)|"},
                    // ';' inside quotes stays in the word
                    SplitCase{"x \"a;b\" 'c;d' y;", 1, "(x, \"a;b\", 'c;d', y)|"},
                    SplitCase{"# a comment; not a command\nA 1;", 1, "(A, 1)|"},
                    SplitCase{"  # indented comment\nA 1;", 1, "(A, 1)|"}, SplitCase{"A #1;", 1, "(A, #1)|"},
                    SplitCase{"A 1; # after a command\n", 1, "(A, 1)|(#, after, a, command)|"},
                    // the last command needs no ';'; a command may run over several lines
                    SplitCase{"A 1;\nB\n  2\r\n  3", 1, "(A, 1)|(B, 2, 3)|"}, SplitCase{";; ;\n\n", 1, ""},
                    // inside quotes a backslash travels with the next character: \" does not close
                    SplitCase{"X \"a\\\"b;c\";", 1, "(X, \"a\"b;c\")|"},
                    // outside quotes the splitter keeps the backslash; the tokenizer then drops it
                    SplitCase{"X a\\ b;", 1, "(X, a b)|"},
                    // a line starting in the first column starts a new command
                    SplitCase{"A 1\n  2\nB 3\n", 3, "(A, 1, 2)|(B, 3)|"}, SplitCase{"A 1; x\nB", 2, "(A, 1;, x)|(B)|"},
                    SplitCase{"A 1\nB 2", 1, "(A, 1, B, 2)|"}));

TEST(DescParser, CommandsKnowTheLineTheyBeganOn) {
    RecordingParser aParser;
    ASSERT_TRUE(aParser.Load("\n\nA 1;\n B\n2; C;\r\n\n  D"));
    EXPECT_EQ(Join(aParser.mCommands), "(A, 1)|(B, 2)|(C)|(D)|");
    EXPECT_EQ(aParser.mLines, (std::vector<int>{3, 4, 5, 7}));
}

struct ErrorCase {
    std::string mText;
    const char* mError;
};

class DescErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(DescErrorTest, ReportsTheFirstError) {
    RecordingParser aParser;
    // Each bad text sits between two good commands, so the checks below see that the first one ran
    // and the last one did not.
    EXPECT_FALSE(aParser.Load("Before 1;\n" + GetParam().mText + ";\nAfter 2;"));
    EXPECT_EQ(aParser.mError, GetParam().mError);
    // loading stops at the failing command
    EXPECT_EQ(aParser.mCommands.front(), "(Before, 1)");
    EXPECT_NE(aParser.mCommands.back(), "(After, 2)");
    EXPECT_EQ(aParser.mCurrentLineNum, 0);
    EXPECT_TRUE(aParser.mCurrentLine.empty());
}

// "ab(1)" and "'x'(1)" fail because a list may not follow a word without a separator. "(a) b"
// fails because a command must start with a word. The 5000 unclosed brackets are stopped by the
// depth limit before the missing ')' is reported.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescErrorTest,
    testing::Values(ErrorCase{"A (1 2", "Unterminated List"}, ErrorCase{"a)", "Unexpected List End"},
                    ErrorCase{"ab(1)", "Unexpected List Start"}, ErrorCase{"'x'(1)", "Unexpected List Start"},
                    ErrorCase{"a 'b", "Unterminated Single Quotes"}, ErrorCase{"a (\"b)", "Unterminated Double Quotes"},
                    ErrorCase{"(a) b", "Missing Command"}, ErrorCase{"Stop now", "Stopped"},
                    ErrorCase{"A " + std::string(5000, '('), "Lists Nested Too Deeply"}));

TEST(DescParser, MissingFileFailsWithoutText) {
    RecordingParser aParser;
    aParser.mError = "old";
    // A file that cannot be opened gives false and clears mError; the stale "old" text does not
    // survive.
    EXPECT_FALSE(aParser.LoadDescriptor(std::string(TOLO_TEST_DATA_DIR) + "/no/such/file.txt"));
    EXPECT_EQ(aParser.mError, "");
}

struct TokenCase {
    const char* mText;
    const char* mList;
};

class DescTokenTest : public testing::TestWithParam<TokenCase> {};

TEST_P(DescTokenTest, Tokenises) {
    RecordingParser aParser;
    ListDataElement aList;
    ASSERT_TRUE(aParser.Parse(GetParam().mText, &aList)) << aParser.mError;
    EXPECT_EQ(aParser.DataElementToString(&aList), GetParam().mList);
}

// The empty text gives the empty list "()". Commas and any white space separate words, and a run
// of commas makes no empty word. Quoted words keep their quotes and any brackets inside them. In
// the escape case the words come out as "(x", "a,b" and a lone backslash.
INSTANTIATE_TEST_SUITE_P(Texts, DescTokenTest,
                         testing::Values(TokenCase{"", "()"}, TokenCase{"a\tb\nc,,d", "(a, b, c, d)"},
                                         TokenCase{"(a)(b) c", "((a), (b), c)"},
                                         TokenCase{"(1 (2 3))", "((1, (2, 3)))"},
                                         TokenCase{"('a b' \"(c)\")", "(('a b', \"(c)\"))"},
                                         // a backslash is dropped and the next character taken literally
                                         TokenCase{"\\(x a\\,b \\\\", "((x, a,b, \\)"},
                                         TokenCase{"'it\\'s'", "('it's')"},
                                         TokenCase{"\"say 'hi'\" 'a \"b'", "(\"say 'hi'\", 'a \"b')"}));

TEST(DescParser, ParseToListContinuesFromAnIndex) {
    RecordingParser aParser;
    ListDataElement aList;
    // In "x (a b) y" the '(' is at index 2. Parsing stops at the ')' at index 6 and leaves aPos at
    // 7, just past it. Only the inner elements land in aList.
    int aPos = 3; // just after the '('
    ASSERT_TRUE(aParser.ParseToList("x (a b) y", &aList, true, &aPos));
    EXPECT_EQ(aParser.DataElementToString(&aList), "(a, b)");
    EXPECT_EQ(aPos, 7);
}

// Inside quotes, a doubled quote character stands for one: "''''" gives "'". Text that is not
// wholly quoted, like "a'b'", comes back unchanged. IsImmediate looks only at the first character:
// a digit, '-', '+' or a quote counts, while a letter, '_', '(' or '.' does not, and nor does the
// empty word.
TEST(DescParser, QuotesAndImmediates) {
    RecordingParser aParser;
    const std::vector<std::pair<std::string, std::string>> anUnquoted = {{"'it''s'", "it's"},
                                                                         {"\"a\"", "a"},
                                                                         {"'x\"y'", "x\"y"},
                                                                         {"''", ""},
                                                                         {"''''", "'"},
                                                                         {"'abc'''", "abc'"},
                                                                         {"\"say \"\"hi\"\"\"", "say \"hi\""},
                                                                         {"plain", "plain"},
                                                                         {"", ""},
                                                                         {"a'b'", "a'b'"}};
    for (const auto& aCase : anUnquoted)
        EXPECT_EQ(aParser.Unquote(aCase.first), aCase.second) << aCase.first;

    for (const char* aWord : {"0", "9x", "-a", "+", "'q", "\"q"})
        EXPECT_TRUE(aParser.IsImmediate(aWord)) << aWord;
    for (const char* aWord : {"", "a1", "_", "(", ".5"})
        EXPECT_FALSE(aParser.IsImmediate(aWord)) << aWord;
}

// A parser with RED = (255 0 0), NAME = 'Bob', NUM = 0x1F and NEST = (1 (2)).
class DescConvertTest : public testing::Test {
protected:
    // Define names are stored upper-cased: RED, NAME, NUM, NEST.
    void SetUp() override {
        ASSERT_TRUE(mParser.Load("Define Red (255 0 0);\nDefine Name 'Bob';\n"
                                 "Define Num 0x1F;\nDefine Nest (1 (2));"));
    }

    // mKeep owns the element, so the pointer stays valid until the test ends.
    const DataElement* Word(const std::string& theText) {
        mKeep.emplace_back(new SingleDataElement(theText));
        return mKeep.back().get();
    }

    // The swap moves the parsed elements into a heap list owned by mKeep. aWrapper is left with
    // that list's empty vector, so each element belongs to one list only.
    const ListDataElement* List(const std::string& theText) {
        ListDataElement aWrapper;
        EXPECT_TRUE(mParser.Parse(theText, &aWrapper)) << mParser.mError;
        ListDataElement* aList = new ListDataElement();
        aList->mElementVector.swap(aWrapper.mElementVector);
        mKeep.emplace_back(aList);
        return aList;
    }

    RecordingParser mParser;
    std::vector<std::unique_ptr<DataElement>> mKeep;
};

TEST_F(DescConvertTest, GetValuesCopiesDefines) {
    ListDataElement aValues;
    // Defined words become copies of their values, and quoted words are unquoted. The check that
    // follows shows the copy is a separate element: clearing it leaves the define intact.
    ASSERT_TRUE(mParser.GetValues(List("red 1 'x' \"y z\""), &aValues));
    EXPECT_EQ(mParser.DataElementToString(&aValues), "((255, 0, 0), 1, x, y z)");
    EXPECT_NE(aValues.mElementVector[0], mParser.mDefineMap["RED"]);
    static_cast<ListDataElement*>(aValues.mElementVector[0])->Clear();
    EXPECT_EQ(mParser.DataElementToString(mParser.mDefineMap["RED"]), "(255, 0, 0)");

    // Resolution reaches into nested lists. A define's value comes out as stored: 'Bob' keeps its
    // quotes and 0x1F stays text.
    ASSERT_TRUE(mParser.GetValues(List("(Num (Name))"), &aValues));
    EXPECT_EQ(mParser.DataElementToString(&aValues), "((0x1F, ('Bob')))");
}

TEST_F(DescConvertTest, GetValuesFailsOnAnUnknownWord) {
    ListDataElement aValues;
    // The unknown word sits inside a nested list; on failure aValues is left empty rather than
    // partly filled.
    EXPECT_FALSE(mParser.GetValues(List("1 (Blue)"), &aValues));
    EXPECT_EQ(mParser.mError, "Unable to Dereference \"Blue\"");
    EXPECT_TRUE(aValues.mElementVector.empty());
}

TEST_F(DescConvertTest, GetValuesIntoItsOwnSource) {
    ListDataElement* aList = const_cast<ListDataElement*>(List("red 'q'"));
    ASSERT_TRUE(mParser.GetValues(aList, aList));
    EXPECT_EQ(mParser.DataElementToString(aList), "((255, 0, 0), q)");
}

// DataToString unquotes and resolves a define. It returns an unknown plain word as is. For a
// define holding a list, or for a list element, it fails, and for the define it empties the
// output. DataToInt reads 0x1F as hex (31); a failed conversion sets the output to 0.
TEST_F(DescConvertTest, ScalarConverters) {
    std::string aString = "old";
    EXPECT_TRUE(mParser.DataToString(Word("name"), &aString));
    EXPECT_EQ(aString, "Bob");
    EXPECT_TRUE(mParser.DataToString(Word("'a''b'"), &aString));
    EXPECT_EQ(aString, "a'b");
    EXPECT_TRUE(mParser.DataToString(Word("Undefined"), &aString));
    EXPECT_EQ(aString, "Undefined");
    EXPECT_FALSE(mParser.DataToString(Word("Red"), &aString));
    EXPECT_EQ(aString, "");
    EXPECT_FALSE(mParser.DataToString(List("x"), &aString));

    int anInt = 5;
    EXPECT_TRUE(mParser.DataToInt(Word("num"), &anInt));
    EXPECT_EQ(anInt, 31);
    EXPECT_TRUE(mParser.DataToInt(Word("-12"), &anInt));
    EXPECT_EQ(anInt, -12);
    EXPECT_FALSE(mParser.DataToInt(Word("Name"), &anInt));
    EXPECT_EQ(anInt, 0);
    EXPECT_FALSE(mParser.DataToInt(List("1"), &anInt));
}

TEST_F(DescConvertTest, ListConverters) {
    ListDataElement aList;
    ASSERT_TRUE(mParser.DataToList(Word("RED"), &aList));
    EXPECT_EQ(mParser.DataElementToString(&aList), "(255, 0, 0)");
    // Words in the list are resolved, but the define's value keeps its stored quotes.
    ASSERT_TRUE(mParser.DataToList(List("name 2"), &aList));
    EXPECT_EQ(mParser.DataElementToString(&aList), "('Bob', 2)");
    EXPECT_FALSE(mParser.DataToList(Word("Name"), &aList));
    EXPECT_FALSE(mParser.DataToList(Word("Nothing"), &aList));

    StringVector aStrings{"old"};
    // Quoted elements are unquoted, while a define's value stays as stored ('Bob'). A nested list,
    // or a define resolving to a list or to a single word, fails and leaves the vector empty.
    ASSERT_TRUE(mParser.DataToStringVector(List("'a b' name 3"), &aStrings));
    EXPECT_EQ(aStrings, (StringVector{"a b", "'Bob'", "3"}));
    // a define's elements are taken as stored
    ASSERT_TRUE(mParser.DataToStringVector(Word("red"), &aStrings));
    EXPECT_EQ(aStrings, (StringVector{"255", "0", "0"}));
    EXPECT_FALSE(mParser.DataToStringVector(Word("nest"), &aStrings));
    EXPECT_TRUE(aStrings.empty());
    EXPECT_FALSE(mParser.DataToStringVector(List("1 red"), &aStrings));
    EXPECT_TRUE(aStrings.empty());
    EXPECT_FALSE(mParser.DataToStringVector(Word("name"), &aStrings));
    // Cleared so the check below sees only the message this failing call writes.
    mParser.mError.clear();
    EXPECT_FALSE(mParser.DataToStringVector(Word("Green"), &aStrings));
    EXPECT_EQ(mParser.mError, "Unable to Dereference \"Green\"");

    IntVector anInts;
    ASSERT_TRUE(mParser.DataToIntVector(List("1 -2 0x10 num"), &anInts));
    EXPECT_EQ(anInts, (IntVector{1, -2, 16, 0x1F}));
    EXPECT_FALSE(mParser.DataToIntVector(List("1 'x'"), &anInts));

    DoubleVector aDoubles;
    // A quoted number is unquoted before it is read. The exponent form "1e3" is rejected.
    ASSERT_TRUE(mParser.DataToDoubleVector(List("1.5 -2 '.25'"), &aDoubles));
    ASSERT_EQ(aDoubles.size(), 3u);
    EXPECT_DOUBLE_EQ(aDoubles[0], 1.5);
    EXPECT_DOUBLE_EQ(aDoubles[1], -2.0);
    EXPECT_DOUBLE_EQ(aDoubles[2], 0.25);
    EXPECT_FALSE(mParser.DataToDoubleVector(List("1e3"), &aDoubles));
}

TEST_F(DescConvertTest, DefinesBuiltFromDefinesCannotNestWithoutBound) {
    // Each round wraps the previous value in one more list.
    ListDataElement aValues;
    bool ok = true;
    // After round 1 Red is ((255 0 0)), after round 2 (((255 0 0))), and so on, one level deeper
    // each time. The loop stops at the first failure, which must come within kMaxListDepth + 5
    // rounds.
    for (int i = 0; i < DescParser::kMaxListDepth + 5 && ok; ++i) {
        ok = mParser.GetValues(List("(red)"), &aValues);
        if (ok)
            mParser.Define("Red", aValues.mElementVector[0]->Duplicate());
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(mParser.mError, "Lists Nested Too Deeply");
}

TEST_F(DescConvertTest, DefinesBuiltFromDefinesCannotMultiplyWithoutBound) {
    // Each round stores the resolved value of (x x), doubling the define: a few dozen short
    // lines of a font file would otherwise ask for gigabytes.
    mParser.Define("X", new SingleDataElement("1"));
    ListDataElement aValues;
    bool ok = true;
    // X starts as one "1". Round i (from 0) stores a list holding 2^(i+1) ones, so 21 unchecked
    // rounds would reach 2097152. The loop stops at the first failure.
    for (int i = 0; i < 21 && ok; ++i) {
        ok = mParser.GetValues(List("(x x)"), &aValues);
        if (ok)
            mParser.Define("X", aValues.mElementVector[0]->Duplicate());
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(mParser.mError, "Defines Expand Too Far");

    // The allowance is per load: the next file resolves its defines again.
    ASSERT_TRUE(mParser.Load("Define Small (1 2);")) << mParser.mError;
    // After the new Load this resolves the large X without hitting the limit.
    ASSERT_TRUE(mParser.GetValues(List("small x"), &aValues)) << mParser.mError;
    ASSERT_TRUE(mParser.DataToList(Word("x"), &aValues)) << mParser.mError;
}

TEST(DataElement, CopiesAreDeep) {
    ListDataElement anInner;
    anInner.mElementVector.push_back(new SingleDataElement("x"));
    ListDataElement aList;
    aList.mElementVector.push_back(anInner.Duplicate());
    aList.mElementVector.push_back(new SingleDataElement("y"));

    // Copy construction, assignment over an existing child ("gone"), and assignment of a list to
    // itself must each leave a separate deep copy printing "((x), y)" with mIsList set.
    ListDataElement aCopy(aList);
    ListDataElement anAssigned;
    anAssigned.mElementVector.push_back(new SingleDataElement("gone"));
    anAssigned = aList;
    const ListDataElement& aSelf = aList;
    aList = aSelf; // must keep its own children
    RecordingParser aParser;
    for (const ListDataElement* aResult : {&aCopy, &anAssigned, &aList}) {
        EXPECT_TRUE(aResult->mIsList);
        EXPECT_EQ(aParser.DataElementToString(aResult), "((x), y)");
    }
    EXPECT_NE(aCopy.mElementVector[0], aList.mElementVector[0]);
    EXPECT_NE(anAssigned.mElementVector[1], aList.mElementVector[1]);
}

} // namespace
