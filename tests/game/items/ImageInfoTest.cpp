#include "game/items/ImageInfo.h"

#include "ItemsTestSupport.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// The cel an ImageInfo of a grey strip draws into a 1 x 1 target, -1 for none.
struct Target {
    Target() : mImage(MakeFilled(1, 1, kMarker)), mG(mImage.get()) {}
    int Cel() { return CelAt(*mImage, 0, 0); }
    std::unique_ptr<MemoryImage> mImage;
    Graphics mG;
};

} // namespace

TEST(ImageInfoTest, LoopRangeIsCompletedOrDropped) {
    struct Case {
        int mStart, mEnd;
        int mWantStart, mWantEnd;
    };
    const Case cases[] = {
        {6, -1, 6, 45},   // an open end loops to the last cel
        {6, 20, 6, 20},   //
        {20, 20, -1, -1}, // empty
        {30, 20, -1, -1}, // backwards
        {-1, 10, -1, 10}, // no loop: the end is kept as given
    };
    auto strip = MakeGreyStrip(45);
    for (const Case& c : cases) {
        ImageInfo info(strip.get(), 0, 0, 45, c.mStart, c.mEnd, false);
        EXPECT_EQ(info.mLoopStart, c.mWantStart) << c.mStart << "," << c.mEnd;
        EXPECT_EQ(info.mLoopEnd, c.mWantEnd) << c.mStart << "," << c.mEnd;
        EXPECT_EQ(strip->mCelRows, 45);
        EXPECT_EQ(info.mSpeed, 60);
    }
}

TEST(ImageInfoTest, DrawAnimPicksTheCelOfAFill) {
    struct Case {
        int mCels, mLoopStart, mLoopEnd, mSpeed, mTotal, mTime;
        int mCel; // -1: nothing drawn
    };
    const Case cases[] = {
        // No loop: n x t / total.
        {4, -1, -1, 60, 100, 0, 0},
        {4, -1, -1, 60, 100, 24, 0},
        {4, -1, -1, 60, 100, 25, 1},
        {4, -1, -1, 60, 100, 99, 3},
        {4, -1, -1, 60, 100, 100, -1}, // the fill is over
        {4, -1, -1, 60, 100, 150, -1},
        // A loop range, but a fill shorter than the cels: the plain rule again.
        {4, 1, 3, 60, 3, 2, 2},
        // 41 cels looping 20-41 at speed 60 over 1000 ticks: the intro, then 28 loops of
        // 21 cels (588 steps) stretched over the 580 steps left.
        {41, 20, 41, 60, 1000, 0, 0},
        {41, 20, 41, 60, 1000, 33, 19},
        {41, 20, 41, 60, 1000, 34, 20},
        {41, 20, 41, 60, 1000, 999, 39},
        {41, 20, 41, 60, 1000, 1000, 40}, // no outro: the last cel at the end
        {41, 20, 41, 60, 1000, 5000, 40},
        // 10 cels looping 2-6 with an outro of 4 at speed 100 over 50 ticks: 11 loops of 4
        // over the 44 steps between intro and outro.
        {10, 2, 6, 100, 50, 1, 1},
        {10, 2, 6, 100, 50, 3, 3},
        {10, 2, 6, 100, 50, 45, 5},
        {10, 2, 6, 100, 50, 46, 6},
        {10, 2, 6, 100, 50, 47, 7},
        {10, 2, 6, 100, 50, 50, 9},
        // A fill of no length has ended: its last cel, without a division by zero.
        {4, -1, -1, 60, 0, 0, 3},
        {4, -1, -1, 60, -5, 3, 3},
        {10, 2, 6, 100, 0, 0, 9},
    };
    for (const Case& c : cases) {
        auto strip = MakeGreyStrip(c.mCels);
        ImageInfo info(strip.get(), 0, 0, c.mCels, c.mLoopStart, c.mLoopEnd, false);
        info.mSpeed = c.mSpeed;
        Target target;
        info.DrawAnim(&target.mG, c.mTime, c.mTotal);
        EXPECT_EQ(target.Cel(), c.mCel) << c.mCels << " cels, loop " << c.mLoopStart << "-" << c.mLoopEnd << ", total "
                                        << c.mTotal << ", time " << c.mTime;
    }
}

TEST(ImageInfoTest, StillFractionAndLoopedCels) {
    auto strip = MakeGreyStrip(4);
    ImageInfo info(strip.get(), 0, 0, 4, -1, -1, false);
    struct Case {
        const char* mWhat;
        std::function<void(Graphics*)> mDraw;
        int mCel;
    };
    const Case cases[] = {
        {"still", [&](Graphics* g) { info.Draw(g); }, 0},
        {"cel 2", [&](Graphics* g) { info.DrawCel(g, 2); }, 2},
        {"cel past the last", [&](Graphics* g) { info.DrawCel(g, 4); }, -1},
        {"loop 5", [&](Graphics* g) { info.DrawLoop(g, 5); }, 1},
        {"half", [&](Graphics* g) { info.DrawAnim(g, 0.5f); }, 2},
        {"whole", [&](Graphics* g) { info.DrawAnim(g, 1.0f); }, 3},
    };
    for (const Case& c : cases) {
        Target target;
        c.mDraw(&target.mG);
        EXPECT_EQ(target.Cel(), c.mCel) << c.mWhat;
    }
}

TEST(ImageInfoTest, BoundsAreOneCelAndJoinOthers) {
    auto strip = MakeGreyStrip(3, 10, 20);
    ImageInfo info(strip.get(), 5, 7, 3, -1, -1, false);
    EXPECT_EQ(info.GetBounds(), TRect<int>(5, 7, 10, 20));

    TRect<int> none(0, 0, -1, -1);
    info.DoUnion(none);
    EXPECT_EQ(none, TRect<int>(5, 7, 10, 20));

    TRect<int> other(0, 30, 4, 4);
    info.DoUnion(other);
    EXPECT_EQ(other, TRect<int>(0, 7, 15, 27));
}
