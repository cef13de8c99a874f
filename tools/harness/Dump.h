// The dump: the game's state as JSON, one field per row of a table, so that a new field is
// one more row. Scripts address it by path ("mouse[0]", "app.title").
#pragma once

#include "Json.h"

#include <string>

namespace Tolo {
namespace Harness {

class HarnessApp;

Json BuildDump(HarnessApp& app);

// Whether name is one of the dump's top-level fields.
bool IsDumpField(const std::string& name);

} // namespace Harness
} // namespace Tolo
