// The dump's "dialog" (the topmost dialog and its controls) and "music" fields.
#pragma once

#include "Json.h"

namespace Tolo {

class MyApp;

namespace Harness {

// {id, controls: [{id, visible, checked, x, y, w, h}], page}: the controls in window
// coordinates, checked only for check boxes, page only for the help pages; null without a
// dialog.
Json DumpTopDialog(MyApp& app);
// {curSong, playlist, shuffle}.
Json DumpMusic(MyApp& app);

} // namespace Harness
} // namespace Tolo
