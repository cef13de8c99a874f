#include "graphics/XErrorTrap.h"

#include <X11/Xlib.h>

namespace Tolo {

namespace {

// The innermost trap alive; Xlib calls its handler without any context of ours.
XErrorTrap* gTrap = nullptr;

} // namespace

// The handler Xlib calls for every connection's errors while a trap is alive.
class XErrorTrapChain {
public:
    static int OnError(Display* display, XErrorEvent* event) {
        for (XErrorTrap* trap = gTrap; trap != nullptr; trap = trap->mOuter) {
            if (trap->mDisplay == display) {
                ++trap->mErrors;
                return 0;
            }
        }
        // Another connection's error: its own handler decides, as if no trap were there. The
        // outermost trap's previous handler is the one the program had.
        XErrorTrap* outermost = gTrap;
        while (outermost != nullptr && outermost->mOuter != nullptr)
            outermost = outermost->mOuter;
        // Xlib hands its own default handler back when none was set, so one is always there.
        const XErrorHandler previous = outermost != nullptr ? Restore(outermost->mPrevious) : nullptr;
        if (previous != nullptr)
            return previous(display, event);
        return 0;
    }

    static XErrorTrap::ErasedHandler Erase(XErrorHandler handler) {
        return reinterpret_cast<XErrorTrap::ErasedHandler>(handler);
    }
    static XErrorHandler Restore(XErrorTrap::ErasedHandler handler) {
        return reinterpret_cast<XErrorHandler>(handler);
    }
};

XErrorTrap::XErrorTrap(Display* display) : mDisplay(display), mPrevious(nullptr), mOuter(gTrap) {
    gTrap = this;
    mPrevious = XErrorTrapChain::Erase(XSetErrorHandler(&XErrorTrapChain::OnError));
}

XErrorTrap::~XErrorTrap() {
    XSetErrorHandler(XErrorTrapChain::Restore(mPrevious));
    gTrap = mOuter;
}

} // namespace Tolo
