#include "core/HSLColor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

namespace {
struct ShiftCase {
    std::uint32_t in;
    int dHue, dSat, dLum;
    std::uint32_t expected;
};

std::uint32_t Shift(std::uint32_t word, int dHue, int dSat, int dLum) {
    std::uint32_t out = 0;
    HSLShift(&word, &out, 1, dHue, dSat, dLum);
    return out;
}
} // namespace

// Expected words worked by hand through the integer conversion both ways.
TEST(HSLColorTest, ShiftTable) {
    const ShiftCase cases[] = {
        // No shift: saturated primaries lose one step of lightness to rounding.
        {0xFFFF0000, 0, 0, 0, 0xFFFE0000},
        {0xFF00FF00, 0, 0, 0, 0xFF00FE00},
        {0xFF0000FF, 0, 0, 0, 0xFF0002FE}, // H 170 sits 42/43 into sector 3
        {0xFF000000, 0, 0, 0, 0xFF000000},
        {0xFFFFFFFF, 0, 0, 0, 0xFFFFFFFF},
        {0x80FF0000, 0, 0, 0, 0x80FE0000}, // alpha untouched
        {0x12345678, 0, 0, 255, 0x12FFFFFF},
        {0x00000000, 0, 0, 255, 0x00FFFFFF},
        {0xFF123456, 0, 0, -255, 0xFF000000},
        {0xFFFFFFFF, 0, 0, -255, 0xFF000000}, // L reaches exactly 0
        // The item model's grey: (200, 100, 50) is L 125, S 153 → S 0, L 175.
        {0xFFC86432, 0, -255, 50, 0xFFAFAFAF},
        // H 14 turned by 85 lands in sector 2: (m1, m2, up) = (50, 200, 99).
        {0xFFC86432, 85, 0, 0, 0xFF32C863},
        // -1 is 255 once 256 is added: H 14 + 255 - 256 = 13, sector 0.
        {0xFFC86432, 255, 0, 0, 0xFFC85F32},
        {0xFFC86432, -1, 0, 0, 0xFFC85F32},
        // Shifts beyond one turn leave the sectors; they take sector 0's arrangement and no
        // channel spills into its neighbour: red H 256 + 300 - 256 = 300, f = 12, up = 11.
        {0xFFFF0000, 300, 0, 0, 0xFFFE0B00},
        // (255, 10, 0) is H 1; -300 + 256 = -44 gives H -43, f = -6, up below 0 → 0.
        {0xFFFF0A00, -300, 0, 0, 0xFFFE0000},
    };
    for (const ShiftCase& c : cases)
        EXPECT_EQ(Shift(c.in, c.dHue, c.dSat, c.dLum), c.expected)
            << std::hex << c.in << std::dec << " " << c.dHue << " " << c.dSat << " " << c.dLum;
}

TEST(HSLColorTest, ShiftWorksInPlaceOnABuffer) {
    std::vector<std::uint32_t> words = {0xFFFF0000, 0xFF00FF00, 0x7FFFFFFF};
    HSLShift(words.data(), words.data(), static_cast<int>(words.size()), 0, 0, 0);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0xFFFE0000, 0xFF00FE00, 0x7FFFFFFF}));
    HSLShift(words.data(), words.data(), 0, 0, 0, 255);
    EXPECT_EQ(words[0], 0xFFFE0000u) << "a count of 0 touches nothing";
}

TEST(HSLColorTest, SingleColourConversions) {
    struct Case {
        int a, b, c;
        std::uint32_t expected;
    };
    const Case toHSL[] = {
        {255, 0, 0, 0xFF7FFF00}, // hue 256 is a full turn: 0; S 256 is held at 255
        {0, 255, 0, 0xFF7FFF55}, {128, 128, 128, 0xFF800000},
        {0, 0, 0, 0xFF000000},   {200, 100, 50, 0xFF7D990E}, // L 125, S 153, H 14
    };
    for (const Case& c : toHSL)
        EXPECT_EQ(RGBToHSLWord(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    const Case toRGB[] = {
        {0, 255, 128, 0xFFFF0101}, {85, 255, 128, 0xFF00FF01},  {0, 0, 255, 0xFFFFFFFF},
        {0, 0, 0, 0xFF000000},     {300, 255, 128, 0xFFFF0C01}, // beyond the circle: sector 0's arrangement
    };
    for (const Case& c : toRGB)
        EXPECT_EQ(HSLToRGBWord(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}
