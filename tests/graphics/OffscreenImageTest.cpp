// The native image of a display without a screen: having no surface, it must still take
// every drawing on its pixel words, also when it is declared opaque.
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/OffscreenDisplay.h"
#include "graphics/OffscreenImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Tolo {
namespace {

// kRed is the word the fill of Color(255, 0, 0) must leave and kBlue the word the source holds;
// both have a full alpha byte, so the forced-opaque cases expect the same words as the plain one.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// mForcedOpaque makes the test call SetImageMode(false, false) after Create, and mWithDisplay
// decides whether the image is given the 8 x 8 display or null.
struct Case {
    const char* mName;
    bool mForcedOpaque;
    bool mWithDisplay;
};

class OffscreenImageTest : public ::testing::TestWithParam<Case> {};

TEST_P(OffscreenImageTest, FillsAndBlitsLandOnThePixelWords) {
    const Case& c = GetParam();
    OffscreenDisplay display(nullptr);
    display.Init(8, 8);
    OffscreenImage image(nullptr, c.mWithDisplay ? &display : nullptr);
    image.Create(4, 4);
    if (c.mForcedOpaque)
        image.SetImageMode(false, false);

    MemoryImage source;
    const std::vector<std::uint32_t> blue(4, kBlue);
    source.SetBits(blue.data(), 2, 2, true);
    {
        // The Graphics object lives in its own block, so it is destroyed before GetBits reads the
        // words.
        Graphics g(&image);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(0, 0, 4, 4);
        // The 2 x 2 blit at (2, 2) covers columns 2-3 of rows 2-3 of the 4 x 4 fill, so rows 0-1
        // and columns 0-1 stay red.
        g.DrawImage(&source, 2, 2);
    }

    const std::uint32_t* bits = image.GetBits();
    ASSERT_NE(nullptr, bits);
    EXPECT_EQ(kRed, bits[0]);
    // Index y * 4 + x: row 1, column 3 lies outside the blit and stays red, while (2, 2) and (3,
    // 3) are the blit's two corners.
    EXPECT_EQ(kRed, bits[1 * 4 + 3]);
    EXPECT_EQ(kBlue, bits[2 * 4 + 2]);
    EXPECT_EQ(kBlue, bits[3 * 4 + 3]);
}

// The name generator turns each mName into the test's suffix, as in
// Modes/OffscreenImageTest.FillsAndBlitsLandOnThePixelWords/ForcedOpaque.
INSTANTIATE_TEST_SUITE_P(Modes, OffscreenImageTest,
                         ::testing::Values(Case{"Plain", false, true}, Case{"ForcedOpaque", true, true},
                                           Case{"ForcedOpaqueWithoutDisplay", true, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.mName); });

} // namespace
} // namespace Tolo
