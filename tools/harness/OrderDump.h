// What a player reads off the board to serve it: each seated customer's order as its bubble
// shows it, and what a dish holds.
#pragma once

#include "Json.h"

namespace Tolo {

class Customer;
class Item;

namespace Harness {

// The item's type name (its number when it has none).
Json ItemTypeJson(const Item& item);
// The children of a dish by type name, in their order; empty for a plain item.
Json ItemContentsJson(Item& item);
// The first order's lines: type, contents, needed and delivered.
Json DumpOrder(Customer& customer);

} // namespace Harness
} // namespace Tolo
