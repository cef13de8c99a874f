/*
 * Checks how a Graphics context turns image draws into calls on a RecordingImage destination,
 * which records each primitive as one text line holding its name and arguments. Each case gets a
 * fresh 800 by 600 destination and a fresh source of the given size, runs one draw lambda and
 * compares the recorded lines in order. An empty expected list means the context dropped the draw.
 * Plain blits arrive with the source already cut to the clip. Stretched, sub-pixel, rotated,
 * matrix and triangle draws arrive with the clip rectangle passed alongside instead.
 */
#include "RecordingImage.h"
#include "core/Transform.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

using Calls = std::vector<std::string>;

// Image draws without colourising record opaque white whatever the current colour is, so most
// expected lines share this colour text.
const std::string kWhite = "(255,255,255,255)";
// The whole 800 by 600 destination, which is the clip every context starts with; it appears in the
// draw calls that are forwarded together with the clip.
const std::string kClip = "[0,0,800,600]";

// The name is streamed into the failure message, the lambda gets the context and the source image,
// and the expected calls must match in count and order.
struct DrawCase {
    const char* name;
    std::function<void(Graphics&, Image*)> draw;
    Calls expected;
};

// Each case draws on a fresh 800 by 600 context with a source image of the given size.
void RunCases(int srcWidth, int srcHeight, const std::vector<DrawCase>& cases) {
    // A new destination, source and context for every case keeps one case's calls, translation,
    // scale or cel grid from reaching the next.
    for (const DrawCase& c : cases) {
        RecordingImage dest(800, 600);
        RecordingImage source(srcWidth, srcHeight);
        Graphics g(&dest);
        c.draw(g, &source);
        EXPECT_EQ(dest.mCalls, c.expected) << c.name;
    }
}

// Short builder for (x, y, width, height) rectangles, used for both source and destination
// rectangles.
TRect<int> R(int x, int y, int w, int h) { return TRect<int>(x, y, w, h); }

} // namespace

// With no scale, the context clips the blit itself. Drawn at x = -30, the first 30 source columns
// fall outside the clip, so the Blt starts at destination x 0 with source x 30 and width 70. A
// source rectangle that runs past the image's right or bottom edge drops the whole draw rather
// than being cut.
TEST(GraphicsImageTest, UnscaledDrawsAreClippedHere) {
    RunCases(
        100, 50,
        {
            {"cut on the left",
             [](Graphics& g, Image* i) { g.DrawImage(i, -30, 10); },
             {"Blt 0 10 [30,0,70,50] " + kWhite + " 0"}},
            {"cut on the right",
             [](Graphics& g, Image* i) { g.DrawImage(i, 790, 10); },
             {"Blt 790 10 [0,0,10,50] " + kWhite + " 0"}},
            {"clipped away", [](Graphics& g, Image* i) { g.DrawImage(i, 800, 10); }, {}},
            {"source past the right edge", [](Graphics& g, Image* i) { g.DrawImage(i, 0, 0, R(90, 0, 20, 10)); }, {}},
            {"source past the bottom edge", [](Graphics& g, Image* i) { g.DrawImage(i, 0, 0, R(0, 45, 20, 10)); }, {}},
            // A negative source x or y is cut to the image with the pixels it would have covered.
            {"source left of the image",
             [](Graphics& g, Image* i) { g.DrawImage(i, 0, 0, R(-10, 0, 20, 10)); },
             {"Blt 10 0 [0,0,10,10] " + kWhite + " 0"}},
            {"source above the image",
             [](Graphics& g, Image* i) { g.DrawImage(i, 5, 5, R(0, -4, 20, 10)); },
             {"Blt 5 9 [0,0,20,6] " + kWhite + " 0"}},
            {"translated, coloured, additive",
             [](Graphics& g, Image* i) {
                 // The translation moves only the destination point, the colour is passed because
                 // colourising is on, and the additive mode is recorded as the final 1 where
                 // normal draws record 0.
                 g.Translate(3, 4);
                 g.SetColor(Color(1, 2, 3, 4));
                 g.SetColorizeImages(true);
                 g.SetDrawMode(DRAW_MODE_ADDITIVE);
                 g.DrawImage(i, 0, 0, R(10, 10, 5, 5));
             },
             {"Blt 3 4 [10,10,5,5] (1,2,3,4) 1"}},
            // Fills ignore the colourising switch but images obey it.
            {"colour without colourising",
             [](Graphics& g, Image* i) {
                 g.SetColor(Color(1, 2, 3, 4));
                 g.DrawImage(i, 0, 0);
             },
             {"Blt 0 0 [0,0,100,50] " + kWhite + " 0"}},
        });
}

// Under SetScale a point maps to origin + (point - origin) * scale, so x 110 about 100 at scale 2
// becomes 100 + 10 * 2 = 120 and the 10 pixel source becomes 20 wide. The last two numbers are the
// draw mode and the fast-stretch switch, which is 1 only in the case that turns it on.
TEST(GraphicsImageTest, ScaledDrawsStretchAboutTheOrigin) {
    RunCases(10, 10,
             {
                 {"twice about (100, 100)",
                  [](Graphics& g, Image* i) {
                      g.SetScale(2, 2, 100, 100);
                      g.DrawImage(i, 110, 100);
                  },
                  {"StretchBlt [120,100,20,20] [0,0,10,10] " + kClip + " " + kWhite + " 0 0"}},
                 // Sizes round up (1.5 -> 2), offsets round down (2.5 -> 2).
                 {"half about the corner",
                  [](Graphics& g, Image* i) {
                      g.SetScale(0.5f, 0.5f, 0, 0);
                      g.SetFastStretch(true);
                      g.DrawImage(i, 5, 5, R(0, 0, 3, 3));
                  },
                  {"StretchBlt [2,2,2,2] [0,0,3,3] " + kClip + " " + kWhite + " 0 1"}},
                 {"scaled source left of the image draws nothing",
                  [](Graphics& g, Image* i) {
                      // Unlike the unscaled path, a source starting left of the image is not cut
                      // here; the whole stretched draw is dropped.
                      g.SetScale(2, 2, 0, 0);
                      g.DrawImage(i, 0, 0, R(-1, 0, 5, 5));
                  },
                  {}},
                 {"given size",
                  [](Graphics& g, Image* i) {
                      // An explicit size is used as given and only the translation is added,
                      // giving 6, 7 with width 30 and height 40.
                      g.Translate(1, 1);
                      g.DrawImage(i, 5, 6, 30, 40);
                  },
                  {"StretchBlt [6,7,30,40] [0,0,10,10] " + kClip + " " + kWhite + " 0 0"}},
                 {"rectangles",
                  [](Graphics& g, Image* i) { g.DrawImage(i, R(1, 2, 3, 4), R(5, 6, 5, 4)); },
                  {"StretchBlt [1,2,3,4] [5,6,5,4] " + kClip + " " + kWhite + " 0 0"}},
                 {"rectangles with the source outside",
                  [](Graphics& g, Image* i) { g.DrawImage(i, R(1, 2, 3, 4), R(-1, 0, 5, 4)); },
                  {}},
             });
}

// Mirrored, the leftmost destination columns show the rightmost source columns. At x = -30 the
// hidden 30 destination columns are source columns 70 to 99, so the source keeps x 0 with width
// 70. At x = 790 only the last 10 source columns, from x 90, remain visible.
TEST(GraphicsImageTest, MirroredDrawsTakeTheCutFromTheOtherSide) {
    RunCases(
        100, 50,
        {
            {"cut on the left",
             [](Graphics& g, Image* i) { g.DrawImageMirror(i, -30, 10); },
             {"BltMirror 0 10 [0,0,70,50] " + kWhite + " 0"}},
            {"cut on the right",
             [](Graphics& g, Image* i) { g.DrawImageMirror(i, 790, 10); },
             {"BltMirror 790 10 [90,0,10,50] " + kWhite + " 0"}},
            {"not mirrored",
             [](Graphics& g, Image* i) { g.DrawImageMirror(i, -30, 10, false); },
             {"Blt 0 10 [30,0,70,50] " + kWhite + " 0"}},
            // Source columns left of the image would show on the right: the right part goes.
            {"source left of the image",
             [](Graphics& g, Image* i) { g.DrawImageMirror(i, 0, 0, R(-10, 0, 20, 10)); },
             {"BltMirror 0 0 [0,0,10,10] " + kWhite + " 0"}},
            {"source above the image",
             [](Graphics& g, Image* i) { g.DrawImageMirror(i, 0, 0, R(0, -5, 10, 10)); },
             {"BltMirror 0 5 [0,0,10,5] " + kWhite + " 0"}},
            {"source past the edge", [](Graphics& g, Image* i) { g.DrawImageMirror(i, 0, 0, R(95, 0, 10, 10)); }, {}},
            {"stretched",
             [](Graphics& g, Image* i) { g.DrawImageMirror(i, R(1, 2, 30, 40), R(0, 0, 10, 10)); },
             {"StretchBltMirror [1,2,30,40] [0,0,10,10] " + kClip + " " + kWhite + " 0 0"}},
        });
}

// These draws are forwarded without cutting the source; the translation is added to the float
// position, so 10.5 + 0.25 gives 10.75 and -20 + 0.5 gives -19.5.
TEST(GraphicsImageTest, SubPixelRotatedMatrixAndTriangleDrawsForwardUnclipped) {
    RunCases(
        7, 4,
        {
            {"sub-pixel",
             [](Graphics& g, Image* i) {
                 g.TranslateF(0.25f, 0.5f);
                 g.DrawImageF(i, 10.5f, -20);
             },
             {"BltF 10.75 -19.5 [0,0,7,4] " + kClip + " " + kWhite + " 0"}},
            {"rotated about the exact half size",
             [](Graphics& g, Image* i) { g.DrawImageRotatedF(i, 1, 2, 0.5); },
             {"BltRotated 1 2 [0,0,7,4] " + kClip + " " + kWhite + " 0 0.5 3.5 2"}},
            {"rotated about the integer half size",
             [](Graphics& g, Image* i) { g.DrawImageRotated(i, 1, 2, 0.5); },
             {"BltRotated 1 2 [0,0,7,4] " + kClip + " " + kWhite + " 0 0.5 3 2"}},
            {"rotated part about a given centre",
             [](Graphics& g, Image* i) {
                 // A given part and centre are passed through unchanged; the translation of 10
                 // moves only the destination point, to 11, 12.
                 const TRect<int> part = R(1, 1, 3, 3);
                 g.Translate(10, 10);
                 g.DrawImageRotated(i, 1, 2, 1.0, 4, 5, &part);
             },
             {"BltRotated 11 12 [1,1,3,3] " + kClip + " " + kWhite + " 0 1 4 5"}},
            {"matrix",
             [](Graphics& g, Image* i) {
                 ToloMatrix3 m;
                 m.LoadIdentity();
                 m.m[0][0] = 2;
                 g.Translate(5, 5);
                 // Linear blending shows as the trailing 1 of the matrix call, and the translation
                 // of 5 is added to the point 1, 1.
                 g.SetLinearBlend(true);
                 g.DrawImageMatrix(i, m, 1, 1);
             },
             {"BltMatrix 6 6 2 " + kClip + " " + kWhite + " 0 [0,0,7,4] 1"}},
            {"one triangle",
             [](Graphics& g, Image* i) {
                 // The translation of 3, 4 appears in the recorded triangle call as given, while
                 // the vertices themselves are not shown moved.
                 g.Translate(3, 4);
                 g.DrawTriangleTex(i, TriVertex{0, 0, 0, 0, 0}, TriVertex{9, 0, 1, 0, 0}, TriVertex{0, 9, 0, 1, 0});
             },
             {"BltTrianglesTex 9 1 " + kClip + " " + kWhite + " 0 3 4 0"}},
        });
}

// A 40 by 20 source with 4 columns and 2 rows gives 10 by 10 cels. Cel numbers run row by row from
// 0 to 7, so cel 5 is row 1, column 1 at source 10, 10. Any column, row or number outside the grid
// draws nothing.
TEST(GraphicsImageTest, CelsDrawOnlyInsideTheGrid) {
    // Sets the grid on the given source; each case calls it because every case gets a fresh
    // source.
    const auto grid = [](Image* i) {
        i->mCelCols = 4;
        i->mCelRows = 2;
    };
    RunCases(40, 20,
             {
                 {"column past the grid",
                  [&](Graphics& g, Image* i) {
                      grid(i);
                      g.DrawImageCel(i, 0, 0, 4, 0);
                  },
                  {}},
                 {"row past the grid",
                  [&](Graphics& g, Image* i) {
                      grid(i);
                      g.DrawImageCel(i, 0, 0, 0, 2);
                  },
                  {}},
                 {"negative cel",
                  [&](Graphics& g, Image* i) {
                      grid(i);
                      g.DrawImageCel(i, 0, 0, -1);
                  },
                  {}},
                 {"cel past the end",
                  [&](Graphics& g, Image* i) {
                      grid(i);
                      g.DrawImageCel(i, 0, 0, 8);
                  },
                  {}},
                 {"column and row",
                  [&](Graphics& g, Image* i) {
                      grid(i);
                      g.DrawImageCel(i, 1, 2, 3, 1);
                  },
                  {"Blt 1 2 [30,10,10,10] " + kWhite + " 0"}},
                 {"cel number runs row by row",
                  [&](Graphics& g, Image* i) {
                      grid(i);
                      g.DrawImageCel(i, 1, 2, 5);
                  },
                  {"Blt 1 2 [10,10,10,10] " + kWhite + " 0"}},
                 {"into a rectangle",
                  [&](Graphics& g, Image* i) {
                      grid(i);
                      g.DrawImageCel(i, R(0, 0, 20, 20), 2);
                  },
                  {"StretchBlt [0,0,20,20] [20,0,10,10] " + kClip + " " + kWhite + " 0 0"}},
                 {"scaled cel",
                  [&](Graphics& g, Image* i) {
                      grid(i);
                      // The scaled cel goes through the stretch path: position 1, 1 doubles to 2,
                      // 2 and the 10 pixel cel becomes 20.
                      g.SetScale(2, 2, 0, 0);
                      g.DrawImageCel(i, 1, 1, 1, 0);
                  },
                  {"StretchBlt [2,2,20,20] [10,0,10,10] " + kClip + " " + kWhite + " 0 0"}},
             });
}

// A 30 by 30 source splits into thirds, so corners and tiles are 10 by 10. Across 95 pixels the 75
// between corners needs 8 tiles and down 40 the 20 between needs 2. Calls come as the 4 corners,
// then top and bottom tiles in pairs, then left and right pairs, then the centre. The right
// corners sit at 95 - 10 = 85.
TEST(GraphicsImageTest, BoxCornersEdgesAndCentre) {
    RecordingImage dest(800, 600);
    RecordingImage source(30, 30);
    Graphics g(&dest);
    g.DrawImageBox(R(0, 0, 95, 40), &source);
    // 4 corners, 8 top and 8 bottom tiles, 2 left and 2 right, 8 by 2 centre tiles.
    ASSERT_EQ(dest.mCalls.size(), 40u);
    const Calls corners(dest.mCalls.begin(), dest.mCalls.begin() + 4);
    EXPECT_EQ(corners, (Calls{"Blt 0 0 [0,0,10,10] " + kWhite + " 0", "Blt 85 0 [20,0,10,10] " + kWhite + " 0",
                              "Blt 0 30 [0,20,10,10] " + kWhite + " 0", "Blt 85 30 [20,20,10,10] " + kWhite + " 0"}));
    EXPECT_EQ(dest.mCalls[4], "Blt 10 0 [10,0,10,10] " + kWhite + " 0");
    EXPECT_EQ(dest.mCalls[5], "Blt 10 30 [10,20,10,10] " + kWhite + " 0");
    // The last edge tile is cut by the narrowed clip at x = 85.
    EXPECT_EQ(dest.mCalls[18], "Blt 80 0 [10,0,5,10] " + kWhite + " 0");
    EXPECT_EQ(dest.mCalls[19], "Blt 80 30 [10,20,5,10] " + kWhite + " 0");
    EXPECT_EQ(dest.mCalls[23], "Blt 85 20 [20,10,10,10] " + kWhite + " 0");
    EXPECT_EQ(dest.mCalls[39], "Blt 80 20 [10,10,5,10] " + kWhite + " 0");
    // The clip narrowed for the tiles is put back once the box is done.
    EXPECT_EQ(g.mClipRect, R(0, 0, 800, 600));

    // Narrower than two thirds of the source: corners of half the width, no tiles across.
    dest.mCalls.clear();
    // At 12 pixels wide, each corner takes half the width, 6, from its own side of the source, so
    // the right corners read source x 24. The 10 rows left between the corners take one left and
    // right tile each.
    g.DrawImageBox(R(0, 0, 12, 30), &source);
    EXPECT_EQ(dest.mCalls, (Calls{"Blt 0 0 [0,0,6,10] " + kWhite + " 0", "Blt 6 0 [24,0,6,10] " + kWhite + " 0",
                                  "Blt 0 20 [0,20,6,10] " + kWhite + " 0", "Blt 6 20 [24,20,6,10] " + kWhite + " 0",
                                  "Blt 0 10 [0,10,6,10] " + kWhite + " 0", "Blt 6 10 [24,10,6,10] " + kWhite + " 0"}));

    dest.mCalls.clear();
    // A first rectangle with zero height leaves nothing to draw.
    g.DrawImageBox(R(0, 0, 10, 0), R(0, 0, 95, 40), &source);
    EXPECT_TRUE(dest.mCalls.empty());
}

// The four numbers are the inner edges of the source's centre, so corner sizes are left and top on
// one side and 30 - right and 30 - bottom on the other. Tiles repeat the source between them: with
// edges 10 and 20, the 20 destination pixels between the 10 pixel corners take 2 tiles each way.
// The clip must return to the full destination in every case.
TEST(GraphicsImageTest, SkinWithAnEmptyMiddleTilesNothingAlongThatAxis) {
    struct Case {
        const char* name;
        int left, right, top, bottom;
        Calls expected;
    };
    // Shared suffix for each expected Blt: white and the normal mode.
    const std::string w = " " + kWhite + " 0";
    const Case cases[] = {
        {"normal",
         10,
         20,
         10,
         20,
         {"Blt 0 0 [0,0,10,10]" + w, "Blt 30 0 [20,0,10,10]" + w, "Blt 0 30 [0,20,10,10]" + w,
          "Blt 30 30 [20,20,10,10]" + w, "Blt 10 0 [10,0,10,10]" + w, "Blt 10 30 [10,20,10,10]" + w,
          "Blt 20 0 [10,0,10,10]" + w, "Blt 20 30 [10,20,10,10]" + w, "Blt 0 10 [0,10,10,10]" + w,
          "Blt 30 10 [20,10,10,10]" + w, "Blt 0 20 [0,10,10,10]" + w, "Blt 30 20 [20,10,10,10]" + w,
          "Blt 10 10 [10,10,10,10]" + w, "Blt 20 10 [10,10,10,10]" + w, "Blt 10 20 [10,10,10,10]" + w,
          "Blt 20 20 [10,10,10,10]" + w}},
        // r - l = 0: the top, bottom and centre have nothing to tile across.
        {"no middle column",
         10,
         10,
         10,
         20,
         {"Blt 0 0 [0,0,10,10]" + w, "Blt 20 0 [10,0,20,10]" + w, "Blt 0 30 [0,20,10,10]" + w,
          "Blt 20 30 [10,20,20,10]" + w, "Blt 0 10 [0,10,10,10]" + w, "Blt 20 10 [10,10,20,10]" + w,
          "Blt 0 20 [0,10,10,10]" + w, "Blt 20 20 [10,10,20,10]" + w}},
        // b - t < 0: no tiles down.
        {"inner edges crossed",
         10,
         20,
         20,
         10,
         {"Blt 0 0 [0,0,10,20]" + w, "Blt 30 0 [20,0,10,20]" + w, "Blt 0 20 [0,10,10,20]" + w,
          "Blt 30 20 [20,10,10,20]" + w, "Blt 10 0 [10,0,10,20]" + w, "Blt 10 20 [10,10,10,20]" + w,
          "Blt 20 0 [10,0,10,20]" + w, "Blt 20 20 [10,10,10,20]" + w}},
    };
    for (const Case& c : cases) {
        RecordingImage dest(800, 600);
        RecordingImage source(30, 30);
        Graphics g(&dest);
        g.DrawImageBoxSkin(R(0, 0, 40, 40), &source, c.left, c.right, c.top, c.bottom);
        EXPECT_EQ(dest.mCalls, c.expected) << c.name;
        EXPECT_EQ(g.mClipRect, R(0, 0, 800, 600)) << c.name;
    }
}

// The draw picks the simplest primitive that the transform allows: Blt for translation only,
// BltMirror for a flip, StretchBlt or StretchBltMirror for scaling, BltRotated for rotation and
// BltMatrix once the transform is made complex. The image is centred on the given point. At scale
// 2 by 3, the 20 by 30 result starts at 100 - 10 = 90 and 100 - 15 = 85.
TEST(GraphicsImageTest, TransformsPickThePlainestDraw) {
    const std::string w = " " + kWhite + " 0";
    RunCases(10, 10,
             {
                 // 50 + 5 - 5 + 0.5, truncated.
                 {"translation only",
                  [](Graphics& g, Image* i) {
                      Transform t;
                      t.Translate(5, 5);
                      g.DrawImageTransform(i, t, 50, 50);
                  },
                  {"Blt 50 50 [0,0,10,10]" + w}},
                 {"translation only, float",
                  [](Graphics& g, Image* i) {
                      Transform t;
                      t.Translate(5, 5);
                      g.DrawImageTransformF(i, t, 50, 50);
                  },
                  {"BltF 50.5 50.5 [0,0,10,10] " + kClip + w}},
                 {"mirror",
                  [](Graphics& g, Image* i) {
                      // A flip alone keeps the 10 by 10 size, centred at 100 - 5 = 95.
                      Transform t;
                      t.Scale(-1, 1);
                      g.DrawImageTransform(i, t, 100, 100);
                  },
                  {"BltMirror 95 95 [0,0,10,10]" + w}},
                 {"mirror stretched",
                  [](Graphics& g, Image* i) {
                      Transform t;
                      t.Scale(-1, 2);
                      g.DrawImageTransform(i, t, 100, 100);
                  },
                  {"StretchBltMirror [95,90,10,20] [0,0,10,10] " + kClip + w + " 0"}},
                 {"scale",
                  [](Graphics& g, Image* i) {
                      Transform t;
                      t.Scale(2, 3);
                      g.DrawImageTransform(i, t, 100, 100);
                  },
                  {"StretchBlt [90,85,20,30] [0,0,10,10] " + kClip + w + " 0"}},
                 // Centre (5, 5); 100 - 5 + 0.5 = 95.5, truncated for the integer placement.
                 {"rotation",
                  [](Graphics& g, Image* i) {
                      Transform t;
                      t.RotateRad(0.5f);
                      g.DrawImageTransform(i, t, 100, 100);
                  },
                  {"BltRotated 95 95 [0,0,10,10] " + kClip + w + " 0.5 5 5"}},
                 {"rotation, float",
                  [](Graphics& g, Image* i) {
                      Transform t;
                      t.RotateRad(0.5f);
                      g.DrawImageTransformF(i, t, 100, 100);
                  },
                  {"BltRotated 95.5 95.5 [0,0,10,10] " + kClip + w + " 0.5 5 5"}},
                 {"complex",
                  [](Graphics& g, Image* i) {
                      // A complex transform sends the point through unchanged as 7, 8 with the
                      // full source, and the trailing 0 means no linear blending.
                      Transform t;
                      t.Scale(2, 2);
                      t.MakeComplex();
                      g.DrawImageTransform(i, t, 7, 8);
                  },
                  {"BltMatrix 7 8 2 " + kClip + w + " [0,0,10,10] 0"}},
             });
}
