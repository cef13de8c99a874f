/*
 * Starts the display with up to three Init calls, switching mIs3D between them. When neither the
 * software path nor OpenGL opens, both errors are joined.
 */
#include "graphics/SDLDisplayStart.h"

#include "app/DisplayResult.h"
#include "graphics/SDLDisplay.h"

namespace Tolo {

int StartSDLDisplay(SDLDisplay& display, bool preferSoftware, const OpenGLRendererProbe& probe) {
    if (!preferSoftware || !display.mIs3D)
        return display.Init();

    // A missing probe counts as one that cannot tell.
    const std::optional<std::string> renderer = probe ? probe() : std::nullopt;
    if (renderer) {
        display.mSoftwareOpenGL = IsSoftwareRasterizer(renderer->c_str());
        display.mIs3D = !display.mSoftwareOpenGL;
    }
    int result = display.Init();
    // Learnt only from the window itself: it opens again, without OpenGL.
    if (!renderer && result == RESULT_OK && display.mIs3D && display.mSoftwareOpenGL) {
        display.mIs3D = false;
        result = display.Init();
    }
    // Any failed software start retries through OpenGL, even when the renderer is known to
    // rasterise on the processor.
    if (result != RESULT_OK && !display.mIs3D) {
        // The error is copied first because the retry's Init sets its own error string.
        const ToloString softwareError = display.mErrorString;
        display.mIs3D = true;
        result = display.Init();
        if (result != RESULT_OK)
            display.mErrorString = softwareError + "; through OpenGL: " + display.mErrorString;
    }
    return result;
}

} // namespace Tolo
