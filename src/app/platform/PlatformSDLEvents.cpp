// Event and key translation: SDL events become the application's window events, with
// double clicks, wheel notches, Control-click and the 100 ms timer made here.
#include "app/platform/PlatformSDL.h"

#include "app/platform/KeyCodes.h"
#include "app/ToloAppBase.h"
#include "core/Ticks.h"
#include "ui/widgets/WidgetManager.h"

#include <array>

namespace Tolo {

namespace {

// SDL 1.2 key symbols run from 0 to 319 (the Menu key); the table covers them all.
constexpr int kKeyTableSize = SDLK_MENU + 1;

// One row maps the inclusive symbol run mFirstSym..mLastSym to codes counting up from mFirstCode;
// a single key has equal first and last symbols.
struct KeyRange {
    int mFirstSym;
    int mLastSym;
    int mFirstCode;
};

// Consecutive symbols with consecutive codes share one row.
constexpr KeyRange kKeyRanges[] = {
    {SDLK_BACKSPACE, SDLK_BACKSPACE, KEYCODE_BACK},
    {SDLK_TAB, SDLK_TAB, KEYCODE_TAB},
    {SDLK_CLEAR, SDLK_CLEAR, KEYCODE_CLEAR},
    {SDLK_RETURN, SDLK_RETURN, KEYCODE_RETURN},
    {SDLK_PAUSE, SDLK_PAUSE, KEYCODE_PAUSE},
    {SDLK_ESCAPE, SDLK_ESCAPE, KEYCODE_ESCAPE},
    {SDLK_SPACE, SDLK_SPACE, KEYCODE_SPACE},
    {SDLK_QUOTE, SDLK_QUOTE, KEYCODE_QUOTE},
    {SDLK_COMMA, SDLK_COMMA, KEYCODE_COMMA},
    {SDLK_MINUS, SDLK_MINUS, KEYCODE_MINUS},
    {SDLK_PERIOD, SDLK_PERIOD, KEYCODE_PERIOD},
    {SDLK_SLASH, SDLK_SLASH, KEYCODE_SLASH},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_SEMICOLON, SDLK_SEMICOLON, KEYCODE_SEMICOLON},
    {SDLK_LESS, SDLK_LESS, KEYCODE_LESS},
    {SDLK_EQUALS, SDLK_EQUALS, KEYCODE_PLUS},
    {SDLK_LEFTBRACKET, SDLK_LEFTBRACKET, KEYCODE_LBRACKET},
    {SDLK_BACKSLASH, SDLK_BACKSLASH, KEYCODE_BACKSLASH},
    {SDLK_RIGHTBRACKET, SDLK_RIGHTBRACKET, KEYCODE_RBRACKET},
    {SDLK_BACKQUOTE, SDLK_BACKQUOTE, KEYCODE_BACKQUOTE},
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_DELETE, SDLK_DELETE, KEYCODE_DELETE},
    {SDLK_KP0, SDLK_KP9, KEYCODE_NUMPAD0},
    {SDLK_KP_PERIOD, SDLK_KP_PERIOD, KEYCODE_DECIMAL},
    {SDLK_KP_DIVIDE, SDLK_KP_DIVIDE, KEYCODE_DIVIDE},
    {SDLK_KP_MULTIPLY, SDLK_KP_MULTIPLY, KEYCODE_MULTIPLY},
    {SDLK_KP_MINUS, SDLK_KP_MINUS, KEYCODE_SUBTRACT},
    {SDLK_KP_PLUS, SDLK_KP_PLUS, KEYCODE_ADD},
    {SDLK_UP, SDLK_UP, KEYCODE_UP},
    {SDLK_DOWN, SDLK_DOWN, KEYCODE_DOWN},
    {SDLK_RIGHT, SDLK_RIGHT, KEYCODE_RIGHT},
    {SDLK_LEFT, SDLK_LEFT, KEYCODE_LEFT},
    {SDLK_INSERT, SDLK_INSERT, KEYCODE_INSERT},
    {SDLK_HOME, SDLK_HOME, KEYCODE_HOME},
    {SDLK_END, SDLK_END, KEYCODE_END},
    {SDLK_PAGEUP, SDLK_PAGEUP, KEYCODE_PRIOR},
    {SDLK_PAGEDOWN, SDLK_PAGEDOWN, KEYCODE_NEXT},
    {SDLK_F1, SDLK_F15, KEYCODE_F1},
    {SDLK_NUMLOCK, SDLK_NUMLOCK, KEYCODE_NUMLOCK},
    {SDLK_CAPSLOCK, SDLK_CAPSLOCK, KEYCODE_CAPITAL},
    {SDLK_SCROLLOCK, SDLK_SCROLLOCK, KEYCODE_SCROLL},
    {SDLK_RSHIFT, SDLK_RSHIFT, KEYCODE_SHIFT},
    {SDLK_LSHIFT, SDLK_LSHIFT, KEYCODE_SHIFT},
    {SDLK_RCTRL, SDLK_RCTRL, KEYCODE_CONTROL},
    {SDLK_LCTRL, SDLK_LCTRL, KEYCODE_CONTROL},
    {SDLK_RALT, SDLK_RALT, KEYCODE_MENU},
    {SDLK_LALT, SDLK_LALT, KEYCODE_MENU},
    {SDLK_RMETA, SDLK_RMETA, KEYCODE_RWIN},
    {SDLK_RSUPER, SDLK_RSUPER, KEYCODE_RWIN},
    {SDLK_LMETA, SDLK_LMETA, KEYCODE_LWIN},
    {SDLK_LSUPER, SDLK_LSUPER, KEYCODE_LWIN},
    {SDLK_HELP, SDLK_HELP, KEYCODE_HELP},
    {SDLK_PRINT, SDLK_PRINT, KEYCODE_PRINT},
    {SDLK_BREAK, SDLK_BREAK, KEYCODE_CANCEL},
    {SDLK_MENU, SDLK_MENU, KEYCODE_APPS},
};

// Fills the table at compile time: each symbol in a row gets mFirstCode plus its offset in the
// row, so SDLK_c, two past SDLK_a, gets 'A' + 2 = 'C'. Symbols no row names keep the zero the
// array starts with. Every row must stay within 0..SDLK_MENU, since the symbol is used directly as
// the index.
constexpr std::array<int, kKeyTableSize> MakeKeyTable() {
    std::array<int, kKeyTableSize> table{};
    for (const KeyRange& range : kKeyRanges) {
        for (int sym = range.mFirstSym; sym <= range.mLastSym; ++sym)
            table[static_cast<size_t>(sym)] = range.mFirstCode + (sym - range.mFirstSym);
    }
    return table;
}

constexpr std::array<int, kKeyTableSize> kKeyTable = MakeKeyTable();

// Only characters 1..254 become WINEVENT_CHAR: 0 means the key produced no character, and values
// from 255 up are dropped.
constexpr Uint16 kFirstCharCode = 1;
constexpr Uint16 kLastCharCode = 254;

constexpr Uint8 kLeftButton = SDL_BUTTON_LEFT;
constexpr Uint8 kMiddleButton = SDL_BUTTON_MIDDLE;
constexpr Uint8 kRightButton = SDL_BUTTON_RIGHT;
// SDL 1.2 reports each wheel notch as a press and release of its own button, which
// HandleButtonDown turns into a wheel event.
constexpr Uint8 kWheelUpButton = SDL_BUTTON_WHEELUP;
constexpr Uint8 kWheelDownButton = SDL_BUTTON_WHEELDOWN;

} // namespace

// Symbols outside the table give KEYCODE_UNKNOWN; symbols inside it that no row lists give the
// table's 0.
int TranslateSDLKey(int sym) {
    if (sym < 0 || sym >= kKeyTableSize)
        return KEYCODE_UNKNOWN;
    return kKeyTable[static_cast<size_t>(sym)];
}

// The first call only starts the timer clock, so the first timer event comes at least 100 ms
// later. Each call sends at most one timer event and sets the clock to now, so a late call sends
// one event instead of catching up on the missed ones. The unsigned subtraction stays correct when
// the tick count wraps.
void PlatformSDL::DoMessageLoop() {
    const uint32_t now = GetTicks();
    if (!mTimerStarted) {
        mTimerStarted = true;
        mLastTimerTick = now;
    }
    if (now - mLastTimerTick >= kTimerEventMs && !mApp->mShutdown) {
        mLastTimerTick = now;
        mApp->HandleWinEvent(WINEVENT_TIMER, static_cast<int>(kTimerEventMs), 0, 0, nullptr);
    }

    SDL_Event event;
    // Once mShutdown is set, the loop stops and any events still pending stay in SDL's queue.
    while (!mApp->mShutdown && SDL_PollEvent(&event) == 1)
        HandleSDLEvent(event);
}

void PlatformSDL::HandleSDLEvent(SDL_Event& event) {
    switch (event.type) {
    case SDL_ACTIVEEVENT: {
        // One SDL event may carry both flags, and then it gives two window events with the same
        // gain value.
        const int gained = event.active.gain != 0 ? 1 : 0;
        // Keyboard focus is reported before the application's visibility.
        if ((event.active.state & SDL_APPINPUTFOCUS) != 0)
            mApp->HandleWinEvent(WINEVENT_INPUTFOCUS, gained, 0, 0, nullptr);
        if ((event.active.state & SDL_APPACTIVE) != 0)
            mApp->HandleWinEvent(WINEVENT_APPACTIVE, gained, 0, 0, nullptr);
        break;
    }
    case SDL_KEYDOWN:
        HandleKeyPress(event.key.keysym, true);
        break;
    case SDL_KEYUP:
        HandleKeyPress(event.key.keysym, false);
        break;
    case SDL_MOUSEMOTION:
        // Recorded so HandleButtonDown does not pair two presses with motion between them into a
        // double click.
        mMouseMoved = true;
        mApp->HandleWinEvent(WINEVENT_MOUSEMOVE, 0, event.motion.x, event.motion.y, nullptr);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A Control-click is the right click of a one-button mouse.
        if (mApp->mCtrlDown && event.button.button == kLeftButton)
            event.button.button = kRightButton;
        HandleButtonDown(event);
        break;
    case SDL_MOUSEBUTTONUP: {
        // The release is remapped the same way as the press, so a Control-click ends with a
        // right-button release.
        if (mApp->mCtrlDown && event.button.button == kLeftButton)
            event.button.button = kRightButton;
        const int x = event.button.x;
        const int y = event.button.y;
        switch (event.button.button) {
        case kLeftButton:
            mApp->HandleWinEvent(WINEVENT_LBUTTONUP, 0, x, y, nullptr);
            break;
        case kRightButton:
            mApp->HandleWinEvent(WINEVENT_RBUTTONUP, 0, x, y, nullptr);
            break;
        case kMiddleButton:
            mApp->HandleWinEvent(WINEVENT_MBUTTONUP, 0, x, y, nullptr);
            break;
        default:
            // The wheel's notches have no release.
            break;
        }
        break;
    }
    case SDL_QUIT:
        mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, nullptr);
        break;
    case SDL_VIDEOEXPOSE:
        // When mRedrawAllWhenDirty is false (InitDisplay sets it so), the display shows the last
        // frame again. Otherwise every widget is marked dirty and drawn afresh.
        if (!mApp->mRedrawAllWhenDirty) {
            Redraw(nullptr);
        } else {
            mApp->mWidgetManager->MarkAllDirty();
            mApp->DrawDirtyStuff();
        }
        break;
    default:
        break;
    }
}

// A press counts as a double click only for the left or right button, with no motion since the
// last press, within mDoubleClickTime. A double click sends only the double-click event, with no
// button-down. Example with 300 ms: presses at 1000 and 1200 make a double click, and 1200 - 10000
// is stored. A third press at 1300 then sees 1300 - (1200 - 10000) = 10100, which is not under
// 300, so it is a plain press. Middle and wheel presses also reset the click time.
void PlatformSDL::HandleButtonDown(SDL_Event& event) {
    uint32_t now = GetTicks();
    const Uint8 button = event.button.button;
    const int x = event.button.x;
    const int y = event.button.y;

    bool isDouble = false;
    // Any two presses of the left and right buttons make a double click, and so does a
    // wheel notch followed by a press: only motion and time are checked.
    if (!mMouseMoved && now - mLastClickTick < mDoubleClickTime && (button == kLeftButton || button == kRightButton)) {
        mApp->HandleWinEvent(button == kLeftButton ? WINEVENT_LBUTTONDBLCLK : WINEVENT_RBUTTONDBLCLK, 0, x, y, nullptr);
        // The subtraction may wrap around in unsigned arithmetic; the difference taken on the next
        // press undoes the wrap.
        now -= kDoubleClickResetMs;
        isDouble = true;
    }
    mLastClickTick = now;
    mMouseMoved = false;
    if (isDouble)
        return;

    switch (button) {
    case kLeftButton:
        mApp->HandleWinEvent(WINEVENT_LBUTTONDOWN, 0, x, y, nullptr);
        break;
    case kMiddleButton:
        mApp->HandleWinEvent(WINEVENT_MBUTTONDOWN, 0, x, y, nullptr);
        break;
    case kRightButton:
        mApp->HandleWinEvent(WINEVENT_RBUTTONDOWN, 0, x, y, nullptr);
        break;
    case kWheelUpButton:
        mApp->HandleWinEvent(WINEVENT_MOUSEWHEEL, kWheelNotch, 0, 0, nullptr);
        break;
    case kWheelDownButton:
        mApp->HandleWinEvent(WINEVENT_MOUSEWHEEL, -kWheelNotch, 0, 0, nullptr);
        break;
    default:
        break;
    }
}

// Every key, listed or not, sends a key event with its translated code. Holding either Alt key
// makes it the SYS variant. On key-down without Alt, a printable character follows as
// WINEVENT_CHAR.
void PlatformSDL::HandleKeyPress(const SDL_keysym& key, bool down) {
    const int code = TranslateSDLKey(key.sym);
    const bool alt = (key.mod & (KMOD_LALT | KMOD_RALT)) != 0;
    WinEventType type;
    if (down)
        type = alt ? WINEVENT_SYSKEYDOWN : WINEVENT_KEYDOWN;
    else
        type = alt ? WINEVENT_SYSKEYUP : WINEVENT_KEYUP;
    mApp->HandleWinEvent(type, code, 0, 0, nullptr);

    if (down && !alt && key.unicode >= kFirstCharCode && key.unicode <= kLastCharCode)
        mApp->HandleWinEvent(WINEVENT_CHAR, key.unicode, 0, 0, nullptr);
    // Alt+F4 sends a close request after its SYSKEYDOWN event.
    if (code == KEYCODE_F4 && alt && down)
        mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, nullptr);
}

} // namespace Tolo
