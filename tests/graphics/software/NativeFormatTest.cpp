#include "graphics/NativeDisplay.h"
#include "graphics/software/NativeFormat.h"

#include <gtest/gtest.h>

using namespace Tolo;

TEST(NativeFormatTest, DepthFirstThenTheMaskTriples) {
    struct Case {
        int bits;
        std::uint32_t red, green, blue;
        int expected;
    };
    const Case cases[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, 0x888},
        {32, 0xF800, 0x7E0, 0x1F, 0x888}, // the depth wins over 16-bit masks
        {32, 0, 0, 0, 0x888},
        {16, 0xF800, 0x7E0, 0x1F, 0x565},
        {16, 0x7C00, 0x3E0, 0x1F, 0x555},
        {16, 0x1F, 0x7E0, 0xF800, 1}, // blue on top: no code of its own
        {24, 0xFF0000, 0xFF00, 0xFF, 1},
        {15, 0x7C00, 0x3E0, 0x1F, 0x555}, // masks name a 16-bit layout at any other depth
    };
    for (const Case& c : cases) {
        NativeDisplay display;
        display.mBitsPerPixel = c.bits;
        display.mRedMask = c.red;
        display.mGreenMask = c.green;
        display.mBlueMask = c.blue;
        EXPECT_EQ(NativeFormatCode(display), c.expected) << c.bits << " " << std::hex << c.red;
    }
}
