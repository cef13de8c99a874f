/*
 * Loads font descriptors through FontData and checks the layers, character map and message boxes
 * that result; the fixture's Boxes() collects each box shown. Most tests write descriptor text to
 * a scratch file with LoadText and then call Load. The legacy tests call LoadLegacy with a width
 * file and an image strip. Each descriptor error shows a box naming the file, the starting line
 * and the command, and the ErrorCase table fixes the message sequence and whether the data ends up
 * initialised. Image tests add a 10 x 6 sheet, and the last test loads on a second thread and
 * checks that its boxes appear only after the main thread updates.
 */
#include "FontTestSupport.h"

#include "app/platform/Platform.h"
#include "core/ToloCommon.h"

#include "graphics/MemoryImage.h"
#include "resources/SharedImage.h"
#include "ui/fonts/FontData.h"
#include "ui/fonts/ImageFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tolo {
namespace {

using fonttest::FontFixture;

// A 10 x 6 sheet: columns 0-3 red, 4-9 green.
uint32_t TwoGlyphSheet(int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF00FF00u; }

// mFile holds the path LoadText last wrote, so that Box can name the same file the loader reports.
class FontDataTest : public FontFixture {
protected:
    // Reads the descriptor text as the file "font.txt" of the scratch folder.
    std::unique_ptr<FontData> LoadText(const std::string& text) {
        // Every call rewrites the same font.txt, so looping tests reuse one path and need the
        // later content to replace the earlier.
        mFile = mFolder.Write("font.txt", text);
        auto data = std::make_unique<FontData>();
        // EXPECT rather than ASSERT, so the data is still returned and the caller can inspect
        // mInitialized.
        EXPECT_TRUE(data->Load(mApp.get(), mFile)) << "Load answers true whatever reading did";
        return data;
    }
    // The box for a message about the command that began on the line.
    std::string Box(const std::string& message, int line, const std::string& command) const {
        // The box text is a header line, then the message with " on Line N:", a blank line and the
        // command; the box's own lines are joined with \r\n, while newlines inside the command
        // stay as \n.
        return "Font Descriptor Error in " + mFile + "\r\n" + message + " on Line " + std::to_string(line) +
               ":\r\n\r\n" + command;
    }

    std::string mFile;
};

TEST_F(FontDataTest, NewDataAndLayersStartFromTheirDefaults) {
    FontData data;
    EXPECT_FALSE(data.mInitialized);
    EXPECT_TRUE(data.mFontLayerList.empty());
    // ASSERT stops at the first mismatch instead of reporting up to 256 failures.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(data.mCharMap[i], i);

    FontLayer layer(&data, "Main");
    EXPECT_EQ(layer.mDrawMode, -1);
    EXPECT_EQ(layer.mMinPointSize, -1);
    EXPECT_EQ(layer.mMaxPointSize, -1);
    EXPECT_EQ(layer.mPointSize, 0);
    EXPECT_EQ(layer.mColorMult, Color(255, 255, 255, 255));
    EXPECT_EQ(layer.mColorAdd, Color(0, 0, 0, 0));
    // Every glyph slot starts empty; index 255 is the last kerning entry of each glyph.
    for (const CharData& glyph : layer.mCharData) {
        ASSERT_EQ(glyph.mWidth, 0);
        ASSERT_EQ(glyph.mImageRect, TRect<int>(0, 0, 0, 0));
        ASSERT_EQ(glyph.mKerningOffsets[255], 0);
    }
}

// A copied layer owns separate glyph arrays: setting the copy's width to 9 leaves the source at 7,
// while tags and ascent carry over.
TEST_F(FontDataTest, ACopiedLayerKeepsItsOwnGlyphs) {
    FontData data;
    FontLayer source(&data, "MAIN");
    source.mCharData[int{'a'}].mWidth = 7;
    source.mCharData[int{'a'}].mKerningOffsets[int{'v'}] = -2;
    source.mRequiredTags.push_back("BOLD");
    source.mAscent = 11;
    FontLayer copy(source);
    EXPECT_EQ(copy.mCharData[int{'a'}].mWidth, 7);
    EXPECT_EQ(copy.mCharData[int{'a'}].mKerningOffsets[int{'v'}], -2);
    EXPECT_EQ(copy.mRequiredTags, source.mRequiredTags);
    EXPECT_EQ(copy.mAscent, 11);
    copy.mCharData[int{'a'}].mWidth = 9;
    EXPECT_EQ(source.mCharData[int{'a'}].mWidth, 7);
}

// Each descriptor shows exactly these messages, in order, and leaves the data
// initialised or not.
struct ErrorCase {
    // The descriptor text fed to LoadText.
    const char* text;
    // Messages extracted from each box by MessageOf, in the order shown.
    std::vector<std::string> messages;
    bool initialized;
};

class DescriptorErrorTest : public FontDataTest, public ::testing::WithParamInterface<ErrorCase> {};

// Takes the text between the first \r\n and " on Line "; for a box built by Box("Undefined Layer",
// 4, ...) this gives "Undefined Layer". If " on Line " is absent, the rest of the box after the
// first line break is returned.
std::string MessageOf(const std::string& box) {
    const size_t start = box.find("\r\n") + 2;
    const size_t end = box.find(" on Line ");
    return box.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST_P(DescriptorErrorTest, ShowsEachMessageInOrder) {
    const ErrorCase& c = GetParam();
    // A failed command shows its boxes during this load, so Boxes() afterwards holds exactly this
    // descriptor's messages.
    auto data = LoadText(c.text);
    std::vector<std::string> messages;
    for (const std::string& box : Boxes())
        messages.push_back(MessageOf(box));
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(data->mInitialized, c.initialized);
}

// In these cases a name that cannot be resolved (an undefined layer or define) is followed by the
// generic type message for the same command. Layer names compare without case, so "main" repeats
// "Main". A repeated layer still leaves the data initialised. Define makes a parenthesised word
// resolvable. A # comment runs to the end of the line, hiding the CreateLayer after it without any
// error.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, DescriptorErrorTest,
    ::testing::Values(
        ErrorCase{"CreateLayer Main; LayerSetAscent MAIN 12;", {}, true},
        ErrorCase{"CreateLayer Main; CreateLayer main;", {"Layer Already Exists"}, true},
        ErrorCase{"LayerSetAscent Nope 3;", {"Undefined Layer", "Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; LayerSetAscent (A) 3;", {"Invalid Paramater Type"}, false},
        ErrorCase{"Bogus 1;", {"Unknown Command"}, false},
        ErrorCase{"createlayer;", {"Invalid Number of Parameters"}, false},
        ErrorCase{"CreateLayer Main; LayerSetDrawMode Main 2;", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer Main; LayerRequireTags Main (bold);",
                  {"Unable to Dereference \"bold\"", "Invalid Paramater Type"},
                  false},
        ErrorCase{"CreateLayer Main; Define Bold 'b'; LayerRequireTags Main (bold);", {}, true},
        ErrorCase{"SetCharMap ('a' 'b') ('x');", {"List Size Mismatch"}, false},
        ErrorCase{"SetCharMap ('a' 'bc') ('x' 'y');", {"Invalid Paramater Type"}, false},
        ErrorCase{"Define 1abc 5;", {"Invalid Paramater Type"}, false},
        ErrorCase{"Define 'abc' 5;", {"Invalid Paramater Type"}, false},
        ErrorCase{"Define x(1);", {"Unexpected List Start"}, false},
        ErrorCase{"CreateLayer A; LayerSetOffset A (1 2", {"Unterminated List"}, false},
        ErrorCase{"CreateLayer A);", {"Unexpected List End"}, false},
        ErrorCase{"CreateLayer 'A;", {"Unterminated Single Quotes"}, false},
        ErrorCase{"CreateLayer \"A;", {"Unterminated Double Quotes"}, false},
        ErrorCase{"(CreateLayer) A;", {"Missing Command"}, false},
        ErrorCase{"CreateLayer A; LayerSetOffset A (1 2 3);", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; LayerSetAscent A '12';", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; Define H 3; LayerSetAscent A H;", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; LayerSetSpacingMult A 1.5.0;", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; LayerSetCharWidths A Missing (1);",
                  {"Unable to Dereference \"Missing\"", "Invalid Paramater Type"},
                  false},
        ErrorCase{"CreateLayer A; LayerSetCharWidths A ('a' 'b') (1);", {"List Size Mismatch"}, false},
        ErrorCase{"CreateLayer A; LayerSetImageMap A ('a') Missing;", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; LayerSetCharOffsets A ('a') Missing;", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; LayerSetImageMap A ('a') ((0 0 1 1));", {"Layer image not set"}, false},
        ErrorCase{"CreateLayer A; LayerSetImage A 'missing.png';", {"Failed to Load Image"}, false},
        ErrorCase{"CreateLayer A; LayerSetColorMult A (1 1 1);", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; Define Red 0xFF0000; LayerSetColorMult A Red;", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; LayerSetKerningPairs A ('AV' 'W') (1 2);", {"Invalid Paramater Type"}, false},
        ErrorCase{"CreateLayer A; CreateLayerFrom B Nope;", {"Undefined Layer", "Invalid Paramater Type"}, false},
        ErrorCase{"CreateHorzSpanRectList D (0 0 9) (1 2);", {"Invalid Paramater Type"}, false},
        ErrorCase{"# only a comment; CreateLayer A\n", {}, true}));

TEST_F(FontDataTest, AWholeBoxNamesTheFileTheLineAndTheCommand) {
    auto data = LoadText("# a comment line\nCreateLayer Main;\n\nLayerSetAscent\n  Other 3; CreateLayer B;");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0], Box("Undefined Layer", 4, "LayerSetAscent\nOther 3"));
    EXPECT_EQ(Boxes()[1], Box("Invalid Paramater Type", 4, "LayerSetAscent\nOther 3"));
    // Reading stops at the failed command, so the CreateLayer B after it on the same line never
    // runs.
    EXPECT_EQ(data->mFontLayerMap.count("B"), 0u) << "reading stops at the failed command";
    EXPECT_FALSE(data->mInitialized);
}

TEST_F(FontDataTest, AnUnreadableDescriptorShowsNothingAndStaysUninitialised) {
    FontData data;
    // A file that cannot be read still makes Load return true, but it shows no box and leaves the
    // data uninitialised.
    EXPECT_TRUE(data.Load(mApp.get(), mFolder.Path() + "absent.txt"));
    EXPECT_FALSE(data.mInitialized);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FontDataTest, LoadRunsOnlyOnce) {
    auto data = LoadText("SetDefaultPointSize 12;");
    ASSERT_TRUE(data->mInitialized);
    // A second Load on initialised data returns false and keeps the fields from the first load.
    EXPECT_FALSE(data->Load(mApp.get(), mFile));
    EXPECT_EQ(data->mDefaultPointSize, 12);
}

TEST_F(FontDataTest, DataWithoutAnApplicationReportsNothing) {
    const std::string file = mFolder.Write("bad.txt", "Bogus;");
    FontData data;
    // With no application, the bad command shows no box, yet the data still ends up uninitialised.
    data.Load(nullptr, file);
    EXPECT_FALSE(data.mInitialized);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FontDataTest, ARepeatedLayerNameStillMeansTheFirstLayer) {
    // The second CreateLayer shows "Layer Already Exists" but still appends a layer. The map
    // entry, keyed by the upper-cased name, keeps pointing at the first layer, so "main" reaches
    // it.
    auto data = LoadText("CreateLayer Main; CreateLayer MAIN; LayerSetAscent main 12;");
    ASSERT_EQ(data->mFontLayerList.size(), 2u);
    EXPECT_EQ(data->mFontLayerList.front().mAscent, 12);
    EXPECT_EQ(data->mFontLayerList.back().mAscent, 0);
    EXPECT_EQ(data->mFontLayerList.back().mLayerName, "MAIN");
    EXPECT_EQ(data->mFontLayerMap["MAIN"], &data->mFontLayerList.front());
}

TEST_F(FontDataTest, LayerCommandsSetTheirFields) {
    // Every layer command is applied to Main; CreateLayerFrom then copies the finished layer, so
    // the loop checks the same values on both layers.
    auto data = LoadText("CreateLayer Main;"
                         "LayerRequireTags Main ('bold' 'Big');"
                         "LayerExcludeTags Main ('small');"
                         "LayerPointRange Main 8 -1;"
                         "LayerSetPointSize Main 10;"
                         "LayerSetHeight Main 14;"
                         "LayerSetDrawMode Main 1;"
                         "LayerSetColorAdd Main 0x80102030;"
                         "LayerSetAscent Main 11;"
                         "LayerSetAscentPadding Main 2;"
                         "LayerSetLineSpacingOffset Main -3;"
                         "LayerSetOffset Main (4 -5);"
                         "LayerSetCharWidths Main ('a' 'b') (6 7);"
                         "LayerSetSpacing Main 1;"
                         "LayerSetCharOffsets Main ('a') ((1 2));"
                         "LayerSetKerningPairs Main ('ab' 'ba') (-3 200);"
                         "LayerSetBaseOrder Main -1;"
                         "LayerSetCharOrders Main ('b') (5);"
                         "SetDefaultPointSize 0x10;"
                         "SetCharMap ('A') ('a');"
                         "CreateLayerFrom Shadow main;");
    ASSERT_TRUE(data->mInitialized);
    ASSERT_EQ(data->mFontLayerList.size(), 2u);
    for (const FontLayer* layer : {&data->mFontLayerList.front(), &data->mFontLayerList.back()}) {
        // Tag names are stored upper-cased.
        EXPECT_EQ(layer->mRequiredTags, (std::vector<std::string>{"BOLD", "BIG"}));
        EXPECT_EQ(layer->mExcludedTags, std::vector<std::string>{"SMALL"});
        EXPECT_EQ(layer->mMinPointSize, 8);
        EXPECT_EQ(layer->mMaxPointSize, -1);
        EXPECT_EQ(layer->mPointSize, 10);
        EXPECT_EQ(layer->mHeight, 14);
        EXPECT_EQ(layer->mDrawMode, 1);
        // The packed word 0x80102030 has its top byte as alpha (0x80) and then red, green and blue
        // as 0x10, 0x20, 0x30.
        EXPECT_EQ(layer->mColorAdd, Color(0x10, 0x20, 0x30, 0x80));
        EXPECT_EQ(layer->mAscent, 11);
        EXPECT_EQ(layer->mAscentPadding, 2);
        EXPECT_EQ(layer->mLineSpacingOffset, -3);
        EXPECT_EQ(layer->mOffset, TPoint<int>(4, -5));
        EXPECT_EQ(layer->mCharData[int{'a'}].mWidth, 6);
        EXPECT_EQ(layer->mCharData[int{'b'}].mWidth, 7);
        EXPECT_EQ(layer->mSpacing, 1);
        EXPECT_EQ(layer->mCharData[int{'a'}].mOffset, TPoint<int>(1, 2));
        EXPECT_EQ(layer->mCharData[int{'a'}].mKerningOffsets[int{'b'}], -3);
        EXPECT_EQ(layer->mCharData[int{'b'}].mKerningOffsets[int{'a'}], 200 - 256) << "kerning is kept in 8 bits";
        EXPECT_EQ(layer->mBaseOrder, -1);
        EXPECT_EQ(layer->mCharData[int{'b'}].mOrder, 5);
    }
    EXPECT_EQ(data->mFontLayerList.back().mLayerName, "SHADOW");
    EXPECT_EQ(data->mFontLayerMap["SHADOW"], &data->mFontLayerList.back());
    // The hex literal 0x10 is read as 16.
    EXPECT_EQ(data->mDefaultPointSize, 16);
    EXPECT_EQ(data->mCharMap[int{'A'}], 'a');
}

// Packed words put alpha in the top byte, and an alpha byte of 0 reads as 255. List entries are
// fractions multiplied by 255 and truncated toward zero without clamping: 0.5 gives 127.5 and then
// 127, and -0.5 gives -127.
TEST_F(FontDataTest, ColoursReadAsPackedWordsOrFractionLists) {
    struct Case {
        const char* colour;
        Color expected;
    };
    const Case cases[] = {
        {"0x00FF0000", Color(255, 0, 0, 255)}, // alpha byte 0 reads as opaque
        {"0x80102030", Color(16, 32, 48, 128)},
        {"(1 0.5 0 1)", Color(255, 127, 0, 255)},     // 127.5 truncated
        {"(2 -1 0.999 0)", Color(510, -255, 254, 0)}, // no limits
        {"(-0.5 0 0 0)", Color(-127, 0, 0, 0)},       // toward zero
        {"(Half Half Half 1)", Color(127, 127, 127, 255)},
    };
    for (const Case& c : cases) {
        // The fixture keeps boxes across loads, so they are cleared for each case.
        Boxes().clear();
        auto data = LoadText(std::string("Define Half 0.5; CreateLayer A; LayerSetColorMult A ") + c.colour + ";");
        ASSERT_TRUE(data->mInitialized) << c.colour;
        EXPECT_EQ(data->mFontLayerList.front().mColorMult, c.expected) << c.colour;
    }
}

// The expected numbers match rounding to nearest for the multiplier (7.5 to 8, 4.5 to 5, 0.4 to
// 0). For the addend they match truncation toward zero (4.5 to 4, 7.9 to 7, -0.5 to 0, and -1.5 to
// -1 for the glyph y with no width).
TEST_F(FontDataTest, SpacingMultAndAddRoundEveryWidth) {
    // The glyph x has the width; y has none and changes as well.
    struct Case {
        const char* command;
        int width;
        int expected;
        int expectedWithoutWidth;
    };
    const Case cases[] = {
        {"LayerSetSpacingMult A 1.5", 5, 8, 0}, {"LayerSetSpacingMult A 1.5", 3, 5, 0},
        {"LayerSetSpacingMult A 0.1", 4, 0, 0}, {"LayerSetSpacingAdd A -0.5", 5, 4, 0},
        {"LayerSetSpacingAdd A 2.9", 5, 7, 2},  {"LayerSetSpacingAdd A -1.5", 1, 0, -1},
    };
    for (const Case& c : cases) {
        auto data =
            LoadText("CreateLayer A; LayerSetCharWidths A ('x') (" + std::to_string(c.width) + "); " + c.command + ";");
        const FontLayer& layer = data->mFontLayerList.front();
        EXPECT_EQ(layer.mCharData[int{'x'}].mWidth, c.expected) << c.command << " on " << c.width;
        EXPECT_EQ(layer.mCharData[int{'y'}].mWidth, c.expectedWithoutWidth) << c.command << " on 0";
    }
}

TEST_F(FontDataTest, DefinesResolveListsAndKeepSingleWordsAsWritten) {
    // A list is resolved when it is defined, so L keeps W as 4 even after W becomes 5. The span
    // list starts from the rectangle (0 0 99 20) and places each width where the previous one
    // ended: x = 0, 8, 18, all with y 0 and height 20. GetDefine ignores case and returns "" for
    // an unknown name.
    auto data = LoadText("Define W 4; Define Name 'x'; Define Copy name; Define L (W 'a' (W) -2);"
                         "CreateHorzSpanRectList Digits (0 0 99 20) (8 10 9);"
                         "Define W 5;");
    ASSERT_TRUE(data->mInitialized);
    ImageFont font(mApp.get(), mFile);
    EXPECT_EQ(font.GetDefine("digits"), "((0, 0, 8, 20), (8, 0, 10, 20), (18, 0, 9, 20))");
    EXPECT_EQ(font.GetDefine("L"), "(4, a, (4), -2)") << "a list keeps the values defined when it was made";
    EXPECT_EQ(font.GetDefine("copy"), "'x'");
    EXPECT_EQ(font.GetDefine("w"), "5") << "a define replaces the earlier one";
    EXPECT_EQ(font.GetDefine("nothing"), "");
}

TEST_F(FontDataTest, CharMapAppliesTheValidPairsBeforeFailing) {
    // The pairs a to x and d to z are applied; the two-letter 'bc' is skipped, and only then does
    // the command fail.
    auto data = LoadText("SetCharMap ('a' 'bc' 'd') ('x' 'y' 'z');");
    EXPECT_EQ(data->mCharMap[int{'a'}], 'x');
    EXPECT_EQ(data->mCharMap[int{'b'}], 'b');
    EXPECT_EQ(data->mCharMap[int{'d'}], 'z');
    EXPECT_FALSE(data->mInitialized);
}

class ImageMapTest : public FontDataTest {
protected:
    void SetUp() override {
        FontDataTest::SetUp();
        // Written for every test in this group; columns 0-3 and 4-9 form two glyph areas.
        mFolder.WriteSheet("sheet.png", 10, 6, TwoGlyphSheet);
    }
};

// A rectangle (x y w h) must fit inside the 10 x 6 sheet. (4 0 6 6) ends exactly at column 10,
// while (5 0 6 6) reaches 11 and (0 1 4 6) reaches row 7. Negative positions or sizes are refused,
// as is an x of 2147483647, and an empty rectangle at the origin is accepted.
TEST_F(ImageMapTest, GlyphRectanglesMustLieInsideTheImage) {
    struct Case {
        const char* rect;
        bool inside;
    };
    const Case cases[] = {
        {"(4 0 6 6)", true},   {"(0 0 0 0)", true},   {"(5 0 6 6)", false},
        {"(0 1 4 6)", false},  {"(-1 0 2 2)", false}, {"(0 -1 2 2)", false},
        {"(4 0 -2 6)", false}, {"(0 4 2 -1)", false}, {"(2147483647 0 1 1)", false},
    };
    for (const Case& c : cases) {
        Boxes().clear();
        auto data = LoadText(std::string("CreateLayer A; LayerSetImage A 'sheet.png'; LayerSetImageMap A ('q') (") +
                             c.rect + ");");
        EXPECT_EQ(data->mInitialized, c.inside) << c.rect;
        EXPECT_EQ(Boxes().empty(), c.inside) << c.rect;
        // Checking that boxes exist first keeps Boxes()[0] from being read when an earlier
        // expectation already failed.
        if (!c.inside && !Boxes().empty()) {
            EXPECT_EQ(MessageOf(Boxes()[0]), "Image rectangle out of bounds") << c.rect;
        }
    }
}

TEST_F(ImageMapTest, DefaultHeightTakesTheOffsetsKnownAtTheImageMap) {
    // The default height is computed when the image map runs, so b's offset set beforehand counts
    // and a's offset set afterwards does not.
    auto data = LoadText("CreateLayer A; LayerSetImage A 'sheet.png';"
                         "LayerSetCharOffsets A ('b') ((0 2));"
                         "LayerSetImageMap A ('a' 'b') ((0 0 4 6) (4 0 6 5));"
                         "LayerSetCharOffsets A ('a') ((0 9));");
    ASSERT_TRUE(data->mInitialized);
    const FontLayer& layer = data->mFontLayerList.front();
    EXPECT_EQ(layer.mCharData[int{'a'}].mImageRect, TRect<int>(0, 0, 4, 6));
    EXPECT_EQ(layer.mCharData[int{'b'}].mImageRect, TRect<int>(4, 0, 6, 5));
    EXPECT_EQ(layer.mDefaultHeight, 7) << "max(6 + 0, 5 + 2); the later offset of a is not seen";
}

TEST_F(ImageMapTest, ABadEntryIsSkippedAndFailsTheCommandAfterTheOthers) {
    // The two-letter 'bb' and the three-number rectangle for 'c' are both skipped, 'a' is still
    // mapped, and the command reports a single type message. The default height comes from a
    // alone.
    auto data = LoadText("CreateLayer A; LayerSetImage A 'sheet.png';"
                         "LayerSetImageMap A ('a' 'bb' 'c') ((0 0 4 6) (4 0 6 6) (4 0 6));");
    const FontLayer& layer = data->mFontLayerList.front();
    EXPECT_EQ(layer.mCharData[int{'a'}].mImageRect, TRect<int>(0, 0, 4, 6));
    EXPECT_EQ(layer.mCharData[int{'b'}].mImageRect, TRect<int>(0, 0, 0, 0));
    EXPECT_EQ(layer.mDefaultHeight, 6);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(MessageOf(Boxes()[0]), "Invalid Paramater Type");
}

// A descriptor the program opens from outside the resource folder may name images only in
// its own folder or below: "sheet.png" exists at every one of these names.
TEST_F(ImageMapTest, ImageNamesStayInTheFolderOfADescriptorOutsideTheResources) {
    // The folder's own name lets "../name/sheet.png" climb out and back into the same folder. Both
    // that name and the absolute path refer to the existing file, yet they are refused.
    const std::string folderName = GetFileName(RemoveTrailingSlash(mFolder.Path()));
    const struct {
        std::string name;
        bool loads;
    } cases[] = {
        {"sheet.png", true},
        {"./sheet.png", true},
        {"../" + folderName + "/sheet.png", false},
        {mFolder.Path() + "sheet.png", false},
    };
    for (const auto& c : cases) {
        Boxes().clear();
        auto data = LoadText("CreateLayer A; LayerSetImage A '" + c.name + "';");
        EXPECT_EQ(data->mInitialized, c.loads) << c.name;
        if (!c.loads) {
            ASSERT_EQ(Boxes().size(), 1u) << c.name;
            EXPECT_EQ(MessageOf(Boxes()[0]), "Failed to Load Image") << c.name;
        }
    }
}

TEST_F(ImageMapTest, ImagesResolveAgainstTheDescriptorFolderAndOnlyNewOnesArePalettized) {
    const std::string sheetPath = mFolder.Path() + "sheet.png";
    bool isNew = false;
    // Loads the sheet into the shared image table before the font does, so it is new here and has
    // no colour table.
    SharedImageRef held = mApp->GetSharedImage(sheetPath, "", &isNew);
    ASSERT_TRUE(isNew);
    ASSERT_NE(held.GetImage(), nullptr);
    EXPECT_EQ(held->mColorTable, nullptr);

    mFolder.WriteSheet("fresh.png", 4, 4, TwoGlyphSheet);
    auto data = LoadText("CreateLayer A; LayerSetImage A 'sheet.png'; CreateLayer B; LayerSetImage B 'fresh.png';");
    ASSERT_TRUE(data->mInitialized);
    // mImage is a shared reference; dereferencing it gives the MemoryImage the layer draws from.
    MemoryImage* first = *data->mFontLayerList.front().mImage;
    MemoryImage* second = *data->mFontLayerList.back().mImage;
    EXPECT_EQ(first, held.GetImage()) << "the table's image, shared";
    EXPECT_EQ(first->mColorTable, nullptr) << "an image already loaded keeps its colours";
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->mColorTable, nullptr);
    EXPECT_EQ(second->mWidth, 4);
}

class LegacyFontTest : public FontDataTest {
protected:
    void SetUp() override {
        FontDataTest::SetUp();
        // A 15 x 10 strip with no application; the legacy loader uses it as the whole glyph image.
        mStrip = std::make_unique<MemoryImage>(static_cast<ToloAppBase*>(nullptr));
        mStrip->Create(15, 10);
    }
    std::unique_ptr<MemoryImage> mStrip;
};

TEST_F(LegacyFontTest, WidthFileLaysGlyphsSideBySide) {
    // The width file gives the space width, then the ascent, then letter and width pairs. Glyphs
    // sit side by side: A at x 0 with width 7, and B at x 7 with width 8, each as tall as the
    // strip. Lower-case letters map to upper-case letters that have glyphs, while c has none and
    // maps to itself. "ab" measures 7 + 8 = 15, and "a b" adds the space of 4 for 19.
    const std::string file = mFolder.Write("font.txt", "4 12\nA 7 B 8\n");
    FontData data;
    ASSERT_TRUE(data.LoadLegacy(mStrip.get(), file));
    ASSERT_TRUE(data.mInitialized);
    ASSERT_EQ(data.mFontLayerList.size(), 1u);
    const FontLayer& layer = data.mFontLayerList.front();
    EXPECT_EQ(layer.mLayerName, "");
    EXPECT_EQ(static_cast<MemoryImage*>(*layer.mImage), mStrip.get());
    EXPECT_EQ(layer.mCharData[int{' '}].mWidth, 4);
    EXPECT_EQ(layer.mAscent, 12);
    EXPECT_EQ(layer.mDefaultHeight, 10);
    EXPECT_EQ(layer.mCharData[int{'A'}].mImageRect, TRect<int>(0, 0, 7, 10));
    EXPECT_EQ(layer.mCharData[int{'B'}].mImageRect, TRect<int>(7, 0, 8, 10));
    EXPECT_EQ(data.mCharMap[int{'a'}], 'A');
    EXPECT_EQ(data.mCharMap[int{'b'}], 'B');
    EXPECT_EQ(data.mCharMap[int{'c'}], 'c');
    EXPECT_FALSE(data.LoadLegacy(mStrip.get(), file)) << "loaded once only";

    ImageFont font(mStrip.get(), file);
    EXPECT_EQ(font.StringWidth("ab"), 15);
    EXPECT_EQ(font.StringWidth("a b"), 19);
}

TEST_F(LegacyFontTest, LetterFallbackWorksBothWaysAndRepeatsStillAdvance) {
    // A is listed twice: after A 2 and b 3 the position is x 5, so the second A takes x 5 with
    // width 4. The letter fallback maps a to A and B to b.
    const std::string file = mFolder.Write("font.txt", "3 8 A 2 b 3 A 4");
    FontData data;
    ASSERT_TRUE(data.LoadLegacy(mStrip.get(), file));
    const FontLayer& layer = data.mFontLayerList.front();
    EXPECT_EQ(data.mCharMap[int{'a'}], 'A');
    EXPECT_EQ(data.mCharMap[int{'B'}], 'b');
    EXPECT_EQ(data.mCharMap[int{'A'}], 'A');
    EXPECT_EQ(layer.mCharData[int{'A'}].mImageRect, TRect<int>(5, 0, 4, 10)) << "the later entry wins, after 2 + 3";
    EXPECT_EQ(layer.mCharData[int{'A'}].mWidth, 4);
}

TEST_F(LegacyFontTest, WidthsBeyondTheStripAreClippedButStillAdvance) {
    // In the 15-wide strip, B starts at x 7 with width 100, so its rectangle is cut to 8 but the
    // position still advances to 107. C's width of -3 gives an empty rectangle and moves the
    // position back to 104, which lies past the strip, so D's rectangle is empty too.
    const std::string file = mFolder.Write("font.txt", "2 5 A 7 B 100 C -3 D 4");
    FontData data;
    ASSERT_TRUE(data.LoadLegacy(mStrip.get(), file));
    const FontLayer& layer = data.mFontLayerList.front();
    EXPECT_EQ(layer.mCharData[int{'A'}].mImageRect, TRect<int>(0, 0, 7, 10));
    EXPECT_EQ(layer.mCharData[int{'B'}].mImageRect, TRect<int>(7, 0, 8, 10));
    EXPECT_EQ(layer.mCharData[int{'B'}].mWidth, 100);
    EXPECT_EQ(layer.mCharData[int{'C'}].mImageRect.mWidth, 0);
    EXPECT_EQ(layer.mCharData[int{'C'}].mWidth, -3);
    EXPECT_EQ(layer.mCharData[int{'D'}].mImageRect.mWidth, 0) << "x = 104 lies past the strip";
}

TEST_F(LegacyFontTest, AMissingWidthFileLeavesTheDataUninitialised) {
    FontData data;
    // A missing width file makes LoadLegacy return false, and a font built on it measures any
    // string as 0.
    EXPECT_FALSE(data.LoadLegacy(mStrip.get(), mFolder.Path() + "absent.txt"));
    EXPECT_FALSE(data.mInitialized);
    ImageFont font(mStrip.get(), mFolder.Path() + "absent.txt");
    EXPECT_EQ(font.StringWidth("AB"), 0);
}

} // namespace
} // namespace Tolo

namespace Tolo {
namespace {

TEST_F(FontDataTest, AFontFailingOnAnotherThreadShowsItsBoxesOnTheMainThread) {
    // Makes the test thread count as the primary thread, so the loader thread is a different one.
    mApp->mPrimaryThreadId = static_cast<int>(mApp->mPlatform->GetCurrentThreadId());
    const std::string file = mFolder.Write("font.txt", "LayerSetAscent Nope 3;");
    bool initialized = true;
    std::thread loader([&] {
        ImageFont font(mApp.get(), file);
        initialized = font.mFontData->mInitialized;
    });
    loader.join();
    EXPECT_FALSE(initialized) << "the font fails at once";
    EXPECT_TRUE(Boxes().empty()) << "no box from the loading thread";

    // Showing the queued boxes needs a frame update on the primary thread, and the second update
    // shows nothing new.
    mApp->UpdateFrames();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[0].find("Undefined Layer on Line 1"), std::string::npos);
    EXPECT_NE(Boxes()[1].find("Invalid Paramater Type on Line 1"), std::string::npos);
    mApp->UpdateFrames();
    EXPECT_EQ(Boxes().size(), 2u) << "each box is shown once";
}

} // namespace
} // namespace Tolo
