// Catches the X errors of one connection for as long as it lives. Xlib has a single error
// handler for the whole process, whose default ends the program: a probe that talks to the
// server on a connection of its own installs this for every request it makes, and the
// errors of every other connection still reach the handler that was there before.
#pragma once

// Xlib's Display, named without Xlib's header: its macros (None, Bool, Status, ...) would
// otherwise reach every file that includes this one.
struct _XDisplay;

namespace Tolo {

class XErrorTrap {
public:
    // Installs the trap for the display's errors; the handler before it is kept.
    explicit XErrorTrap(_XDisplay* display);
    // Puts the handler that was there before back.
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Errors of the trapped display so far: a caller XSyncs first to collect those of the
    // requests it has sent.
    int GetErrors() const { return mErrors; }

private:
    friend class XErrorTrapChain; // Xlib's handler, which walks the traps alive

    // Xlib's handler type erased (its event type cannot be declared without the header);
    // the source file turns it back before calling it.
    using ErasedHandler = void (*)();

    _XDisplay* mDisplay;
    ErasedHandler mPrevious;
    XErrorTrap* mOuter; // a trap installed before this one, still alive
    int mErrors = 0;
};

} // namespace Tolo
