#include "app/DebugOverlay.h"

#include "app/Platform.h"
#include "app/ToloAppBase.h"

namespace Tolo {

Font* gFPSFont = nullptr;
Image* gFPSImage = nullptr;
PerfTimer gFPSTimer;
int gFrameCount = 0;
int gFPSDisplay = 0;
bool gForceDisplay = false;
Image* gDemoTimeLeftImage = nullptr;
bool gIsFailing = false;

DebugOverlayHooks gDebugOverlayHooks;

bool CreateFPSFont() {
    if (gFPSFont == nullptr && gToloAppBase != nullptr && gToloAppBase->mPlatform != nullptr)
        gFPSFont = gToloAppBase->mPlatform->CreateFont("Tahoma", 8, false, false, false, true);
    return gFPSFont != nullptr;
}

} // namespace Tolo
