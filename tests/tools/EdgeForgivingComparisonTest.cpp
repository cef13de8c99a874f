// The comparison of OpenGL pictures with their goldens, on small pictures drawn by hand: what
// another rasteriser draws a pixel aside passes, a wrong picture fails.
#include "EdgeForgivingComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

using namespace Tolo;
using namespace Tolo::test;

namespace {

constexpr int kSize = 64;
constexpr int kTolerance = 8;
// The share the showcase allows; the whole picture drawn a pixel aside forgives 4% of it.
constexpr double kForgivenShare = 0.02;

constexpr std::uint32_t kUpperBackground = 0xFF203090u;
constexpr std::uint32_t kLowerBackground = 0xFF203060u;
constexpr std::uint32_t kSquareColour = 0xFFF0E020u;
constexpr std::uint32_t kLineColour = 0xFFFFFFFFu;
constexpr std::uint32_t kGlow = 0x00304040u; // added, as an additive sprite does

// What a scene is drawn from; a case moves or changes one of them.
struct Scene {
    int mSquareLeft = 8; // a 12x12 opaque square
    int mSquareTop = 8;
    int mLineX = 40; // a vertical line one pixel wide, rows 4 to 27
    std::uint32_t mLineColour = kLineColour;
    bool mLine = true;
    std::uint32_t mSquareColour = kSquareColour;
    int mGlowTop = 32;      // an added rectangle, columns 8 to 55, down to row 43, whose top lies
                            // on the border of the two backgrounds
    int mGradientShift = 0; // a steep gradient in columns 24 to 39, rows 48 to 51, as a
                            // stretched texture draws
};

std::uint32_t Add(std::uint32_t colour, std::uint32_t glow) {
    std::uint32_t sum = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel = ((colour >> shift) & 0xFF) + ((glow >> shift) & 0xFF);
        sum |= std::min<std::uint32_t>(channel, 0xFF) << shift;
    }
    return sum;
}

void Draw(const Scene& scene, ImageLib::Image& picture) {
    ASSERT_TRUE(picture.Allocate(kSize, kSize));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint32_t colour = y < kSize / 2 ? kUpperBackground : kLowerBackground;
            if (x >= scene.mSquareLeft && x < scene.mSquareLeft + 12 && y >= scene.mSquareTop &&
                y < scene.mSquareTop + 12)
                colour = scene.mSquareColour;
            if (scene.mLine && x == scene.mLineX && y >= 4 && y < 28)
                colour = scene.mLineColour;
            if (x >= 8 && x < 56 && y >= scene.mGlowTop && y < 44)
                colour = Add(colour, kGlow);
            if (x >= 24 && x < 40 && y >= 48 && y < 52) {
                const std::uint32_t red = static_cast<std::uint32_t>(0x10 + 12 * (x - 24 + scene.mGradientShift));
                colour = 0xFF002040u | red << 16;
            }
            picture.mBits[y * kSize + x] = colour;
        }
    }
}

struct Case {
    const char* name;
    std::function<void(Scene&)> change;              // what the drawn picture does otherwise
    std::function<void(ImageLib::Image&)> afterward; // a change to its pixels, if any
    bool passes;
};

TEST(EdgeForgivingComparisonTest, ForgivesEdgesDrawnAsideAndFailsAWrongPicture) {
    const auto nothing = [](ImageLib::Image&) {};
    const Case cases[] = {
        {"the same picture", [](Scene&) {}, nothing, true},
        {"every channel off by the tolerance", [](Scene&) {},
         [](ImageLib::Image& picture) {
             for (int i = 0; i < kSize * kSize; ++i)
                 picture.mBits[i] -= 0x080808u;
         },
         true},
        {"the square's left edge a pixel to the right", [](Scene&) {},
         [](ImageLib::Image& picture) {
             for (int y = 8; y < 20; ++y)
                 picture.mBits[y * kSize + 8] = kUpperBackground;
         },
         true},
        {"the line a pixel aside", [](Scene& scene) { scene.mLineX = 41; }, nothing, true},
        {"the line a pixel aside for half its length", [](Scene&) {},
         [](ImageLib::Image& picture) {
             for (int y = 16; y < 28; ++y) {
                 picture.mBits[y * kSize + 40] = kUpperBackground;
                 picture.mBits[y * kSize + 41] = kLineColour;
             }
         },
         true},
        {"the added rectangle a row higher, over the other background", [](Scene& scene) { scene.mGlowTop = 31; },
         nothing, true},
        {"the gradient's texels a pixel aside", [](Scene& scene) { scene.mGradientShift = 1; }, nothing, true},

        {"the square two pixels to the right", [](Scene& scene) { scene.mSquareLeft = 10; }, nothing, false},
        {"the square three pixels down", [](Scene& scene) { scene.mSquareTop = 11; }, nothing, false},
        {"the square of another colour", [](Scene& scene) { scene.mSquareColour = 0xFFE04020u; }, nothing, false},
        {"the square a little darker than the tolerance allows",
         [](Scene& scene) { scene.mSquareColour = kSquareColour - 0x100000u; }, nothing, false},
        {"the line missing", [](Scene& scene) { scene.mLine = false; }, nothing, false},
        {"the line three pixels aside", [](Scene& scene) { scene.mLineX = 43; }, nothing, false},
        {"the line of another colour", [](Scene& scene) { scene.mLineColour = 0xFFFFFF00u; }, nothing, false},
        {"the added rectangle missing", [](Scene& scene) { scene.mGlowTop = 44; }, nothing, false},
        {"the gradient's texels three pixels aside", [](Scene& scene) { scene.mGradientShift = 3; }, nothing, false},
        {"one stray pixel", [](Scene&) {},
         [](ImageLib::Image& picture) { picture.mBits[50 * kSize + 4] = 0xFFFF0000u; }, false},
        {"the whole picture a pixel to the right (every edge drawn aside)", [](Scene&) {},
         [](ImageLib::Image& picture) {
             for (int y = 0; y < kSize; ++y)
                 for (int x = kSize - 1; x > 0; --x)
                     picture.mBits[y * kSize + x] = picture.mBits[y * kSize + x - 1];
         },
         false},
    };
    ImageLib::Image golden;
    Draw(Scene(), golden);
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        Scene scene;
        one.change(scene);
        ImageLib::Image drawn;
        Draw(scene, drawn);
        one.afterward(drawn);
        const std::string difference = EdgeForgivingDifference(golden, drawn, kTolerance, kForgivenShare);
        EXPECT_EQ(difference.empty(), one.passes) << difference;
        // Both ways round: the golden drawn by the other rasteriser.
        EXPECT_EQ(EdgeForgivingDifference(drawn, golden, kTolerance, kForgivenShare).empty(), one.passes);
    }
}

TEST(EdgeForgivingComparisonTest, ASizeOtherThanTheGoldensFails) {
    ImageLib::Image golden;
    Draw(Scene(), golden);
    ImageLib::Image drawn;
    ASSERT_TRUE(drawn.Allocate(kSize, kSize - 1));
    EXPECT_EQ(EdgeForgivingDifference(golden, drawn, kTolerance, kForgivenShare), "size 64x63, expected 64x64");
}

} // namespace
