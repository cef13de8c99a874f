// The scroll bar through the real widget manager: clamping and what it reports, thumb
// geometry, page and arrow auto-repeat, and the drawn track, thumb and arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlHarness.h"
#include "ui/controls/ScrollbarWidget.h"

namespace Tolo {
namespace test {
namespace {

using ScrollbarTest = ControlHarness;
using Calls = std::vector<std::string>;

// A bar 100 long and 16 across at (100, 100): 16 x 16 arrows, a track of 68 pixels.
ScrollbarWidget* MakeBar(PrintingListener* listener, double max, double page, bool horizontal = false) {
    auto* bar = new ScrollbarWidget(5, listener);
    bar->SetHorizontal(horizontal);
    bar->ResizeScrollbar(100, 100, horizontal ? 100 : 16, horizontal ? 16 : 100);
    bar->SetMaxValue(max);
    bar->SetPageSize(page);
    return bar;
}

std::string Geometry(ScrollbarWidget* bar) {
    return "track " + std::to_string(bar->GetTrackSize()) + " thumb " + std::to_string(bar->GetThumbSize()) + " pos " +
           std::to_string(bar->GetThumbPosition());
}

TEST_F(ScrollbarTest, ThumbGeometryTable) {
    struct Case {
        double max, page, value;
        const char* geometry;
    };
    const Case cases[] = {
        {100, 10, 0, "track 68 thumb 8 pos 16"},   // 68 * 0.1 + 0.5 = 7.3 -> 7, raised to 8
        {100, 10, 90, "track 68 thumb 8 pos 76"},  // 90 * 60 / 90 + 0.5 -> 60, + 16
        {100, 10, 45, "track 68 thumb 8 pos 46"},  // 45 * 60 / 90 + 0.5 = 30.5 -> 30
        {100, 50, 25, "track 68 thumb 34 pos 33"}, // 34; 25 * 34 / 50 + 0.5 = 17.5 -> 17
        {10, 20, 0, "track 68 thumb 0 pos 16"},    // page beyond the range: no thumb
        {10, 10, 0, "track 68 thumb 0 pos 16"},    // page equal to the range: no thumb either
        {0, 0, 0, "track 68 thumb 0 pos 16"},      // a new bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.max) + " " + std::to_string(c.page) + " " + std::to_string(c.value));
        ScrollbarWidget* bar = Place(MakeBar(&mListener, c.max, c.page), 0, 0, 0, 0);
        bar->ResizeScrollbar(100, 100, 16, 100);
        bar->SetValue(c.value);
        EXPECT_EQ(Geometry(bar), c.geometry);
        EXPECT_EQ(bar->mDisabled, !(c.page < c.max));
        mManager->RemoveAllWidgets(false, true);
    }
}

TEST_F(ScrollbarTest, ANewBarIsDisabledAndReportsOnlyNumbers) {
    ScrollbarWidget* bar = Place(new ScrollbarWidget(5, &mListener), 0, 0, 0, 0);
    bar->ResizeScrollbar(100, 100, 16, 100);
    EXPECT_TRUE(bar->mDisabled);
    EXPECT_TRUE(bar->mUpButton->mDisabled);
    bar->SetThumbPosition(50); // no range: nothing changes
    bar->SetValue(std::nan(""));
    bar->SetValue(1e300);
    // Each is clamped (one report) and then set (another): never the number handed in.
    EXPECT_EQ(mListener.Take(), (Calls{"Scroll(5,0)", "Scroll(5,0)", "Scroll(5,0)", "Scroll(5,0)"}));
    EXPECT_EQ(bar->mValue, 0.0);
}

TEST_F(ScrollbarTest, ClampingReports) {
    ScrollbarWidget* bar = Place(MakeBar(&mListener, 100, 10), 0, 0, 0, 0);
    bar->ResizeScrollbar(100, 100, 16, 100);
    mListener.Take();
    bar->SetValue(200); // clamped: once from the clamp, once from SetValue
    EXPECT_EQ(mListener.Take(), (Calls{"Scroll(5,90)", "Scroll(5,90)"}));
    bar->SetValue(90); // unchanged still reports
    EXPECT_EQ(mListener.Take(), (Calls{"Scroll(5,90)"}));
    bar->SetMaxValue(50);
    EXPECT_EQ(mListener.Take(), (Calls{"Scroll(5,40)"}));
    bar->SetMaxValue(60);
    EXPECT_EQ(mListener.Take(), Calls{});
    // AtBottom within 1.0 of the end.
    bar->SetMaxValue(100);
    for (auto [value, atBottom] : {std::pair<double, bool>{89, true}, {90, true}, {88.5, false}}) {
        bar->SetValue(value);
        EXPECT_EQ(bar->AtBottom(), atBottom) << value;
    }
}

TEST_F(ScrollbarTest, InvisibleWhileNothingScrolls) {
    ScrollbarWidget* bar = Place(MakeBar(&mListener, 10, 20), 0, 0, 0, 0);
    bar->SetInvisIfNoScroll(true);
    EXPECT_FALSE(bar->mVisible);
    EXPECT_FALSE(bar->mUpButton->mVisible);
    bar->SetMaxValue(100);
    EXPECT_TRUE(bar->mVisible);
    EXPECT_TRUE(bar->mDownButton->mVisible);
    EXPECT_FALSE(bar->mDisabled);
}

TEST_F(ScrollbarTest, HoldingTheForwardArrowRepeats) {
    ScrollbarWidget* bar = Place(MakeBar(&mListener, 100, 10), 0, 0, 0, 0);
    bar->ResizeScrollbar(100, 100, 16, 100);
    Dispatch(WINEVENT_MOUSEMOVE, 108, 190);
    Dispatch(WINEVENT_LBUTTONDOWN, 108, 190);
    std::vector<double> values{bar->mValue};
    for (int i = 0; i < 27; ++i) {
        Frame();
        values.push_back(bar->mValue);
    }
    EXPECT_EQ(values.front(), 1.0);
    for (int i = 1; i <= 24; ++i)
        EXPECT_EQ(values[i], 1.0) << i;
    EXPECT_EQ(values[25], 2.0);
    EXPECT_EQ(values[26], 3.0);
    EXPECT_EQ(values[27], 4.0);
    // Off the button the repeat pauses; back on, it goes on at once.
    Dispatch(WINEVENT_MOUSEMOVE, 300, 300);
    Frame();
    EXPECT_EQ(bar->mValue, 4.0);
    Dispatch(WINEVENT_MOUSEMOVE, 108, 190);
    Frame();
    EXPECT_EQ(bar->mValue, 5.0);
    Dispatch(WINEVENT_LBUTTONUP, 108, 190);
}

TEST_F(ScrollbarTest, PagingOnTheTrackRepeatsUntilTheThumbArrives) {
    ScrollbarWidget* bar = Place(MakeBar(&mListener, 100, 10), 0, 0, 0, 0);
    bar->ResizeScrollbar(100, 100, 16, 100);
    // Track press at bar y 40, after the thumb (16..23).
    Dispatch(WINEVENT_MOUSEMOVE, 108, 140);
    Dispatch(WINEVENT_LBUTTONDOWN, 108, 140);
    EXPECT_EQ(bar->mValue, 10.0);
    std::vector<int> stepsAt;
    double last = bar->mValue;
    for (int update = 1; update <= 60; ++update) {
        Frame();
        if (bar->mValue != last)
            stepsAt.push_back(update);
        last = bar->mValue;
    }
    // Pages at 25 (value 20, thumb 29..36) and 30 (value 30, thumb 36..43 covers y 40): stop.
    EXPECT_EQ(stepsAt, (std::vector<int>{25, 30}));
    EXPECT_EQ(bar->mValue, 30.0);
    EXPECT_EQ(bar->mPageRegion, 0);
    Dispatch(WINEVENT_LBUTTONUP, 108, 140);
}

TEST_F(ScrollbarTest, DraggingTheThumb) {
    ScrollbarWidget* bar = Place(MakeBar(&mListener, 100, 10), 0, 0, 0, 0);
    bar->ResizeScrollbar(100, 100, 16, 100);
    Dispatch(WINEVENT_MOUSEMOVE, 108, 118);
    Dispatch(WINEVENT_LBUTTONDOWN, 108, 118);
    EXPECT_TRUE(bar->mThumbDragging);
    mListener.Take();
    Dispatch(WINEVENT_MOUSEMOVE, 108, 148); // +30 pixels of 60: half of 90
    EXPECT_EQ(bar->mValue, 45.0);
    Dispatch(WINEVENT_MOUSEMOVE, 108, 400); // past the end
    EXPECT_EQ(bar->mValue, 90.0);
    Dispatch(WINEVENT_LBUTTONUP, 108, 400);
    EXPECT_FALSE(bar->mThumbDragging);
}

// Both orientations draw the same picture, one the other's transpose: probes are given as
// (along, across) from the bar's origin, for a bar 100 long and 16 across.
TEST_F(ScrollbarTest, DrawnTrackThumbAndArrows) {
    struct Probe {
        int along;
        int across;
        const char* color;
    };
    const Probe probes[] = {
        // Thumb at 16..23: face, white inner first lines, grey and black last lines; then the track.
        {16, 8, "212,212,212"},
        {17, 1, "255,255,255"},
        {19, 5, "212,212,212"},
        {22, 5, "132,132,132"},
        {23, 5, "0,0,0"},
        {20, 15, "0,0,0"},
        {24, 8, "232,232,232"},
        {50, 5, "232,232,232"},
        // Back arrow: strip i at along (16 - 4) / 2 + i = 6 + i, from across 16 / 2 - i - 1 = 7 - i,
        // 2i + 1 long.
        {6, 7, "0,0,0"},
        {6, 6, "212,212,212"},
        {9, 4, "0,0,0"},
        {9, 10, "0,0,0"},
        {9, 11, "212,212,212"},
        {10, 7, "212,212,212"},
        // Forward arrow (button at along 84): strip i at along 6 - i + 3, the tip at 9.
        {84 + 9, 7, "0,0,0"},
        {84 + 9, 6, "212,212,212"},
        {84 + 6, 4, "0,0,0"},
        {84 + 6, 10, "0,0,0"},
        {84 + 5, 7, "212,212,212"},
    };
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        mManager->RemoveAllWidgets(false, true);
        ScrollbarWidget* bar = MakeBar(&mListener, 100, 10, horizontal);
        Place(bar, 100, 100, horizontal ? 100 : 16, horizontal ? 16 : 100);
        mManager->MarkAllDirty();
        mManager->DrawScreen();
        for (const Probe& p : probes) {
            const int x = 100 + (horizontal ? p.along : p.across);
            const int y = 100 + (horizontal ? p.across : p.along);
            EXPECT_EQ(At(x, y), p.color) << "along " << p.along << " across " << p.across;
        }
    }
}

TEST_F(ScrollbarTest, HorizontalBarWorksAcross) {
    ScrollbarWidget* bar = Place(MakeBar(&mListener, 100, 10, true), 100, 100, 100, 16);
    EXPECT_TRUE(bar->mUpButton->mHorizontal);
    EXPECT_TRUE(bar->mDownButton->mHorizontal);
    EXPECT_EQ(bar->mUpButton->GetRect(), TRect<int>(0, 0, 16, 16));
    EXPECT_EQ(bar->mDownButton->GetRect(), TRect<int>(84, 0, 16, 16));
    EXPECT_EQ(Geometry(bar), "track 68 thumb 8 pos 16");

    // A track press at (40, 8) lies after the thumb along x (along y it would lie before it).
    Dispatch(WINEVENT_MOUSEMOVE, 140, 108);
    Dispatch(WINEVENT_LBUTTONDOWN, 140, 108);
    EXPECT_EQ(bar->mValue, 10.0);
    Dispatch(WINEVENT_LBUTTONUP, 140, 108);
    // The forward arrow steps by one.
    Dispatch(WINEVENT_MOUSEMOVE, 192, 108);
    Dispatch(WINEVENT_LBUTTONDOWN, 192, 108);
    EXPECT_EQ(bar->mValue, 11.0);
    Dispatch(WINEVENT_LBUTTONUP, 192, 108);
    // The thumb follows x: grabbed at 18, moved 30 of its 60 pixels of travel.
    bar->SetValue(0);
    Dispatch(WINEVENT_MOUSEMOVE, 118, 108);
    Dispatch(WINEVENT_LBUTTONDOWN, 118, 108);
    EXPECT_TRUE(bar->mThumbDragging);
    Dispatch(WINEVENT_MOUSEMOVE, 148, 140);
    EXPECT_EQ(bar->mValue, 45.0);
    Dispatch(WINEVENT_LBUTTONUP, 148, 140);
}

TEST_F(ScrollbarTest, IdZeroAlwaysPointsBack) {
    auto* button = Place(new ScrollbuttonWidget(0, &mListener, 2), 200, 200, 16, 16);
    mManager->MarkAllDirty();
    mManager->DrawScreen();
    // The tip at row 6 and no wide strip there, as an up arrow; a down arrow's base would be there.
    EXPECT_EQ(At(207, 206), "0,0,0");
    EXPECT_EQ(At(204, 206), "212,212,212");
    EXPECT_EQ(At(204, 209), "0,0,0");
    (void)button;
}

} // namespace
} // namespace test
} // namespace Tolo
