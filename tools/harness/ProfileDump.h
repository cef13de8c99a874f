// The dump's "profile" and "highscores" fields.
#pragma once

#include "Json.h"

namespace Tolo {

class MyApp;

namespace Harness {

// The current player; null when there is none.
Json DumpProfile(MyApp& app);
// The story, Relax and eight Challenge tables, every entry of each.
Json DumpHighScores(MyApp& app);

} // namespace Harness
} // namespace Tolo
