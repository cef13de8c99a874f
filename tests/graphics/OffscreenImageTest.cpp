// The display-native image of a display without a screen: it can never have a surface, so
// what is drawn on it must land in its pixel words.
#include "NativeImageTestSupport.h"

#include "graphics/Color.h"
#include "graphics/DrawMode.h"
#include "graphics/OffscreenImage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tolo;

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;

struct DrawCase {
    const char* mName;
    std::function<void(OffscreenImage& image, SDLImage& red)> mDraw;
};

TEST(OffscreenImage, OpaqueDrawsLandInThePixelWords) {
    const DrawCase cases[] = {
        {"blit", [](OffscreenImage& image, SDLImage& red) {
             image.Blt(&red, 1, 1, TRect<int>(0, 0, 2, 2), Color::White, DRAW_MODE_NORMAL);
         }},
        {"fill", [](OffscreenImage& image, SDLImage&) {
             image.FillRect(TRect<int>(1, 1, 2, 2), Color(255, 0, 0), DRAW_MODE_NORMAL);
         }},
    };
    FormatDisplay display(Layout::k888);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.mName);
        OffscreenImage image(nullptr, &display);
        const std::vector<std::uint32_t> black(16, kBlack);
        image.SetBits(black.data(), 4, 4, true);
        auto red = MakeFilled(&display, 2, 2, kRed);
        c.mDraw(image, *red);
        const std::uint32_t* bits = image.GetBits();
        ASSERT_NE(nullptr, bits);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                EXPECT_EQ(inside ? kRed : kBlack, bits[y * 4 + x] | 0xFF000000u) << x << "," << y;
            }
        }
    }
}

} // namespace
