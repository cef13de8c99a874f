// Push buttons driven through the real widget manager on an 800x600 memory screen: what
// their listener hears, how the hover fades run, and which pixels each look paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../TestFonts.h"
#include "ControlHarness.h"
#include "app/platform/WinEvent.h"
#include "graphics/MemoryImage.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/widgets/Listeners.h"

namespace Tolo {
namespace test {
namespace {

using ButtonTest = ControlHarness;

using Calls = std::vector<std::string>;

TEST_F(ButtonTest, ClickDragOffAndFocusLoss) {
    ButtonWidget* button = Place(new ButtonWidget(7, &mListener), 100, 100, 40, 20);
    struct Case {
        const char* name;
        bool dragOff;
        bool focus;
        Calls expected;
    };
    const Case cases[] = {
        {"click", false, true, {"Enter(7)", "Press(7,1)", "Tick(7)", "Depress(7)"}},
        {"drag off and release", true, true, {"Enter(7)", "Press(7,1)", "Tick(7)", "Leave(7)"}},
        {"release without focus", false, false, {"Enter(7)", "Press(7,1)", "Tick(7)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(WINEVENT_MOUSEMOVE, 500, 500);
        mManager->mHasFocus = true;
        mListener.Take();
        Dispatch(WINEVENT_MOUSEMOVE, 110, 110);
        Dispatch(WINEVENT_LBUTTONDOWN, 110, 110);
        Frame();
        if (c.dragOff) {
            Dispatch(WINEVENT_MOUSEMOVE, 300, 300);
            Frame(); // no tick while held off the button
        }
        mManager->mHasFocus = c.focus;
        Dispatch(WINEVENT_LBUTTONUP, c.dragOff ? 300 : 110, c.dragOff ? 300 : 110);
        Calls calls;
        for (const std::string& call : mListener.Take())
            if (call.rfind("Move", 0) != 0)
                calls.push_back(call);
        EXPECT_EQ(calls, c.expected);
    }
    (void)button;
}

TEST_F(ButtonTest, RightButtonClicksToo) {
    Place(new ButtonWidget(3, &mListener), 100, 100, 40, 20);
    Dispatch(WINEVENT_MOUSEMOVE, 105, 106);
    Dispatch(WINEVENT_RBUTTONDOWN, 105, 106);
    Dispatch(WINEVENT_RBUTTONUP, 105, 106);
    const Calls calls = mListener.Take();
    EXPECT_EQ(calls, (Calls{"Enter(3)", "Move(3,5,6)", "Press(3,1)", "Depress(3)"}));
}

TEST_F(ButtonTest, NullListenerHearsNothingAndNothingBreaks) {
    Place(new ButtonWidget(1, nullptr), 100, 100, 40, 20);
    Dispatch(WINEVENT_MOUSEMOVE, 110, 110);
    Dispatch(WINEVENT_LBUTTONDOWN, 110, 110);
    Frame();
    Dispatch(WINEVENT_MOUSEMOVE, 300, 300);
    Dispatch(WINEVENT_LBUTTONUP, 300, 300);
    Frame();
    SUCCEED();
}

std::string Alphas(std::vector<double> values) {
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? " " : "") << values[i];
    return out.str();
}

TEST_F(ButtonTest, HoverFadeTimelines) {
    ButtonWidget* button = Place(new ButtonWidget(1, &mListener), 100, 100, 40, 20);
    button->mHoverFadeInStep = 0.2;
    Dispatch(WINEVENT_MOUSEMOVE, 110, 110);
    std::vector<double> in;
    for (int i = 0; i < 6; ++i) {
        Frame();
        in.push_back(button->mHoverAlpha);
    }
    EXPECT_EQ(Alphas(in), "0.2 0.4 0.6 0.8 1 1");

    // Leaving with a fade-out step: the alpha falls 0.15 per update to 0, in seven updates.
    button->mHoverFadeOutStep = 0.15;
    Dispatch(WINEVENT_MOUSEMOVE, 300, 300);
    EXPECT_EQ(button->mHoverAlpha, 1.0);
    std::vector<double> out;
    for (int i = 0; i < 7; ++i) {
        Frame();
        out.push_back(button->mHoverAlpha);
    }
    EXPECT_EQ(Alphas(out), "0.85 0.7 0.55 0.4 0.25 0.1 0");

    // With no fade-in step, leaving at alpha 0 jumps to full strength, and coming back
    // during the fade-out resets the alpha at once.
    button->mHoverFadeInStep = 0.0;
    Dispatch(WINEVENT_MOUSEMOVE, 110, 110);
    Dispatch(WINEVENT_MOUSEMOVE, 300, 300);
    EXPECT_EQ(button->mHoverAlpha, 1.0);
    Frame();
    EXPECT_DOUBLE_EQ(button->mHoverAlpha, 0.85);
    Dispatch(WINEVENT_MOUSEMOVE, 110, 110);
    EXPECT_EQ(button->mHoverAlpha, 0.0);

    // Held off the button: the alpha freezes.
    button->mHoverFadeInStep = 0.2;
    Frame();
    Dispatch(WINEVENT_LBUTTONDOWN, 110, 110);
    Dispatch(WINEVENT_MOUSEMOVE, 300, 300);
    const double held = button->mHoverAlpha;
    Frame();
    Frame();
    EXPECT_EQ(button->mHoverAlpha, held);
    Dispatch(WINEVENT_LBUTTONUP, 300, 300);
}

// A 40x20 plain button at (100, 100): bevel edges, face and the label block of the
// fixed-advance font ("AB": 16 wide, so x = 12; y = (20 + 10 - 10/6 - 1) / 2 = 14, block rows 4..13).
TEST_F(ButtonTest, PlainLookBevelsAndLabel) {
    struct Case {
        const char* name;
        bool inverted;
        bool held;
        const char* topLeft;  // (0, 0)
        const char* inner;    // (1, 1)
        const char* bottom;   // (10, 19)
        const char* innerLow; // (10, 18)
        int labelX;
        int labelY;
    };
    const Case cases[] = {
        {"idle", false, false, "255,255,255", "212,212,212", "0,0,0", "132,132,132", 12, 14},
        {"held", false, true, "0,0,0", "132,132,132", "255,255,255", "212,212,212", 13, 15},
        {"inverted idle", true, false, "0,0,0", "132,132,132", "255,255,255", "212,212,212", 13, 15},
        {"inverted held", true, true, "255,255,255", "212,212,212", "0,0,0", "132,132,132", 12, 14},
    };
    BlockFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mManager->RemoveAllWidgets(false, true);
        ButtonWidget* button = Place(new ButtonWidget(1, &mListener), 100, 100, 40, 20);
        button->SetFont(&font);
        button->mLabel = "AB";
        button->mInverted = c.inverted;
        if (c.held) {
            Dispatch(WINEVENT_MOUSEMOVE, 130, 110);
            Dispatch(WINEVENT_LBUTTONDOWN, 130, 110);
        } else {
            Dispatch(WINEVENT_MOUSEMOVE, 500, 500);
        }
        mManager->MarkAllDirty();
        mManager->DrawScreen();
        EXPECT_EQ(At(100, 100), c.topLeft);
        EXPECT_EQ(At(101, 101), c.inner);
        EXPECT_EQ(At(110, 119), c.bottom);
        EXPECT_EQ(At(110, 118), c.innerLow);
        EXPECT_EQ(At(130, 110), "212,212,212");
        auto* drawn = static_cast<BlockFont*>(button->mFont);
        ASSERT_FALSE(drawn->mDrawn.empty());
        EXPECT_EQ(drawn->mDrawn.back().mX, c.labelX);
        EXPECT_EQ(drawn->mDrawn.back().mY, c.labelY);
        EXPECT_EQ(At(100 + c.labelX, 100 + c.labelY - 10), "0,0,0");
        if (c.held)
            Dispatch(WINEVENT_LBUTTONUP, 130, 110);
    }
}

TEST_F(ButtonTest, SetFontWithItsOwnCopyKeepsAWorkingFont) {
    ButtonWidget* button = Place(new ButtonWidget(1, &mListener), 100, 100, 40, 20);
    BlockFont font;
    button->SetFont(&font);
    button->SetFont(button->mFont);
    ASSERT_NE(button->mFont, nullptr);
    EXPECT_EQ(button->GetLabelWidth(), 0);
    button->mLabel = "ABC";
    EXPECT_EQ(button->GetLabelWidth(), 24);
}

TEST_F(ButtonTest, NoImagesNoFontEmptyLabelCreatesNoFont) {
    ButtonWidget* button = Place(new ButtonWidget(1, &mListener), 100, 100, 40, 20);
    button->mOverImage = nullptr;
    mManager->DrawScreen();
    EXPECT_EQ(button->mFont, nullptr);
    EXPECT_EQ(At(110, 110), "212,212,212");
}

TEST_F(ButtonTest, ImageLooks) {
    auto red = Solid(40, 20, Color(255, 0, 0));
    auto blue = Solid(40, 20, Color(0, 0, 255));
    // One sheet: left half green (normal), right half yellow (hover).
    auto sheet = std::make_unique<MemoryImage>();
    sheet->Create(80, 20);
    sheet->FillRect(TRect<int>(0, 0, 40, 20), Color(0, 255, 0), DRAW_MODE_NORMAL);
    sheet->FillRect(TRect<int>(40, 0, 40, 20), Color(255, 255, 0), DRAW_MODE_NORMAL);

    struct Case {
        const char* name;
        bool sheetLook;
        bool onlyOver;
        bool hover;
        const char* center;
    };
    const Case cases[] = {
        {"only an over image: plain look", false, true, true, "212,212,212"},
        {"image normal", false, false, false, "255,0,0"},
        {"image hover", false, false, true, "0,0,255"},
        // The over image handed in is ignored: the hover cell comes from the sheet.
        {"sheet normal", true, false, false, "0,255,0"},
        {"sheet hover", true, false, true, "255,255,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mManager->RemoveAllWidgets(false, true);
        Dispatch(WINEVENT_MOUSEMOVE, 500, 500);
        ButtonWidget* button = Place(new ButtonWidget(1, &mListener), 100, 100, 40, 20);
        button->mOverImage = blue.get();
        if (!c.onlyOver)
            button->mButtonImage = c.sheetLook ? sheet.get() : red.get();
        if (c.sheetLook) {
            button->mNormalRect = TRect<int>(0, 0, 40, 20);
            button->mOverRect = TRect<int>(40, 0, 40, 20);
        }
        if (c.hover)
            Dispatch(WINEVENT_MOUSEMOVE, 120, 110);
        mManager->MarkAllDirty();
        mManager->DrawScreen();
        EXPECT_TRUE(Near(120, 110, c.center));
    }
}

// While the hover alpha is below 1 the normal look is drawn and the hover look over it,
// colourised with alpha trunc(alpha x 255); at 1 only the hover look. The hover look is
// blue with a transparent part, where the normal look (red) shows only below 1.
TEST_F(ButtonTest, HoverLookColourisedOverTheNormalLookWhileFading) {
    auto red = Solid(40, 20, Color(255, 0, 0));
    // A button image: transparent left half. A dialog component: normal cell red, hover cell
    // blue around a transparent middle (the nine-slice's centre, cells 9 x 9 cut in thirds).
    auto blueRight = Painted(40, 20, [](int x, int) { return x < 20 ? 0x00000000u : 0xFF0000FFu; });
    auto sheet = Painted(18, 9, [](int x, int y) {
        if (x < 9)
            return 0xFFFF0000u;
        const bool middle = x >= 12 && x < 15 && y >= 3 && y < 6;
        return middle ? 0x00000000u : 0xFF0000FFu;
    });
    struct Step {
        int updates; // after entering
        const char* blended;
        const char* seeThrough;
    };
    // Blue over red at alpha a: red 255 (255 - a) / 255, blue 255 a / 255.
    const Step steps[] = {
        {1, "204,0,51", "255,0,0"},  // 0.2: a = 51
        {2, "153,0,102", "255,0,0"}, // 0.4: a = 102
        {5, "0,0,255", "0,0,0"},     // 1.0: no normal look under it
    };
    for (bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog button cells" : "button images");
        mManager->RemoveAllWidgets(false, true);
        Dispatch(WINEVENT_MOUSEMOVE, 500, 500);
        ButtonWidget* button;
        if (dialog) {
            auto* cells = new DialogButton(sheet.get(), 1, &mListener);
            cells->mNormalRect = TRect<int>(0, 0, 9, 9);
            cells->mOverRect = TRect<int>(9, 0, 9, 9);
            button = cells;
        } else {
            button = new ButtonWidget(1, &mListener);
            button->mButtonImage = red.get();
            button->mOverImage = blueRight.get();
        }
        Place(button, 100, 100, 40, 20);
        button->mHoverFadeInStep = 0.2;
        // The blended probe: the hover image's right half, or the box's top-left corner cell;
        // the see-through probe: the left half, or the box's middle.
        const int blendX = dialog ? 101 : 130;
        const int blendY = dialog ? 101 : 110;
        const int seeX = dialog ? 120 : 110;
        Dispatch(WINEVENT_MOUSEMOVE, 120, 110);
        int done = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.updates);
            for (; done < step.updates; ++done)
                mManager->UpdateFrame();
            mScreen.Clear();
            mManager->MarkAllDirty();
            mManager->DrawScreen();
            EXPECT_TRUE(Near(blendX, blendY, step.blended));
            EXPECT_TRUE(Near(seeX, 110, step.seeThrough));
        }
    }
}

TEST_F(ButtonTest, DialogButtonShiftsBoxOrLabel) {
    auto component = Solid(9, 9, Color(0, 0, 255));
    BlockFont font;
    struct Case {
        const char* name;
        bool cells;
        const char* boxOrigin; // screen (200, 200) while held
    };
    const Case cases[] = {
        {"one image: the box moves", false, "0,0,0"},
        {"cells: only the label moves", true, "0,0,255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mManager->RemoveAllWidgets(false, true);
        mScreen.Clear();
        DialogButton* button = Place(new DialogButton(component.get(), 2, &mListener), 200, 200, 40, 20);
        button->SetFont(&font);
        button->mLabel = "AB";
        if (c.cells) {
            button->mNormalRect = TRect<int>(0, 0, 9, 9);
            button->mOverRect = TRect<int>(0, 0, 9, 9);
            button->mDownRect = TRect<int>(0, 0, 9, 9);
        }
        // Held: drawn with the label at x 12 + 1, y (20 + 10 - 0 - 1 - 1) / 2 + 1 = 15.
        Dispatch(WINEVENT_MOUSEMOVE, 230, 210);
        Dispatch(WINEVENT_LBUTTONDOWN, 230, 210);
        mManager->DrawScreen();
        mManager->MarkAllDirty();
        mScreen.Clear();
        mManager->DrawScreen();
        EXPECT_TRUE(Near(200, 200, c.boxOrigin));
        // The label block moved right by one: column 12 shows the box, column 13 the label.
        EXPECT_TRUE(Near(212, 210, "0,0,255"));
        EXPECT_TRUE(Near(213, 210, "255,255,255"));
        // White label by the dialog colours, even with mUsePressedTextColor and no colour 6.
        button->mUsePressedTextColor = true;
        mManager->MarkAllDirty();
        mManager->DrawScreen();
        EXPECT_EQ(At(200 + 13, 200 + 15 - 5), "255,255,255");
        Dispatch(WINEVENT_LBUTTONUP, 230, 210);
    }
}

TEST_F(ButtonTest, HyperlinkUnderline) {
    BlockFont font;
    struct Case {
        int size;
        const char* row; // the first underline row, below the label
    };
    // Label "AB" in a 40x20 widget at (300, 300): x = 12, y = (20 + 10) / 2 - 1 = 14; the
    // underline starts at row 14 + 3 = 17.
    const Case cases[] = {{1, "255,0,255"}, {0, "0,0,0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        mManager->RemoveAllWidgets(false, true);
        mScreen.Clear();
        HyperlinkWidget* link = Place(new HyperlinkWidget(4, &mListener), 300, 300, 40, 20);
        link->SetFont(&font);
        link->mLabel = "AB";
        link->mColor = Color(255, 0, 255);
        link->mUnderlineSize = c.size;
        link->mNoDraw = true; // not looked at by a hyperlink
        mManager->MarkAllDirty();
        mManager->DrawScreen();
        EXPECT_EQ(At(312, 317), c.row);
        EXPECT_EQ(At(327, 317), c.row);
        EXPECT_EQ(At(312, 318), "0,0,0");
        EXPECT_EQ(At(312, 304), "255,0,255");
    }
}

} // namespace
} // namespace test
} // namespace Tolo
