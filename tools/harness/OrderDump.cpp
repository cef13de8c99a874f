/*
 * Turns items and a customer's order into JSON for the dump: an item becomes its type name, or its
 * number when it has none; a dish becomes its children's types in order; an order becomes one
 * object per line.
 */
#include "OrderDump.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Customer.h"

namespace Tolo {
namespace Harness {

Json ItemTypeJson(const Item& item) {
    const char* name = GetItemTypeName(item.mType);
    // A null or empty name falls back to the numeric type.
    return name != nullptr && name[0] != '\0' ? Json(name) : Json(static_cast<int>(item.mType));
}

Json ItemContentsJson(Item& item) {
    Json json = Json::MakeArray();
    if (!item.IsComplex())
        return json;
    for (const SmartPtr<Item>& child : static_cast<ComplexItem&>(item).mItems)
        json.Push(ItemTypeJson(*child));
    return json;
}

Json DumpOrder(Customer& customer) {
    Json json = Json::MakeArray();
    for (const Customer::ItemInfo& line : customer.mItems) {
        // Lines with no item are skipped, so the array can be shorter than mItems.
        if (!line.mItem)
            continue;
        Json entry = Json::MakeObject();
        entry.Set("type", ItemTypeJson(*line.mItem));
        entry.Set("contents", ItemContentsJson(*line.mItem));
        entry.Set("needed", line.mNumNeeded);
        entry.Set("delivered", line.mNumDelivered);
        json.Push(std::move(entry));
    }
    return json;
}

} // namespace Harness
} // namespace Tolo
