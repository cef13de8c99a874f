/*
 * Locks the display's screen image for the lock object's lifetime; without an application, display
 * or native screen image nothing is locked.
 */
#include "app/ScreenDrawLock.h"

#include "app/ToloAppBase.h"
#include "graphics/NativeDisplay.h"
#include "graphics/software/NativeImage.h"

namespace Tolo {

ScreenDrawLock::ScreenDrawLock(ToloAppBase* app) {
    if (app == nullptr || app->mDisplay == nullptr)
        return;
    auto* screen = dynamic_cast<NativeImage*>(app->mDisplay->GetScreenImage());
    // A failed lock leaves mLocked null, so the destructor unlocks only what was locked.
    if (screen != nullptr && screen->LockSurface())
        mLocked = screen;
}

ScreenDrawLock::~ScreenDrawLock() {
    if (mLocked != nullptr)
        mLocked->UnlockSurface();
}

} // namespace Tolo
