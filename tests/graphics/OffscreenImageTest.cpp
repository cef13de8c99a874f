// The display-native image of a display without a screen, which never has a surface: an
// opaque one keeps what is drawn on it, on its pixel words.
#include "graphics/Graphics.h"
#include "graphics/OffscreenDisplay.h"
#include "graphics/OffscreenImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Tolo {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;

TEST(OffscreenImage, AnOpaqueImageKeepsWhatIsDrawnOnIt) {
    OffscreenDisplay display(nullptr);
    display.Init(8, 8);
    MemoryImage source;
    source.SetBits(std::vector<std::uint32_t>(4 * 4, kRed).data(), 4, 4);
    const struct {
        const char* mName;
        std::function<void(Graphics&)> mDraw;
        int mX, mY; // a pixel the drawing covers
    } cases[] = {
        {"an image", [&](Graphics& g) { g.DrawImage(&source, 2, 2); }, 3, 3},
        {"a filled rectangle",
         [](Graphics& g) {
             g.SetColor(Color(255, 0, 0));
             g.FillRect(1, 1, 3, 3);
         },
         2, 2},
        {"a slanted line",
         [](Graphics& g) {
             g.SetColor(Color(255, 0, 0));
             g.DrawLine(0, 0, 7, 7);
         },
         4, 4},
        {"a stretched image", [&](Graphics& g) { g.DrawImage(&source, 0, 0, 6, 6); }, 4, 4},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        // As a picture that is drawn once and then copied to the screen is made.
        OffscreenImage image(nullptr, &display);
        image.Create(8, 8);
        image.SetImageMode(false, false);
        Graphics g(&image);
        test.mDraw(g);
        ASSERT_NE(nullptr, image.GetBits());
        // Red, give or take the memory drawers' rounding of a blend at full strength.
        const std::uint32_t drawn = image.GetBits()[test.mY * 8 + test.mX];
        EXPECT_EQ(0xFFu, drawn >> 24) << std::hex << drawn;
        EXPECT_GE((drawn >> 16) & 0xFF, 0xFEu) << std::hex << drawn;
        EXPECT_EQ(0u, drawn & 0xFFFF) << std::hex << drawn;
        EXPECT_EQ(0u, image.GetBits()[7] >> 24) << "a pixel not drawn on stays as it was";
    }
}

} // namespace
} // namespace Tolo
