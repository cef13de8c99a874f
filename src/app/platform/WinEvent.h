// Window events: what the platform layer hands to the application, which queues them and
// dispatches them one per main-loop step.
#pragma once

namespace Tolo {

// A fixed underlying type: recorded demos and other outside sources may carry any number,
// which HandleWinEvent then refuses.
enum WinEventType : int {
    WINEVENT_APPACTIVE = 0, // param 1 shown, 0 minimised
    WINEVENT_WINDOWMOVED = 1,
    WINEVENT_TIMER = 2, // param 100
    WINEVENT_LBUTTONDOWN = 3,
    WINEVENT_RBUTTONDOWN = 4,
    WINEVENT_MBUTTONDOWN = 5,
    WINEVENT_LBUTTONDBLCLK = 6,
    WINEVENT_RBUTTONDBLCLK = 7,
    WINEVENT_LBUTTONUP = 8,
    WINEVENT_RBUTTONUP = 9,
    WINEVENT_MBUTTONUP = 10,
    WINEVENT_MOUSEMOVE = 11,
    WINEVENT_KEYDOWN = 12,    // param key code
    WINEVENT_SYSKEYDOWN = 13, // key down with Alt held
    WINEVENT_KEYUP = 14,
    WINEVENT_SYSKEYUP = 15,
    WINEVENT_CHAR = 16, // param character code 1..254
    WINEVENT_CLOSE = 17,
    WINEVENT_MOUSEWHEEL = 18, // param +120 per notch up, -120 per notch down
    WINEVENT_SYSCOLORCHANGE = 19,
    WINEVENT_DISPLAYCHANGE = 20,
    WINEVENT_INPUTFOCUS = 21, // param 1 gained, 0 lost
};

constexpr int kLastWinEventType = WINEVENT_INPUTFOCUS;

// One queued event.
struct WinEvent {
    WinEventType mType = WINEVENT_APPACTIVE;
    int mX = 0;
    int mY = 0;
    int mParam = 0;
};

} // namespace Tolo
