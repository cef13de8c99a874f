/*
 * Tests AnimInfo timing: how Compute turns the animation type, frame delay, cel count, begin and
 * end delays and an optional frame map into per-frame delays and a total time, and how GetCel maps
 * a time onto a cel. It also tests Image cel-grid geometry and how copies and CopyAttributes treat
 * the grid and the animation. A last test checks that base outline and span drawing reach FillRect
 * as plain rectangles.
 */
#include "graphics/AnimInfo.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tolo;

namespace {

// Every field is set before Compute, which derives mNumCels, mPerFrameDelay and mTotalAnimTime
// from them. frameMap is moved in first so that Compute sees it.
std::unique_ptr<AnimInfo> MakeAnim(int type, int frameDelay, int numCels, int beginDelay = 0, int endDelay = 0,
                                   std::vector<int> frameMap = {}) {
    auto info = std::make_unique<AnimInfo>();
    info->mAnimType = type;
    info->mFrameDelay = frameDelay;
    info->mFrameMap = std::move(frameMap);
    info->Compute(numCels, beginDelay, endDelay);
    return info;
}

// Records what the base primitives forward to FillRect.
class FillRecorder : public Image {
public:
    // Rectangles in call order; colour and draw mode are not kept.
    std::vector<TRect<int>> mFills;
    void FillRect(const TRect<int>& rect, const Color&, int) override { mFills.push_back(rect); }
};

} // namespace

// With 4 cels of 10 the pass lasts 40. Loop and none wrap, so 45 gives 5, which is cel 0.
// Ping-pong plays 0,1,2,3,2,1 over 60, so 45 is entry 4 (cel 2) and 65 wraps to entry 0. A begin
// delay of 50 stretches frame 0 to 50 for a total of 70, so 75 wraps to 5, still frame 0. An end
// delay of 30 makes the last frame 40 long, so 49 falls inside it. With the map {2,2,0,1,1}, time
// 25 is entry 2, which is cel 0. Time -5 wraps to 35, which is cel 3.
TEST(AnimInfo, CelAtTime) {
    struct Case {
        const char* name;
        int type;
        int numCels;
        int frameDelay;
        int beginDelay;
        int endDelay;
        std::vector<int> frameMap;
        int time;
        int cel;
    };
    const std::vector<Case> cases = {
        {"once, first frame", ANIM_ONCE, 4, 10, 0, 0, {}, 0, 0},
        {"once, end of first frame", ANIM_ONCE, 4, 10, 0, 0, {}, 9, 0},
        {"once, second frame", ANIM_ONCE, 4, 10, 0, 0, {}, 10, 1},
        {"once, last moment", ANIM_ONCE, 4, 10, 0, 0, {}, 39, 3},
        {"once holds the last cel", ANIM_ONCE, 4, 10, 0, 0, {}, 40, 3},
        {"once holds the last cel long after", ANIM_ONCE, 4, 10, 0, 0, {}, 1000, 3},
        {"once holds the map's last entry", ANIM_ONCE, 3, 10, 0, 0, {2, 0, 1}, 30, 1},
        {"loop wraps", ANIM_LOOP, 4, 10, 0, 0, {}, 45, 0},
        {"none repeats too", ANIM_NONE, 4, 10, 0, 0, {}, 45, 0},
        {"ping-pong on the way back", ANIM_PINGPONG, 4, 10, 0, 0, {}, 45, 2},
        {"ping-pong wraps", ANIM_PINGPONG, 4, 10, 0, 0, {}, 65, 0},
        {"begin delay holds frame 0", ANIM_LOOP, 3, 10, 50, 0, {}, 45, 0},
        {"begin delay then frame 1", ANIM_LOOP, 3, 10, 50, 0, {}, 55, 1},
        {"begin delay wraps", ANIM_LOOP, 3, 10, 50, 0, {}, 75, 0},
        {"end delay holds the last frame", ANIM_LOOP, 3, 10, 0, 30, {}, 49, 2},
        {"frame map picks the cel", ANIM_LOOP, 3, 10, 0, 0, {2, 2, 0, 1, 1}, 25, 0},
        {"negative time stays inside the pass", ANIM_LOOP, 4, 10, 0, 0, {}, -5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = MakeAnim(c.type, c.frameDelay, c.numCels, c.beginDelay, c.endDelay, c.frameMap);
        EXPECT_EQ(info->GetCel(c.time), c.cel);
    }
}

// Ping-pong mirrors the cels without repeating the end ones. The begin delay is added to frame 0,
// a frame map sets the cel count to its length, and zero values for delay and cels are raised to
// 1.
TEST(AnimInfo, ComputeFinishesTiming) {
    const auto once = MakeAnim(ANIM_ONCE, 10, 4);
    EXPECT_EQ(once->mTotalAnimTime, 40);

    const auto pingPong = MakeAnim(ANIM_PINGPONG, 10, 4);
    EXPECT_EQ(pingPong->mFrameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(pingPong->mNumCels, 6);
    EXPECT_EQ(pingPong->mTotalAnimTime, 60);

    // One cel has nothing to bounce between.
    const auto single = MakeAnim(ANIM_PINGPONG, 10, 1);
    EXPECT_TRUE(single->mFrameMap.empty());
    EXPECT_EQ(single->mNumCels, 1);

    const auto begin = MakeAnim(ANIM_LOOP, 10, 3, 50);
    EXPECT_EQ(begin->mPerFrameDelay, (std::vector<int>{50, 10, 10}));
    EXPECT_EQ(begin->mTotalAnimTime, 70);

    const auto mapped = MakeAnim(ANIM_LOOP, 10, 3, 0, 0, {0, 1, 2, 1, 0});
    EXPECT_EQ(mapped->mNumCels, 5);
    EXPECT_EQ(mapped->mTotalAnimTime, 50);

    const auto clamped = MakeAnim(ANIM_LOOP, 0, 0);
    EXPECT_EQ(clamped->mNumCels, 1);
    EXPECT_EQ(clamped->mFrameDelay, 1);
    EXPECT_EQ(clamped->mTotalAnimTime, 1);
}

// SetPerFrameDelay grows the vector and pads it with 0, and ignores a negative index. Compute
// trims the vector to the cel count and gives every 0 the frame delay, for a total of 10 + 5 + 10
// = 25. Frame 1 spans times 10 to 14, so 12 gives cel 1 and 15 gives cel 2.
TEST(AnimInfo, PerFrameDelays) {
    AnimInfo info;
    info.mAnimType = ANIM_LOOP;
    info.mFrameDelay = 10;
    info.SetPerFrameDelay(1, 5);
    EXPECT_EQ(info.mPerFrameDelay, (std::vector<int>{0, 5}));
    info.SetPerFrameDelay(-1, 5); // ignored: no such frame
    EXPECT_EQ(info.mPerFrameDelay, (std::vector<int>{0, 5}));
    info.SetPerFrameDelay(4, 3); // beyond the cels; Compute drops it
    info.Compute(3);
    // Gaps take the frame delay.
    EXPECT_EQ(info.mPerFrameDelay, (std::vector<int>{10, 5, 10}));
    EXPECT_EQ(info.mTotalAnimTime, 25);
    EXPECT_EQ(info.GetCel(12), 1);
    EXPECT_EQ(info.GetCel(15), 2);
    // A time past the total gives the last cel instead of wrapping.
    EXPECT_EQ(info.GetPerFrameCel(100), 2);
}

TEST(AnimInfo, GetCelBeforeComputeShowsFirstFrame) {
    const AnimInfo info;
    EXPECT_EQ(info.GetCel(123), 0);
}

// A cel is as wide as the image width divided by the columns and as tall as the height divided by
// the rows, and cels are numbered row by row. In the 2 by 2 grid GetNumCels returns 2, yet cel 3
// still maps to the bottom-right cell at (32, 20). For 100 split into 3 columns, each cel is 33
// wide and cel 2 starts at 66.
TEST(Image, CelGrid) {
    struct Case {
        const char* name;
        int rows, cols, width, height;
        int numCels;
        int cel;
        TRect<int> celRect;
    };
    const Case cases[] = {
        {"strip in one row", 1, 4, 128, 32, 4, 2, TRect<int>(64, 0, 32, 32)},
        {"strip in one column", 4, 1, 32, 128, 4, 2, TRect<int>(0, 64, 32, 32)},
        {"2 by 2 grid counts its rows", 2, 2, 64, 40, 2, 3, TRect<int>(32, 20, 32, 20)},
        {"uneven size divides down", 1, 3, 100, 10, 3, 2, TRect<int>(66, 0, 33, 10)},
        {"single image", 1, 1, 50, 60, 1, 0, TRect<int>(0, 0, 50, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.mCelRows = c.rows;
        image.mCelCols = c.cols;
        image.mWidth = c.width;
        image.mHeight = c.height;
        EXPECT_EQ(image.GetNumCels(), c.numCels);
        EXPECT_EQ(image.GetCelRect(c.cel), c.celRect);
    }

    Image grid;
    grid.mCelRows = 3;
    grid.mCelCols = 2;
    grid.mWidth = 20;
    grid.mHeight = 30;
    // Column 1, row 2, with 10 by 10 cels.
    EXPECT_EQ(grid.GetCelRect(1, 2), TRect<int>(10, 20, 10, 10));
}

// Zero rows or columns behave like 1, so the whole image is one cel.
TEST(Image, BadGridDoesNotDivideByZero) {
    Image image;
    image.mWidth = 40;
    image.mHeight = 20;
    image.mCelRows = 0;
    image.mCelCols = 0;
    EXPECT_EQ(image.GetCelWidth(), 40);
    EXPECT_EQ(image.GetCelHeight(), 20);
    EXPECT_EQ(image.GetCelRect(0), TRect<int>(0, 0, 40, 20));
}

TEST(Image, AnimCelRectFollowsLayout) {
    Image row;
    row.mCelCols = 4;
    row.mWidth = 128;
    row.mHeight = 32;
    // GetAnimCelRect with no mAnimInfo always returns cel 0. With 4 cels of 10, time 25 is cel 2,
    // found across a row or down a column depending on the layout.
    EXPECT_EQ(row.GetAnimCelRect(25), TRect<int>(0, 0, 32, 32)); // no animation: cel 0
    row.mAnimInfo = MakeAnim(ANIM_LOOP, 10, 4);
    EXPECT_EQ(row.GetAnimCel(25), 2);
    EXPECT_EQ(row.GetAnimCelRect(25), TRect<int>(64, 0, 32, 32));

    Image column;
    column.mCelRows = 4;
    column.mWidth = 32;
    column.mHeight = 128;
    column.mAnimInfo = MakeAnim(ANIM_LOOP, 10, 4);
    EXPECT_EQ(column.GetAnimCelRect(25), TRect<int>(0, 64, 32, 32));
}

// The copy constructor keeps the size, the grid and its own deep copy of the animation, but not
// the file path or the drawn flag. CopyAttributes takes the grid and the animation but leaves the
// width and the path alone. Copying attributes from an image without an animation clears the
// target's animation and resets the columns to 1.
TEST(Image, CopiesTakeGridAndOwnAnimation) {
    Image source;
    source.mFilePath = "images/cook.png";
    source.mDrawn = true;
    source.mWidth = 64;
    source.mHeight = 32;
    source.mCelCols = 2;
    source.mAnimInfo = MakeAnim(ANIM_ONCE, 7, 2);

    const Image copy(source);
    EXPECT_TRUE(copy.mFilePath.empty());
    EXPECT_FALSE(copy.mDrawn);
    EXPECT_EQ(copy.GetWidth(), 64);
    EXPECT_EQ(copy.GetHeight(), 32);
    EXPECT_EQ(copy.mCelCols, 2);
    ASSERT_NE(copy.mAnimInfo, nullptr);
    EXPECT_NE(copy.mAnimInfo.get(), source.mAnimInfo.get());
    EXPECT_EQ(copy.mAnimInfo->mFrameDelay, 7);
    EXPECT_EQ(copy.mAnimInfo->mTotalAnimTime, 14);

    Image target;
    target.mWidth = 5;
    target.mFilePath = "keep.png";
    target.mAnimInfo = MakeAnim(ANIM_LOOP, 3, 3);
    target.CopyAttributes(&source);
    EXPECT_EQ(target.mWidth, 5);
    EXPECT_EQ(target.mFilePath, "keep.png");
    EXPECT_EQ(target.mCelCols, 2);
    ASSERT_NE(target.mAnimInfo, nullptr);
    EXPECT_EQ(target.mAnimInfo->mFrameDelay, 7);

    const Image plain;
    target.CopyAttributes(&plain);
    EXPECT_EQ(target.mAnimInfo, nullptr);
    EXPECT_EQ(target.mCelCols, 1);
}

// DrawRect outlines a box of (w + 1) × (h + 1) pixels: 6-wide rows at y 20 and 23, then sides at x
// 10 and 15 covering rows 21 and 22.
TEST(Image, OutlinesAndSpansGoThroughFillRect) {
    FillRecorder image;
    image.DrawRect(TRect<int>(10, 20, 5, 3), Color::White, DRAW_MODE_NORMAL);
    const std::vector<TRect<int>> outline = {TRect<int>(10, 20, 6, 1), TRect<int>(10, 23, 6, 1),
                                             TRect<int>(10, 21, 1, 2), TRect<int>(15, 21, 1, 2)};
    EXPECT_EQ(image.mFills, outline);

    image.mFills.clear();
    // Each span is {y, x, width}; each becomes a one-row rectangle, so {4, 1, 7} is (1, 4, 7, 1).
    const Span spans[] = {{4, 1, 7}, {5, 2, 3}};
    image.FillScanLines(spans, 2, Color::White, DRAW_MODE_NORMAL);
    const std::vector<TRect<int>> rows = {TRect<int>(1, 4, 7, 1), TRect<int>(2, 5, 3, 1)};
    EXPECT_EQ(image.mFills, rows);
}

// The base Image does not report 3D support, and PolyFill3D returns false without drawing.
TEST(Image, BasePrimitivesDecline) {
    Image image;
    EXPECT_FALSE(image.Is3D());
    const TPoint<int> points[3] = {TPoint<int>(0, 0), TPoint<int>(5, 0), TPoint<int>(0, 5)};
    EXPECT_FALSE(image.PolyFill3D(points, 3, nullptr, Color::White, DRAW_MODE_NORMAL, 0, 0, true));
}
