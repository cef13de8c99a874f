// Learns the name of the system's OpenGL renderer before the game's window opens: a context
// made on a window that is never shown, over a connection of its own to the X server.
#pragma once

#include <optional>
#include <string>

namespace Tolo {

// GL_RENDERER of a context the X server at $DISPLAY gives, or nothing when none could be
// made (no display, no OpenGL on it). Call it while the program's own connections to the
// server are open: a server that resets when its last client leaves would otherwise reset
// under the connection the window is opened on. The X error handler is the probe's own
// while it runs.
std::optional<std::string> ProbeOpenGLRenderer();

} // namespace Tolo
