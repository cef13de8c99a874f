// The script's "story-captions DIR": what the story screen draws each caption's words
// against, and the words alone, for every caption of every panel of the story file, so a
// check can measure how the words stand out with the game's own placing, line breaking and
// colours.
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckStoryCaptions(const ScriptArgs& args, std::string* error);
// Writes DIR/captions.json, a list of {story, panel, caption, image, text, tint,
// behind, words}, and the two pictures each entry names (PNGs of the whole dialog: behind
// opaque where the dialog draws, words transparent but for the letters). The story screen
// must be shown; it is left at the panel it showed.
Outcome RunStoryCaptions(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
