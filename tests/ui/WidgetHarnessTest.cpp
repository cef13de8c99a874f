// The headless harness: the real application object on the scripted platform, its widget
// manager drawing into an 800x600 memory image. Events go through the application's window
// dispatch and updates through UpdateFrame. Every probe fills its rectangle in a colour
// that names it and counts its draws, so the pixels show which widgets a frame repainted.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "app/platform/KeyCodes.h"
#include "app/platform/WinEvent.h"
#include "graphics/MemoryImage.h"

namespace Tolo {
namespace test {
namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Red: the probe's number times 8; green: its draw count; blue 0xFF while it has the
// focus, else 0x80. Hovering, pressing and focus changes mark it dirty, as real controls do.
class PaintProbe : public ProbeWidget {
public:
    PaintProbe(EventLog* log, const std::string& name, int number, int x, int y, int w, int h)
        : ProbeWidget(log, name, x, y, w, h), mNumber(number) {}

    void Draw(Graphics* g) override {
        ProbeWidget::Draw(g);
        ++mDraws;
        g->SetColor(Color(mNumber * 8, mDraws & 0xFF, mHasFocus ? 0xFF : 0x80));
        g->FillRect(0, 0, mWidth, mHeight);
        for (int priority : mOverlays)
            DeferOverlay(priority);
    }
    // Each overlay fills mOverlayRect (relative to the widget) in red 0xF8, green = priority,
    // blue = the order in which overlays of this widget were drawn.
    void DrawOverlay(Graphics* g, int priority) override {
        ProbeWidget::DrawOverlay(g, priority);
        g->SetColor(Color(0xF8, priority, ++mOverlaysDrawn));
        g->FillRect(mOverlayRect);
    }
    void MouseEnter() override {
        ProbeWidget::MouseEnter();
        MarkDirty();
    }
    void MouseLeave() override {
        ProbeWidget::MouseLeave();
        MarkDirty();
    }
    void GotFocus() override {
        ProbeWidget::GotFocus();
        MarkDirty();
    }
    void LostFocus() override {
        ProbeWidget::LostFocus();
        MarkDirty();
    }
    using ProbeWidget::MouseDown;
    void MouseDown(int, int, int button, int count) override {
        Add("Button(" + std::to_string(button) + "," + std::to_string(count) + ")");
    }

    int mNumber;
    int mDraws = 0;
    std::vector<int> mOverlays;
    TRect<int> mOverlayRect;
    int mOverlaysDrawn = 0;
};

class WidgetHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<ToloAppBase>();
        mManager = mApp->mWidgetManager;
        // As the platform's start-up and the display creation do.
        mManager->mHasFocus = true;
        mScreen.Create(kScreenWidth, kScreenHeight);
        mManager->mScreenImage = &mScreen;
        mManager->Resize(TRect<int>(0, 0, kScreenWidth, kScreenHeight), TRect<int>(0, 0, kScreenWidth, kScreenHeight));
    }

    void TearDown() override {
        mManager->RemoveAllWidgets(false, true);
        mManager->mScreenImage = nullptr;
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    PaintProbe* Add(const std::string& name, int x, int y, int w, int h, Widget* parent = nullptr) {
        mProbes.emplace_back(new PaintProbe(&mLog, name, static_cast<int>(mProbes.size()) + 1, x, y, w, h));
        PaintProbe* probe = mProbes.back().get();
        mByNumber[probe->mNumber] = probe;
        if (parent != nullptr)
            parent->AddWidget(probe);
        else
            mManager->AddWidget(probe);
        return probe;
    }

    void Dispatch(WinEventType type, int param, int x = 0, int y = 0) {
        mApp->HandleWinEvent(type, param, x, y, nullptr);
        mApp->ProcessDeferredMessages(false);
    }
    void Key(WinEventType type, KeyCode key) { Dispatch(type, static_cast<int>(key)); }

    // One update and one drawing; whether anything was drawn.
    bool Frame() {
        mManager->UpdateFrame();
        return mManager->DrawScreen();
    }

    // Who painted the pixel last and at which of its draws: "a2", "a2*" with the focus, an
    // overlay as "overlay p#n", "-" for a pixel nobody painted.
    std::string At(int x, int y) {
        const std::uint32_t pixel = mScreen.GetBits()[y * kScreenWidth + x];
        const int red = (pixel >> 16) & 0xFF;
        const int green = (pixel >> 8) & 0xFF;
        const int blue = pixel & 0xFF;
        if (pixel == 0)
            return "-";
        if (red == 0xF8)
            return "overlay " + std::to_string(green) + "#" + std::to_string(blue);
        const auto it = mByNumber.find(red / 8);
        if (it == mByNumber.end() || red % 8 != 0)
            return "?";
        return it->second->mName + std::to_string(green) + (blue == 0xFF ? "*" : "");
    }

    // The names of the probes drawn since the last call, in drawing order.
    std::vector<std::string> Drawn() {
        std::vector<std::string> drawn;
        for (const std::string& entry : mLog) {
            const size_t colon = entry.find(':');
            if (entry.compare(colon, std::string::npos, ":Draw") == 0)
                drawn.push_back(entry.substr(0, colon));
        }
        mLog.clear();
        return drawn;
    }

    // The log entries of one probe since the log was last emptied, without the draws.
    std::vector<std::string> EventsOf(const std::string& name) {
        std::vector<std::string> events;
        for (const std::string& entry : mLog) {
            if (entry.compare(0, name.size() + 1, name + ":") == 0 && entry != name + ":Draw")
                events.push_back(entry.substr(name.size() + 1));
        }
        return events;
    }

    std::unique_ptr<ToloAppBase> mApp;
    WidgetManager* mManager = nullptr;
    MemoryImage mScreen{nullptr};
    EventLog mLog;
    std::vector<std::unique_ptr<PaintProbe>> mProbes;
    std::map<int, PaintProbe*> mByNumber;
};

typedef std::vector<std::string> Names;

// Bottom to top: a backdrop over the whole window, buttons a and b, a translucent strip t
// over a's top right corner, an opaque label o over b's bottom right corner.
class HarnessSceneTest : public WidgetHarnessTest {
protected:
    void SetUp() override {
        WidgetHarnessTest::SetUp();
        mBackdrop = Add("bg", 0, 0, 800, 600);
        mA = Add("a", 100, 400, 100, 40);
        mB = Add("b", 300, 400, 100, 40);
        mT = Add("t", 150, 380, 100, 30);
        mT->mTranslucent = true;
        mO = Add("o", 350, 420, 100, 40);
        mA->mShowsFinger = true;
        ASSERT_TRUE(Frame());
        EXPECT_EQ((Names{"bg", "a", "b", "t", "o"}), Drawn());
    }

    // The five probes' own pixels: bg, a, b, t, o.
    Names Pixels() { return Names{At(10, 10), At(110, 430), At(320, 410), At(240, 385), At(440, 450)}; }

    PaintProbe* mBackdrop = nullptr;
    PaintProbe* mA = nullptr;
    PaintProbe* mB = nullptr;
    PaintProbe* mT = nullptr;
    PaintProbe* mO = nullptr;
};

TEST_F(HarnessSceneTest, HoverRepaintsTheHoveredWidgetAndWhatItsMarkingReaches) {
    EXPECT_EQ((Names{"bg1", "a1", "b1", "t1", "o1"}), Pixels());

    // Onto b: b and the opaque label overlapping it above are redrawn, nothing else.
    Dispatch(WINEVENT_MOUSEMOVE, 0, 320, 410);
    EXPECT_TRUE(Frame());
    EXPECT_EQ((Names{"b", "o"}), Drawn());
    EXPECT_EQ((Names{"bg1", "a1", "b2", "t1", "o2"}), Pixels());
    EXPECT_EQ("o2", At(390, 430)) << "the label stays above the button";

    // Onto a: b is left (b and o again); a is entered, and the translucent strip above it
    // turns a's marking into a full one, which reaches the backdrop and so everything on it.
    Dispatch(WINEVENT_MOUSEMOVE, 0, 110, 430);
    EXPECT_EQ(1, mApp->GetCursor()) << "a shows the finger";
    EXPECT_TRUE(Frame());
    EXPECT_EQ((Names{"bg", "a", "b", "t", "o"}), Drawn());
    EXPECT_EQ((Names{"bg2", "a2", "b3", "t2", "o3"}), Pixels());
    EXPECT_EQ("t2", At(160, 405)) << "the strip over a is drawn after a";

    Dispatch(WINEVENT_MOUSEMOVE, 0, 10, 10);
    EXPECT_EQ(0, mApp->GetCursor()) << "the arrow again";

    // Nothing changed: nothing is drawn and the picture stays.
    Frame();
    Drawn();
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(HarnessSceneTest, HidingRepaintsWhatLayBeneathShowingOnlyTheWidgetItself) {
    mO->SetVisible(false);
    EXPECT_TRUE(Frame());
    // b lay under o; b's opaque backdrop covers o's whole area, which marks the backdrop
    // and, through it, everything overlapping it.
    EXPECT_EQ((Names{"bg", "a", "b", "t"}), Drawn());
    EXPECT_EQ("bg2", At(440, 450)) << "o's area shows the backdrop";
    EXPECT_EQ("b2", At(390, 430));

    mO->SetVisible(true);
    EXPECT_TRUE(Frame());
    EXPECT_EQ((Names{"o"}), Drawn());
    EXPECT_EQ((Names{"bg2", "a2", "b2", "t2", "o2"}), Pixels());
}

TEST_F(WidgetHarnessTest, AnOpaqueCoverStopsTheRepaintBeneathIt) {
    Add("bg", 0, 0, 800, 600);
    Add("under", 100, 100, 50, 50);
    PaintProbe* cover = Add("cover", 80, 80, 200, 200);
    PaintProbe* tip = Add("tip", 120, 120, 20, 20);
    Frame();
    Drawn();
    // Hiding the tip redraws the cover beneath, which hides everything further down.
    tip->SetVisible(false);
    EXPECT_TRUE(Frame());
    EXPECT_EQ((Names{"cover"}), Drawn());
    EXPECT_EQ("cover2", At(125, 125));
    EXPECT_EQ("bg1", At(10, 10));

    // Translucent, the cover no longer hides: its full marking goes on to the backdrop.
    cover->mTranslucent = true;
    cover->MarkDirty();
    EXPECT_TRUE(Frame());
    EXPECT_EQ((Names{"bg", "under", "cover"}), Drawn());
}

TEST_F(HarnessSceneTest, ACaptureHeldAcrossTwoButtonsKeepsEverythingOnThePressedOne) {
    Dispatch(WINEVENT_MOUSEMOVE, 0, 110, 430);
    mLog.clear();
    Dispatch(WINEVENT_LBUTTONDOWN, 0, 110, 430);
    Dispatch(WINEVENT_MOUSEMOVE, 0, 320, 410); // over b while the button is held
    EXPECT_EQ(mA, mManager->mCaptureWidget);
    EXPECT_EQ(nullptr, mManager->mHoverWidget) << "b is not hovered while a holds the button";
    Dispatch(WINEVENT_LBUTTONUP, 0, 320, 410);
    EXPECT_EQ(nullptr, mManager->mCaptureWidget);
    EXPECT_EQ(0, mManager->mHeldButtons);

    // a sees the whole gesture relative to itself (b is at +200, -20 from it), the release
    // too (the shell's move before it is one more drag); b is entered only after the release.
    EXPECT_EQ((Names{"Down(10,30,1)", "Button(0,1)", "Drag(220,10)", "Leave", "Drag(220,10)", "Up(220,10,1)"}),
              EventsOf("a"));
    EXPECT_EQ((Names{"Enter", "Move(20,10)"}), EventsOf("b"));
    EXPECT_FALSE(mA->mOver) << "released away from a: no click for a push button";

    EXPECT_TRUE(Frame());
    EXPECT_EQ("a2", At(110, 430));
    EXPECT_EQ("b2", At(320, 410));

    // Two buttons on one widget: the held bits add up and the capture lasts to the last.
    Dispatch(WINEVENT_MOUSEMOVE, 0, 110, 430);
    Dispatch(WINEVENT_LBUTTONDOWN, 0, 110, 430);
    Dispatch(WINEVENT_RBUTTONDOWN, 0, 110, 430);
    EXPECT_EQ(WidgetManager::kLeftButton | WidgetManager::kRightButton, mManager->mHeldButtons);
    Dispatch(WINEVENT_LBUTTONUP, 0, 110, 430);
    EXPECT_EQ(WidgetManager::kRightButton, mManager->mHeldButtons);
    EXPECT_EQ(mA, mManager->mCaptureWidget) << "the right button is still held";
    EXPECT_FALSE(mA->mDown) << "cleared at the first release";
    Dispatch(WINEVENT_RBUTTONUP, 0, 110, 430);
    EXPECT_EQ(nullptr, mManager->mCaptureWidget);
}

TEST_F(HarnessSceneTest, ClickCountsReachTheButtonFormsOfTheWidget) {
    struct Case {
        WinEventType down;
        WinEventType up;
        const char* downSeen; // the three-argument form, then the four-argument form
        const char* buttonSeen;
        const char* upSeen;
        int bit;
    };
    const Case cases[] = {
        {WINEVENT_LBUTTONDOWN, WINEVENT_LBUTTONUP, "Down(10,30,1)", "Button(0,1)", "Up(10,30,1)", 1},
        {WINEVENT_LBUTTONDBLCLK, WINEVENT_LBUTTONUP, "Down(10,30,2)", "Button(0,2)", "Up(10,30,1)", 1},
        {WINEVENT_RBUTTONDOWN, WINEVENT_RBUTTONUP, "Down(10,30,-1)", "Button(1,1)", "Up(10,30,-1)", 2},
        {WINEVENT_RBUTTONDBLCLK, WINEVENT_RBUTTONUP, "Down(10,30,-2)", "Button(1,2)", "Up(10,30,-1)", 2},
        {WINEVENT_MBUTTONDOWN, WINEVENT_MBUTTONUP, "Down(10,30,3)", "Button(2,1)", "Up(10,30,3)", 4},
    };
    Dispatch(WINEVENT_MOUSEMOVE, 0, 110, 430);
    for (const Case& c : cases) {
        mLog.clear();
        Dispatch(c.down, 0, 110, 430);
        EXPECT_EQ(c.bit, mManager->mHeldButtons) << c.downSeen;
        EXPECT_EQ(c.bit, mManager->mButtonState) << c.downSeen;
        Dispatch(c.up, 0, 110, 430);
        EXPECT_EQ(0, mManager->mHeldButtons);
        // The shell's move before the release is a drag of the held widget.
        EXPECT_EQ((Names{c.downSeen, c.buttonSeen, "Drag(10,30)", c.upSeen}), EventsOf("a"));
    }
}

TEST_F(WidgetHarnessTest, ClicksAndTabMoveTheFocusAndThePixelsShowIt) {
    Add("bg", 0, 0, 800, 600);
    PaintProbe* first = Add("f", 100, 100, 200, 30);
    PaintProbe* second = Add("g", 100, 200, 200, 30);
    first->mWantsFocus = second->mWantsFocus = true;
    first->mNextTabWidget = second;
    second->mPrevTabWidget = first;
    Frame();
    Drawn();

    Dispatch(WINEVENT_LBUTTONDOWN, 0, 150, 110);
    Dispatch(WINEVENT_LBUTTONUP, 0, 150, 110);
    EXPECT_EQ(first, mManager->mFocusWidget);
    Frame();
    EXPECT_EQ("f2*", At(150, 110));

    Key(WINEVENT_KEYDOWN, KEYCODE_TAB);
    Key(WINEVENT_KEYUP, KEYCODE_TAB);
    EXPECT_EQ(second, mManager->mFocusWidget);
    Frame();
    EXPECT_EQ("f3", At(150, 110));
    EXPECT_EQ("g2*", At(150, 210));

    // Shift+Tab goes back.
    Key(WINEVENT_KEYDOWN, KEYCODE_SHIFT);
    Key(WINEVENT_KEYDOWN, KEYCODE_TAB);
    Key(WINEVENT_KEYUP, KEYCODE_TAB);
    Key(WINEVENT_KEYUP, KEYCODE_SHIFT);
    EXPECT_EQ(first, mManager->mFocusWidget);
    Frame();
    EXPECT_EQ("f4*", At(150, 110));
    EXPECT_EQ("g3", At(150, 210));
}

TEST_F(WidgetHarnessTest, AModalDialogTakesTheFocusAndGivesItBack) {
    PaintProbe* screen = Add("s", 0, 0, 800, 600);
    PaintProbe* field = Add("field", 100, 100, 200, 30, screen);
    field->mWantsFocus = true;
    Dispatch(WINEVENT_LBUTTONDOWN, 0, 150, 110);
    Dispatch(WINEVENT_LBUTTONUP, 0, 150, 110);
    Frame();
    EXPECT_EQ("field1*", At(150, 110));

    // As the shell's AddDialog: the widget, then the base of modality.
    PaintProbe* dialog = Add("dialog", 250, 50, 300, 200);
    dialog->mWantsFocus = true;
    mManager->AddBaseModal(dialog);
    EXPECT_EQ(nullptr, mManager->mFocusWidget);
    Frame();
    EXPECT_EQ("field2", At(150, 110)) << "the field lost the focus and was redrawn";
    EXPECT_EQ("dialog1", At(300, 100));

    // Presses below the dialog reach nothing; the widgets there keep updating and drawing.
    mLog.clear();
    Dispatch(WINEVENT_LBUTTONDOWN, 0, 120, 110);
    Dispatch(WINEVENT_LBUTTONUP, 0, 120, 110);
    EXPECT_TRUE(EventsOf("field").empty());
    EXPECT_TRUE(EventsOf("s").empty());
    const int screenUpdates = screen->mUpdateCount;
    Frame();
    EXPECT_EQ(screenUpdates + 1, screen->mUpdateCount);

    Dispatch(WINEVENT_LBUTTONDOWN, 0, 300, 100);
    Dispatch(WINEVENT_LBUTTONUP, 0, 300, 100);
    EXPECT_EQ(dialog, mManager->mFocusWidget);

    // As the shell's KillDialog: the widget leaves, then the modality ends and the field gets
    // its focus back; the dialog's area shows the screen again.
    mManager->RemoveWidget(dialog);
    mManager->RemoveBaseModal(dialog);
    EXPECT_EQ(field, mManager->mFocusWidget);
    EXPECT_TRUE(field->mHasFocus);
    Frame();
    EXPECT_EQ("s3", At(300, 100));
    EXPECT_EQ("field3*", At(150, 110));
}

TEST_F(WidgetHarnessTest, OverlaysAreDrawnByPriorityBetweenWidgetsOfHigherDrawPriority) {
    // Deferred at 5, 1, 5, 3 over one patch: drawn as 1, 3, 5 (the first), 5 (the second).
    PaintProbe* screen = Add("s", 0, 0, 800, 600);
    screen->mOverlays = {5, 1, 5, 3};
    screen->mOverlayRect = TRect<int>(10, 10, 20, 20);
    Frame();
    EXPECT_EQ((Names{"s:Overlay(1)", "s:Overlay(3)", "s:Overlay(5)", "s:Overlay(5)"}),
              (Names{mLog.begin() + 1, mLog.end()}));
    EXPECT_EQ("overlay 5#4", At(15, 15));
}

TEST_F(WidgetHarnessTest, AnOverlayLandsAboveLowerPrioritiesAndBelowHigherOnes) {
    // The screen defers one overlay at 0 and one at 2, both over the same patch that a
    // dialog (priority 1) and, partly, a transition (priority 100) cover.
    PaintProbe* screen = Add("s", 0, 0, 800, 600);
    screen->mOverlays = {0, 2};
    screen->mOverlayRect = TRect<int>(100, 100, 100, 100);
    PaintProbe* dialog = Add("dialog", 100, 100, 100, 100);
    dialog->mDrawPriority = 1;
    PaintProbe* transition = Add("transition", 150, 150, 100, 100);
    transition->mDrawPriority = 100;
    // A later widget of a lower priority flushes nothing.
    Add("low", 0, 0, 50, 50);
    Frame();
    EXPECT_EQ((Names{"s:Draw", "s:Overlay(0)", "dialog:Draw", "s:Overlay(2)", "transition:Draw", "low:Draw"}), mLog);
    // The dialog covers the 0, the 2 covers the dialog and the transition covers the 2.
    EXPECT_EQ("overlay 2#2", At(120, 120));
    EXPECT_EQ("transition1", At(160, 160));
    EXPECT_EQ("low1", At(10, 10));
}

TEST_F(WidgetHarnessTest, AMappingThatIsNotTheIdentityShiftsDrawingAndPointer) {
    // Widget space (100, 50, 400, 300) shown from a window of 800 x 600: the window maps at
    // half scale, and widget-space (100, 50) lands on pixel (0, 0).
    mManager->Resize(TRect<int>(100, 50, 400, 300), TRect<int>(0, 0, 800, 600));
    EXPECT_EQ(600, mManager->mWidth);
    EXPECT_EQ(400, mManager->mHeight);
    PaintProbe* probe = Add("p", 100, 50, 50, 50);
    probe->mOverlays = {0};
    probe->mOverlayRect = TRect<int>(40, 40, 10, 10);
    Frame();
    EXPECT_EQ("p1", At(0, 0));
    EXPECT_EQ("p1", At(39, 39));
    EXPECT_EQ("-", At(50, 50));
    EXPECT_EQ("overlay 0#1", At(45, 45)) << "the overlay is shifted the same way";

    mLog.clear();
    // Window (40, 60) is widget space (40 / 2 + 100, 60 / 2 + 50) = (120, 80): local (20, 30).
    Dispatch(WINEVENT_LBUTTONDOWN, 0, 40, 60);
    EXPECT_EQ((Names{"Enter", "Move(20,30)", "Down(20,30,1)", "Button(0,1)"}), EventsOf("p"));
}

TEST_F(WidgetHarnessTest, UpdateFrameReportsTheManagersMarkWhichDrawingDoesNotClear) {
    EXPECT_FALSE(mManager->UpdateFrame());
    PaintProbe* probe = Add("p", 0, 0, 10, 10);
    EXPECT_TRUE(mManager->UpdateFrame());
    EXPECT_TRUE(mManager->DrawScreen());
    EXPECT_TRUE(mManager->UpdateFrame()) << "nothing in the tree clears the manager's own mark";
    EXPECT_FALSE(mManager->IsDirty());

    // A dirty hidden widget stays dirty and is not drawn.
    probe->SetVisible(false);
    probe->mDirty = true;
    mLog.clear();
    EXPECT_FALSE(mManager->DrawScreen());
    EXPECT_TRUE(probe->mDirty);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(WidgetHarnessTest, TheControlTabWidgetRoleEndsWhenItsWidgetIsDisabledOrRemoved) {
    PaintProbe* a = Add("a", 0, 0, 10, 10);
    PaintProbe* b = Add("b", 20, 0, 10, 10);
    mManager->mCtrlTabWidget = a;
    a->SetDisabled(true);
    EXPECT_EQ(nullptr, mManager->mCtrlTabWidget);

    mManager->mCtrlTabWidget = b;
    mManager->RemoveWidget(b);
    EXPECT_EQ(nullptr, mManager->mCtrlTabWidget);
    mLog.clear();
    Key(WINEVENT_KEYDOWN, KEYCODE_CONTROL);
    Dispatch(WINEVENT_CHAR, '\t');
    EXPECT_TRUE(EventsOf("b").empty());
}

} // namespace
} // namespace test
} // namespace Tolo
