// The comparison of OpenGL pictures with their goldens, on small pictures drawn by hand: what
// another rasteriser draws a pixel aside passes, a wrong picture fails.
#include "EdgeForgivingComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

constexpr int kSize = 64;
constexpr int kTolerance = 8;
// What the showcase allows: 2% of the picture (the whole picture drawn a pixel aside forgives
// 4% of it) and an eighth of each 32x32 region.
constexpr EdgeForgivingBudget kBudget{0.02, 32, 0.125};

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
        const std::string difference = EdgeForgivingDifference(golden, drawn, kTolerance, kBudget);
        EXPECT_EQ(difference.empty(), one.passes) << difference;
        // Both ways round: the golden drawn by the other rasteriser.
        EXPECT_EQ(EdgeForgivingDifference(drawn, golden, kTolerance, kBudget).empty(), one.passes);
    }
}

TEST(EdgeForgivingComparisonTest, ASizeOtherThanTheGoldensFails) {
    ImageLib::Image golden;
    Draw(Scene(), golden);
    ImageLib::Image drawn;
    ASSERT_TRUE(drawn.Allocate(kSize, kSize - 1));
    EXPECT_EQ(EdgeForgivingDifference(golden, drawn, kTolerance, kBudget), "size 64x63, expected 64x64");
}

// A larger picture, where the whole picture's budget (2% of 256x256: 1310 pixels) is ten
// times a region's (an eighth of 32x32: 128): small squares on a 16-pixel grid, whose edges a
// rasteriser may draw aside anywhere, and a fine chequer, a detail such as a line of text, where
// every pixel has both colours beside it, so that a changed detail is forgiven pixel by pixel.
constexpr int kLargeSize = 256;
constexpr int kDetailSize = 24;

struct LargeScene {
    std::function<bool(int column, int row)> squareAside; // which squares are drawn a pixel to the right
    int detailLeft = -1;                                  // a chequer of kDetailSize, drawn the other
    int detailTop = -1;                                   // way round in the picture compared
    int detailChangedRows = 0;                            // of its rows, from the top
};

// The golden carries the chequer in both corners the cases change it in; the picture compared
// draws it the other way round in the rows the case names.
void DrawLarge(const LargeScene& scene, bool golden, ImageLib::Image& picture) {
    ASSERT_TRUE(picture.Allocate(kLargeSize, kLargeSize));
    const int details[][2] = {{228, 228}, {116, 116}};
    for (int y = 0; y < kLargeSize; ++y) {
        for (int x = 0; x < kLargeSize; ++x) {
            std::uint32_t colour = kLowerBackground;
            const int column = x / 16;
            const int row = y / 16;
            const int left = column * 16 + 4 + (!golden && scene.squareAside && scene.squareAside(column, row) ? 1 : 0);
            if (x >= left && x < left + 6 && y % 16 >= 4 && y % 16 < 10)
                colour = kSquareColour;
            for (const auto& detail : details) {
                if (x < detail[0] || x >= detail[0] + kDetailSize || y < detail[1] || y >= detail[1] + kDetailSize)
                    continue;
                const bool changed = !golden && detail[0] == scene.detailLeft && detail[1] == scene.detailTop &&
                                     y - detail[1] < scene.detailChangedRows;
                colour = ((x + y) % 2 == 0) != changed ? 0xFFFFFFFFu : 0xFF000000u;
            }
            picture.mBits[y * kLargeSize + x] = colour;
        }
    }
}

TEST(EdgeForgivingComparisonTest, TheBudgetIsSpentRegionByRegion) {
    struct LargeCase {
        const char* name;
        LargeScene scene;
        const char* failure; // a part of the message, or nullptr where the picture passes
    };
    const LargeCase cases[] = {
        {"the same picture", {}, nullptr},
        {"noise spread thinly: every fourth square a pixel aside (62 outside the details, 744 pixels, 24 in a region "
         "at most)",
         {[](int column, int row) { return (column + row) % 4 == 0; }},
         nullptr},
        {"two rows of the corner's detail the other way round (48 pixels)", {nullptr, 228, 228, 2}, nullptr},
        {"a detail changed in one corner (576 pixels)",
         {nullptr, 228, 228, kDetailSize},
         "576 pixels differ at edges in the region 224,224 to 255,255, more than the 128"},
        {"a detail changed where four regions meet, found whole in the region overlapping them",
         {nullptr, 116, 116, kDetailSize},
         "in the region 112,112 to 143,143,"},
        {"the whole picture's budget exceeded: every square a pixel aside (248 outside the details, 12 pixels each, 48 "
         "in a region)",
         {[](int, int) { return true; }},
         "2976 pixels differ at edges, more than the 1310 a rasteriser may draw aside"},
    };
    for (const LargeCase& one : cases) {
        SCOPED_TRACE(one.name);
        ImageLib::Image golden;
        DrawLarge(one.scene, true, golden);
        ImageLib::Image drawn;
        DrawLarge(one.scene, false, drawn);
        for (const bool goldenFirst : {true, false}) {
            const std::string difference = goldenFirst ? EdgeForgivingDifference(golden, drawn, kTolerance, kBudget)
                                                       : EdgeForgivingDifference(drawn, golden, kTolerance, kBudget);
            if (one.failure == nullptr)
                EXPECT_EQ(difference, "");
            else
                EXPECT_NE(difference.find(one.failure), std::string::npos) << difference;
        }
    }
}

} // namespace
