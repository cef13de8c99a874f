// NativeImage surfaces without a window: conversions between pixel words and the
// three display layouts, the nesting surface lock, and which copy of a picture is
// current after each operation.
#include "NativeImageTestSupport.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {

// Each case fills a small image with one ARGB word and gives the native word the surface should
// hold and the word read back from it; e.g. 5-6-5 0xFF07030F gives red 7>>3 = 0, green 3>>2 = 0,
// blue 15>>3 = 1, so 0x0001, and blue 1<<3 = 8 reads back as 0xFF000008.
struct ConversionCase {
    Layout layout;
    std::uint32_t argb;
    std::uint32_t native;   // worked out by hand from the masks
    std::uint32_t readBack; // each channel's low bits zero, alpha 255
};

class NativeConversionTest : public testing::TestWithParam<ConversionCase> {};

// Pixel (2, 1) is the last of the 3×2 image, word index 5, so the check covers the end of the
// conversion.
TEST_P(NativeConversionTest, WordsToSurfaceAndBack) {
    const ConversionCase& c = GetParam();
    FormatDisplay display(c.layout);
    auto image = MakeFilled(&display, 3, 2, c.argb);
    ASSERT_TRUE(image->GenerateDDSurface());
    EXPECT_EQ(SurfacePixel(*image, 2, 1), c.native);

    // With the words gone, GetBits has to rebuild them from the surface, which is why the
    // read-back value has its low channel bits cut.
    image->DeleteAllNonSurfaceData();
    const std::uint32_t* bits = image->GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[5], c.readBack);
    // Index 6 is one past the six pixels: the rebuilt buffer must end in the guard word, so
    // nothing wrote past the picture.
    EXPECT_EQ(bits[6], MemoryImage::kGuardWord);
}

// Several cases share a layout, so the name adds the case index to stay unique, e.g. "565_1".
INSTANTIATE_TEST_SUITE_P(Layouts, NativeConversionTest,
                         testing::Values(
                             // 8-8-8 keeps every channel and leaves the top byte 0.
                             ConversionCase{Layout::k888, 0xFF123456, 0x00123456, 0xFF123456},
                             ConversionCase{Layout::k565, 0xFFFF0000, 0xF800, 0xFFF80000}, // red 31 reads 248
                             ConversionCase{Layout::k565, 0xFF00FF00, 0x07E0, 0xFF00FC00}, // green 63 reads 252
                             ConversionCase{Layout::k565, 0xFF0000FF, 0x001F, 0xFF0000F8},
                             ConversionCase{Layout::k565, 0xFF808080, 0x8410, 0xFF808080},
                             ConversionCase{Layout::k565, 0xFF07030F, 0x0001,
                                            0xFF000008}, // low bits are cut, not rounded
                             ConversionCase{Layout::k555, 0xFFFFFFFF, 0x7FFF, 0xFFF8F8F8},
                             ConversionCase{Layout::k555, 0xFF0FF00F, 0x07C1, 0xFF08F008}),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                             return LayoutName(info.param.layout) + "_" + std::to_string(info.index);
                         });

// Palletize swaps the words for a colour table, so making the surface has to expand through the
// table; red and blue must come out as the plain 5-6-5 words 0xF800 and 0x001F.
TEST(NativeImageSurface, PalettisedImageIsExpandedBeforeConversion) {
    FormatDisplay display(Layout::k565);
    auto image = MakeImage(&display, 2, 1, {0xFFFF0000, 0xFF0000FF});
    ASSERT_TRUE(image->Palletize());
    ASSERT_NE(image->mColorTable, nullptr);
    ASSERT_TRUE(image->GenerateDDSurface());
    EXPECT_EQ(SurfacePixel(*image, 0, 0), 0xF800u);
    EXPECT_EQ(SurfacePixel(*image, 1, 0), 0x001Fu);
}

// Half alpha (0x80) and full transparency (0x00) both refuse a surface, and the refusal also
// clears mSurfaceWanted.
TEST(NativeImageSurface, ImagesWithAlphaOrTransparencyGetNoSurface) {
    FormatDisplay display(Layout::k888);
    for (std::uint32_t word : {0x80FFFFFFu, 0x00FFFFFFu}) {
        auto image = MakeFilled(&display, 2, 2, word);
        EXPECT_FALSE(image->GenerateDDSurface());
        EXPECT_FALSE(image->HasSurface());
        EXPECT_FALSE(image->mSurfaceWanted);
    }
}

// A run of LockSurface ('L') and UnlockSurface ('U') calls and what they leave.
struct LockCase {
    // Read left to right, one call per character.
    const char* calls;
    bool lastResult;
    int count;       // mSurfaceLockCount afterwards
    unsigned locked; // SDL's own lock depth of the surface
};

class NativeLockTest : public testing::TestWithParam<LockCase> {};

// Only the result of the last call is kept and compared.
TEST_P(NativeLockTest, NestsAndNeverGoesBelowZero) {
    const LockCase& c = GetParam();
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 2, 2, 0xFF102030);
    ASSERT_TRUE(image->GenerateDDSurface());
    bool result = false;
    for (const char* call = c.calls; *call != '\0'; ++call)
        result = *call == 'L' ? image->LockSurface() : image->UnlockSurface();
    EXPECT_EQ(result, c.lastResult);
    EXPECT_EQ(image->mSurfaceLockCount, c.count);
    // SDL's depth stays at 1 however deep the image's own count nests, so only the lock from 0 and
    // the unlock back to 0 reach SDL.
    EXPECT_EQ(image->mSurface->locked, c.locked);
    // While the count is above zero the image must mirror the surface's pixel pointer and pitch.
    if (c.count > 0) {
        EXPECT_EQ(image->mLockedBits, image->mSurface->pixels);
        EXPECT_EQ(image->mLockedPitch, image->mSurface->pitch);
    }
    // Unlocks whatever the case left locked, so the surface is not freed while SDL still holds it
    // locked.
    while (image->mSurfaceLockCount > 0)
        image->UnlockSurface();
}

// E.g. "LUU": the first U takes the count to 0 and returns true, the second finds nothing to
// unlock, returns false and leaves both counts at 0.
INSTANTIATE_TEST_SUITE_P(Transitions, NativeLockTest,
                         testing::Values(LockCase{"L", true, 1, 1}, LockCase{"LL", true, 2, 1},
                                         LockCase{"LLU", true, 1, 1}, LockCase{"LLUU", true, 0, 0},
                                         // An unlock with nothing locked keeps the count at 0...
                                         LockCase{"U", false, 0, 0}, LockCase{"LUU", false, 0, 0},
                                         // ...so the next lock really locks and hands out the pixels.
                                         LockCase{"UUL", true, 1, 1}, LockCase{"LUUL", true, 1, 1}));

// No GenerateDDSurface here, so there is nothing to lock and the count must not move.
TEST(NativeImageSurface, LockFailsWithoutSurface) {
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 2, 2, 0xFF102030);
    EXPECT_FALSE(image->LockSurface());
    EXPECT_EQ(image->mSurfaceLockCount, 0);
}

// Which copies exist: pixel words, surface.
struct Copies {
    bool words;
    bool surface;
};

// The step name goes into the trace, so a failure says which operation left the wrong copies.
void ExpectCopies(SDLImage& image, Copies expected, const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(image.mBits != nullptr, expected.words);
    EXPECT_EQ(image.HasSurface(), expected.surface);
}

// Walks one image through each operation and checks which of the two copies (words, surface) each
// one keeps.
TEST(NativeImageSurface, CopyStatesFollowEachOperation) {
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 4, 3, 0xFF405060);
    ExpectCopies(*image, {true, false}, "made from words");

    ASSERT_TRUE(image->GenerateDDSurface());
    ExpectCopies(*image, {true, true}, "surface made");

    // Both alpha caches are built first so the next check can show that drawing on the surface
    // throws them away.
    image->GetNativeAlphaData(&display);
    image->GetRLAlphaData();
    image->FillRect(TRect<int>(0, 0, 1, 1), Color(255, 0, 0), DRAW_MODE_NORMAL);
    ExpectCopies(*image, {false, true}, "native drawing");
    EXPECT_EQ(image->mNativeAlphaData, nullptr);
    EXPECT_EQ(image->mRLAlphaData, nullptr);

    ASSERT_NE(image->GetBits(), nullptr);
    ExpectCopies(*image, {true, true}, "words read back");
    // Pixel 0 lies inside TRect(0, 0, 1, 1); pixel 1 is outside it and keeps the original colour.
    EXPECT_EQ(image->mBits[0], 0xFFFE0000u); // the opaque 32-bit fill stores 254
    EXPECT_EQ(image->mBits[1], 0xFF405060u);

    image->BitsChanged();
    ExpectCopies(*image, {true, false}, "words changed");

    ASSERT_TRUE(image->GenerateDDSurface());
    // Create drops both copies even though a surface was just made.
    image->Create(2, 2);
    ExpectCopies(*image, {false, false}, "created");
    image->CommitBits();
    EXPECT_TRUE(image->mHasTrans); // no pixels yet: drawn through the word path
    image->FillRect(TRect<int>(0, 0, 1, 1), Color(255, 0, 0), DRAW_MODE_NORMAL);
    EXPECT_FALSE(image->HasSurface());
}

// Once a surface exists, committing a word with alpha 0x80 leaves mHasAlpha false and the surface
// in place.
TEST(NativeImageSurface, CommitBitsKeepsTheFlagsWhileASurfaceExists) {
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 2, 1, 0xFF405060);
    ASSERT_TRUE(image->GenerateDDSurface());
    image->mBits[0] = 0x80405060;
    image->mBitsChanged = true;
    image->CommitBits();
    EXPECT_FALSE(image->mHasAlpha);
    EXPECT_TRUE(image->HasSurface());
}

// Drawing on an image without a surface makes one and drops the words, so the surface is the only
// copy left.
TEST(NativeImageSurface, ReleasingTheOnlyCopyReadsItBackFirst) {
    FormatDisplay display(Layout::k565);
    auto image = MakeFilled(&display, 2, 2, 0xFFFFFFFF);
    image->FillRect(TRect<int>(1, 1, 1, 1), Color(0, 0, 255), DRAW_MODE_NORMAL);
    ASSERT_EQ(image->mBits, nullptr);

    // Deleting that only copy must first read it back: white becomes 0xF8FCF8 through 5-6-5, and
    // the blue fill at (1, 1), word 3, becomes 0xF8.
    image->DeleteDDSurface();
    EXPECT_FALSE(image->HasSurface());
    ASSERT_NE(image->mBits, nullptr);
    EXPECT_EQ(image->mBits[0], 0xFFF8FCF8u);
    EXPECT_EQ(image->mBits[3], 0xFF0000F8u);
}

// The black FillRect of pixel 0 makes the surface; after that, both a change of memory kind and
// Palletize drop the surface while keeping the drawn pixel and the untouched one.
TEST(NativeImageSurface, PalletizeAndVideoMemoryKeepThePicture) {
    FormatDisplay display(Layout::k888);
    auto image = MakeImage(&display, 2, 1, {0xFF102030, 0xFF405060});
    image->FillRect(TRect<int>(0, 0, 1, 1), Color(0, 0, 0), DRAW_MODE_NORMAL);
    ASSERT_TRUE(image->HasSurface());

    image->SetVideoMemory(false); // unchanged: nothing happens
    EXPECT_TRUE(image->HasSurface());
    image->SetVideoMemory(true);
    EXPECT_FALSE(image->HasSurface());
    ASSERT_NE(image->mBits, nullptr);
    EXPECT_EQ(image->mBits[0], 0xFF000000u);
    EXPECT_EQ(image->mBits[1], 0xFF405060u);

    ASSERT_TRUE(image->GenerateDDSurface());
    ASSERT_TRUE(image->Palletize());
    EXPECT_FALSE(image->HasSurface());
    const std::uint32_t* bits = image->GetBits();
    EXPECT_EQ(bits[1], 0xFF405060u);
}

// A surface built by hand in the 8-8-8 format stands in for the screen and is handed to the image
// with SetSurface.
TEST(NativeImageSurface, TheScreenImageKeepsItsSurface) {
    FormatDisplay display(Layout::k888);
    SDL_Surface* screenSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(screenSurface, nullptr);
    {
        SDLImage screen(&display);
        screen.SetSurface(screenSurface);
        // The image takes its size from the surface it was given.
        EXPECT_EQ(screen.mWidth, 4);
        // None of these three purges may take the handed-in surface away, and mPurgeBits stays
        // false.
        screen.PurgeBits();
        screen.DeleteNativeData();
        screen.DeleteExtraBuffers();
        EXPECT_EQ(screen.mSurface, screenSurface);
        EXPECT_FALSE(screen.mPurgeBits);
        // ReleaseSurface only detaches the surface, so the image no longer reports one.
        screen.ReleaseSurface();
        EXPECT_FALSE(screen.HasSurface());
    }
    // Still alive: the image never frees a surface handed in from outside.
    SDL_FreeSurface(screenSurface);
}

// With a surface, PurgeBits drops the words and leaves the surface as the only copy; GetBits then
// rebuilds the last pixel from it.
TEST(NativeImageSurface, PurgeBitsOnA2DDisplayLivesOnTheSurface) {
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 2, 2, 0xFF405060);
    ASSERT_TRUE(image->GenerateDDSurface());
    image->PurgeBits();
    ExpectCopies(*image, {false, true}, "purged");
    EXPECT_EQ(image->GetBits()[3], 0xFF405060u);

    // Without a wanted surface it purges as a MemoryImage does.
    auto plain = MakeFilled(&display, 2, 2, 0xFF405060);
    // This image never made a surface, so the purge makes none, and its native alpha data is left
    // built.
    plain->PurgeBits();
    EXPECT_FALSE(plain->HasSurface());
    EXPECT_NE(plain->mNativeAlphaData, nullptr);
}

} // namespace
