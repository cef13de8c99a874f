// Two threads drawing text at once share the one render queue; each must still get its
// own picture. Runs under ThreadSanitizer in the test command.
#include "ImageFontTestSupport.h"

#include "graphics/Graphics.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Tolo {
namespace {

using fonttest::ImageFontFixture;
using fonttest::MainLayer;

// Draws the text the given number of times at one spot on a fresh black 64 x 16 image and returns
// its pixels; the test expects repeated draws of the same glyphs to give the one-round picture.
std::vector<uint32_t> Render(ImageFont* font, const std::string& text, int rounds) {
    MemoryImage dest(static_cast<ToloAppBase*>(nullptr));
    dest.Create(64, 16);
    std::fill(dest.GetBits(), dest.GetBits() + 64 * 16, 0xFF000000u);
    dest.BitsChanged();
    Graphics g(&dest);
    for (int i = 0; i < rounds; ++i)
        font->DrawStringEx(&g, 1, 12, text, Color::White, nullptr, nullptr, nullptr);
    const uint32_t* bits = dest.GetBits();
    return std::vector<uint32_t>(bits, bits + 64 * 16);
}

class ImageFontThreadTest : public ImageFontFixture {};

TEST_F(ImageFontThreadTest, TwoThreadsDrawingAtOnceEachGetTheirOwnText) {
    auto font = MakeFont(MainLayer("CreateLayerFrom Shadow Main; LayerSetOffset Shadow (1 1);"
                                   "LayerSetBaseOrder Shadow -1; LayerSetColorMult Shadow (0 0 1 1);"));
    // Prepare runs before Duplicate so both fonts share the scaled glyph images while the threads
    // draw.
    font->Prepare();
    std::unique_ptr<Font> other(font->Duplicate());
    auto* second = static_cast<ImageFont*>(other.get());
    const std::vector<uint32_t> expectedFirst = Render(font.get(), "ABCABC", 1);
    const std::vector<uint32_t> expectedSecond = Render(second, "CCBA", 1);
    // The two texts must give different pictures, or a thread drawing the other's glyphs would go
    // unnoticed.
    ASSERT_NE(expectedFirst, expectedSecond);

    std::vector<uint32_t> first;
    std::vector<uint32_t> secondResult;
    // Both threads draw through the shared render queue at once; 300 rounds each give their calls
    // time to overlap.
    std::thread a([&] { first = Render(font.get(), "ABCABC", 300); });
    std::thread b([&] { secondResult = Render(second, "CCBA", 300); });
    a.join();
    b.join();
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(secondResult, expectedSecond);
}

} // namespace
} // namespace Tolo
