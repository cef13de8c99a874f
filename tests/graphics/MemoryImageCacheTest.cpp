/*
 * Tests the display-format caches a MemoryImage builds from its pixel words: premultiplied native
 * words packed to a given layout, run bytes per alpha class, additive run bytes, and the words
 * rebuilt from the native form after PurgeBits. NativeDisplay objects are filled in by hand with
 * masks, shifts and bit counts, so no window is needed. Each test fills an image with SetBits,
 * asks for a cache, and compares its words or bytes with values worked out from the premultiply
 * and packing rules. Later tests check which buffers each delete or purge call frees, and whether
 * ReInit and the additive blit follow every change of the picture.
 */
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

namespace {

// Writes a display's pixel format by hand: bits per pixel, then each channel's mask, shift and bit
// count, in red, green, blue order.
void SetFormat(NativeDisplay& d, int bpp, std::uint32_t r, std::uint32_t g, std::uint32_t b, int rs, int gs, int bs,
               int rb, int gb, int bb) {
    d.mBitsPerPixel = bpp;
    d.mRedMask = r;
    d.mGreenMask = g;
    d.mBlueMask = b;
    d.mRedShift = rs;
    d.mGreenShift = gs;
    d.mBlueShift = bs;
    d.mRedBits = rb;
    d.mGreenBits = gb;
    d.mBlueBits = bb;
}

// The masks agree with the shifts and bit counts: 0x07E0 is six bits starting at bit 5, and 0xF800
// is five bits starting at bit 11.
struct Displays {
    NativeDisplay rgb888;
    NativeDisplay rgb565;
    Displays() {
        SetFormat(rgb888, 32, 0xFF0000, 0xFF00, 0xFF, 16, 8, 0, 8, 8, 8);
        SetFormat(rgb565, 16, 0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5);
    }
};

// The caller passes n as width times height, one run byte per pixel.
std::vector<unsigned char> Bytes(const unsigned char* p, int n) { return std::vector<unsigned char>(p, p + n); }

} // namespace

TEST(MemoryImageCacheTest, NativeWordsArePremultipliedAndPacked) {
    Displays displays;
    struct Case {
        NativeDisplay* display;
        std::uint32_t pixel;
        std::uint32_t native;
    };
    const Case cases[] = {
        // 8-8-8: channel * (a + 1) >> 8.
        {&displays.rgb888, 0x80FF0000, 0x80800000}, // 255 * 129 >> 8 = 128
        {&displays.rgb888, 0xFFC86432, 0xFFC86432}, // a + 1 = 256 keeps the channels
        {&displays.rgb888, 0x00FFFFFF, 0x00000000}, // 255 * 1 >> 8 = 0
        {&displays.rgb888, 0x40102030, 0x4004080C}, // 16*65>>8 = 4, 32*65>>8 = 8, 48*65>>8 = 12
        // 5-6-5: the premultiplied byte's top 5 / 6 / 5 bits moved to 11 / 5 / 0.
        {&displays.rgb565, 0xFFFF8040, 0xFF00FC08}, // 31<<11 | 32<<5 | 8
        {&displays.rgb565, 0x80FF0000, 0x80008000}, // 128 >> 3 = 16, << 11
        {&displays.rgb565, 0xFF070307, 0xFF000000}, // 7 >> 3 = 0, 3 >> 2 = 0
    };
    for (const Case& c : cases) {
        MemoryImage img;
        // The native word keeps the alpha byte above the packed channels even for the 16-bit
        // layout, as 0xFF00FC08 shows.
        img.SetBits(&c.pixel, 1, 1, true);
        EXPECT_EQ(img.GetNativeAlphaData(c.display)[0], c.native) << std::hex << c.pixel;
    }
}

TEST(MemoryImageCacheTest, PurgedPixelsComeBackFromTheNativeForm) {
    // Without an application display the 8-8-8 layout of the pixel words is used.
    MemoryImage img;
    const std::uint32_t pixels[] = {0x80FF0000, 0xFF336699, 0x00FFFFFF};
    img.SetBits(pixels, 3, 1, true);
    img.PurgeBits();
    EXPECT_TRUE(img.mPurgeBits);
    EXPECT_EQ(img.mBits, nullptr);
    ASSERT_NE(img.mNativeAlphaData, nullptr);
    // GetBits on a purged image rebuilds the words from the native form. Pixel 1 is opaque, so a +
    // 1 = 256 loses nothing. Pixel 2 has alpha 0, which premultiplies every channel to 0, so only
    // black comes back. back[3] is the word just past the last pixel, which keeps its fixed value.
    const std::uint32_t* back = img.GetBits();
    // Red 128 at alpha 128: (0x80 << 24) / 129 = 0xFE03F7, masked 0xFE0000 -> 254.
    EXPECT_EQ(back[0], 0x80FE0000u);
    EXPECT_EQ(back[1], 0xFF336699u);
    EXPECT_EQ(back[2], 0x00000000u);
    EXPECT_EQ(back[3], 0x4BEEFADEu);
    EXPECT_NE(img.mNativeAlphaData, nullptr) << "the native form stays";
}

TEST(MemoryImageCacheTest, RunBytesCountDownPerClassAndRow) {
    struct Case {
        int width, height;
        std::vector<std::uint32_t> pixels;
        std::vector<unsigned char> runs;
    };
    // O is opaque, T fully transparent and P partial; each is one of the three run classes.
    const std::uint32_t O = 0xFF000000, T = 0x00FFFFFF, P = 0x80FFFFFF;
    // Each byte counts down the pixels left in the current run of one class, so {O, O, O, P, P}
    // gives 3, 2, 1 and then 2, 1.
    const Case cases[] = {
        {5, 1, {O, O, O, P, P}, {3, 2, 1, 2, 1}},
        {3, 2, {T, T, T, T, O, O}, {3, 2, 1, 1, 2, 1}}, // runs stop at the row's end
        {1, 3, {O, O, P}, {1, 1, 1}},
        {4, 1, {P, T, P, P}, {1, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        MemoryImage img;
        img.SetBits(c.pixels.data(), c.width, c.height, true);
        EXPECT_EQ(Bytes(img.GetRLAlphaData(), c.width * c.height), c.runs);
    }
}

// Each byte is the run's remaining length capped at 255. For remaining lengths 300 down to 255
// that gives 46 bytes of 255, and 46 + 254 = 300 covers the opaque run.
TEST(MemoryImageCacheTest, LongRunsCapAt255) {
    std::vector<std::uint32_t> pixels(300, 0xFF000000);
    pixels.push_back(0);
    pixels.push_back(0);
    MemoryImage img;
    img.SetBits(pixels.data(), 302, 1, true);
    std::vector<unsigned char> expected(46, 255);
    for (int v = 254; v >= 1; --v)
        expected.push_back(static_cast<unsigned char>(v));
    expected.push_back(2);
    expected.push_back(1);
    EXPECT_EQ(Bytes(img.GetRLAlphaData(), 302), expected);
}

TEST(MemoryImageCacheTest, AdditiveRunsFollowTheNativeColour) {
    Displays displays;
    // Alpha 0 premultiplies to black; a dark red survives at 8-8-8 but not at 5-6-5.
    const std::uint32_t pixels[] = {0xFF000000, 0x00FFFFFF, 0xFF070000, 0xFFFFFFFF};
    MemoryImage img;
    img.SetBits(pixels, 4, 1, true);
    EXPECT_EQ(Bytes(img.GetRLAdditiveData(&displays.rgb888), 4), (std::vector<unsigned char>{2, 1, 2, 1}));
    // DeleteNativeData also frees the additive runs, as FreeingTheExtraForms checks, so the 5-6-5
    // request builds them anew.
    img.DeleteNativeData();
    EXPECT_EQ(Bytes(img.GetRLAdditiveData(&displays.rgb565), 4), (std::vector<unsigned char>{3, 2, 1, 1}));
}

TEST(MemoryImageCacheTest, PalettisedImagesCacheOneNativeWordPerEntry) {
    Displays displays;
    const std::uint32_t pixels[] = {0xFF00FF00, 0x80FF0000, 0xFF00FF00, 0x80FF0000};
    MemoryImage img;
    img.SetBits(pixels, 4, 1, true);
    ASSERT_TRUE(img.Palletize());
    // The palette holds two entries, so native[1] is the premultiplied red of entry 1: 255 * 129
    // >> 8 = 128.
    const std::uint32_t* native = img.GetNativeAlphaData(&displays.rgb888);
    EXPECT_EQ(native[0], 0xFF00FF00u);
    EXPECT_EQ(native[1], 0x80800000u);
    // Run bytes stay per pixel: opaque and partial alternate, so every run is 1.
    EXPECT_EQ(Bytes(img.GetRLAlphaData(), 4), (std::vector<unsigned char>{1, 1, 1, 1}));
    EXPECT_EQ(img.mBits, nullptr) << "the caches read the palette in place";
}

TEST(MemoryImageCacheTest, FreeingTheExtraForms) {
    MemoryImage img;
    const std::uint32_t pixels[] = {0xFF000000, 0x80FFFFFF};
    img.SetBits(pixels, 2, 1, true);
    img.GetRLAlphaData();
    img.GetRLAdditiveData(nullptr);
    // Frees the native words and the additive runs but keeps the alpha runs.
    img.DeleteNativeData();
    EXPECT_EQ(img.mNativeAlphaData, nullptr);
    EXPECT_EQ(img.mRLAdditiveData, nullptr);
    EXPECT_NE(img.mRLAlphaData, nullptr);

    img.GetRLAdditiveData(nullptr);
    img.DeleteExtraBuffers();
    EXPECT_EQ(img.mNativeAlphaData, nullptr);
    EXPECT_EQ(img.mRLAdditiveData, nullptr);
    EXPECT_EQ(img.mRLAlphaData, nullptr);

    // A purged image gets its pixels back before the native form goes.
    img.PurgeBits();
    ASSERT_EQ(img.mBits, nullptr);
    // On a purged image this first brings the words back from the native form, and only then drops
    // the native form.
    img.DeleteSWBuffers();
    ASSERT_NE(img.mBits, nullptr);
    EXPECT_EQ(img.mBits[0], 0xFF000000u);
    EXPECT_EQ(img.mNativeAlphaData, nullptr);
}

TEST(MemoryImageCacheTest, ReInitRestoresTheWantedForms) {
    MemoryImage img;
    const std::uint32_t pixels[] = {0xFF000000, 0xFFFFFFFF};
    img.SetBits(pixels, 2, 1, true);
    ASSERT_TRUE(img.Palletize());
    img.PurgeBits();
    // After GetBits the palette is gone but mWantPalette stays set. ReInit then rebuilds the
    // palette, drops the words again and rebuilds the native form.
    img.GetBits(); // drops the palette
    img.DeleteNativeData();
    ASSERT_EQ(img.mColorTable, nullptr);
    img.ReInit();
    EXPECT_NE(img.mColorTable, nullptr);
    EXPECT_EQ(img.mBits, nullptr);
    EXPECT_NE(img.mNativeAlphaData, nullptr);

    MemoryImage empty;
    empty.PurgeBits(); // nothing to purge into
    EXPECT_TRUE(empty.mPurgeBits);
    EXPECT_EQ(empty.mNativeAlphaData, nullptr);
}

namespace {

// One additive white blit of the whole source onto a black 4 x 1 image; its words after.
std::vector<std::uint32_t> AddedOntoBlack(MemoryImage& source) {
    // The destination is committed opaque black, so each result word is the added share alone,
    // with alpha 0xFF.
    MemoryImage dest;
    const std::vector<std::uint32_t> black(4, 0xFF000000);
    dest.SetBits(black.data(), 4, 1, true);
    dest.Blt(&source, 0, 0, TRect<int>(0, 0, 4, 1), Color::White, DRAW_MODE_ADDITIVE);
    return std::vector<std::uint32_t>(dest.GetBits(), dest.GetBits() + 4);
}

// What the additive blit adds for a word with the source's alpha: channel x alpha >> 8.
std::uint32_t AddedShare(std::uint32_t s) {
    // Each channel is multiplied by the source alpha and shifted right by 8, which rounds down;
    // the result is forced opaque.
    const std::uint32_t a = s >> 24;
    return 0xFF000000 | ((((s >> 16) & 0xFF) * a) >> 8) << 16 | ((((s >> 8) & 0xFF) * a) >> 8) << 8 |
           (((s & 0xFF) * a) >> 8);
}

} // namespace

// Each step changes the source in a different way, and after each one the additive blit must add
// the new picture's shares rather than stale cached runs.
TEST(MemoryImageCacheTest, AdditiveSharesFollowEveryChangeOfThePicture) {
    MemoryImage source;
    const std::vector<std::uint32_t> red(4, 0x80FF0000);
    source.SetBits(red.data(), 4, 1, true);
    // 255 x 128 >> 8 = 127.
    EXPECT_EQ(AddedOntoBlack(source), std::vector<std::uint32_t>(4, 0xFF7F0000));

    const std::vector<std::uint32_t> green(4, 0x4000FF00);
    source.SetBits(green.data(), 4, 1, true);
    EXPECT_EQ(AddedOntoBlack(source), std::vector<std::uint32_t>(4, 0xFF003F00));

    // Written in place, then announced: 255 x 255 >> 8 = 254.
    source.GetBits()[2] = 0xFF0000FF;
    source.BitsChanged();
    EXPECT_EQ(AddedOntoBlack(source), (std::vector<std::uint32_t>{0xFF003F00, 0xFF003F00, 0xFF0000FE, 0xFF003F00}));

    // Drawn on: the picture changed under the blit.
    const std::uint32_t white = 0xC0FFFFFF;
    MemoryImage dot;
    dot.SetBits(&white, 1, 1, true);
    // The blended word is not worked out here; the test only needs it to differ from green and to
    // match its own share.
    source.Blt(&dot, 0, 0, TRect<int>(0, 0, 1, 1), Color::White, DRAW_MODE_NORMAL);
    const std::uint32_t drawn = source.GetBits()[0];
    EXPECT_NE(drawn, 0x4000FF00u);
    EXPECT_EQ(AddedOntoBlack(source)[0], AddedShare(drawn));

    // Purged, the words come back from the display-format copy, which may round them: the
    // blit adds the shares of the words the image gives now.
    source.PurgeBits();
    ASSERT_EQ(source.mBits, nullptr);
    const std::vector<std::uint32_t> added = AddedOntoBlack(source);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(added[i], AddedShare(source.GetBits()[i])) << i;
}

// Every alpha against every channel value, on rows long enough for the grouped conversion.
TEST(MemoryImageCacheTest, EveryAlphaAndChannelPremultipliesBy8_8_8Rule) {
    // The 256 by 256 image pairs each alpha with each channel value. Green runs as 255 - c and
    // blue as c ^ a, so the three channels of a pixel differ.
    Displays displays;
    std::vector<std::uint32_t> words;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c)
            words.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c ^ a));
    MemoryImage img;
    img.SetBits(words.data(), 256, 256, true);
    const std::uint32_t* native = img.GetNativeAlphaData(&displays.rgb888);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::uint32_t s = words[i];
        // The factor is alpha + 1: a = 255 keeps the channels and a = 0 sends them to 0.
        const std::uint32_t f = (s >> 24) + 1;
        const std::uint32_t expected = (s & 0xFF000000) | ((((s >> 16) & 0xFF) * f) >> 8) << 16 |
                                       ((((s >> 8) & 0xFF) * f) >> 8) << 8 | (((s & 0xFF) * f) >> 8);
        ASSERT_EQ(native[i], expected) << std::hex << s;
    }
}
