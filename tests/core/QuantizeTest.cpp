#include "core/Quantize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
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

// Pictures of many shapes against a plain first-appearance count: runs of one colour,
// colours that differ only in their high or low bits (neighbours in a look-up table),
// exactly 256 colours, and a 257th appearing only at the end.
TEST(QuantizeTest, MatchesAFirstAppearanceCountOverManyPictures) {
    std::mt19937 random(7);
    struct Case {
        int colours;
        std::uint32_t step; // distance between the picture's colours; 0: random colours
        int run;            // longest run of one colour
        bool extraAtEnd;    // a 257th colour as the very last pixel
    };
    const Case cases[] = {
        {1, 1, 1, false},          {2, 1u << 24, 8, false},    {200, 1, 3, false},
        {256, 1u << 22, 1, false}, {256, 1u << 10, 64, false}, {256, 0x01010101u, 5, false},
        {256, 1, 1, true},         {300, 1, 2, false},         {256, 0, 4, false},
        {256, 0, 1, true},         {257, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours, step " << c.step << ", run " << c.run);
        std::vector<std::uint32_t> colours;
        while (static_cast<int>(colours.size()) < c.colours) {
            const std::uint32_t colour = c.step != 0 ? static_cast<std::uint32_t>(colours.size()) * c.step
                                                     : static_cast<std::uint32_t>(random());
            if (std::find(colours.begin(), colours.end(), colour) == colours.end())
                colours.push_back(colour);
        }
        std::vector<std::uint32_t> bits = colours; // every colour at least once
        std::uniform_int_distribution<int> pick(0, c.colours - 1);
        std::uniform_int_distribution<int> runLength(1, c.run);
        while (bits.size() < 5000)
            bits.insert(bits.end(), static_cast<size_t>(runLength(random)), colours[static_cast<size_t>(pick(random))]);
        std::shuffle(bits.begin(), bits.begin() + c.colours, random);
        if (c.extraAtEnd)
            bits.push_back(0xDEADBEEFu);

        std::map<std::uint32_t, int> order;
        std::vector<std::uint32_t> expectedPalette;
        std::vector<unsigned char> expectedIndices;
        for (std::uint32_t colour : bits) {
            const auto inserted = order.emplace(colour, static_cast<int>(order.size()));
            if (inserted.second)
                expectedPalette.push_back(colour);
            expectedIndices.push_back(static_cast<unsigned char>(inserted.first->second));
        }

        std::vector<unsigned char> indices(bits.size());
        std::vector<std::uint32_t> palette(256);
        const bool fits = Quantize8Bit(bits.data(), static_cast<int>(bits.size()), 1, indices.data(), palette.data());
        ASSERT_EQ(fits, order.size() <= 256);
        if (!fits)
            continue;
        EXPECT_EQ(std::vector<std::uint32_t>(palette.begin(), palette.begin() + static_cast<long>(order.size())),
                  expectedPalette);
        EXPECT_EQ(indices, expectedIndices);
    }
}

// Pictures shorter than and just around the width the runs are checked in, with one change
// of colour at every place: the tail and the pixel after a run must still be looked up.
TEST(QuantizeTest, ShortPicturesWithAChangeAtEveryPlace) {
    const std::uint32_t a = 0x80FF8040u;
    const std::uint32_t b = 0x00000000u;
    for (int length = 1; length <= 25; ++length) {
        for (int change = 0; change <= length; ++change) {
            SCOPED_TRACE(testing::Message() << length << " pixels, the second colour from " << change);
            std::vector<std::uint32_t> bits(static_cast<size_t>(length), a);
            std::fill(bits.begin() + change, bits.end(), b);
            // The first colour is index 0; the other, if there is one, index 1.
            std::vector<unsigned char> expected(bits.size());
            for (int i = 0; i < length; ++i)
                expected[static_cast<size_t>(i)] = bits[static_cast<size_t>(i)] == bits[0] ? 0 : 1;
            std::vector<unsigned char> indices(bits.size(), 0xEE);
            std::vector<std::uint32_t> palette(256);
            ASSERT_TRUE(Quantize8Bit(bits.data(), length, 1, indices.data(), palette.data()));
            EXPECT_EQ(indices, expected);
            EXPECT_EQ(palette[0], bits[0]);
            if (change > 0 && change < length) {
                EXPECT_EQ(palette[1], b);
            }
        }
    }
}

// The first colour coming back after many others have filled the table, and in a
// picture of several rows.
TEST(QuantizeTest, FirstColourReturningAmongMany) {
    std::vector<std::uint32_t> bits;
    for (std::uint32_t i = 0; i < 255; ++i) {
        bits.push_back(0xFF000000u | (i * 0x010203u));
        bits.push_back(0x11223344u);
    }
    bits.insert(bits.begin(), 0x11223344u);
    bits.resize(512, 0x11223344u); // 16 rows of 32
    std::vector<unsigned char> indices(bits.size());
    std::vector<std::uint32_t> palette(256);
    ASSERT_TRUE(Quantize8Bit(bits.data(), 32, 16, indices.data(), palette.data()));
    EXPECT_EQ(palette[0], 0x11223344u);
    for (size_t i = 0; i < bits.size(); ++i) {
        ASSERT_EQ(palette[indices[i]], bits[i]) << "pixel " << i;
        if (bits[i] == 0x11223344u) {
            EXPECT_EQ(indices[i], 0) << "pixel " << i;
        }
    }
    EXPECT_EQ(indices[1], 1);
    EXPECT_EQ(indices[509], 255);
}
