#include "core/Quantize.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

TEST(QuantizeTest, PaletteInOrderOfFirstAppearanceUpTo256Colours) {
    // Descending values, so the sorted search list and the palette order differ.
    std::vector<std::uint32_t> bits;
    for (int i = 0; i < 256; ++i)
        bits.push_back(0xFF0000FFu - i);
    bits.push_back(0xFF0000FFu - 7); // a repeat
    std::vector<unsigned char> indices(bits.size());
    std::vector<std::uint32_t> palette(256);
    ASSERT_TRUE(Quantize8Bit(bits.data(), 257, 1, indices.data(), palette.data()));
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(indices[i], i);
        EXPECT_EQ(palette[i], 0xFF0000FFu - i);
    }
    EXPECT_EQ(indices[256], 7);

    bits.back() = 0x12345678; // a 257th distinct colour
    EXPECT_FALSE(Quantize8Bit(bits.data(), 257, 1, indices.data(), palette.data()));
}

TEST(QuantizeTest, EmptyImageIsTrivially8Bit) { EXPECT_TRUE(Quantize8Bit(nullptr, 0, 5, nullptr, nullptr)); }
