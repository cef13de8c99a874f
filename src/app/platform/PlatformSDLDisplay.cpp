// PlatformSDL's display operations: making and remaking the SDL display, presenting
// frames and making display-native images.
#include "app/platform/PlatformSDL.h"

#include "app/ToloAppBase.h"
#include "core/Ticks.h"
#include "graphics/OpenGLRendererProbe.h"
#include "graphics/SDLDisplay.h"
#include "graphics/SDLDisplayStart.h"
#include "graphics/SDLImage.h"
#include "ui/widgets/WidgetManager.h"

#include <cstring>
#include <optional>
#include <string>

namespace Tolo {

namespace {

// The renderer an OpenGL window would get, asked of the X server beside SDL's own
// connections (SDL's video is running by now); other video drivers are not asked.
std::optional<std::string> ProbeRenderer() {
    char driver[16] = {};
    if (SDL_VideoDriverName(driver, sizeof driver) == nullptr || std::strcmp(driver, "x11") != 0)
        return std::nullopt;
    return ProbeOpenGLRenderer();
}

} // namespace

int PlatformSDL::InitDisplay(bool) {
    SDL_WM_SetCaption(mApp->mWindowTitle.c_str(), "");
    // The next SetCursor applies its cursor again on the new window.
    mCurrentCursor = nullptr;
    mApp->mRedrawAllWhenDirty = false;
    mApp->mPaceFramesToDisplay = true;

    const bool made = mApp->mDisplay == nullptr;
    bool defaultOnly = false;
    if (made) {
        mDisplay = new SDLDisplay(mApp);
        mApp->mDisplay = mDisplay;
        bool is3D = mApp->mDefault3D;
        defaultOnly = !mApp->RegistryReadBoolean("Is3D", &is3D);
        mDisplay->mIs3D = is3D;
    }
    mApp->mPhysWindowed = mApp->mIsWindowed;
    mApp->PreDDInterfaceInitHook();
    mApp->DeleteNativeImageData();

    // OpenGL on the processor costs more than the software path, which redraws only what
    // changed: at the first start, unless the player chose 3D, the display starts without it
    // there. Nothing is stored, so a later start on a graphics processor has 3D again.
    int result = StartSDLDisplay(*mDisplay, defaultOnly && mApp->mSoftwareOverSoftwareOpenGL, ProbeRenderer);
    if (result != RESULT_OK && SDL_WasInit(SDL_INIT_VIDEO) == 0)
        mDisplay->mErrorString = "no window can be opened, SDL video did not start: " + mVideoError;
    if (result == RESULT_OK)
        mApp->mDisplayRefreshRate = static_cast<int>(mDisplay->mRefreshRate);
    mApp->DemoSyncRefreshRate();
    if (result != RESULT_OK)
        return result;

    mApp->ReInitImages();
    if (mApp->mWidgetManager != nullptr) {
        mApp->mWidgetManager->mScreenImage = mDisplay->mScreenImage;
        mApp->mWidgetManager->MarkAllDirty();
    }
    mApp->PostDDInterfaceInitHook();
    if (made && !mApp->mPhysWindowed)
        ThreadSleep(kFullScreenSettleMs);
    return result;
}

void PlatformSDL::DestroyDisplay() {
    // The application's destructor has deleted the widget manager by now.
    if (mApp->mWidgetManager != nullptr)
        mApp->mWidgetManager->mScreenImage = nullptr;
    delete mApp->mDisplay;
    mApp->mDisplay = nullptr;
    mDisplay = nullptr;
}

bool PlatformSDL::Redraw(TRect<int>* rect) {
    if (mDisplay != nullptr)
        mDisplay->Redraw(rect);
    return true;
}

NativeImage* PlatformSDL::CreateNativeImage() { return new SDLImage(mDisplay); }

} // namespace Tolo
