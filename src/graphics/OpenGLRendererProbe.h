// Learns the name of the system's OpenGL renderer before the game's window opens, over a
// connection of its own to the X server: asked of the driver where it answers without a
// context, else read from a context made on a window that is never shown.
#pragma once

#include <optional>
#include <string>

namespace Tolo {

// GL_RENDERER of a context the X server at $DISPLAY gives, or nothing when none could be
// made (no display, no OpenGL on it). Call it while the program's own connections to the
// server are open: a server that resets when its last client leaves would otherwise reset
// under the connection the window is opened on. The X errors of the probe's connection are
// caught for every request it makes; those of any other connection still reach the
// program's handler, which is the only one again once the probe returns. Without
// withoutContext the name is read from a context even where the driver would tell it
// without one (for tests of that way).
std::optional<std::string> ProbeOpenGLRenderer(bool withoutContext = true);

} // namespace Tolo
