// An item type as the harness writes it for the tools: by its first name, or by its number for
// the values that have none.
#pragma once

#include "Json.h"

#include "game/items/ItemType.h"

#include <string>

namespace Tolo {
namespace Harness {

std::string TypeText(ItemType type);
// The name as a JSON string, the number as a JSON number.
Json TypeJson(ItemType type);

} // namespace Harness
} // namespace Tolo
