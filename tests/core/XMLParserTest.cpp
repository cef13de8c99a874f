/*
 * Checks XMLParser's reading of elements, attributes, comments, instructions and errors, mostly by
 * rendering a whole parse into one string and comparing it with a table. ReadBothWays passes each
 * text through a string source and through a temporary file, because the two sources read by
 * different paths and must agree. All files go into one scratch folder that is made once per
 * program. Later tests cover attribute order and how it survives copies, text buffered ahead of
 * the source, line counting, and how a byte order mark or a forced encoding picks the file reader.
 */
#include "core/XMLParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using Tolo::XMLElement;
using Tolo::XMLParser;

namespace {

// One line per element: <name a=1 b=2>, </name>, [text], <?name|rest>, <!comment>; a failure
// ends the line with ERR:text@line.
std::string Render(XMLParser& parser) {
    std::string out;
    XMLElement element;
    // NextElement returns false both at the end of the input and on failure, so HasFailed
    // afterwards tells the two apart.
    while (parser.NextElement(&element)) {
        switch (element.mType) {
        case XMLElement::TYPE_START:
            out += "<" + element.mValue;
            // mAttributeOrder holds iterators into mAttributes, hence ->first, and gives the
            // attributes in the order the document wrote them rather than in map order.
            for (const auto& attribute : element.mAttributeOrder)
                out += " " + attribute->first + "=" + attribute->second;
            out += ">";
            break;
        case XMLElement::TYPE_END:
            out += "</" + element.mValue + ">";
            break;
        case XMLElement::TYPE_ELEMENT:
            out += "[" + element.mValue + "]";
            break;
        case XMLElement::TYPE_INSTRUCTION:
            out += "<?" + element.mValue + "|" + element.mInstruction + ">";
            break;
        case XMLElement::TYPE_COMMENT:
            // A comment's text comes from mInstruction, not mValue.
            out += "<!" + element.mInstruction + ">";
            break;
        default:
            // An unknown type renders as "?", so a stray type shows up as a mismatch instead of
            // vanishing.
            out += "?";
        }
    }
    if (parser.HasFailed())
        out += "ERR:" + parser.GetErrorText() + "@" + std::to_string(parser.GetCurrentLineNum());
    return out;
}

// The program's files go to a folder of its own, removed when the program ends.
class ScratchFolder {
public:
    // mkdtemp fills in the XXXXXX; if it fails, mPath stays empty, WriteTempFile reports that, and
    // the destructor removes nothing.
    ScratchFolder() {
        std::string pattern = testing::TempDir() + "xmlparserXXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            mPath = pattern + "/";
    }
    ~ScratchFolder() {
        if (!mPath.empty())
            std::filesystem::remove_all(mPath);
    }
    // The path ends in '/', so file names are appended directly.
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

std::string WriteTempFile(const std::string& name, const std::string& bytes) {
    // A function-local static is made on the first call and destroyed at program exit, so every
    // file of the run shares one folder and a reused name overwrites the earlier file.
    static const ScratchFolder folder;
    EXPECT_FALSE(folder.Path().empty()) << "no scratch folder under " << testing::TempDir();
    const std::string path = folder.Path() + name;
    // Binary mode writes the bytes exactly, so "\r\n" and marks reach the parser as given.
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

// forcedEncoding -1 leaves the reader to be chosen from the file's leading mark; any other value
// is passed to SetEncodingType before the file opens.
std::string RenderFile(const std::string& name, const std::string& bytes, int forcedEncoding = -1) {
    XMLParser parser;
    if (forcedEncoding >= 0)
        parser.SetEncodingType(forcedEncoding);
    EXPECT_TRUE(parser.OpenFile(WriteTempFile(name, bytes)));
    return Render(parser);
}

// A string source reads character by character; a file's reader takes runs of plain bytes
// straight from its buffer. The tables' texts go through both, which must read them alike;
// the string's reading is returned. options (may be null) sets up each parser first.
template <class Read>
std::string ReadBothWays(const std::string& text, Read read, void (*options)(XMLParser&) = nullptr) {
    XMLParser fromString;
    XMLParser fromFile;
    // Options are applied before either source is set, and to both parsers, so the two readings
    // differ only in their source.
    if (options != nullptr) {
        options(fromString);
        options(fromFile);
    }
    fromString.SetStringSource(text);
    const std::string viaString = read(fromString);
    EXPECT_TRUE(fromFile.OpenFile(WriteTempFile("both-ways.xml", text)));
    // The file reading must equal the string reading; only the string result is returned, so the
    // caller's expected value checks both.
    EXPECT_EQ(read(fromFile), viaString) << "read from a file, input: " << text;
    return viaString;
}

std::string RenderText(const std::string& text, void (*options)(XMLParser&) = nullptr) {
    return ReadBothWays(text, Render, options);
}

// Each character as a UTF-16 unit in the given byte order.
std::string Utf16(const std::u16string& text, bool littleEndian) {
    std::string bytes;
    for (char16_t unit : text) {
        // Worked: '<' is 0x3C, so little-endian order writes 3C then 00 and big-endian writes 00
        // then 3C; a character outside the 16-bit range is already two units in the u16string, and
        // each unit is written.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// input is fed to the parser and expected is its Render string.
struct TextCase {
    const char* input;
    const char* expected;
};

TEST(XMLParser, ReadsElementsFromText) {
    // The rows fix, among others: runs of white space in text collapse to one space and the ends
    // are trimmed; a name given again in another case keeps its first spelling with the last value
    // (x=1 ... X=3 gives x=3); a name with no value gets an empty one; unquoted values and spaces
    // around '=' are accepted; end tags must match their start tag in case too; and every error
    // carries the line it was found on.
    const TextCase cases[] = {
        {"  \n\t \r\n", ""},
        {"<a>  a   b  </a>", "<a>[a b]</a>"},
        {"<a>x &lt;y&gt; &amp; \"q\"</a>", "<a>[x <y> & \"q\"]</a>"},
        {"<a><b>t</b></a>", "<a><b>[t]</b></a>"},
        {"<a b c=\"1\"></a>", "<a b= c=1></a>"},
        {"<a x=\"p &amp; q\"></a>", "<a x=p & q></a>"},
        {"<a x=\"1\" y=\"2\" X=\"3\"></a>", "<a x=3 y=2></a>"},
        {"<a x = \"1\" y= 2 z =3></a>", "<a x=1 y=2 z=3></a>"},
        {"<a x=\"\" y=\"2\"></a>", "<a x= y=2></a>"},
        {"<a x=\"1 > 2 / < = \"></a>", "<a x=1 > 2 / < = ></a>"},
        {"<?xml version=\"1.0\"?>", "<?xml| version=\"1.0\">"},
        {"<?pi?>", "<?pi|>"},
        {"<!-- c --><a/>", "<a></a>"},
        {"<!-- a\n - > b --><a/>", "<a></a>"},
        {"<!-- -->", ""},
        {"<!--c-->", "<!--c-->"},
        {"</ a>", "ERR:Unexpected End@1"},
        {"<a></b>", "<a>ERR:End 'b' Doesn't Match Start 'a'@1"},
        {"<A></a>", "<A>ERR:End 'a' Doesn't Match Start 'A'@1"},
        {"<a><b></a>", "<a><b>ERR:End 'a' Doesn't Match Start 'b'@1"},
        {"</a>", "ERR:Unexpected End@1"},
        {"<a", "ERR:Unexpected End of File@1"},
        {"<a>abc", "<a>ERR:Unexpected End of File@1"},
        {"<!-- never closed", "ERR:Unexpected End of File@1"},
        {"<a x=\"1", "ERR:Unexpected End of File@1"},
        {"<a>>", "<a>ERR:Unexpected '>'@1"},
        {"<a>b>", "<a>ERR:Unexpected '>'@1"},
        {"<a <b>", "ERR:Unexpected '<'@1"},
        {"</a <", "ERR:Unexpected '<'@1"},
        {"<a>\x01</a>", "<a>ERR:Illegal Character@1"},
        {"<a\x7f>", "<a\x7f>"},
        {"<a>\n\n</b>", "<a>ERR:End 'b' Doesn't Match Start 'a'@3"},
    };
    // Each input goes through both the string and the file source.
    for (const TextCase& c : cases)
        EXPECT_EQ(RenderText(c.input), c.expected) << "input: " << c.input;
}

TEST(XMLParser, SelfClosingTagsGiveStartAndEnd) {
    // A self-closing tag yields a start element and then a matching end element; an unquoted value
    // stops at the '/', while a '/' inside quotes stays in the value.
    const TextCase cases[] = {
        {"<a x=\"1\"/>", "<a x=1></a>"},
        {"<a x=\"1\" />", "<a x=1></a>"},
        {"<a/>", "<a></a>"},
        {"<a />", "<a></a>"},
        {"<a x=1/>", "<a x=1></a>"},
        {"<a x=\"\"/>", "<a x=></a>"},
        {"<a><b/><c x=\"2\"/></a>", "<a><b></b><c x=2></c></a>"},
        // A '/' written inside the quotes belongs to the value.
        {"<a path=\"dir/\"></a>", "<a path=dir/></a>"},
        {"<a x=\"1 > 2 / <\" y = \"z\"/>", "<a x=1 > 2 / < y=z></a>"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(RenderText(c.input), c.expected) << "input: " << c.input;
}

// mSection is the path of enclosing open elements joined by '/': empty for a, "a" for b, "a/b" for
// b's end, and "a" again for a's end. Attribute lookup ignores case, so "PATH" and "path" both
// find "Path".
TEST(XMLParser, ElementCarriesEnclosingSectionAndCaseInsensitiveAttributes) {
    XMLParser parser;
    parser.SetStringSource("<a><b Path=\"p\"/></a>");
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mSection, "");
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mValue, "b");
    EXPECT_EQ(element.mSection, "a");
    ASSERT_EQ(element.mAttributes.count("PATH"), 1u);
    EXPECT_EQ(element.mAttributes.find("path")->second, "p");
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mType, XMLElement::TYPE_END);
    EXPECT_EQ(element.mSection, "a/b");
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mSection, "a");
    EXPECT_FALSE(parser.NextElement(&element));
    EXPECT_FALSE(parser.HasFailed());
}

// The copy and the assigned element must keep valid orders after the original is destroyed, which
// the last check proves: their order entries point into their own maps.
TEST(XMLParser, CopiedElementKeepsItsOwnAttributeOrder) {
    XMLParser parser;
    parser.SetStringSource("<a z=\"1\" y=\"2\" x=\"3\">");
    auto original = std::make_unique<XMLElement>();
    ASSERT_TRUE(parser.NextElement(original.get()));
    XMLElement copy(*original);
    XMLElement assigned;
    assigned = *original;
    original.reset();
    for (const XMLElement* element : {&copy, &assigned}) {
        ASSERT_EQ(element->mAttributeOrder.size(), 3u);
        EXPECT_EQ(element->mAttributeOrder[0]->first, "z");
        EXPECT_EQ(element->mAttributeOrder[1]->second, "2");
        EXPECT_EQ(element->mAttributeOrder[2]->first, "x");
        EXPECT_EQ(element->mAttributeOrder[2], element->mAttributes.find("x"));
    }
}

// AddAttribute returns false for a name already present in any case, but it still replaces the
// value while the first spelling keeps its place (b becomes 3). A "/" goes into the map only, so
// the map holds 3 entries and the order 2.
TEST(XMLParser, AddAttributeKeepsFirstPlaceAndSkipsSlashInOrder) {
    XMLParser parser;
    XMLElement element;
    EXPECT_TRUE(parser.AddAttribute(&element, "b", "1"));
    EXPECT_TRUE(parser.AddAttribute(&element, "a", "2"));
    EXPECT_FALSE(parser.AddAttribute(&element, "B", "3"));
    EXPECT_TRUE(parser.AddAttribute(&element, "/", ""));
    ASSERT_EQ(element.mAttributeOrder.size(), 2u);
    EXPECT_EQ(element.mAttributeOrder[0]->first, "b");
    EXPECT_EQ(element.mAttributeOrder[0]->second, "3");
    EXPECT_EQ(element.mAttributes.size(), 3u);
}

// Each start tag with its attributes twice: in the order they came, then as the map holds them.
std::string RenderStartTagsWithMaps(XMLParser& parser) {
    std::string out;
    XMLElement element;
    while (parser.NextElement(&element)) {
        // A non-start element must carry no attributes, not even ones left over from the element
        // read before it.
        if (element.mType != XMLElement::TYPE_START) {
            if (!element.mAttributes.empty() || !element.mAttributeOrder.empty())
                out += "(attributes on a non-start element)";
            continue;
        }
        out += "<" + element.mValue;
        for (const auto& attribute : element.mAttributeOrder)
            out += " " + attribute->first + "=" + attribute->second;
        out += " |";
        for (const auto& attribute : element.mAttributes)
            out += " " + attribute.first + "=" + attribute.second;
        out += ">";
    }
    if (parser.HasFailed())
        out += "ERR:" + parser.GetErrorText();
    return out;
}

// Elements read one after another into the same element object: each start tag holds its own
// attributes and no other, whatever the tag before it had.
TEST(XMLParser, AttributesOfOneElementNeverReachTheNext) {
    std::string many = "<a";
    std::string manyReversed = "<b";
    std::string manyExpected = "<a";
    std::string manyReversedExpected = "<b";
    // Twenty attributes in each tag; the reversed tag then repeats k3 with "y", which replaces
    // k3's value but keeps its place, so only the k3 entry reads y.
    for (int i = 0; i < 20; ++i) {
        const std::string name = "k" + std::to_string(i);
        const std::string reversedName = "k" + std::to_string(19 - i);
        many += " " + name + "=\"" + std::to_string(i) + "\"";
        manyExpected += " " + name + "=" + std::to_string(i);
        manyReversed += " " + reversedName + "=\"x\"";
        manyReversedExpected += " " + reversedName + "=" + (19 - i == 3 ? "y" : "x");
    }
    // The map's order: k0, k1, k10..k19, k2, k3..k9.
    std::string manyMap;
    std::string manyReversedMap;
    for (const char* name : {"k0",  "k1",  "k10", "k11", "k12", "k13", "k14", "k15", "k16", "k17",
                             "k18", "k19", "k2",  "k3",  "k4",  "k5",  "k6",  "k7",  "k8",  "k9"}) {
        // name + 1 skips the leading 'k', so each value is the number itself, e.g. "k12" gives 12.
        manyMap += std::string(" ") + name + "=" + (name + 1);
        manyReversedMap += std::string(" ") + name + "=" + (std::string(name) == "k3" ? "y" : "x");
    }
    const std::string manyInput = many + "></a>" + manyReversed + " k3=\"y\"></b>";
    const std::string manyOutput =
        manyExpected + " |" + manyMap + ">" + manyReversedExpected + " |" + manyReversedMap + ">";
    // Each row reads two or more tags in a row, and the later tags must show none of the earlier
    // ones' names or spellings.
    const TextCase cases[] = {
        {"<a x=\"1\" y=\"2\"></a><b y=\"3\" x=\"4\"></b>", "<a x=1 y=2 | x=1 y=2><b y=3 x=4 | x=4 y=3>"},
        {"<a x=\"1\" y=\"2\"></a><b x=\"3\"></b>", "<a x=1 y=2 | x=1 y=2><b x=3 | x=3>"},
        {"<a x=\"1\"></a>text<b></b>", "<a x=1 | x=1><b |>"},
        // The name is spelt as the element that has it spells it.
        {"<a ID=\"1\"></a><a id=\"2\"></a>", "<a ID=1 | ID=1><a id=2 | id=2>"},
        // A name given twice keeps its first spelling and place, with the last value.
        {"<a x=\"1\" y=\"2\"><b y=\"3\" z=\"4\" Y=\"5\"></b></a>", "<a x=1 y=2 | x=1 y=2><b y=5 z=4 | y=5 z=4>"},
        // Only a tag without attributes of its own closes itself with a '/' after its name.
        {"<a x=\"1\"><b/></a>", "<a x=1 | x=1><b |>"},
        {"<a x=\"1\"><b y=\"2\"/></a>", "<a x=1 | x=1><b y=2 | y=2>"},
        // A lone '/' among the attributes is kept in the map but not in the order.
        {"<a x=\"1\" / y=\"2\"></a><b / z=\"3\"></b><c z=\"4\"></c>",
         "<a x=1 y=2 | /= x=1 y=2><b z=3 | /= z=3><c z=4 | z=4>"},
        {"<a><!-- c --><b x=\"1\"/></a>", "<a |><b x=1 | x=1>"},
        {manyInput.c_str(), manyOutput.c_str()},
    };
    // Each case goes through both sources with the map-printing renderer.
    for (const TextCase& c : cases)
        EXPECT_EQ(ReadBothWays(c.input, RenderStartTagsWithMaps), c.expected) << "input: " << c.input;
}

// A caller may change the element it was handed, or hand over another one: the next element
// read is the same either way.
TEST(XMLParser, ElementChangedByTheCallerIsReadAfreshNextTime) {
    const std::string text = "<a x=\"1\" y=\"2\"></a><b y=\"3\" z=\"4\"></b>";
    auto attributesOf = [](const XMLElement& element) {
        std::string out;
        for (const auto& attribute : element.mAttributeOrder)
            out += attribute->first + "=" + attribute->second + " ";
        out += "|";
        for (const auto& attribute : element.mAttributes)
            out += " " + attribute.first + "=" + attribute.second;
        return out;
    };
    {
        XMLParser parser;
        parser.SetStringSource(text);
        XMLElement element;
        // After the first element the caller erases, clears and adds entries; the end element read
        // next must still come out with no attributes at all.
        ASSERT_TRUE(parser.NextElement(&element));
        element.mAttributes.erase("x");
        element.mAttributeOrder.clear();
        element.mAttributes["w"] = "9";
        ASSERT_TRUE(parser.NextElement(&element));
        EXPECT_EQ(element.mType, XMLElement::TYPE_END);
        EXPECT_EQ(attributesOf(element), "|");
        ASSERT_TRUE(parser.NextElement(&element));
        EXPECT_EQ(attributesOf(element), "y=3 z=4 | y=3 z=4");
    }
    {
        XMLParser parser;
        parser.SetStringSource(text);
        // Elements are read alternately into two objects, and each read must replace whatever the
        // target object held, including a value the caller set.
        XMLElement first;
        XMLElement second;
        ASSERT_TRUE(parser.NextElement(&first));
        EXPECT_EQ(attributesOf(first), "x=1 y=2 | x=1 y=2");
        ASSERT_TRUE(parser.NextElement(&second));
        EXPECT_EQ(attributesOf(second), "|");
        second.mAttributes["y"] = "8";
        ASSERT_TRUE(parser.NextElement(&second));
        EXPECT_EQ(attributesOf(second), "y=3 z=4 | y=3 z=4");
        ASSERT_TRUE(parser.NextElement(&first));
        EXPECT_EQ(first.mType, XMLElement::TYPE_END);
        EXPECT_EQ(attributesOf(first), "|");
    }
}

TEST(XMLParser, LineNumberFollowsLineFeeds) {
    XMLParser parser;
    // The count starts at 1 and each line feed adds one, so two feeds inside the tag leave it at
    // 3.
    parser.SetStringSource("<a\n\n>");
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(parser.GetCurrentLineNum(), 3);
}

TEST(XMLParser, BufferedTextIsReadAfterWhatIsBufferedAndCountsLines) {
    XMLParser parser;
    parser.SetStringSource("<a>");
    // The buffered "<b/>" is read once the source's own text has run out, and its line feed moves
    // the count from 1 to 2.
    parser.AddBufferedText("<b/>\n");
    XMLElement element;
    EXPECT_EQ(Render(parser), "<a><b></b>");
    EXPECT_EQ(parser.GetCurrentLineNum(), 2);
}

// Text added while a file is read comes before the rest of the file, even when the file's
// next bytes would go on what the added text leaves unfinished.
TEST(XMLParser, BufferedTextComesBeforeTheRestOfAFile) {
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(WriteTempFile("buffered.xml", "<r/>=\"9\">t</s>")));
    XMLElement element;
    // Reading <r/> yields the start; its end is held back and is handed out on the next call.
    ASSERT_TRUE(parser.NextElement(&element)); // <r>, its end tag now buffered
    ASSERT_TRUE(parser.NextElement(&element)); // </r>
    EXPECT_EQ(element.mType, XMLElement::TYPE_END);
    // The buffered text is read before the rest of the file, so m takes the file's ="9" as its
    // value and k gets an empty one.
    parser.AddBufferedText("<s k m");
    EXPECT_EQ(Render(parser), "<s k= m=9>[t]</s>");
}

TEST(XMLParser, KeepSpaceRunsKeepsRunsInTextOnly) {
    // Leading spaces are trimmed and the three-space run is kept, while the line feed and the
    // space-tab-space run each become one space; spacing inside the tags is not kept.
    EXPECT_EQ(
        RenderText("<a   x=\"1\">  a   b\nc \t d</a  >", [](XMLParser& parser) { parser.SetKeepSpaceRuns(true); }),
        "<a x=1>[a   b c d]</a>");
}

TEST(XMLParser, CommentsCanBeReturned) {
    // When returned, the comment loses its "<!--" and "-->" and its outer spaces, but keeps a "--"
    // inside it.
    EXPECT_EQ(RenderText("<!-- note -- x -->", [](XMLParser& parser) { parser.SetReturnComments(true); }),
              "<!note -- x >");
}

TEST(XMLParser, NarrowStringSourceIsOneCharacterPerByte) {
    XMLParser parser;
    // A narrow string is taken byte for byte: no mark is dropped and no multi-byte sequence is
    // decoded.
    parser.SetStringSource(std::string("<a>\xEF\xBB\xBF\xC3\xA9</a>"));
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(&element));
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mValue, "\xEF\xBB\xBF\xC3\xA9");
}

TEST(XMLParser, WideStringSourceCutsToLowByte) {
    XMLParser parser;
    // Each wchar_t is cut to its low byte: U+00E9 gives 0xE9 and U+20AC gives 0xAC.
    parser.SetStringSource(std::wstring(L"<a>\u00E9\u20AC</a>"));
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(&element));
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.mValue, "\xE9\xAC");
}

TEST(XMLParser, OpenFileFailure) {
    XMLParser parser;
    // A failed open sets HasFailed, names the path in the error text and leaves the line count at
    // 0.
    EXPECT_FALSE(parser.OpenFile("/nonexistent-folder/none.xml"));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), "Unable to open file /nonexistent-folder/none.xml");
    EXPECT_EQ(parser.GetCurrentLineNum(), 0);
}

TEST(XMLParser, OpenFileStartsAtLineOneAndKeepsName) {
    XMLParser parser;
    const std::string path = WriteTempFile("plain.xml", "<a>\n</a>\n");
    // Opening a file sets the line count to 1 and keeps the path as given; two line feeds later it
    // reads 3.
    ASSERT_TRUE(parser.OpenFile(path));
    EXPECT_EQ(parser.GetFileName(), path);
    EXPECT_EQ(parser.GetCurrentLineNum(), 1);
    EXPECT_EQ(Render(parser), "<a></a>");
    EXPECT_EQ(parser.GetCurrentLineNum(), 3);
    EXPECT_FALSE(parser.HasFailed());
}

struct FileCase {
    const char* name;
    std::string bytes;
    const char* expected;
    int forcedEncoding;
};

TEST(XMLParser, PicksReaderFromByteOrderMark) {
    const std::string bom8 = "\xEF\xBB\xBF";
    const std::string le = "\xFF\xFE";
    const std::string be = "\xFE\xFF";
    // After a UTF-8 mark each decoded character is cut to its low byte (U+00E9 gives 0xE9, U+20AC
    // gives 0xAC), and a mark later in the text is not dropped but read as a character. Without a
    // mark the bytes pass through one each. Forced type 1 reads an unmarked file as UTF-8, 3 and 4
    // read unmarked little- and big-endian UTF-16, and 2 reads unmarked big-endian data too.
    const FileCase cases[] = {
        {"utf8.xml", bom8 + "<a>\xC3\xA9</a>", "<a>[\xE9]</a>", -1},
        {"nobom.xml", "<a>\xC3\xA9</a>", "<a>[\xC3\xA9]</a>", -1},
        {"latin1.xml", "<a x=\"\xE9\">\n</a>", "<a x=\xE9></a>", -1},
        {"utf8-3byte.xml", bom8 + "<a>\xE2\x82\xAC</a>", "<a>[\xAC]</a>", -1},
        {"utf8-4byte.xml", bom8 + "<a>x\xF0\x9F\x98\x81</a>", "<a>[x\x01]</a>", -1},
        {"utf8-later-mark.xml",
         bom8 + "<a>\xEF\xBB\xBF"
                "b</a>",
         "<a>[\xFF"
         "b]</a>",
         -1},
        {"utf8-forced.xml", "<a>\xC3\xA9</a>", "<a>[\xE9]</a>", 1},
        {"utf8-mark-only.xml", bom8, "", -1},
        // Two bytes of a UTF-8 mark are too few: read as single bytes.
        {"utf8-short.xml", "\xEF\xBB", "ERR:Unexpected End of File@1", -1},
        {"utf16-mark-only.xml", le, "", -1},
        {"utf16le.xml", le + Utf16(u"<a>\u00E9\n</a>", true), "<a>[\xE9]</a>", -1},
        {"utf16be.xml", be + Utf16(u"<a x=\"\u0141\"/>", false), "<a x=\x41></a>", -1},
        // Little-endian units put each ASCII byte first, where a byte-wide reader would take it.
        {"utf16le-attributes.xml", le + Utf16(u"<a x=\"1\" yz=\"\u00E9\"/>", true), "<a x=1 yz=\xE9></a>", -1},
        {"utf16le-pair.xml", le + Utf16(u"<a>\U0001F642</a>", true), "<a>[\x42]</a>", -1},
        {"utf16-nomark-sensing.xml", Utf16(u"<a/>", false), "<a></a>", 2},
        {"utf16le-forced.xml", Utf16(u"<a/>", true), "<a></a>", 3},
        {"utf16be-forced.xml", Utf16(u"<a/>", false), "<a></a>", 4},
        // Only the UTF-8 and the sensing UTF-16 readers drop a mark.
        {"utf16be-forced-mark.xml", be + Utf16(u"<a/>", false), "[\xFF]<a></a>", 4},
    };
    for (const FileCase& c : cases)
        EXPECT_EQ(RenderFile(c.name, c.bytes, c.forcedEncoding), c.expected) << c.name;
}

TEST(XMLParser, MalformedEncodedInputIsIllegalCharacter) {
    const std::string bom8 = "\xEF\xBB\xBF";
    const std::string le = "\xFF\xFE";
    const std::string illegal = "<a>ERR:Illegal Character@1";
    const FileCase cases[] = {
        {"bad-continuation-lead.xml", bom8 + "<a>\x80</a>", illegal.c_str(), -1},
        {"bad-fc-lead.xml", bom8 + "<a>\xFC\x80\x80\x80\x80\x80</a>", illegal.c_str(), -1},
        {"bad-missing-continuation.xml",
         bom8 + "<a>\xC3"
                "b</a>",
         illegal.c_str(), -1},
        {"bad-truncated.xml", bom8 + "<a>\xE2\x82", illegal.c_str(), -1},
        {"bad-overlong2.xml", bom8 + "<a>\xC1\xA9</a>", illegal.c_str(), -1},
        {"bad-overlong3.xml", bom8 + "<a>\xE0\x9F\xBF</a>", illegal.c_str(), -1},
        {"bad-overlong4.xml", bom8 + "<a>\xF0\x8F\xBF\xBF</a>", illegal.c_str(), -1},
        {"bad-overlong5.xml", bom8 + "<a>\xF8\x87\xBF\xBF\xBF</a>", illegal.c_str(), -1},
        {"bad-surrogate.xml", bom8 + "<a>\xED\xA0\x80</a>", illegal.c_str(), -1},
        {"bad-fffe.xml", bom8 + "<a>\xEF\xBF\xBE</a>", illegal.c_str(), -1},
        {"bad-ffff.xml", bom8 + "<a>\xEF\xBF\xBF</a>", illegal.c_str(), -1},
        {"bad-lone-high.xml", le + Utf16(u"<a>", true) + "\x3D\xD8" + Utf16(u"b</a>", true), illegal.c_str(), -1},
        {"bad-high-at-end.xml", le + Utf16(u"<a>", true) + "\x3D\xD8", illegal.c_str(), -1},
        {"bad-odd-byte.xml", le + Utf16(u"<a>", true) + "x", illegal.c_str(), -1},
        {"bad-at-start.xml", bom8 + "\xFF", "ERR:Illegal Character@1", -1},
    };
    for (const FileCase& c : cases)
        EXPECT_EQ(RenderFile(c.name, c.bytes, c.forcedEncoding), c.expected) << c.name;
}

TEST(XMLParser, ShortestLongFormsAreAccepted) {
    const std::string bom8 = "\xEF\xBB\xBF";
    // U+0800, U+10000 and U+200000 are the smallest values of the 3, 4 and 5 byte forms.
    EXPECT_EQ(RenderFile("min3.xml", bom8 + "<a>\xE0\xA0\x80</a>"), std::string("<a>[") + '\0' + "]</a>");
    // The expected text holds the low byte of each smallest value, so a wrongly rejected shortest
    // form shows up as an error instead.
    EXPECT_EQ(RenderFile("min4.xml", bom8 + "<a>\xF0\x90\x80\x81</a>"), "<a>[\x01]</a>");
    EXPECT_EQ(RenderFile("min5.xml", bom8 + "<a>\xF8\x88\x80\x80\x82</a>"), "<a>[\x02]</a>");
}

TEST(XMLParser, SetEncodingTypeIgnoresUnknownTypes) {
    XMLParser parser;
    // 7 is not a known type and is ignored, so the UTF-8 mark still picks the reader and the bytes
    // after it are decoded.
    parser.SetEncodingType(7);
    ASSERT_TRUE(parser.OpenFile(WriteTempFile("unknown-type.xml", "\xEF\xBB\xBF<a>\xC3\xA9</a>")));
    EXPECT_EQ(Render(parser), "<a>[\xE9]</a>");
}

} // namespace
