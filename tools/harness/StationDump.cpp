/*
 * Reads kitchen stations for the harness's JSON dump and its click targets. StationKind names a
 * station's dynamic class by demangling its RTTI name. StationIdentity and DumpStationDetails fill
 * Json entries, choosing the fields for each class by dynamic_cast. StationHeldItem picks the n-th
 * held item that an "@station:ID:N" target aims at.
 */
#include "StationDump.h"

#include "game/items/Item.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/BoilingPot.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/Oven.h"
#include "game/kitchen/SandwichStation.h"
#include "game/kitchen/Toaster.h"

#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <typeinfo>

namespace Tolo {
namespace Harness {

// The station's class without its namespace.
std::string StationKind(Station* station) {
    // typeid of *station gives the dynamic class, so the station must not be null.
    const char* mangled = typeid(*station).name();
    int status = 0;
    // The demangled buffer is allocated with malloc and freed below. When demangling fails, the
    // mangled name is kept.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain != nullptr ? plain : mangled;
    std::free(plain);
    // Everything up to the last "::" is cut, so "Tolo::Oven" becomes "Oven".
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {

// A null item gives a null Json value.
Json TypeOf(const Item* item) { return item != nullptr ? Json(std::string(GetItemTypeName(item->mType))) : Json(); }

void DumpFill(FillingStation* machine, Item* raw, Json& entry) {
    entry.Set("item", TypeOf(machine->mHeldItem.get()));
    entry.Set("raw", TypeOf(raw));
    entry.Set("fill", machine->mFillCount);
    entry.Set("time", machine->mFillTime);
}

} // namespace

Json StationIdentity(Station* station) {
    Json entry = Json::MakeObject();
    entry.Set("id", station->mId);
    entry.Set("kind", StationKind(station));
    Json makes = Json::MakeArray();
    // Empty for a station that is not a FillingStation; otherwise each result type, in the map's
    // order.
    if (auto* machine = dynamic_cast<FillingStation*>(station))
        for (const auto& fill : machine->mFillInfoMap)
            makes.Push(Json(std::string(GetItemTypeName(fill.second.mResultType))));
    entry.Set("makes", std::move(makes));
    return entry;
}

void DumpStationDetails(Station* station, Json& entry) {
    entry.Set("kind", StationKind(station));
    // A class that matches none of these casts gets only "kind".
    if (auto* toaster = dynamic_cast<Toaster*>(station)) {
        Json slots = Json::MakeArray();
        for (int slot = 0; slot < Toaster::kSlots; ++slot) {
            Json one = Json::MakeObject();
            one.Set("type", TypeOf(toaster->mSlotItem[slot].get()));
            one.Set("count", toaster->mToastCount[slot]);
            one.Set("time", toaster->mToastTime[slot]);
            slots.Push(std::move(one));
        }
        entry.Set("slots", std::move(slots));
    } else if (auto* oven = dynamic_cast<Oven*>(station)) {
        DumpFill(oven, oven->mRawItem.get(), entry);
    } else if (auto* pot = dynamic_cast<BoilingPot*>(station)) {
        DumpFill(pot, pot->mRawItem.get(), entry);
    } else if (auto* table = dynamic_cast<SandwichStation*>(station)) {
        entry.Set("item", TypeOf(table->mItem.get()));
    } else if (auto* gen = dynamic_cast<GenStation*>(station)) {
        entry.Set("genType", std::string(GetItemTypeName(gen->mGenType)));
        Json places = Json::MakeArray();
        for (const GenStation::ItemInfo& place : gen->mPlaces)
            places.Push(TypeOf(place.mItem.get()));
        entry.Set("places", std::move(places));
        entry.Set("genTimer", gen->mGenTimer);
    }
}

// A negative n, or one past the places or slots, gives null. A toaster slot with nothing in it
// also gives null.
Item* StationHeldItem(Station* station, int n) {
    if (station == nullptr || n < 0)
        return nullptr;
    if (auto* gen = dynamic_cast<GenStation*>(station))
        return n < static_cast<int>(gen->mPlaces.size()) ? gen->mPlaces[static_cast<size_t>(n)].mItem.get() : nullptr;
    if (auto* toaster = dynamic_cast<Toaster*>(station))
        return n < Toaster::kSlots ? toaster->mSlotItem[n].get() : nullptr;
    // Any other station falls back to the items GetItems lists, in their order.
    std::vector<Item*> items;
    station->GetItems(items);
    return n < static_cast<int>(items.size()) ? items[static_cast<size_t>(n)] : nullptr;
}

} // namespace Harness
} // namespace Tolo
