#include "app/ToloAppBase.h"

#include "app/PlatformSDL.h"
#include "core/ToloCommon.h"

namespace Tolo {

ToloAppBase* gToloAppBase = nullptr;

namespace {

Platform* MakeDesktopPlatform(ToloAppBase* app) { return new PlatformSDL(app); }

PlatformFactory gPlatformFactory = &MakeDesktopPlatform;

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

} // namespace Tolo
