// Font entries made into image fonts: descriptors and legacy glyph strips, with the entry's
// tags and scale, duplicates of them, and the strip's lifetime while duplicates share it.
#include "ResourceTestSupport.h"

#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/FontData.h"
#include "ui/fonts/ImageFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Tolo;
using Tolo::testing::ResourceFixture;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A (4 x 8) red and B (6 x 10) green on a 20 x 10 sheet; a "Glow" layer, used only by fonts
// tagged GLOW, widens A to 9.
const char kDescriptor[] = "CreateLayer Main;\n"
                           "LayerSetImage Main 'abc.png';\n"
                           "LayerSetImageMap Main ('A' 'B') ((0 0 4 8) (4 0 6 10));\n"
                           "LayerSetCharWidths Main ('A' 'B') (5 7);\n"
                           "LayerSetAscent Main 8;\n"
                           "CreateLayerFrom Glow Main;\n"
                           "LayerRequireTags Glow ('glow');\n"
                           "LayerSetCharWidths Glow ('A') (9);\n";

// The legacy strip: 'a' is 5 red columns, 'b' 7 green ones; space 3, ascent 6.
const int kStripWidth = 12;
const int kStripHeight = 6;
const char kWidthFile[] = "3 6\na 5\nb 7\n";

std::uint32_t StripPixel(int x) { return x < 5 ? kRed : kGreen; }

class ResourceFontsTest : public ResourceFixture {
protected:
    void WriteFontFiles() {
        std::vector<std::uint32_t> sheet(20 * 10, 0);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                if (x >= 4 || y < 8)
                    sheet[static_cast<size_t>(y * 20 + x)] = x < 4 ? kRed : kGreen;
            }
        }
        WritePng("fonts/abc.png", 20, 10, sheet);
        WriteText("fonts/abc.txt", kDescriptor);
        std::vector<std::uint32_t> strip;
        for (int y = 0; y < kStripHeight; ++y) {
            for (int x = 0; x < kStripWidth; ++x)
                strip.push_back(StripPixel(x));
        }
        WritePng("fonts/strip.png", kStripWidth, kStripHeight, strip);
        WriteText("fonts/strip.txt", kWidthFile);
    }

    ImageFont* ImageFontOf(const std::string& id) { return dynamic_cast<ImageFont*>(mManager->GetFont(id)); }
    ResourceManager::FontRes* FontEntry(const std::string& id) {
        return static_cast<ResourceManager::FontRes*>(mManager->mFontMap.at(id));
    }
    bool HoldsImage(MemoryImage* image) const { return mApp->mMemoryImageSet.count(image) != 0; }
};

// Every descriptor entry's tags, scale and measured widths, worked out from the descriptor:
// a character advances by its widest active layer, scaled and truncated.
struct DescriptorCase {
    const char* mId;
    std::vector<std::string> mTags;
    double mScale;
    size_t mLayers;
    int mWidthA;
    int mWidthB;
};

const char kDescriptorGroup[] = "<Resources id=\"Fonts\">\n"
                                "  <SetDefaults path=\"fonts\" idprefix=\"FONT_\" />\n"
                                "  <Font path=\"abc.txt\" id=\"PLAIN\" />\n"
                                "  <Font path=\"abc.txt\" id=\"TAGGED\" tags=\" glow,,big\t\r\nx \" />\n"
                                "  <Font path=\"abc.txt\" id=\"DOUBLE\" scale=\"2\" />\n"
                                "  <Font path=\"abc.txt\" id=\"HALF_GLOW\" scale=\"0.5\" tags=\"Glow\" />\n"
                                "  <Font path=\"!ref:FONT_TAGGED\" id=\"TAGGED_DOUBLE\" scale=\"2\" />\n"
                                "  <Font path=\"!ref:FONT_PLAIN\" id=\"PLAIN_GLOW\" tags=\"glow\" />\n"
                                "</Resources>\n";

const DescriptorCase kDescriptorCases[] = {
    {"FONT_PLAIN", {}, 1.0, 1, 5, 7},
    {"FONT_TAGGED", {"GLOW", "BIG", "X"}, 1.0, 2, 9, 7},
    {"FONT_DOUBLE", {}, 2.0, 1, 10, 14},
    // 0.5 x 5 and 0.5 x 9 truncate to 2 and 4; 0.5 x 7 to 3.
    {"FONT_HALF_GLOW", {"GLOW"}, 0.5, 2, 4, 3},
    {"FONT_TAGGED_DOUBLE", {"GLOW", "BIG", "X"}, 2.0, 2, 18, 14},
    {"FONT_PLAIN_GLOW", {"GLOW"}, 1.0, 2, 9, 7},
};

} // namespace

TEST_F(ResourceFontsTest, DescriptorFontsTakeTheirEntrysTagsAndScale) {
    WriteFontFiles();
    ASSERT_TRUE(Parse(kDescriptorGroup)) << mManager->GetErrorText();
    ASSERT_TRUE(mManager->LoadResources("Fonts")) << mManager->GetErrorText();
    for (const DescriptorCase& c : kDescriptorCases) {
        SCOPED_TRACE(c.mId);
        ImageFont* font = ImageFontOf(c.mId);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->mFontData->mInitialized);
        EXPECT_EQ(font->mTagVector, c.mTags);
        EXPECT_EQ(font->mScale, c.mScale);
        // Prepared at load: the active layers fit the tags and scale before the first use.
        EXPECT_TRUE(font->mActiveListValid);
        EXPECT_EQ(font->mActiveLayerList.size(), c.mLayers);
        EXPECT_EQ(font->CharWidth('A'), c.mWidthA);
        EXPECT_EQ(font->CharWidth('B'), c.mWidthB);
    }
    // Duplicates share their original's data; separate entries read the file again.
    EXPECT_EQ(ImageFontOf("FONT_TAGGED_DOUBLE")->mFontData, ImageFontOf("FONT_TAGGED")->mFontData);
    EXPECT_EQ(ImageFontOf("FONT_PLAIN_GLOW")->mFontData, ImageFontOf("FONT_PLAIN")->mFontData);
    EXPECT_NE(ImageFontOf("FONT_DOUBLE")->mFontData, ImageFontOf("FONT_PLAIN")->mFontData);
}

TEST_F(ResourceFontsTest, BrokenDescriptorFailsTheEntryAfterItsBox) {
    WriteFontFiles();
    WriteText("fonts/broken.txt", "CreateLayer Main;\nLayerSetImage Main 'none.png';\n");
    ASSERT_TRUE(Parse("<Resources id=\"G\"><Font path=\"fonts/broken.txt\" id=\"F\" /></Resources>"));
    EXPECT_FALSE(mManager->LoadResources("G"));
    EXPECT_EQ(mManager->GetErrorText(), "Failed to load font: fonts/broken.txt");
    EXPECT_EQ(mManager->GetFont("F"), nullptr);
    const auto& boxes = static_cast<ScriptedPlatform*>(mApp->mPlatform)->mMessageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].mText, "Font Descriptor Error in " + mFolder +
                                  "fonts/broken.txt\r\nFailed to Load Image on Line 2:\r\n\r\n"
                                  "LayerSetImage Main 'none.png'");
}

TEST_F(ResourceFontsTest, LegacyFontReadsItsStripAsWrittenAndItsWidthFileFromTheDefaultFolder) {
    WriteFontFiles();
    // The image path would not resolve under the default folder (fonts/fonts/strip.png).
    ASSERT_TRUE(Parse("<Resources id=\"G\"><SetDefaults path=\"fonts\" />"
                      "<Font path=\"strip.txt\" image=\"fonts/strip.png\" id=\"STRIP\" scale=\"2\" /></Resources>"));
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    ImageFont* font = ImageFontOf("STRIP");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->CharWidth('a'), 10);
    EXPECT_EQ(font->CharWidth('b'), 14);
    EXPECT_EQ(font->CharWidth('B'), 14); // upper case falls back on lower case
    EXPECT_EQ(font->CharWidth(' '), 6);
    ResourceManager::FontRes* entry = FontEntry("STRIP");
    ASSERT_NE(entry->mGlyphImage, nullptr);
    EXPECT_EQ(entry->mGlyphImage->mWidth, kStripWidth);
    EXPECT_EQ(font->mFontData->mFontLayerList.front().mImage->GetImage(), entry->mGlyphImage);
}

TEST_F(ResourceFontsTest, MissingWidthFileFailsAndFreesTheStrip) {
    WriteFontFiles();
    ASSERT_TRUE(Parse("<Resources id=\"G\"><Font path=\"fonts/none.txt\" image=\"fonts/strip.png\" id=\"F\" />"
                      "</Resources>"));
    const size_t imagesBefore = mApp->mMemoryImageSet.size();
    EXPECT_FALSE(mManager->LoadResources("G"));
    EXPECT_EQ(mManager->GetErrorText(), "Failed to load font: fonts/none.txt");
    EXPECT_EQ(FontEntry("F")->mGlyphImage, nullptr);
    EXPECT_EQ(mApp->mMemoryImageSet.size(), imagesBefore);
}

// The strip belongs to the data every copy of the font shares: freeing the entry that read it
// must not pull it from under a "!ref:" entry or a widget's copy still drawing with it.
TEST_F(ResourceFontsTest, LegacyStripLivesUntilTheLastFontSharingItIsGone) {
    WriteFontFiles();
    ASSERT_TRUE(Parse("<Resources id=\"G\">"
                      "<Font path=\"fonts/strip.txt\" image=\"fonts/strip.png\" id=\"STRIP\" />"
                      "<Font path=\"!ref:STRIP\" id=\"STRIP_REF\" />"
                      "</Resources>"));
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    auto* strip = static_cast<MemoryImage*>(FontEntry("STRIP")->mGlyphImage);
    ASSERT_TRUE(HoldsImage(strip));
    std::unique_ptr<Font> widgetCopy(mManager->GetFont("STRIP")->Duplicate());

    EXPECT_TRUE(mManager->DeleteFont("STRIP"));
    EXPECT_EQ(FontEntry("STRIP")->mGlyphImage, nullptr);
    EXPECT_TRUE(HoldsImage(strip));

    // The copy still draws the strip's glyphs: "ab" at the baseline 6 covers the strip exactly.
    MemoryImage dest(static_cast<ToloAppBase*>(nullptr));
    dest.Create(kStripWidth, kStripHeight);
    std::fill(dest.GetBits(), dest.GetBits() + kStripWidth * kStripHeight, kBlack);
    dest.BitsChanged();
    {
        Graphics g(&dest);
        widgetCopy->DrawString(&g, 0, kStripHeight, "ab", Color::White, TRect<int>(0, 0, kStripWidth, kStripHeight));
    }
    for (int y = 0; y < kStripHeight; ++y) {
        for (int x = 0; x < kStripWidth; ++x) {
            const std::uint32_t got = dest.GetBits()[y * kStripWidth + x];
            const std::uint32_t want = StripPixel(x);
            // The software blend may weigh an opaque pixel 255/256.
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_LE(std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)), 1)
                    << x << "," << y << std::hex << " got " << got;
        }
    }

    mManager->DeleteResources("");
    EXPECT_TRUE(HoldsImage(strip));
    widgetCopy.reset();
    EXPECT_FALSE(HoldsImage(strip));

    // The entry loads again with a strip of its own.
    ASSERT_TRUE(mManager->LoadResources("G")) << mManager->GetErrorText();
    EXPECT_NE(FontEntry("STRIP")->mGlyphImage, nullptr);
    EXPECT_EQ(mManager->GetFont("STRIP")->CharWidth('b'), 7);
}
