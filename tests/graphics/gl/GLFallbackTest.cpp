// 3D requests where OpenGL cannot start: on an X server without its GLX extension the
// window still opens, drawing in software; with no video at all the failure is reported.
// The disabled halves run in a second process, on the server each needs.
#include "app/ToloAppBase.h"
#include "app/platform/Platform.h"
#include "graphics/NativeDisplay.h"
#include "graphics/SDLDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tolo;

namespace {

std::string OwnPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// Runs one disabled test of this program after the shell prefix; its exit status.
int RunChild(const std::string& prefix, const std::string& test) {
    const std::string command =
        prefix + " '" + OwnPath() + "' --gtest_also_run_disabled_tests --gtest_filter=" + test + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::unique_ptr<ToloAppBase> MakeApp3D() {
    ToloAppBase::SetPlatformFactory(nullptr);
    auto app = std::make_unique<ToloAppBase>();
    app->mWidth = 64;
    app->mHeight = 48;
    app->mIsWindowed = true;
    app->mDefault3D = true;
    return app;
}

} // namespace

TEST(GLFallback, WithoutGLXTheWindowOpensInSoftware) {
    // A server of its own, without GLX, on a display number the server picks itself (so
    // that servers started at the same time never collide).
    const std::string server = "export SDL_AUDIODRIVER=dummy; number=$(mktemp); "
                               "Xvfb -displayfd 3 -nolisten tcp -extension GLX -screen 0 1024x768x24 "
                               "3>\"$number\" >/dev/null 2>&1 & server=$!; "
                               "for i in $(seq 100); do [ -s \"$number\" ] && break; sleep 0.1; done; "
                               "DISPLAY=:$(head -n 1 \"$number\") ";
    const int status =
        RunChild("(" + server, "GLFallbackChild.DISABLED_ThreeDRequestFallsBackToSoftware" +
                                   std::string("; status=$?; kill $server; rm -f \"$number\"; exit $status)"));
    EXPECT_EQ(status, 0);
}

TEST(GLFallback, WithoutAnyVideoTheFailureIsReported) {
    EXPECT_EQ(RunChild("DISPLAY=:no-server SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy",
                       "GLFallbackChild.DISABLED_NoVideoIsAFailureNotACrash"),
              0);
}

TEST(GLFallbackChild, DISABLED_ThreeDRequestFallsBackToSoftware) {
    auto app = MakeApp3D();
    app->MakeWindow();
    ASSERT_NE(app->mDisplay, nullptr);
    EXPECT_FALSE(app->mDisplay->mIs3D);
    auto* display = dynamic_cast<SDLDisplay*>(app->mDisplay);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->mInitialized);
    EXPECT_NE(display->GetScreenImage(), nullptr);
    EXPECT_FALSE(app->Is3DAccelerated());
}

TEST(GLFallbackChild, DISABLED_NoVideoIsAFailureNotACrash) {
    auto app = MakeApp3D();
    EXPECT_EQ(app->mPlatform->InitDisplay(true), RESULT_DD_CREATE_FAIL);
    EXPECT_FALSE(app->mDisplay->mErrorString.empty());
}
