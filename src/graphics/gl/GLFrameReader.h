// Reads what the OpenGL renderer put on the screen back as ARGB words, for screenshots
// and tests (the renderer itself never reads pixels back).
#pragma once

#include <cstdint>

namespace Tolo {

// The top-left width x height pixels, top row first, opaque. The back buffer holds the
// frame being drawn until the swap; the front buffer the frame last presented.
// False when the size is not positive.
bool ReadGLFrame(int width, int height, bool frontBuffer, std::uint32_t* out);

} // namespace Tolo
