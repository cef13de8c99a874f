// SDL events pushed into SDL's own queue and drained by the platform's message loop, with
// the clock scripted.
#include "PlatformTestSupport.h"

#include "app/platform/KeyCodes.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo::PlatformTest {
namespace {

// SDL 1.2 reports each wheel notch as a press and release of these two extra buttons, so the wheel
// cases reuse the button helpers.
constexpr Uint8 kLeft = SDL_BUTTON_LEFT;
constexpr Uint8 kMiddle = SDL_BUTTON_MIDDLE;
constexpr Uint8 kRight = SDL_BUTTON_RIGHT;
constexpr Uint8 kWheelUp = SDL_BUTTON_WHEELUP;
constexpr Uint8 kWheelDown = SDL_BUTTON_WHEELDOWN;

// Each helper builds one SDL event and pushes it onto SDL's own queue, so the platform's message
// loop reads it as real input on its next pass.
class EventTranslationTest : public SDLPlatformFixture {
protected:
    // SDL_PushEvent returns 0 on success; an assertion failure here returns only from this helper,
    // and the test then goes on with one event fewer.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }

    void Button(Uint8 type, Uint8 button, Uint16 x, Uint16 y) {
        SDL_Event event{};
        event.type = type;
        event.button.type = type;
        event.button.button = button;
        // The press or release state is derived from the event type, so callers pass only the
        // type.
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    // The default position 5, 6 is the one At() expects, so mouse cases compare whole events
    // without repeating coordinates.
    void Press(Uint8 button, Uint16 x = 5, Uint16 y = 6) { Button(SDL_MOUSEBUTTONDOWN, button, x, y); }
    void Release(Uint8 button, Uint16 x = 5, Uint16 y = 6) { Button(SDL_MOUSEBUTTONUP, button, x, y); }
    void Click(Uint8 button) {
        Press(button);
        Release(button);
    }

    void Move(Uint16 x, Uint16 y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }

    // A unicode value of 0 means the event carries no character, as SDL reports key releases.
    void Key(bool down, int sym, int mod = KMOD_NONE, Uint16 unicode = 0) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = static_cast<SDLKey>(sym);
        event.key.keysym.mod = static_cast<SDLMod>(mod);
        event.key.keysym.unicode = unicode;
        Push(event);
    }

    // state is a mask of the SDL_APP* flags and gain is 1 for gained or 0 for lost; one event may
    // carry several flags.
    void Active(Uint8 state, Uint8 gain) {
        SDL_Event event{};
        event.type = SDL_ACTIVEEVENT;
        event.active.type = SDL_ACTIVEEVENT;
        event.active.state = state;
        event.active.gain = gain;
        Push(event);
    }

    // Only for event types with no payload, such as SDL_QUIT and SDL_VIDEOEXPOSE.
    void Simple(Uint8 type) {
        SDL_Event event{};
        event.type = type;
        Push(event);
    }

    // One pass of the message loop after the clock moved on by ms.
    std::vector<Event> Pump(uint32_t ms = 0) {
        // The clock moves before the loop runs, so events already queued are seen at the later
        // time: a click queued and then pumped with 299 lands 299 ms after the previous pass.
        gNow += ms;
        mPlatform->DoMessageLoop();
        return mApp->TakeInput();
    }
};

// Event fields in order are type, param, x, y; At() is a mouse event at the helpers' default
// position.
Event Ev(WinEventType type, int param = 0, int x = 0, int y = 0) { return {type, param, x, y}; }
Event At(WinEventType type) { return {type, 0, 5, 6}; }

// The threshold is strict: a 299 ms gap gives a double click in place of the second down, while
// 300 ms gives a plain down; the release is reported in both cases.
TEST_F(EventTranslationTest, SecondPressWithin300MsIsOnlyADoubleClick) {
    struct Case {
        uint32_t mGap;
        std::vector<Event> mSecond;
    };
    const Case cases[] = {
        {299, {At(WINEVENT_LBUTTONDBLCLK), At(WINEVENT_LBUTTONUP)}},
        {300, {At(WINEVENT_LBUTTONDOWN), At(WINEVENT_LBUTTONUP)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mGap);
        // A 1000 ms pass first lets the previous case's click expire, so each case starts unarmed.
        Pump(1000);
        Click(kLeft);
        EXPECT_EQ(Pump(), (std::vector<Event>{At(WINEVENT_LBUTTONDOWN), At(WINEVENT_LBUTTONUP)}));
        Click(kLeft);
        EXPECT_EQ(Pump(c.mGap), c.mSecond);
    }
}

TEST_F(EventTranslationTest, DoubleClickTimeIsComparedAcrossClockWrap) {
    gNow = 0xFFFFFF00u;
    Click(kLeft);
    Pump();
    // Unsigned subtraction gives 0x10 - 0xFFFFFF00 = 0x110 modulo 2^32, which is 272 and under
    // 300; a signed or unwrapped comparison would miss the double click.
    gNow = 0x10; // 272 ms later, after the 32-bit clock wrapped
    Click(kLeft);
    EXPECT_EQ(Pump(), (std::vector<Event>{At(WINEVENT_LBUTTONDBLCLK), At(WINEVENT_LBUTTONUP)}));
}

// A double click disarms the pair: the third quick press is a plain down and the fourth, 100 ms
// later, pairs with it.
TEST_F(EventTranslationTest, ThirdQuickPressStartsANewPair) {
    Click(kLeft);
    Pump();
    Click(kLeft);
    Pump(100);
    Click(kLeft);
    EXPECT_EQ(Pump(100), (std::vector<Event>{At(WINEVENT_LBUTTONDOWN), At(WINEVENT_LBUTTONUP)}));
    Click(kLeft);
    EXPECT_EQ(Pump(100), (std::vector<Event>{At(WINEVENT_LBUTTONDBLCLK), At(WINEVENT_LBUTTONUP)}));
}

// The move is reported with its own position, and the press after it is plain even though it is
// only 50 ms after the first.
TEST_F(EventTranslationTest, MotionBetweenPressesPreventsTheDoubleClick) {
    Click(kLeft);
    Pump();
    Move(7, 8);
    Click(kLeft);
    EXPECT_EQ(Pump(50),
              (std::vector<Event>{Ev(WINEVENT_MOUSEMOVE, 0, 7, 8), At(WINEVENT_LBUTTONDOWN), At(WINEVENT_LBUTTONUP)}));
}

// Only presses are pushed, so each second pass yields just one event; middle cannot double click,
// so the last case's second press stays a plain down.
TEST_F(EventTranslationTest, AnyFirstButtonArmsTheDoubleClickOfLeftAndRight) {
    struct Case {
        Uint8 mFirst;
        Uint8 mSecond;
        WinEventType mSecondEvent;
    };
    const Case cases[] = {
        {kLeft, kRight, WINEVENT_RBUTTONDBLCLK},   {kRight, kLeft, WINEVENT_LBUTTONDBLCLK},
        {kWheelUp, kLeft, WINEVENT_LBUTTONDBLCLK}, {kMiddle, kRight, WINEVENT_RBUTTONDBLCLK},
        {kLeft, kMiddle, WINEVENT_MBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mFirst) << " then " << int(c.mSecond));
        Pump(1000);
        Press(c.mFirst);
        Pump();
        Press(c.mSecond);
        EXPECT_EQ(Pump(100), std::vector<Event>{At(c.mSecondEvent)});
    }
}

// While Control is held the left button is reported as the right one, double click included; after
// Control is released, left is left again.
TEST_F(EventTranslationTest, ControlTurnsTheLeftButtonIntoTheRight) {
    Key(true, SDLK_LCTRL, KMOD_LCTRL);
    EXPECT_EQ(Pump(), std::vector<Event>{Ev(WINEVENT_KEYDOWN, KEYCODE_CONTROL)});
    Click(kLeft);
    EXPECT_EQ(Pump(1000), (std::vector<Event>{At(WINEVENT_RBUTTONDOWN), At(WINEVENT_RBUTTONUP)}));
    Click(kLeft);
    EXPECT_EQ(Pump(100), (std::vector<Event>{At(WINEVENT_RBUTTONDBLCLK), At(WINEVENT_RBUTTONUP)}));

    // The release is pushed without modifiers, so the later click sees Control up.
    Key(false, SDLK_LCTRL);
    Click(kLeft);
    EXPECT_EQ(Pump(1000), (std::vector<Event>{Ev(WINEVENT_KEYUP, KEYCODE_CONTROL), At(WINEVENT_LBUTTONDOWN),
                                              At(WINEVENT_LBUTTONUP)}));
}

// A wheel notch gives one event with 120 per notch up and -120 down, and its release gives none;
// the 1000 ms gaps keep each press from pairing with the one before.
TEST_F(EventTranslationTest, WheelNotchesHaveNoRelease) {
    Click(kWheelUp);
    EXPECT_EQ(Pump(), std::vector<Event>{Ev(WINEVENT_MOUSEWHEEL, 120)});
    Click(kWheelDown);
    EXPECT_EQ(Pump(1000), std::vector<Event>{Ev(WINEVENT_MOUSEWHEEL, -120)});
    Click(kMiddle);
    EXPECT_EQ(Pump(1000), (std::vector<Event>{At(WINEVENT_MBUTTONDOWN), At(WINEVENT_MBUTTONUP)}));
}

// Both values stay unsigned through translation; 40000 would turn negative if read as a signed
// 16-bit number.
TEST_F(EventTranslationTest, PointerPositionsAreUnsigned16Bit) {
    Move(40000, 65535);
    EXPECT_EQ(Pump(), std::vector<Event>{Ev(WINEVENT_MOUSEMOVE, 0, 40000, 65535)});
}

// With Alt held, keys become system key events and produce no character; Alt+F4 also requests
// close; characters up to 254 are delivered, while 255 and anything above 8 bits are dropped.
TEST_F(EventTranslationTest, KeysCharactersAndClose) {
    struct Case {
        const char* mName;
        int mSym;
        int mMod;
        Uint16 mUnicode;
        std::vector<Event> mDown;
        std::vector<Event> mUp;
    };
    const Case cases[] = {
        {"a", SDLK_a, KMOD_NONE, 'a', {Ev(WINEVENT_KEYDOWN, 65), Ev(WINEVENT_CHAR, 97)}, {Ev(WINEVENT_KEYUP, 65)}},
        {"Alt+a", SDLK_a, KMOD_LALT, 'a', {Ev(WINEVENT_SYSKEYDOWN, 65)}, {Ev(WINEVENT_SYSKEYUP, 65)}},
        {"right Alt+a", SDLK_a, KMOD_RALT, 'a', {Ev(WINEVENT_SYSKEYDOWN, 65)}, {Ev(WINEVENT_SYSKEYUP, 65)}},
        {"Alt+F4",
         SDLK_F4,
         KMOD_LALT,
         0,
         {Ev(WINEVENT_SYSKEYDOWN, 115), Ev(WINEVENT_CLOSE)},
         {Ev(WINEVENT_SYSKEYUP, 115)}},
        {"F4", SDLK_F4, KMOD_NONE, 0, {Ev(WINEVENT_KEYDOWN, 115)}, {Ev(WINEVENT_KEYUP, 115)}},
        {"character 254",
         SDLK_y,
         KMOD_NONE,
         254,
         {Ev(WINEVENT_KEYDOWN, 89), Ev(WINEVENT_CHAR, 254)},
         {Ev(WINEVENT_KEYUP, 89)}},
        {"character 255", SDLK_y, KMOD_NONE, 255, {Ev(WINEVENT_KEYDOWN, 89)}, {Ev(WINEVENT_KEYUP, 89)}},
        {"character above 8 bits", SDLK_e, KMOD_NONE, 0x20AC, {Ev(WINEVENT_KEYDOWN, 69)}, {Ev(WINEVENT_KEYUP, 69)}},
        {"keypad enter",
         SDLK_KP_ENTER,
         KMOD_NONE,
         13,
         {Ev(WINEVENT_KEYDOWN, 0), Ev(WINEVENT_CHAR, 13)},
         {Ev(WINEVENT_KEYUP, 0)}},
        {"Control+c",
         SDLK_c,
         KMOD_LCTRL,
         3,
         {Ev(WINEVENT_KEYDOWN, 67), Ev(WINEVENT_CHAR, 3)},
         {Ev(WINEVENT_KEYUP, 67)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Key(true, c.mSym, c.mMod, c.mUnicode);
        EXPECT_EQ(Pump(), c.mDown);
        // Releases carry no character, as SDL reports them.
        Key(false, c.mSym, c.mMod, 0);
        EXPECT_EQ(Pump(), c.mUp);
    }
}

// Each pair is an SDL key symbol and the code expected; for example 97 gives 65 and 122 gives 90,
// the two ends of one run, while -1 and 1000 show that symbols outside the table give 0 and fault
// nothing.
TEST_F(EventTranslationTest, KeyTable) {
    // Both ends of every run of the table; everything unlisted is 0.
    const std::pair<int, int> cases[] = {
        {8, 8},
        {9, 9},
        {12, 12},
        {13, 13},
        {19, 19},
        {27, 27},
        {32, 32},
        {39, 222},
        {44, 188},
        {45, 189},
        {46, 190},
        {47, 191},
        {48, 48},
        {57, 57},
        {59, 186},
        {60, 226},
        {61, 187},
        {91, 219},
        {92, 220},
        {93, 221},
        {96, 223},
        {97, 65},
        {122, 90},
        {127, 46},
        {256, 96},
        {265, 105},
        {266, 110},
        {267, 111},
        {268, 106},
        {269, 109},
        {270, 107},
        {273, 38},
        {274, 40},
        {275, 39},
        {276, 37},
        {277, 45},
        {278, 36},
        {279, 35},
        {280, 33},
        {281, 34},
        {282, 112},
        {296, 126},
        {300, 144},
        {301, 20},
        {302, 145},
        {303, 16},
        {304, 16},
        {305, 17},
        {306, 17},
        {307, 18},
        {308, 18},
        {309, 92},
        {312, 92},
        {310, 91},
        {311, 91},
        {315, 47},
        {316, 42},
        {318, 3},
        {319, 93},
        // Unlisted.
        {0, 0},
        {7, 0},
        {10, 0},
        {33, 0},
        {58, 0},
        {94, 0},
        {126, 0},
        {160, 0},
        {271, 0},
        {272, 0},
        {297, 0},
        {313, 0},
        {314, 0},
        {317, 0},
        {320, 0},
        {-1, 0},
        {1000, 0},
    };
    for (const auto& [sym, code] : cases)
        EXPECT_EQ(TranslateSDLKey(sym), code) << "SDL key " << sym;
}

// A single event that both gains input focus and activates reports focus first; mouse focus alone
// yields no event.
TEST_F(EventTranslationTest, FocusComesBeforeActivation) {
    Active(SDL_APPINPUTFOCUS | SDL_APPACTIVE | SDL_APPMOUSEFOCUS, 1);
    EXPECT_EQ(Pump(), (std::vector<Event>{Ev(WINEVENT_INPUTFOCUS, 1), Ev(WINEVENT_APPACTIVE, 1)}));
    Active(SDL_APPACTIVE, 0);
    EXPECT_EQ(Pump(), std::vector<Event>{Ev(WINEVENT_APPACTIVE, 0)});
    Active(SDL_APPINPUTFOCUS, 0);
    EXPECT_EQ(Pump(), std::vector<Event>{Ev(WINEVENT_INPUTFOCUS, 0)});
    Active(SDL_APPMOUSEFOCUS, 1);
    EXPECT_EQ(Pump(), std::vector<Event>{});
}

TEST_F(EventTranslationTest, QuitRequestsClose) {
    Simple(SDL_QUIT);
    EXPECT_EQ(Pump(), std::vector<Event>{Ev(WINEVENT_CLOSE)});
}

TEST_F(EventTranslationTest, TimerEveryHundredMillisecondsNeverInABurst) {
    // Timer events are counted straight from mApp->mEvents, which is then cleared so each call
    // sees only its own pass.
    const auto timers = [this](uint32_t ms) {
        gNow += ms;
        mPlatform->DoMessageLoop();
        int count = 0;
        for (const Event& e : mApp->mEvents) {
            if (e == Ev(WINEVENT_TIMER, 100))
                ++count;
        }
        mApp->mEvents.clear();
        return count;
    };
    EXPECT_EQ(timers(0), 0); // the first pass only starts the clock
    EXPECT_EQ(timers(99), 0);
    EXPECT_EQ(timers(1), 1);
    EXPECT_EQ(timers(50), 0);
    // Timers are not caught up after a late pass: from 150 to 1150 ms one event is sent, and the
    // next is due 100 ms after 1150, so 1249 gives none and 1250 gives one, where a fixed 100 ms
    // grid would already fire at 1249.
    EXPECT_EQ(timers(1000), 1); // a late pass gets one timer event, not ten
    EXPECT_EQ(timers(99), 0);
    EXPECT_EQ(timers(1), 1);
}

// While the application is shutting down the loop takes nothing from SDL's queue; the click stays
// queued and is delivered whole once shutdown is cleared.
TEST_F(EventTranslationTest, NothingIsTakenAfterShutdown) {
    Pump();
    mApp->mShutdown = true;
    Click(kLeft);
    EXPECT_EQ(Pump(500), std::vector<Event>{});
    EXPECT_TRUE(mApp->mEvents.empty());
    mApp->mShutdown = false;
    EXPECT_EQ(Pump(), (std::vector<Event>{At(WINEVENT_LBUTTONDOWN), At(WINEVENT_LBUTTONUP)}));
}

// Counts the widget manager's requests to repaint everything.
class RepaintProbe : public Widget {
public:
    // The base call runs first so the widget still marks itself dirty; the counter only records
    // the request.
    void MarkAllDirty() override {
        Widget::MarkAllDirty();
        ++mMarkAllDirtyCount;
    }
    int mMarkAllDirtyCount = 0;
};

// An expose normally only presents the last frame again; when mRedrawAllWhenDirty is set the
// application draws and every widget is marked dirty, and the platform presents nothing extra.
TEST_F(EventTranslationTest, ExposePresentsTheLastFrameUnlessEverythingMustBeRedrawn) {
    RepaintProbe probe;
    mApp->mWidgetManager->AddWidget(&probe);

    Simple(SDL_VIDEOEXPOSE);
    EXPECT_EQ(Pump(), std::vector<Event>{});
    EXPECT_EQ(mPlatform->mRedrawCount, 1);
    EXPECT_EQ(mApp->mDrawCount, 0);
    EXPECT_EQ(probe.mMarkAllDirtyCount, 0);

    mApp->mRedrawAllWhenDirty = true;
    Simple(SDL_VIDEOEXPOSE);
    Pump();
    EXPECT_EQ(mPlatform->mRedrawCount, 1);
    EXPECT_EQ(mApp->mDrawCount, 1);
    EXPECT_EQ(probe.mMarkAllDirtyCount, 1);

    // Taken out before the stack probe is destroyed at the end of the test.
    mApp->mWidgetManager->RemoveWidget(&probe);
}

} // namespace
} // namespace Tolo::PlatformTest
