/*
 * Tests the application's image services on MemoryImage pixel words, with alpha in the top byte:
 * colorizing in place or into a copy, copying a rectangle, mirroring, flipping, hue rotation, HSL
 * conversion, crossfading two rectangles, and the palette report. Each test builds a fresh
 * application on the scripted platform, which is installed through the factory in SetUp and
 * cleared in TearDown, and makes images from word lists with MakeImage. The in-place services
 * shown quietly ignore a null pointer or an Image that isn't a MemoryImage, and the ones that
 * create images return null for those. The report tests move into a scratch folder because
 * DumpPalInfo writes _pal.txt to the working directory.
 */
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "graphics/Color.h"
#include "graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Tolo;

namespace {

// Handed to SetPlatformFactory so that every application here is built on the scripted platform.
Platform* MakeScripted(ToloAppBase* app) { return new ScriptedPlatform(app); }

using Words = std::vector<std::uint32_t>;

class ImageServicesTest : public testing::Test {
protected:
    std::unique_ptr<ToloAppBase> app;

    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeScripted);
        // The factory must be set before this line, because the application gets its platform from
        // it when built.
        app = std::make_unique<ToloAppBase>();
    }
    void TearDown() override {
        // The application is destroyed before the factory is cleared, reversing the order of
        // SetUp.
        app.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::unique_ptr<MemoryImage> MakeImage(int width, int height, const Words& words) {
        auto image = std::make_unique<MemoryImage>(app.get());
        // SetBits fills the image from the words, one word per pixel, row by row.
        image->SetBits(words.data(), width, height);
        return image;
    }
    static Words Pixels(MemoryImage* image) {
        const std::uint32_t* bits = image->GetBits();
        // Copies width × height words, so the result reflects the bits after any service has
        // changed them.
        return Words(bits, bits + image->mWidth * image->mHeight);
    }
};

TEST_F(ImageServicesTest, ColorizeScalesEveryChannelIncludingAlpha) {
    struct Case {
        Color color;
        std::uint32_t in, expected;
    };
    // Each channel is scaled by its colour component. For the third and fourth cases, red 0x80 =
    // 128 doubles to 256 and is held at 255, while 0x64 = 100 doubles to 200 = 0xC8; the other
    // channels and alpha keep their values.
    const Case cases[] = {
        {Color(255, 255, 255, 255), 0xFFFFFFFF, 0xFEFEFEFE}, // >> 8 turns 255 into 254
        {Color(128, 128, 128, 255), 0xFFFFFFFF, 0xFE7F7F7F},
        {Color(510, 255, 255, 255), 0xFF80FF40, 0xFFFFFF40}, // / 255: doubles red, held at 255
        {Color(510, 255, 255, 255), 0xFF64FF40, 0xFFC8FF40},
        {Color(0, 0, 0, 0), 0xFFFFFFFF, 0x00000000},
        // A negative component cannot borrow from the channel above it.
        {Color(-10, 255, 255, 255), 0xFFFFFFFF, 0xFE00FEFE},
    };
    for (const Case& c : cases) {
        auto image = MakeImage(1, 1, {c.in});
        const int changes = image->mBitsChangedCount;
        app->ColorizeImage(image.get(), c.color);
        EXPECT_EQ(Pixels(image.get())[0], c.expected) << std::hex << c.in;
        EXPECT_GT(image->mBitsChangedCount, changes);
    }
    // A plain Image and a null pointer are ignored without crashing, and neither yields a copy.
    Image plain;
    app->ColorizeImage(&plain, Color::White);
    app->ColorizeImage(nullptr, Color::White);
    EXPECT_EQ(app->CreateColorizedImage(&plain, Color::White), nullptr);
    EXPECT_EQ(app->CreateColorizedImage(nullptr, Color::White), nullptr);
}

TEST_F(ImageServicesTest, ColorizedCopyKeepsTheSourceAndItsPalette) {
    const Words words = {0xFFFFFFFF, 0x80FF0000, 0xFFFFFFFF, 0x80FF0000};
    auto direct = MakeImage(2, 2, words);
    std::unique_ptr<MemoryImage> copy(app->CreateColorizedImage(direct.get(), Color(128, 128, 128, 255)));
    ASSERT_NE(copy, nullptr);
    // Grey 128 halves each channel, alpha included: 0xFF becomes 0x7F, and alpha 0x80 = 128
    // becomes 127 = 0x7F.
    EXPECT_EQ(Pixels(copy.get()), (Words{0xFE7F7F7F, 0x7F7F0000, 0xFE7F7F7F, 0x7F7F0000}));
    EXPECT_EQ(Pixels(direct.get()), words);

    // Palletize turns the two distinct colours into a colour table plus per-pixel indices.
    auto palettised = MakeImage(2, 2, words);
    ASSERT_TRUE(palettised->Palletize());
    std::unique_ptr<MemoryImage> recoloured(app->CreateColorizedImage(palettised.get(), Color(128, 128, 128, 255)));
    ASSERT_NE(recoloured->mColorTable, nullptr);
    // The copy has its own index array holding the same values. Only the copy's table is
    // colorized, and the source's table still holds white.
    EXPECT_NE(recoloured->mColorIndices, palettised->mColorIndices);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(recoloured->mColorIndices[i], palettised->mColorIndices[i]);
    EXPECT_EQ(recoloured->mColorTable[0], 0xFE7F7F7Fu);
    EXPECT_EQ(recoloured->mColorTable[1], 0x7F7F0000u);
    EXPECT_EQ(palettised->mColorTable[0], 0xFFFFFFFFu);
}

TEST_F(ImageServicesTest, CopyTakesARectangleAndLeavesTheOutsideTransparent) {
    // Blue n × 20 at pixel n. The copy is a normal draw onto transparent black, which
    // weighs an opaque source by 255/256: blue b arrives as b × 255 >> 8.
    Words words;
    for (std::uint32_t i = 0; i < 12; ++i)
        words.push_back(0xFF000000 | i * 20);
    auto image = MakeImage(4, 3, words);
    image->mCelCols = 2;
    auto drawn = [](std::uint32_t n) { return 0xFF000000 | (n * 20 * 255 >> 8); };
    // Rect (1, 1, 3, 3) covers columns 1 to 3 and rows 1 to 3 of a 4 × 3 image. Its first two rows
    // come from pixels 5 to 7 and 9 to 11, and its last row lies below the image and stays 0.
    std::unique_ptr<MemoryImage> part(app->CopyImage(image.get(), TRect<int>(1, 1, 3, 3)));
    ASSERT_EQ(part->mWidth, 3);
    ASSERT_EQ(part->mHeight, 3);
    EXPECT_EQ(Pixels(part.get()), (Words{drawn(5), drawn(6), drawn(7), drawn(9), drawn(10), drawn(11), 0, 0, 0}));
    // The copy keeps the source's cel column count.
    EXPECT_EQ(part->mCelCols, 2);

    // With no rectangle the whole image is copied, each pixel taking the same 255/256 weighting,
    // for example n = 11 gives 220 × 255 >> 8 = 219.
    std::unique_ptr<MemoryImage> whole(app->CopyImage(image.get()));
    Words expected;
    for (std::uint32_t i = 0; i < 12; ++i)
        expected.push_back(drawn(i));
    EXPECT_EQ(Pixels(whole.get()), expected);
}

TEST_F(ImageServicesTest, MirrorAndFlipSwapAroundTheMiddle) {
    auto row = MakeImage(3, 1, {1, 2, 3});
    // Mirroring reverses each row and flipping reverses the order of the rows; a one-pixel-wide
    // column mirrors onto itself.
    app->MirrorImage(row.get());
    EXPECT_EQ(Pixels(row.get()), (Words{3, 2, 1}));
    auto column = MakeImage(1, 3, {1, 2, 3});
    app->MirrorImage(column.get());
    EXPECT_EQ(Pixels(column.get()), (Words{1, 2, 3}));
    app->FlipImage(column.get());
    EXPECT_EQ(Pixels(column.get()), (Words{3, 2, 1}));
    auto block = MakeImage(2, 2, {1, 2, 3, 4});
    app->MirrorImage(block.get());
    EXPECT_EQ(Pixels(block.get()), (Words{2, 1, 4, 3}));
    app->FlipImage(block.get());
    EXPECT_EQ(Pixels(block.get()), (Words{4, 3, 2, 1}));
    Image plain;
    // Both calls are no-ops, on a plain Image and on null.
    app->MirrorImage(&plain);
    app->FlipImage(nullptr);
}

TEST_F(ImageServicesTest, HueRotationCountsNegativeDeltasFromTheTop) {
    // (200, 100, 50) is H 14; 14 + 255 - 256 = 13 gives (200, 95, 50). Alpha stays.
    const Words expected = {0xFFC85F32, 0x80C85F32};
    // 255, -1 and -257 are the same step modulo 256, so each must give the same words.
    for (int delta : {255, -1, -257}) {
        auto image = MakeImage(2, 1, {0xFFC86432, 0x80C86432});
        app->RotateImageHue(image.get(), delta);
        EXPECT_EQ(Pixels(image.get()), expected) << delta;
    }
}

TEST_F(ImageServicesTest, HSLConversionsOfSingleColoursAndArrays) {
    // Full saturation at lightness 128 gives 0xFF in the main channel and 1, not 0, in the other
    // two.
    EXPECT_EQ(app->HSLToRGB(0, 255, 128), 0xFFFF0101u);
    EXPECT_EQ(app->HSLToRGB(85, 255, 128), 0xFF00FF01u);
    EXPECT_EQ(app->HSLToRGB(0, 0, 255), 0xFFFFFFFFu);
    EXPECT_EQ(app->HSLToRGB(0, 0, 0), 0xFF000000u);
    // The packed HSL word holds hue in the low byte, saturation above it and lightness above that,
    // under an opaque alpha. Red is hue 0, green is hue 0x55 = 85, and grey 128 has zero
    // saturation and hue.
    EXPECT_EQ(app->RGBToHSL(255, 0, 0), 0xFF7FFF00u);
    EXPECT_EQ(app->RGBToHSL(0, 255, 0), 0xFF7FFF55u);
    EXPECT_EQ(app->RGBToHSL(128, 128, 128), 0xFF800000u);

    // The arrays keep each word's own alpha and work in place.
    Words words = {0x40FF0000, 0x0000FF00};
    app->RGBToHSL(words.data(), words.data(), 2);
    EXPECT_EQ(words, (Words{0x407FFF00, 0x007FFF55}));
    app->HSLToRGB(words.data(), words.data(), 2);
    // The round trip isn't exact, since 0xFF comes back as 0xFE, but each word's own alpha passes
    // through unchanged.
    EXPECT_EQ(words, (Words{0x40FE0000, 0x0000FE00}));
}

TEST_F(ImageServicesTest, CrossfadeBlendsRect1TowardRect2) {
    auto first = MakeImage(2, 2, {0xFF000000, 0xFF646464, 0x10203040, 0x00000000});
    auto second = MakeImage(3, 2, {0, 0xFFFFFFFF, 0xFFC8C8C8, 0, 0x50607080, 0x11223344});

    const TRect<int> rect1(0, 0, 2, 2);
    // rect2 starts one column in on the 3-wide second image, so at weight 1 the result is that
    // image's pixels 1, 2, 4 and 5.
    const TRect<int> rect2(1, 0, 2, 2);
    std::unique_ptr<MemoryImage> start(app->CreateCrossfadeImage(first.get(), rect1, second.get(), rect2, 0.0));
    EXPECT_EQ(Pixels(start.get()), Pixels(first.get()));
    std::unique_ptr<MemoryImage> end(app->CreateCrossfadeImage(first.get(), rect1, second.get(), rect2, 1.0));
    EXPECT_EQ(Pixels(end.get()), (Words{0xFFFFFFFF, 0xFFC8C8C8, 0x50607080, 0x11223344}));
    // 0.3 × 256 truncates to 76: (180 × 100 + 76 × 200) >> 8 = 129 (rounding up would give 130).
    std::unique_ptr<MemoryImage> part(
        app->CreateCrossfadeImage(first.get(), TRect<int>(1, 0, 1, 1), second.get(), TRect<int>(2, 0, 1, 1), 0.3));
    EXPECT_EQ(Pixels(part.get()), (Words{0xFF818181}));
    // Weights beyond the ends are held there.
    std::unique_ptr<MemoryImage> beyond(app->CreateCrossfadeImage(first.get(), rect1, second.get(), rect2, 2.0));
    EXPECT_EQ(Pixels(beyond.get()), Pixels(end.get()));
}

TEST_F(ImageServicesTest, CrossfadeRefusesRectanglesItCannotRead) {
    auto first = MakeImage(2, 2, {1, 2, 3, 4});
    auto second = MakeImage(3, 3, Words(9, 5));
    Image plain;
    struct Case {
        Image* image1;
        TRect<int> rect1;
        Image* image2;
        TRect<int> rect2;
        bool made;
    };
    // A rectangle must lie within its image, with a non-negative position and size and with x +
    // width and y + height no greater than the image size. rect2 must also be at least as wide and
    // as high as rect1, and both images must be MemoryImages.
    const Case cases[] = {
        {first.get(), {0, 0, 2, 2}, second.get(), {1, 1, 2, 2}, true},  // both reach their edges
        {first.get(), {1, 0, 2, 2}, second.get(), {0, 0, 2, 2}, false}, // x + width = width + 1
        {first.get(), {0, 0, 2, 2}, second.get(), {1, 2, 2, 2}, false},
        {first.get(), {-1, 0, 1, 1}, second.get(), {0, 0, 1, 1}, false},
        {first.get(), {0, 0, 2, 2}, second.get(), {0, 0, 1, 2}, false}, // rect2 narrower than rect1
        {first.get(), {0, 0, 2, 2}, second.get(), {0, 0, 3, 1}, false}, // rect2 shorter
        {first.get(), {0, 0, 2, -1}, second.get(), {0, 0, 2, 2}, false},
        {&plain, {0, 0, 0, 0}, second.get(), {0, 0, 1, 1}, false},
        {first.get(), {0, 0, 1, 1}, nullptr, {0, 0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<MemoryImage> out(app->CreateCrossfadeImage(c.image1, c.rect1, c.image2, c.rect2, 0.5));
        EXPECT_EQ(out != nullptr, c.made) << c.rect1.mX << "," << c.rect1.mY << " " << c.rect2.mX << "," << c.rect2.mY
                                          << "," << c.rect2.mWidth << "," << c.rect2.mHeight;
    }
}

// Runs in a scratch folder of its own: the report goes to the working directory.
class PalInfoTest : public ImageServicesTest {
protected:
    std::string oldDir;
    std::string scratch;

    // Saves the working directory and moves into a fresh folder under /tmp, so the report is
    // written there.
    void SetUp() override {
        ImageServicesTest::SetUp();
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        oldDir = buffer;
        char name[] = "/tmp/palinfo-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        scratch = name;
        ASSERT_EQ(chdir(scratch.c_str()), 0);
    }
    void TearDown() override {
        // The report is removed first so that rmdir finds the folder empty, and the old directory
        // is restored before the base class tears down.
        std::remove((scratch + "/_pal.txt").c_str());
        EXPECT_EQ(chdir(oldDir.c_str()), 0);
        rmdir(scratch.c_str());
        ImageServicesTest::TearDown();
    }
    static std::string Report() {
        // The path is relative, so this reads the report that DumpPalInfo left in the scratch
        // folder.
        std::ifstream in("_pal.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

const std::string kRule(58, '-');

TEST_F(PalInfoTest, NoImagesGivesZerosAndTheSeparators) {
    app->DumpPalInfo();
    // With no images all three totals are 0 and only the separator blocks remain, with empty
    // sections between them.
    EXPECT_EQ(Report(), "Pal Mem: 0\nNot Pal Mem: 0\nTotal Mem: 0\n\n" + kRule + "\n\n" + kRule +
                            "\n--------------------Already palletted---------------------\n" + kRule + "\n\n");
}

TEST_F(PalInfoTest, ListsImagesLargestFirst) {
    auto small = MakeImage(4, 2, Words(8, 0xFF000000));
    small->mFilePath = "images/small";
    auto big = MakeImage(20, 20, Words(400, 0xFF000000));
    big->mFilePath = "images/big";
    auto palettised = MakeImage(3, 3, Words(9, 0xFF123456));
    palettised->mFilePath = "images/few";
    ASSERT_TRUE(palettised->Palletize());

    // A longer stale report must leave no tail behind, so the new report has to replace the file
    // from its start.
    std::ofstream("_pal.txt") << "an older report, longer than the new one ...................................."
                                 "..............................................................................";
    app->DumpPalInfo();
    // Sums at four bytes a pixel (1600 + 32) and one for the palettised image; lines at three.
    EXPECT_EQ(Report(), "Pal Mem: 9\nNot Pal Mem: 1,632\nTotal Mem: 1,641\n\n" + kRule + "\n\n" +
                            "images/big\t1,200\t\tdim=(20 20)\n"
                            "images/small\t24\t\tdim=(4 2)\n" +
                            kRule + "\n--------------------Already palletted---------------------\n" + kRule +
                            "\n\n"
                            "images/few\t9\t\tdim=(3 3)\n");
}

TEST_F(PalInfoTest, UnwritableFolderWritesNothing) {
    // With a folder in the file's place the report can't be written. The call must still return
    // normally, and the successful rmdir shows the folder was left empty.
    ASSERT_EQ(mkdir("_pal.txt", 0700), 0); // a folder where the file should go
    app->DumpPalInfo();
    EXPECT_EQ(rmdir("_pal.txt"), 0);
}

} // namespace
