/*
 * Parses the showcase's command line and runs the display showcase. At init the app adds one
 * ShowcaseScene widget, then counts updates and can queue Alt+Return at set updates. When a last
 * update is asked for, it draws, writes the screen as a PNG and shuts down. The screenshot depends
 * on the renderer: under 3D the frame is redrawn and read back from OpenGL, under software the
 * screen image's words are copied. mScreenshotOk and mScreenSwitches carry the outcome back to
 * main once the app has run.
 */
#include "ShowcaseApp.h"

#include "app/ScreenDrawLock.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/gl/GLFrameReader.h"
#include "graphics/NativeDisplay.h"
#include "graphics/software/NativeImage.h"
#include "ui/widgets/WidgetManager.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace Tolo {

bool ParseShowcaseOptions(int argc, char** argv, ShowcaseOptions* options, std::string* error) {
    // Arguments are read as name and value pairs, and a repeated option overwrites its earlier
    // value.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Every option takes a value, so a name given as the last argument fails before anything
        // is read for it.
        if (i + 1 >= argc) {
            *error = "missing value after " + name;
            return false;
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        // The three numeric options share one parse. strtol must consume the whole value, and the
        // number must lie between 0 and either the scene count less one (for --scene) or 1000000;
        // with three scenes, --scene 3 fails.
        if (name == "--updates" || name == "--scene" || name == "--switch-screen-at") {
            const long number = std::strtol(value.c_str(), &end, 10);
            const long limit = name == "--scene" ? ShowcaseScene::kNumScenes - 1 : 1000000;
            if (end == value.c_str() || *end != '\0' || number < 0 || number > limit) {
                *error = "bad number for " + name + ": " + value;
                return false;
            }
            // A reference to the chosen field lets one assignment serve all three options.
            int& field = name == "--scene"     ? options->scene
                         : name == "--updates" ? options->updates
                                               : options->switchScreenAt;
            field = static_cast<int>(number);
        } else if (name == "--screenshot") {
            options->screenshot = value;
        } else if (name == "--3d") {
            if (value != "on" && value != "off") {
                *error = "--3d takes on or off";
                return false;
            }
            options->want3D = value == "on";
        } else {
            *error = "unknown option " + name;
            return false;
        }
    }
    return true;
}

ShowcaseApp::ShowcaseApp(const ShowcaseOptions& options) : mOptions(options) {
    mCompanyName = "Tolo";
    mCompanyFullName = "Tolo Samples";
    mProductName = "DisplayShowcase";
    mWindowTitle = "Display Showcase";
    mRegistryKey = "Tolo Samples\\DisplayShowcase";
    mDemoFilePrefix = "demos/DisplayShowcase-";
    mWidth = 800;
    mHeight = 600;
    mDefault3D = options.want3D;
}

ShowcaseApp::~ShowcaseApp() {
    // The scene's images go before the display does.
    if (mScene != nullptr && mWidgetManager != nullptr)
        mWidgetManager->RemoveWidget(mScene.get());
    mScene.reset();
}

void ShowcaseApp::InitHook() {
    // A 3D choice stored by an earlier run must not override the option.
    if (mDisplay != nullptr && !mOptions.want3D && mDisplay->mIs3D)
        Set3DAcclerated(false, true);
    // The app owns the scene and only lends it to the widget manager, which is why the destructor
    // removes it from the manager before resetting it.
    mScene = std::make_unique<ShowcaseScene>(this, mOptions.scene);
    mWidgetManager->AddWidget(mScene.get());
    // Comparing from the state left after init means only switches made during the run are
    // counted.
    mWasWindowed = mIsWindowed;
}

void ShowcaseApp::UpdateFrames() {
    ToloAppBase::UpdateFrames();
    ++mUpdates;
    if (mIsWindowed != mWasWindowed) {
        mWasWindowed = mIsWindowed;
        ++mScreenSwitches;
    }
    // mUpdates is raised first, so counting starts at 1. With switchScreenAt = 50, Alt+Return is
    // queued at updates 50 and 100.
    if (mOptions.switchScreenAt > 0 && (mUpdates == mOptions.switchScreenAt || mUpdates == 2 * mOptions.switchScreenAt))
        PressAltReturn();
    // The mShutdown test keeps this from running again once a shutdown is under way.
    if (mOptions.updates > 0 && mUpdates >= mOptions.updates && !mShutdown) {
        // The last update's picture is on the screen before it is read back.
        DrawDirtyStuff();
        WriteScreenshot();
        Shutdown();
    }
}

void ShowcaseApp::PressAltReturn() {
    // Queued like a key the player pressed, so it takes the same way through the events.
    SDL_Event event{};
    // A key-down and then a key-up of Return, both with left Alt held, go onto SDL's queue. The
    // release reuses the same struct, changing only its type and state.
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

void ShowcaseApp::WriteScreenshot() {
    // Without a path, or without a display, mScreenshotOk keeps its default of true.
    if (mOptions.screenshot.empty() || mDisplay == nullptr)
        return;
    if (mDisplay->mIs3D) {
        // OpenGL's back buffer is undefined after a swap: the same frame is drawn again and
        // read before it is presented.
        auto* screen = dynamic_cast<NativeImage*>(mDisplay->GetScreenImage());
        ImageLib::Image shot;
        if (screen != nullptr) {
            // Marking every widget dirty makes DrawScreen repaint the whole frame rather than only
            // what changed, and the draw lock is held for that repaint.
            mWidgetManager->MarkAllDirty();
            const ScreenDrawLock lock(this);
            mWidgetManager->DrawScreen();
        }
        // Each step runs only if the one before it succeeded, so a missing screen image, a failed
        // allocation, a failed read or a failed write all leave mScreenshotOk false.
        mScreenshotOk = screen != nullptr && shot.Allocate(mWidth, mHeight) &&
                        ReadGLFrame(mWidth, mHeight, false, shot.mBits) &&
                        ImageLib::WritePNGImage(mOptions.screenshot, &shot);
        Redraw(nullptr);
        return;
    }
    // On the software path the screen image's 32-bit words are copied as they stand, width times
    // height of them.
    auto* screen = dynamic_cast<NativeImage*>(mDisplay->GetScreenImage());
    const std::uint32_t* bits = screen != nullptr ? screen->GetBits() : nullptr;
    ImageLib::Image shot;
    if (bits == nullptr || !shot.Allocate(screen->mWidth, screen->mHeight)) {
        mScreenshotOk = false;
        return;
    }
    std::memcpy(shot.mBits, bits, sizeof(std::uint32_t) * screen->mWidth * screen->mHeight);
    // The screen's words are read back for the shot only; it keeps drawing on its surface.
    screen->DeleteAllNonSurfaceData();
    mScreenshotOk = ImageLib::WritePNGImage(mOptions.screenshot, &shot);
}

} // namespace Tolo
