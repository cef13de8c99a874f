// The story file: stories of panels of captions and bubbles, the picture a panel inherits,
// the texts kept as written, and the structural errors with their messages.
#include "game/app/StoryParser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Tolo {
namespace {

namespace fs = std::filesystem;

// Writes each text to a file in a temporary directory and parses that file; the one mParser is
// reused for every parse in a test.
class StoryParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name carries the process id; each Parse overwrites story.xml inside it.
        mDir = fs::path(::testing::TempDir()) / ("story_" + std::to_string(getpid()));
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The file name is part of the error text, and the tests search for it there.
    bool Parse(const std::string& text, const std::string& name = "story.xml") {
        const fs::path path = mDir / name;
        std::ofstream(path, std::ios::binary) << text;
        return mParser.Parse(path.string());
    }
    // Writes a file for a story to include, without parsing it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(mDir / name, std::ios::binary) << text;
    }

    fs::path mDir;
    StoryParser mParser;
};

// Leading text inside a Panel becomes the panel's own element, with mIsText set and the panel's
// image. Each Bubble becomes an element with mIsText false and its attributes in mElement. Text
// elements keep mIsText true.
TEST_F(StoryParserTest, PanelsAndTheirElementsInFileOrder) {
    ASSERT_TRUE(Parse("<Story>\n"
                      "  <Panel image=\"a.png\">Opening caption\n"
                      "    <Bubble x=\"12\">Hello</Bubble>\n"
                      "    <Text type=\"Bubble\">Under the picture</Text>\n"
                      "  </Panel>\n"
                      "  <Panel>Second</Panel>\n"
                      "  <Panel image=\"c.png\"><Bubble>Only a bubble</Bubble></Panel>\n"
                      "</Story>\n"))
        << mParser.GetError();
    // Story and panel indices out of range give zero panels or nullptr, never an error.
    EXPECT_EQ(3, mParser.GetNumPanels(0));
    EXPECT_EQ(0, mParser.GetNumPanels(1));
    EXPECT_EQ(0, mParser.GetNumPanels(-1));
    EXPECT_EQ(nullptr, mParser.GetStoryPanel(0, 3));
    EXPECT_EQ(nullptr, mParser.GetStoryPanel(1, 0));
    EXPECT_EQ(nullptr, mParser.GetStoryPanel(0, -1));

    const StoryParser::Panel& first = *mParser.GetStoryPanel(0, 0);
    ASSERT_EQ(3u, first.size());
    EXPECT_TRUE(first[0]->mIsText);
    EXPECT_EQ("a.png", first[0]->mImage);
    EXPECT_FALSE(first[1]->mIsText);
    EXPECT_EQ("Hello", first[1]->mText);
    EXPECT_EQ(12, first[1]->mElement.GetInt("x", 0));
    // The tag decides, whatever "type" says.
    EXPECT_TRUE(first[2]->mIsText);
    EXPECT_EQ("Under the picture", first[2]->mText);

    // No picture of its own: the first element of the panel before lends its own.
    const StoryParser::Panel& second = *mParser.GetStoryPanel(0, 1);
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ("Second", second[0]->mText);
    EXPECT_EQ("a.png", second[0]->mImage);

    // Children without leading text: the panel element, and its picture, are not kept.
    const StoryParser::Panel& third = *mParser.GetStoryPanel(0, 2);
    ASSERT_EQ(1u, third.size());
    EXPECT_FALSE(third[0]->mIsText);
    EXPECT_EQ("Only a bubble", third[0]->mText);
    EXPECT_EQ("", third[0]->mImage);
}

// The type attribute on the Panel itself sets its element to bubble, and the lowercase "bubble"
// counts. A self-closing Panel still yields one element carrying its image. A Story with no panels
// still counts as a story.
TEST_F(StoryParserTest, PanelElementTypeAndEmptyPanels) {
    ASSERT_TRUE(Parse("<Story><Panel type=\"bubble\">Said</Panel><Panel image=\"x.png\"/></Story>"
                      "<Story></Story>"))
        << mParser.GetError();
    EXPECT_FALSE(mParser.GetStoryPanel(0, 0)->front()->mIsText);
    // A panel with nothing in it still has its own element.
    const StoryParser::Panel& empty = *mParser.GetStoryPanel(0, 1);
    ASSERT_EQ(1u, empty.size());
    EXPECT_EQ("x.png", empty[0]->mImage);
    EXPECT_EQ(2u, mParser.mStories.size());
    EXPECT_EQ(0, mParser.GetNumPanels(1));
}

// The two UTF-8 bytes become the single byte 0xE9, and the runs of two and three spaces pass
// through unchanged.
TEST_F(StoryParserTest, TextIsUtf8WithItsSpaceRunsKept) {
    // "Caf\xc3\xa9" is UTF-8 for a Latin-1 e with an acute accent; the file has no mark.
    ASSERT_TRUE(Parse("<Story><Panel>Caf\xc3\xa9  au   lait</Panel></Story>")) << mParser.GetError();
    EXPECT_EQ("Caf\xe9  au   lait", mParser.GetStoryPanel(0, 0)->front()->mText);
}

// A value that does not read as a number or a boolean makes the getter return the default it was
// given: 300 and false here.
TEST_F(StoryParserTest, AttributesAreReadLeniently) {
    ASSERT_TRUE(Parse("<Story><Panel width=\"wide\" tint=\"maybe\">T</Panel></Story>")) << mParser.GetError();
    const XMLElementEx& element = mParser.GetStoryPanel(0, 0)->front()->mElement;
    EXPECT_EQ(300, element.GetInt("width", 300));
    EXPECT_FALSE(element.GetBool("tint", false));
}

// more.xml is found beside story.xml and adds the second story. The IfDef body is skipped because
// "nothere" is not defined, so the count stays at two.
TEST_F(StoryParserTest, IncludedFilesAndConditionalSections) {
    Write("more.xml", "<Story><Panel>Included</Panel></Story>");
    ASSERT_TRUE(Parse("<Story><Panel>First</Panel></Story>"
                      "<IncludeFile path=\"more.xml\"/>"
                      "<IfDef val=\"nothere\"><Story><Panel>Skipped</Panel></Story></IfDef>"))
        << mParser.GetError();
    ASSERT_EQ(2u, mParser.mStories.size());
    EXPECT_EQ("Included", mParser.GetStoryPanel(1, 0)->front()->mText);
}

// Each message begins with what was expected, which is why find must return 0, and it carries the
// file's name and place. A story left open at the end of the file is reported as a missing panel.
TEST_F(StoryParserTest, StructuralErrorsNameWhatWasExpected) {
    const struct {
        const char* mName;
        const char* mText;
        const char* mError;
    } cases[] = {
        {"another element at the top", "<Story></Story><Chapter/>", "Expecting story section."},
        {"text at the top", "<Story></Story>stray words<Story></Story>", "Expecting story section."},
        {"another element in a story", "<Story><Page/></Story>", "Expecting panel section."},
        {"a story left open", "<Story><Panel>a</Panel>", "Expecting panel section."},
        {"another element in a panel", "<Story><Panel>a<Image/></Panel></Story>", "Expecting text or bubble section."},
        {"text between bubbles", "<Story><Panel><Bubble>a</Bubble>words</Panel></Story>",
         "Expecting text or bubble section."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        EXPECT_FALSE(Parse(test.mText));
        EXPECT_EQ(0u, mParser.GetError().find(test.mError)) << mParser.GetError();
        // The reader's place is part of the text.
        EXPECT_NE(std::string::npos, mParser.GetError().find("story.xml:")) << mParser.GetError();
    }
}

// A Bubble with no text fails with a message. A file that does not exist fails with its name in
// the error.
TEST_F(StoryParserTest, EmptyBubblesAndMissingFilesFail) {
    EXPECT_FALSE(Parse("<Story><Panel><Bubble></Bubble></Panel></Story>"));
    EXPECT_FALSE(mParser.GetError().empty());
    EXPECT_FALSE(mParser.Parse((mDir / "missing.xml").string()));
    EXPECT_NE(std::string::npos, mParser.GetError().find("missing.xml")) << mParser.GetError();
}

// The second story and its panel "b" are both kept even though the Oops element fails the parse.
// Parsing again discards them.
TEST_F(StoryParserTest, AFailedParseKeepsTheStoriesReadBeforeTheError) {
    EXPECT_FALSE(Parse("<Story><Panel>a</Panel></Story><Story><Panel>b</Panel><Oops/></Story>"));
    ASSERT_EQ(2u, mParser.mStories.size());
    EXPECT_EQ(1, mParser.GetNumPanels(0));
    EXPECT_EQ(1, mParser.GetNumPanels(1));
    // A new parse starts from nothing.
    ASSERT_TRUE(Parse("<Story><Panel>c</Panel></Story>"));
    EXPECT_EQ(1u, mParser.mStories.size());
}

} // namespace
} // namespace Tolo
