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

// A vertical bar 16 x 100 at (100, 100): 16 x 16 arrows, a track of 68 pixels.
ScrollbarWidget* MakeBar(PrintingListener* listener, double max, double page) {
    auto* bar = new ScrollbarWidget(5, listener);
    bar->ResizeScrollbar(100, 100, 16, 100);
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

TEST_F(ScrollbarTest, DrawnTrackThumbAndArrows) {
    ScrollbarWidget* bar = Place(MakeBar(&mListener, 100, 10), 0, 0, 0, 0);
    bar->ResizeScrollbar(100, 100, 16, 100);
    mManager->MarkAllDirty();
    mManager->DrawScreen();
    // Thumb at bar y 16..23: white at (1, 17), black bottom row 23, face inside.
    EXPECT_EQ(At(101, 117), "255,255,255");
    EXPECT_EQ(At(105, 123), "0,0,0");
    EXPECT_EQ(At(105, 119), "212,212,212");
    EXPECT_EQ(At(105, 150), "232,232,232");
    // Up arrow: strip i at y (16 - 4) / 2 + i = 6 + i, x from 16 / 2 - i - 1 = 7 - i, length 2i + 1.
    EXPECT_EQ(At(107, 106), "0,0,0");
    EXPECT_EQ(At(106, 106), "212,212,212");
    EXPECT_EQ(At(104, 109), "0,0,0");
    EXPECT_EQ(At(110, 109), "0,0,0");
    EXPECT_EQ(At(111, 109), "212,212,212");
    // Down arrow (button at bar y 84): strip i at y 6 - i + 3, the tip at row 9.
    EXPECT_EQ(At(107, 184 + 9), "0,0,0");
    EXPECT_EQ(At(104, 184 + 6), "0,0,0");
    EXPECT_EQ(At(104, 184 + 9), "212,212,212");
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
