// The display-native image of a display without a screen: it never gets a surface, so
// every primitive falls back to drawing on its pixel words.
#pragma once

#include "graphics/software/NativeImage.h"

namespace Tolo {

class ToloAppBase;

class OffscreenImage : public NativeImage {
public:
    // Registered with the application even before there is a display to take it from.
    OffscreenImage(ToloAppBase* app, NativeDisplay* display);

    bool CreateSurface() override { return false; }
    bool LockSurfaceInternal() override { return false; }
    bool UnlockSurfaceInternal() override { return false; }
    bool HasSurface() override { return false; }
    void ReleaseSurface() override {}
    void SurfaceBlt(NativeImage*, const TRect<int>&, const TRect<int>&) override {}
    bool CanHaveSurface() const override { return false; }
};

} // namespace Tolo
