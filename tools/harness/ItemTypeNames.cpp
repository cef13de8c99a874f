/*
 * Falls back to the type's number whenever GetItemTypeName gives null or an empty name, both in
 * text and in JSON.
 */
#include "ItemTypeNames.h"

#include "game/items/ItemTypes.h"

namespace Tolo {
namespace Harness {

std::string TypeText(ItemType type) {
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? std::string(name) : std::to_string(static_cast<int>(type));
}

Json TypeJson(ItemType type) {
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? Json(name) : Json(static_cast<int>(type));
}

} // namespace Harness
} // namespace Tolo
