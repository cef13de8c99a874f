/*
 * Makes a surfaceless native image and joins it to the application when the base class set none.
 */
#include "graphics/OffscreenImage.h"

namespace Tolo {

OffscreenImage::OffscreenImage(ToloAppBase* app, NativeDisplay* display) : NativeImage(display) {
    if (mApp == nullptr && app != nullptr) {
        mApp = app;
        RegisterWithApp();
    }
}

} // namespace Tolo
