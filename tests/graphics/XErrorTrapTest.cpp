// The X error trap on a virtual X server: the trapped connection's errors are counted and
// end nothing, another connection's errors still reach the program's handler, and that
// handler is back as soon as the trap (or the renderer probe that uses one) is gone.
// GoogleTest first: Xlib defines None as a macro, which GoogleTest uses as a name.
#include <gtest/gtest.h>

#include "graphics/OpenGLRendererProbe.h"
#include "graphics/XErrorTrap.h"

#include <X11/Xlib.h>

using namespace Tolo;

namespace {

// Errors that reached the program's own handler, by connection.
Display* gProgramDisplay = nullptr;
int gProgramErrors = 0;
int gOtherErrors = 0;

int ProgramHandler(Display* display, XErrorEvent*) {
    if (display == gProgramDisplay)
        ++gProgramErrors;
    else
        ++gOtherErrors;
    return 0;
}

// A request the server refuses (no such window), answered before this returns.
void RaiseError(Display* display) {
    XMapWindow(display, static_cast<Window>(1));
    XSync(display, False);
}

class XErrorTrapTest : public testing::Test {
protected:
    void SetUp() override {
        mProgram = XOpenDisplay(nullptr);
        mProbe = XOpenDisplay(nullptr);
        if (mProgram == nullptr || mProbe == nullptr)
            GTEST_SKIP() << "no X display";
        gProgramDisplay = mProgram;
        gProgramErrors = 0;
        gOtherErrors = 0;
        mBefore = XSetErrorHandler(ProgramHandler);
    }
    void TearDown() override {
        if (mProgram != nullptr && mProbe != nullptr)
            XSetErrorHandler(mBefore);
        if (mProbe != nullptr)
            XCloseDisplay(mProbe);
        if (mProgram != nullptr)
            XCloseDisplay(mProgram);
    }

    Display* mProgram = nullptr;
    Display* mProbe = nullptr;
    XErrorHandler mBefore = nullptr;
};

TEST_F(XErrorTrapTest, CatchesItsOwnConnectionsErrorsAndPassesOnTheOthers) {
    {
        XErrorTrap trap(mProbe);
        RaiseError(mProbe);
        RaiseError(mProbe);
        EXPECT_EQ(2, trap.GetErrors());
        EXPECT_EQ(0, gProgramErrors);

        RaiseError(mProgram);
        EXPECT_EQ(1, gProgramErrors) << "the program's connection's error went to the trap";
        EXPECT_EQ(2, trap.GetErrors());
        EXPECT_EQ(0, gOtherErrors);
    }
    // Gone: the program's handler takes every error again.
    RaiseError(mProbe);
    EXPECT_EQ(1, gOtherErrors);
    EXPECT_EQ(ProgramHandler, XSetErrorHandler(ProgramHandler));
}

TEST_F(XErrorTrapTest, TheProbeLeavesTheProgramsHandlerInPlace) {
    for (const bool withoutContext : {true, false}) {
        SCOPED_TRACE(withoutContext ? "asked of the driver" : "read from a context");
        ProbeOpenGLRenderer(withoutContext);
        EXPECT_EQ(ProgramHandler, XSetErrorHandler(ProgramHandler));
        RaiseError(mProgram);
    }
    EXPECT_EQ(2, gProgramErrors);
}

} // namespace
