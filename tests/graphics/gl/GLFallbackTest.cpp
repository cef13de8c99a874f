// A 3D request on an X server without OpenGL: the window still opens, drawing in software.
// The test runs its disabled half in a second process, under a virtual X server started
// without its GLX extension.
#include "app/ToloAppBase.h"
#include "graphics/NativeDisplay.h"
#include "graphics/SDLDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

} // namespace

TEST(GLFallback, WithoutGLXTheWindowOpensInSoftware) {
    const std::string self = OwnPath();
    ASSERT_FALSE(self.empty());
    const std::string command = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x768x24 -extension GLX' '" + self +
                                "' --gtest_also_run_disabled_tests --gtest_filter=GLFallbackChild.* >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
}

// Only meaningful on a server without GLX: WithoutGLXTheWindowOpensInSoftware runs it there.
TEST(GLFallbackChild, DISABLED_ThreeDRequestFallsBackToSoftware) {
    ToloAppBase::SetPlatformFactory(nullptr);
    auto app = std::make_unique<ToloAppBase>();
    app->mWidth = 64;
    app->mHeight = 48;
    app->mIsWindowed = true;
    app->mDefault3D = true;
    app->MakeWindow();
    ASSERT_NE(app->mDisplay, nullptr);
    EXPECT_FALSE(app->mDisplay->mIs3D);
    auto* display = dynamic_cast<SDLDisplay*>(app->mDisplay);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->mInitialized);
    EXPECT_NE(display->GetScreenImage(), nullptr);
    EXPECT_FALSE(app->Is3DAccelerated());
}
