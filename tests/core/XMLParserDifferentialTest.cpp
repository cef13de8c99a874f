// The XML reader beside its earlier, plainer form (ReferenceXMLParser.h): both read the same
// bytes through every source and option, and each must report the same elements, attributes,
// line numbers and errors.
#include "core/XMLParser.h"
#include "ReferenceXMLParser.h"
#include "TestDataDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using Tolo::XMLElement;

namespace {

// Everything a caller can see of one element, and the reader's state after it.
template <class Parser>
std::string Trace(Parser& parser) {
    std::string out;
    XMLElement element;
    // Far more than any case here yields; a loop that never ends shows up as a failure.
    for (int count = 0; count < 100000 && parser.NextElement(&element); ++count) {
        out += std::to_string(element.mType) + "|" + element.mSection + "|" + element.mValue + "|" +
               element.mInstruction + "|";
        for (const auto& attribute : element.mAttributeOrder)
            out += attribute->first + "=" + attribute->second + ";";
        out += "|";
        for (const auto& attribute : element.mAttributes)
            out += attribute.first + "=" + attribute.second + ";";
        out += "@" + std::to_string(parser.GetCurrentLineNum()) + "\n";
        // The copy must hand out the same attributes in the same order.
        const XMLElement copy(element);
        std::string copied;
        for (const auto& attribute : copy.mAttributeOrder)
            copied += attribute->first + "=" + attribute->second + ";";
        out += copied + "\n";
    }
    out += "failed=" + std::to_string(parser.HasFailed()) + " error=" + parser.GetErrorText() +
           " line=" + std::to_string(parser.GetCurrentLineNum()) +
           " buffered=" + std::to_string(parser.GetBufferedTextSize());
    return out;
}

class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = testing::TempDir() + "xmldiffXXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            mFolder = pattern;
        mPath = mFolder + "/input.xml";
    }
    ~ScratchFile() {
        if (!mFolder.empty())
            std::filesystem::remove_all(mFolder);
    }
    const std::string& Write(const std::string& bytes) const {
        std::ofstream(mPath, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return mPath;
    }

private:
    std::string mFolder;
    std::string mPath;
};

const ScratchFile& Scratch() {
    static const ScratchFile file;
    return file;
}

// How one reading is set up: the source, a forced encoding, and the two options.
struct Setup {
    enum Source { kString, kWideString, kFile } source;
    int forcedEncoding; // -1: chosen from the file's mark
    bool keepSpaceRuns;
    bool returnComments;
};

// filePath holds the same bytes, written once for every file reading of them.
template <class Parser>
std::string Read(const Setup& setup, const std::string& bytes, const std::string& filePath) {
    Parser parser;
    parser.SetKeepSpaceRuns(setup.keepSpaceRuns);
    parser.SetReturnComments(setup.returnComments);
    if (setup.forcedEncoding >= 0)
        parser.SetEncodingType(setup.forcedEncoding);
    switch (setup.source) {
    case Setup::kString:
        parser.SetStringSource(bytes);
        break;
    case Setup::kWideString: {
        // Pairs of bytes as characters, so wide characters reach the reader too.
        std::wstring wide;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
        parser.SetStringSource(wide);
        break;
    }
    case Setup::kFile:
        parser.OpenFile(filePath);
        break;
    }
    return Trace(parser);
}

std::vector<Setup> AllSetups() {
    std::vector<Setup> setups;
    for (int options = 0; options < 4; ++options) {
        const bool keep = (options & 1) != 0;
        const bool comments = (options & 2) != 0;
        setups.push_back({Setup::kString, -1, keep, comments});
        setups.push_back({Setup::kWideString, -1, keep, comments});
        for (int encoding = -1; encoding <= Tolo::XMLParser::ENCODING_UTF16_BE; ++encoding)
            setups.push_back({Setup::kFile, encoding, keep, comments});
    }
    return setups;
}

std::string Describe(const Setup& setup) {
    return "source " + std::to_string(setup.source) + ", encoding " + std::to_string(setup.forcedEncoding) +
           ", keep " + std::to_string(setup.keepSpaceRuns) + ", comments " + std::to_string(setup.returnComments);
}

void ExpectSameEverywhere(const std::string& bytes, const std::string& name) {
    const std::string& filePath = Scratch().Write(bytes);
    for (const Setup& setup : AllSetups()) {
        const std::string expected = Read<Tolo::reference::ReferenceXMLParser>(setup, bytes, filePath);
        const std::string actual = Read<Tolo::XMLParser>(setup, bytes, filePath);
        ASSERT_EQ(expected, actual) << name << " read with " << Describe(setup);
    }
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pieces that reach the reader's states: tags, quotes, entities, comments, instructions,
// self-closing forms, white space and line breaks, stray marks, bytes outside ASCII and
// broken UTF-8, and a zero byte.
const char* const kPieces[] = {
    "<", ">", "/", "?", "!", "=", "\"", "'", "&", ";", "-", "<a", "<b", "</a>", "</b>", "<a>", "/>", " />",
    "x", "Ab", "/\"", "\"/", " id=\"", " v=", "=\"\"", "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;",
    "&cr;", "&crlf;", "&bogus;", "&#65;", "<!--", "<!-- ", " -->", "-->", "<?xml", " version=\"1.0\"", "?>",
    " ", "  ", "   ", "\t", "\n", "\r\n", "\x0B", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF",
    "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xFF", "\xFE", "\x80", "\xA0", "\xA0&",
};

std::string RandomDocument(std::mt19937& random) {
    constexpr size_t kPieceCount = sizeof(kPieces) / sizeof(kPieces[0]);
    std::uniform_int_distribution<size_t> pick(0, kPieceCount);
    std::uniform_int_distribution<int> length(1, 60);
    std::string text;
    const int count = length(random);
    for (int i = 0; i < count; ++i) {
        const size_t which = pick(random);
        if (which == kPieceCount)
            text += '\0'; // a zero byte (a C string cannot carry it)
        else
            text += kPieces[which];
    }
    return text;
}

TEST(XMLParserDifferential, SeedCorpusOfTheFuzzer) {
    const std::filesystem::path corpus = std::filesystem::path(TOLO_TEST_DATA_DIR) / ".." / "fuzz" / "corpus" /
                                         "XmlReaderFuzzer";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string bytes = ReadBytes(entry.path());
        // The whole file, and without the fuzzer's leading option byte.
        ExpectSameEverywhere(bytes, entry.path().string());
        if (!bytes.empty())
            ExpectSameEverywhere(bytes.substr(1), entry.path().string() + " after its first byte");
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(XMLParserDifferential, GeneratedAndHandWrittenContentFiles) {
    std::vector<std::filesystem::path> roots = {std::filesystem::path(TOLO_TEST_DATA_DIR) / ".." / ".." / "content",
                                                std::filesystem::path(TOLO_CONTENT_DIR)};
    int files = 0;
    for (const auto& root : roots) {
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".xml")
                continue;
            ExpectSameEverywhere(ReadBytes(entry.path()), entry.path().string());
            ++files;
        }
    }
    EXPECT_GT(files, 10);
}

// Forms where the end of a tag decides between an attribute, a self-closing tag and an error.
TEST(XMLParserDifferential, TagEndings) {
    const char* const cases[] = {
        "<a =x/>",        "<a = \"x/\">",        "<a b=x/>",      "<a b=\"x/\">",   "<a b=\"x\"/>",
        "<a/>",           "<a />",               "<a b/>",        "<a / >",         "<a b c=/>",
        "<a \"b c\"=d>",  "<a\"b c\">t</a\"b c\">", "<a b=1 B=2>",   "<a b=&amp;c>",   "<a &amp;=1>",
        "<a b = \"1\">", "<a b=\"1\"c=2>",     "<a b=\"\" c>", "<!-- x -- y -->", "<?xml a?>",
        "<a>x\"y<z</a>",  "<a>\n</b>",           "</a>",          "<a><b></a>",     "<a b=\"x\ny\">\n</a>",
    };
    for (const char* text : cases)
        ExpectSameEverywhere(text, text);
}

TEST(XMLParserDifferential, RandomDocumentsFromXmlPieces) {
    std::mt19937 random(20240611);
    for (int i = 0; i < 1500; ++i) {
        const std::string text = RandomDocument(random);
        ExpectSameEverywhere(text, "random document " + std::to_string(i));
        if (HasFatalFailure())
            return;
    }
}

// Long runs cross the reader's buffer refills and string growth at every offset.
TEST(XMLParserDifferential, LongDocumentsAcrossBufferEdges) {
    std::string text = "<?xml version=\"1.0\"?>\n<Root a=\"1\">\n";
    for (int i = 0; i < 3000; ++i) {
        text += "  <Item id=\"ITEM_" + std::to_string(i) + "\" path=\"images/items/item_" + std::to_string(i) +
                "\" n=" + std::to_string(i % 7) + " flag/>";
        text += "text " + std::to_string(i) + " &amp; &lt;more&gt;   \t spaced\n";
        if (i % 1000 == 999)
            text += std::string(70000 + i, 'x') + "<!-- a comment -->\n";
    }
    text += "</Root>\n";
    ExpectSameEverywhere(text, "long document");
}

} // namespace
