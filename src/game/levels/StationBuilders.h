// Builds the kitchen's machines: each builder knows its machine's fill rules, sounds,
// pictures and the position its pictures were drawn for.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "game/items/ItemType.h"

#include <string>

namespace Tolo {

class Station;

// Cleared for kitchens drawn without the shadows behind the drink, sides and ice-cream
// machines; every other machine keeps its shadow.
extern bool gBackMachineShadows;

// The machine of the type; null for a value that names no machine (outside 2-30).
SmartPtr<Station> CreateMachine(MachineType type);

SmartPtr<Station> CreateMilkShakeStation();
SmartPtr<Station> CreateHotFudgeStation();
SmartPtr<Station> CreateToaster();
SmartPtr<Station> CreateOven(bool bottom);
SmartPtr<Station> CreateBoilingPot();
// Each takes a type of its own family only: 7-12, 13-21, 22-24, 25-30.
SmartPtr<Station> CreateDrinkStation(MachineType type);
SmartPtr<Station> CreateSidesStation(MachineType type);
SmartPtr<Station> CreateIceCreamStation(MachineType type);
SmartPtr<Station> CreateCondimentStation(MachineType type);
// "hotfudge" (letter case ignored) is the only topping; anything else throws a
// ZorvException.
SmartPtr<Station> CreateToppingStation(const std::string& name);

// Where the oven's and the pot's pictures are drawn around.
TPoint<int> GetOvenAnchorPoint();
TPoint<int> GetBoilingPotAnchorPoint();

} // namespace Tolo
