// Check boxes and sliders through the real widget manager.
#include <gtest/gtest.h>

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

std::unique_ptr<MemoryImage> Solid(int w, int h, const Color& color) {
    auto image = std::make_unique<MemoryImage>();
    image->Create(w, h);
    image->FillRect(TRect<int>(0, 0, w, h), color, DRAW_MODE_NORMAL);
    return image;
}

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
    for (auto [in, out] : {std::pair<double, double>{1.5, 1.0}, {-0.2, 0.0}}) {
        tight->SetValue(in);
        EXPECT_EQ(tight->mValue, out);
    }
}

} // namespace
} // namespace test
} // namespace Tolo
