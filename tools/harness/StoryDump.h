// The dump's story, credits and recipe book: what the checks read of the comic, the
// scrolling credits and the recipe dialog.
#pragma once

#include "Json.h"

namespace Tolo {
namespace Harness {

class HarnessApp;

// {num, panel, panels, clock}; null while no story is shown.
Json DumpStory(HarnessApp& app);
// {scroll, start, end, people, expert}; null while the credits are not shown.
Json DumpCredits(HarnessApp& app);
// {mode ("book" or "explain"), page, recipes, indexSplit}; null while no recipe dialog is open.
Json DumpRecipe(HarnessApp& app);

} // namespace Harness
} // namespace Tolo
