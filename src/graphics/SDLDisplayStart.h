// The display's first start: on the software drawing path or through OpenGL, the window
// opened once wherever the OpenGL renderer can be learnt beforehand.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Tolo {

class SDLDisplay;

// The name of the OpenGL renderer the window would get, learnt before it opens; nothing when
// it cannot be learnt that way.
using OpenGLRendererProbe = std::function<std::optional<std::string>()>;

// Starts the display as its mIs3D asks (a DisplayResult). With preferSoftware (the game's
// own choice, where the player has chosen nothing) and 3D asked for, a renderer that
// rasterises on the processor gives way to the software path, which redraws only what
// changed: named by the probe, the window opens on the software path at once; when the probe
// cannot tell, the window opens through OpenGL, the renderer is read from it and the window
// opens again without. A window that then cannot open without OpenGL opens through it after
// all. The display remembers such a renderer (mSoftwareOpenGL).
int StartSDLDisplay(SDLDisplay& display, bool preferSoftware, const OpenGLRendererProbe& probe);

} // namespace Tolo
