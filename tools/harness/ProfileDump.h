// The dump's "profile" and "highscores" fields.
#pragma once

#include "Json.h"

namespace Tolo {

class MyApp;

namespace Harness {

// The current player; null when there is none.
Json DumpProfile(MyApp& app);
// The current player's file as a fresh profile reads it back, in the form of DumpProfile;
// null when there is no current player.
Json DumpDiskProfile(MyApp& app);
// The story, Relax and eight Challenge tables, every entry of each.
Json DumpHighScores(MyApp& app);

} // namespace Harness
} // namespace Tolo
