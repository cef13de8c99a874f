/*
 * Checks Color's constructors, its packing into an int, the byte layout of its ToloRGBA record,
 * its indexing and its equality. Colour components are not clamped: a packed int with a zero alpha
 * byte reads as opaque, and out-of-range components spill into neighbouring bits when packed. For
 * GraphicsState, the tests check the defaults, that CopyStateFrom and the copy constructor carry
 * every set field, and that GetImageColor returns the state colour only when mColorizeImages is
 * set. They also check that the shared static image is empty.
 */
#include "graphics/Color.h"
#include "graphics/GraphicsState.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tolo;

namespace {

// EXPECT rather than ASSERT is used, so all four channels are reported on a mismatch.
void ExpectColor(const Color& c, int r, int g, int b, int a) {
    EXPECT_EQ(c.GetRed(), r);
    EXPECT_EQ(c.GetGreen(), g);
    EXPECT_EQ(c.GetBlue(), b);
    EXPECT_EQ(c.GetAlpha(), a);
}

} // namespace

TEST(Color, Constructors) {
    struct Case {
        const char* name;
        Color color;
        int r, g, b, a;
    };
    const unsigned char bytes[3] = {10, 20, 30};
    const int ints[3] = {300, -1, 7};
    // The record case shows that ToloRGBA's fields are given in blue, green, red, alpha order.
    const Case cases[] = {
        {"default is opaque black", Color(), 0, 0, 0, 255},
        {"three components are opaque", Color(1, 2, 3), 1, 2, 3, 255},
        {"four components", Color(1, 2, 3, 4), 1, 2, 3, 4},
        {"components are not clamped", Color(-5, 300, 0, 1000), -5, 300, 0, 1000},
        {"packed 0 is opaque black", Color(0), 0, 0, 0, 255},
        {"packed alpha byte 0 reads as opaque", Color(0x00FF0000), 255, 0, 0, 255},
        {"packed alpha 128", Color(static_cast<int>(0x80FF0000u)), 255, 0, 0, 128},
        {"packed channels", Color(static_cast<int>(0xFF102030u)), 0x10, 0x20, 0x30, 255},
        {"rgb and alpha ignore the top byte", Color(0x12345678, 200), 0x34, 0x56, 0x78, 200},
        {"rgb and alpha 0 stays transparent", Color(0xFFFFFF, 0), 255, 255, 255, 0},
        {"from a record", Color(ToloRGBA{3, 2, 1, 4}), 1, 2, 3, 4},
        {"three bytes", Color(bytes), 10, 20, 30, 255},
        {"three ints", Color(ints), 300, -1, 7, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColor(c.color, c.r, c.g, c.b, c.a);
    }
    ExpectColor(Color::Black, 0, 0, 0, 255);
    ExpectColor(Color::White, 255, 255, 255, 255);
}

TEST(Color, PacksWithoutMasking) {
    // ToInt puts alpha in the top byte, followed by red, green and blue.
    EXPECT_EQ(Color(0x12, 0x34, 0x56, 0x78).ToInt(), 0x78123456);
    EXPECT_EQ(Color::White.ToInt(), -1);
    // A component past 255 spills into its neighbour's bits.
    EXPECT_EQ(Color(256, 0, 0, 0).ToInt(), 0x01000000);
    // A blue of -1 covers all 32 bits, so the packed result is -1.
    EXPECT_EQ(Color(0, 0, -1, 0).ToInt(), -1);
}

TEST(Color, RecordBytesAreBlueGreenRedAlpha) {
    const ToloRGBA rgba = Color(1, 2, 3, 4).ToRGBA();
    unsigned char bytes[4];
    static_assert(sizeof(ToloRGBA) == 4, "the record is four bytes");
    // The raw bytes are read, which fixes the memory order as blue, green, red, alpha.
    std::memcpy(bytes, &rgba, 4);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 4);
}

TEST(Color, IndexOutOfRangeTouchesNoColour) {
    Color c(1, 2, 3, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c[i], i + 1);
    c[2] = 99;
    EXPECT_EQ(c.GetBlue(), 99);

    // Writes at 4 and -1 change none of the four channels, in this colour or in another instance.
    // Out-of-range reads on a const colour give 0.
    c[4] = 77;
    c[-1] = 55;
    ExpectColor(c, 1, 2, 99, 4);
    Color other(5, 6, 7, 8);
    other[4] = 11;
    ExpectColor(other, 5, 6, 7, 8);

    const Color k(1, 2, 3, 4);
    EXPECT_EQ(k[4], 0);
    EXPECT_EQ(k[-1], 0);
}

TEST(Color, EqualityComparesAllFour) {
    EXPECT_EQ(Color(1, 2, 3, 4), Color(1, 2, 3, 4));
    EXPECT_NE(Color(1, 2, 3, 4), Color(1, 2, 3, 5));
    EXPECT_NE(Color(1, 2, 3, 4), Color(0, 2, 3, 4));
    // This holds because a packed alpha byte of 0 reads as opaque.
    EXPECT_EQ(Color(0xFFFFFF), Color::White);
}

TEST(GraphicsState, DefaultsAndCopies) {
    GraphicsState s;
    // By default, the clip rectangle is empty and the colour is opaque black.
    EXPECT_EQ(s.mClipRect, TRect<int>(0, 0, 0, 0));
    EXPECT_EQ(s.mColor, Color::Black);

    // Every listed field is given a non-default value, so each copy is checked for each field.
    Image dest;
    s.mDestImage = &dest;
    s.mTransX = 3.5f;
    s.mScaleY = 2.0f;
    s.mScaleOrigX = 7.0f;
    s.mClipRect = TRect<int>(1, 2, 3, 4);
    s.mColor = Color(9, 8, 7, 6);
    s.mDrawMode = DRAW_MODE_ADDITIVE;
    s.mColorizeImages = true;
    s.mFastStretch = true;
    s.mWriteColoredString = false;
    s.mLinearBlend = true;
    s.mIs3D = true;

    GraphicsState copied;
    copied.CopyStateFrom(&s);
    const GraphicsState constructed(s);
    const GraphicsState* copies[] = {&copied, &constructed};
    for (const GraphicsState* c : copies) {
        EXPECT_EQ(c->mDestImage, &dest); // shared, not copied
        EXPECT_EQ(c->mTransX, 3.5f);
        EXPECT_EQ(c->mScaleY, 2.0f);
        EXPECT_EQ(c->mScaleOrigX, 7.0f);
        EXPECT_EQ(c->mClipRect, TRect<int>(1, 2, 3, 4));
        EXPECT_EQ(c->mColor, Color(9, 8, 7, 6));
        EXPECT_EQ(c->mDrawMode, DRAW_MODE_ADDITIVE);
        EXPECT_TRUE(c->mColorizeImages);
        EXPECT_TRUE(c->mFastStretch);
        EXPECT_FALSE(c->mWriteColoredString);
        EXPECT_TRUE(c->mLinearBlend);
        EXPECT_TRUE(c->mIs3D);
    }
}

TEST(GraphicsState, ImagesAreColouredOnlyWhenColourising) {
    GraphicsState s;
    s.mColor = Color(10, 20, 30, 40);
    // The state colour is ignored until colourising is switched on.
    EXPECT_EQ(s.GetImageColor(), Color::White);
    s.mColorizeImages = true;
    EXPECT_EQ(s.GetImageColor(), Color(10, 20, 30, 40));
}

TEST(GraphicsState, StaticImageIsEmpty) {
    // The shared static image is 0 by 0 and not 3D.
    EXPECT_EQ(GraphicsState::mStaticImage.GetWidth(), 0);
    EXPECT_EQ(GraphicsState::mStaticImage.GetHeight(), 0);
    EXPECT_FALSE(GraphicsState::mStaticImage.Is3D());
}
