// Keeps the OpenGL driver that a context loaded mapped until the process ends.
#pragma once

namespace Tolo {

// SDL unloads the OpenGL driver when its video stops, while the X library still holds
// memory the driver allocated for the connection; once the driver is unmapped, leak
// checkers can no longer trace that memory and report it. A later switch back to 3D also
// finds the driver loaded. Does nothing when no driver is loaded.
void KeepOpenGLDriverLoaded();

} // namespace Tolo
