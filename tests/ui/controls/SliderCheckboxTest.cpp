// Check boxes and sliders through the real widget manager.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ControlHarness.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/Slider.h"

namespace Tolo {
namespace test {
namespace {

using SliderTest = ControlHarness;
using CheckboxTest = ControlHarness;
using Calls = std::vector<std::string>;

TEST_F(CheckboxTest, FlipsOnThePressAndDrawsTheCross) {
    Checkbox* box = Place(new Checkbox(nullptr, nullptr, 3, &mListener), 100, 100, 12, 12);
    Dispatch(WINEVENT_MOUSEMOVE, 105, 105);
    Dispatch(WINEVENT_LBUTTONDOWN, 105, 105);
    EXPECT_EQ(mListener.Take(), (Calls{"Checked(3,1)"}));
    Dispatch(WINEVENT_LBUTTONUP, 105, 105);
    EXPECT_EQ(mListener.Take(), Calls{});
    mManager->MarkAllDirty();
    mManager->DrawScreen();
    EXPECT_EQ(At(100, 100), "255,255,255");   // outline
    EXPECT_TRUE(Near(103, 103, "255,255,0")); // on the first diagonal
    EXPECT_EQ(At(103, 105), "80,80,80");
    box->SetChecked(false, false);
    EXPECT_EQ(mListener.Take(), Calls{});
    mManager->DrawScreen();
    EXPECT_EQ(At(103, 103), "80,80,80");
    Dispatch(WINEVENT_RBUTTONDOWN, 105, 105);
    EXPECT_EQ(mListener.Take(), (Calls{"Checked(3,1)"}));
    Dispatch(WINEVENT_RBUTTONUP, 105, 105);
}

TEST_F(CheckboxTest, OnlyOneImageDrawsNothing) {
    auto red = Solid(12, 12, Color(255, 0, 0));
    Place(new Checkbox(red.get(), nullptr, 1, &mListener), 100, 100, 12, 12);
    mManager->MarkAllDirty();
    mManager->DrawScreen();
    EXPECT_EQ(At(105, 105), "0,0,0");
}

// A track of three 10-line cells, 6 across: a red start cap; a green middle whose first
// line is dark, so each tile's start shows; an end cap whose first five lines are
// transparent, so a middle tile drawn past its clip would show through.
std::unique_ptr<MemoryImage> Track(bool horizontal) {
    const auto word = [](int along) -> std::uint32_t {
        if (along < 10)
            return 0xFFFF0000;
        if (along < 20)
            return along == 10 ? 0xFF006400 : 0xFF00FF00;
        return along < 25 ? 0x00000000 : 0xFF0000FF;
    };
    if (horizontal)
        return Painted(30, 6, [&](int x, int) { return word(x); });
    return Painted(6, 30, [&](int, int y) { return word(y); });
}

TEST_F(SliderTest, TrackCellsTiledAndClippedInBothOrientations) {
    // 44 long: the middle span 10..33 takes (24 + 9) / 10 = 3 tiles, at 10, 20 and 30, the
    // last cut at 33; the end cap at 34..43.
    struct Probe {
        int along;
        const char* color;
    };
    const Probe probes[] = {
        {0, "255,0,0"},  {9, "255,0,0"},  {10, "0,100,0"}, {11, "0,255,0"}, {19, "0,255,0"}, {20, "0,100,0"},
        {30, "0,100,0"}, {33, "0,255,0"}, {34, "0,0,0"},   {38, "0,0,0"},   {39, "0,0,255"}, {43, "0,0,255"},
    };
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        mManager->RemoveAllWidgets(false, true);
        mScreen.Clear();
        auto track = Track(horizontal);
        Slider* slider = new Slider(track.get(), nullptr, 1, &mListener);
        slider->mHorizontal = horizontal;
        Place(slider, 100, 100, horizontal ? 44 : 11, horizontal ? 11 : 44);
        mManager->MarkAllDirty();
        mManager->DrawScreen();
        // Across: centred when horizontal ((11 - 6) / 2 = 2: lines 2..7), from 0 when vertical.
        for (const Probe& p : probes) {
            if (horizontal)
                EXPECT_TRUE(Near(100 + p.along, 104, p.color)) << p.along;
            else
                EXPECT_TRUE(Near(102, 100 + p.along, p.color)) << p.along;
        }
        if (horizontal) {
            EXPECT_TRUE(Near(100, 102, "255,0,0"));
            EXPECT_TRUE(Near(100, 107, "255,0,0"));
            EXPECT_EQ(At(100, 101), "0,0,0");
            EXPECT_EQ(At(100, 108), "0,0,0");
        } else {
            EXPECT_TRUE(Near(105, 100, "255,0,0"));
            EXPECT_EQ(At(106, 100), "0,0,0");
        }
    }
}

TEST_F(SliderTest, VerticalSliderWorksAlongY) {
    // 11 x 44, thumb 8 wide and 4 tall: travel 40, the thumb centred at x (11 - 8) / 2 = 1.
    auto thumb = Solid(8, 4, Color(255, 255, 0));
    Slider* slider = new Slider(nullptr, thumb.get(), 6, &mListener);
    slider->mHorizontal = false;
    Place(slider, 200, 100, 11, 44);
    slider->SetValue(0.5);
    mManager->MarkAllDirty();
    mManager->DrawScreen();
    // 0.5 * 40 = 20: lines 20..23, columns 1..8.
    EXPECT_TRUE(Near(201, 120, "255,255,0"));
    EXPECT_TRUE(Near(208, 123, "255,255,0"));
    EXPECT_EQ(At(200, 120), "0,0,0");
    EXPECT_EQ(At(209, 120), "0,0,0");
    EXPECT_EQ(At(204, 119), "0,0,0");
    EXPECT_EQ(At(204, 124), "0,0,0");

    // A track press at y 11: 11 / 44 = 0.25, heard at the release; the thumb moves to 10..13.
    Dispatch(WINEVENT_MOUSEMOVE, 205, 111);
    EXPECT_EQ(mApp->GetCursor(), 0);
    Dispatch(WINEVENT_LBUTTONDOWN, 205, 111);
    EXPECT_EQ(slider->mValue, 0.25);
    EXPECT_EQ(mListener.Take(), Calls{});
    Dispatch(WINEVENT_LBUTTONUP, 205, 111);
    EXPECT_EQ(mListener.Take(), (Calls{"SliderVal(6,0.25)"}));
    Dispatch(WINEVENT_MOUSEMOVE, 205, 112);
    EXPECT_EQ(mApp->GetCursor(), 2);

    // Grabbed 2 into the thumb and dragged to y 32: (32 - 2) / 40 = 0.75. Sideways moves change nothing.
    Dispatch(WINEVENT_LBUTTONDOWN, 205, 112);
    EXPECT_TRUE(slider->mDragging);
    Dispatch(WINEVENT_MOUSEMOVE, 205, 132);
    Dispatch(WINEVENT_MOUSEMOVE, 300, 132);
    Dispatch(WINEVENT_LBUTTONUP, 300, 132);
    EXPECT_EQ(mListener.Take(), (Calls{"SliderVal(6,0.75)", "SliderVal(6,0.75)"}));
}

TEST_F(SliderTest, TrackPressReportsAtTheRelease) {
    auto thumb = Solid(20, 10, Color(0, 0, 255));
    Slider* slider = Place(new Slider(nullptr, thumb.get(), 8, &mListener), 100, 100, 200, 10);
    slider->SetValue(0.5);
    mManager->MarkAllDirty();
    mManager->DrawScreen();
    // value 0.5 * (200 - 20) = 90: the thumb covers x 90..109.
    EXPECT_TRUE(Near(190, 105, "0,0,255"));
    EXPECT_EQ(At(189, 105), "0,0,0");
    Dispatch(WINEVENT_MOUSEMOVE, 150, 105);
    Dispatch(WINEVENT_LBUTTONDOWN, 150, 105);
    EXPECT_EQ(slider->mValue, 0.25);
    EXPECT_EQ(mListener.Take(), Calls{});
    Dispatch(WINEVENT_LBUTTONUP, 150, 105);
    EXPECT_EQ(mListener.Take(), (Calls{"SliderVal(8,0.25)"}));
}

TEST_F(SliderTest, DraggingPastBothEnds) {
    auto thumb = Solid(20, 10, Color(0, 0, 255));
    Slider* slider = Place(new Slider(nullptr, thumb.get(), 8, &mListener), 100, 100, 200, 10);
    // Grab at 5 into the thumb (which starts at 0), drag right 90 of 180: 0.5.
    Dispatch(WINEVENT_MOUSEMOVE, 105, 105);
    Dispatch(WINEVENT_LBUTTONDOWN, 105, 105);
    EXPECT_EQ(mApp->GetCursor(), 2);
    Dispatch(WINEVENT_MOUSEMOVE, 195, 105);
    Dispatch(WINEVENT_MOUSEMOVE, 700, 105);
    Dispatch(WINEVENT_MOUSEMOVE, 750, 105); // stays at 1: no report
    EXPECT_EQ(mApp->GetCursor(), 2);        // the dragging cursor stays off the slider
    Dispatch(WINEVENT_MOUSEMOVE, 0, 105);
    Dispatch(WINEVENT_LBUTTONUP, 0, 105);
    EXPECT_EQ(mListener.Take(), (Calls{"SliderVal(8,0.5)", "SliderVal(8,1)", "SliderVal(8,0)", "SliderVal(8,0)"}));
    EXPECT_EQ(mApp->GetCursor(), 0);
    (void)slider;
}

TEST_F(SliderTest, NoThumbOrNoLengthKeepsTheValueSane) {
    Slider* bare = Place(new Slider(nullptr, nullptr, 1, &mListener), 100, 100, 200, 10);
    Dispatch(WINEVENT_MOUSEMOVE, 200, 105);
    Dispatch(WINEVENT_LBUTTONDOWN, 200, 105); // a track press: no thumb to grab
    EXPECT_FALSE(bare->mDragging);
    EXPECT_EQ(bare->mValue, 0.5);
    Dispatch(WINEVENT_LBUTTONUP, 200, 105);

    auto thumb = Solid(20, 10, Color(0, 0, 255));
    Slider* tight = Place(new Slider(nullptr, thumb.get(), 2, &mListener), 400, 100, 20, 10);
    tight->SetValue(0.3);
    Dispatch(WINEVENT_MOUSEMOVE, 405, 105);
    Dispatch(WINEVENT_LBUTTONDOWN, 405, 105);
    Dispatch(WINEVENT_MOUSEMOVE, 415, 105);
    EXPECT_EQ(tight->mValue, 0.3);
    Dispatch(WINEVENT_LBUTTONUP, 415, 105);
    for (auto [in, out] : {std::pair<double, double>{1.5, 1.0},
                           {-0.2, 0.0},
                           {std::nan(""), 0.0},
                           {std::numeric_limits<double>::infinity(), 1.0}}) {
        tight->SetValue(in);
        EXPECT_EQ(tight->mValue, out);
    }
}

} // namespace
} // namespace test
} // namespace Tolo
