// The mode screen's and the hall of fame's parts of the dump.
#pragma once

#include "Json.h"

namespace Tolo {
namespace Harness {

class HarnessApp;

// The variant, the highest open stage and the choices on the screen (-1 on the Challenge
// screen); null when the mode screen is not shown.
Json DumpModeScreen(HarnessApp& app);
// The tab and pages kept between visits, the information line and the table shown; null
// when the hall of fame is not shown.
Json DumpFameScreen(HarnessApp& app);

} // namespace Harness
} // namespace Tolo
