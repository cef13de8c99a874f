// The results screen's part of the harness: its tally and buttons in the dump, and the
// "until results-done" line.
#pragma once

#include "Json.h"

#include <string>

namespace Tolo {
namespace Harness {

class HarnessApp;

// The results screen's state, tally values, tip and chapter due, and its buttons; null while
// it is not shown.
Json DumpResults(HarnessApp& app);
// Holds once the results screen has finished its tally.
bool ResultsDone(HarnessApp& app, std::string* wanted, std::string* found);

} // namespace Harness
} // namespace Tolo
