#include "app/ToloAppBase.h"

#include "app/KeyCodes.h"
#include "app/PlatformSDL.h"
#include "core/ToloCommon.h"

namespace Tolo {

ToloAppBase* gToloAppBase = nullptr;

namespace {

Platform* MakeDesktopPlatform(ToloAppBase* app) { return new PlatformSDL(app); }

PlatformFactory gPlatformFactory = &MakeDesktopPlatform;

bool IsColorChange(WinEventType type) {
    return type == WINEVENT_SYSCOLORCHANGE || type == WINEVENT_DISPLAYCHANGE;
}

} // namespace

void ToloAppBase::SetPlatformFactory(PlatformFactory factory) {
    gPlatformFactory = factory != nullptr ? factory : &MakeDesktopPlatform;
}

ToloAppBase::ToloAppBase() {
    mPlatform = gPlatformFactory(this);
    gToloAppBase = this;
    mStartDir = GetFileDir(mPlatform->GetExePath(), false);
}

ToloAppBase::~ToloAppBase() {
    if (gToloAppBase == this)
        gToloAppBase = nullptr;
    delete mPlatform;
    mPlatform = nullptr;
}

void ToloAppBase::SwitchScreenMode(bool) {}

void ToloAppBase::DrawDirtyStuff() {}

bool ToloAppBase::DebugKeyDownAsync(int, bool, bool) { return false; }

void ToloAppBase::CloseRequestAsync() {}

bool ToloAppBase::HandleWinEvent(WinEventType type, int param, int x, int y, int* result) {
    const auto handled = [result]() {
        if (result != nullptr)
            *result = 0;
        return true;
    };

    if (type < 0 || type > kLastWinEventType)
        return false;
    if (type == WINEVENT_INPUTFOCUS)
        mActive = param != 0;
    if (mPopupOpen)
        return false;

    const bool keyDown = type == WINEVENT_KEYDOWN || type == WINEVENT_SYSKEYDOWN;
    const bool keyUp = type == WINEVENT_KEYUP || type == WINEVENT_SYSKEYUP;
    if (keyDown || keyUp) {
        if (param == KEYCODE_CONTROL)
            mCtrlDown = keyDown;
        if (param == KEYCODE_MENU)
            mAltDown = keyDown;
        if (keyDown && DebugKeyDownAsync(param, mCtrlDown, mAltDown))
            return handled();
    }

    bool queue = true;
    if (!mDeferredEvents.empty()) {
        const WinEventType last = mDeferredEvents.back().mType;
        if (type == WINEVENT_TIMER && last == WINEVENT_TIMER)
            return false;
        // Nothing may reach the widgets between a close request and the shut-down.
        if (last == WINEVENT_CLOSE)
            queue = false;
        if (IsColorChange(type)) {
            for (const WinEvent& event : mDeferredEvents) {
                if (IsColorChange(event.mType))
                    queue = false;
            }
        }
    }
    if (queue) {
        WinEvent event;
        event.mType = type;
        event.mX = x;
        event.mY = y;
        event.mParam = param;
        mDeferredEvents.push_back(event);
    }

    switch (type) {
    case WINEVENT_APPACTIVE:
        mWindowHidden = param == 0;
        return false;
    case WINEVENT_SYSKEYDOWN:
        // Alt+F4 goes on to the operating system so that it may close the window.
        if (param == KEYCODE_F4)
            return false;
        return handled();
    case WINEVENT_CLOSE:
        CloseRequestAsync();
        return handled();
    default:
        return false;
    }
}

} // namespace Tolo
