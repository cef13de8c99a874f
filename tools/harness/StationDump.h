// What the dump shows of one kitchen station beyond its id and place: its class, and what
// the toaster, the oven and the pot, the work table and the dispenser hold; and the items a
// script may point at by their index.
#pragma once

#include "Json.h"

#include <string>

namespace Tolo {

class Item;
class Station;

namespace Harness {

// The station's class without its namespace ("Oven", "FillingStation", ...).
std::string StationKind(Station* station);

// The station as a lesson's words name it: its id, its class and what a machine makes.
Json StationIdentity(Station* station);

// Adds "kind" and the class's own fields to the station's entry.
void DumpStationDetails(Station* station, Json& entry);

// The n-th item the station holds: a dispenser's place, a toaster's slot, else the n-th of
// the items it gives out. Null when there is none.
Item* StationHeldItem(Station* station, int n);

} // namespace Harness
} // namespace Tolo
