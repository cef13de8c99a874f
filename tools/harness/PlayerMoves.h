// What the harness's players see of the board and the moves they make on it, shared by the
// served-levels player (PlayerServe.cpp).
#pragma once

#include "game/items/ItemType.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/FillingStation.h"

#include <set>
#include <string>
#include <vector>

namespace Tolo {

class AvailableItems;
class Customer;
class Item;
class Station;

namespace Harness {
namespace PlayerMoves {

// An item the player may take, with the station that holds it.
struct Grab {
    Item* mItem;
    Station* mStation;
};

// The belt, the work table and the machines, not the customers, the dispensers or the trash.
bool IsPlayersStation(Station* station);
// A machine, as opposed to a surface items are put together on.
bool IsMachine(Station* station);
// The seated customers who can be served, the one who has waited longest first.
std::vector<Customer*> Waiting(Board& board);
// What the player's kitchen holds, as the robot's snapshot files it, the dispensers left out.
void FileKitchen(Board& board, AvailableItems& snapshot);
// What the waiting customers' orders would use of the kitchen and the hand, in their order.
std::set<const Item*> UsedItems(Board& board, const std::vector<Customer*>& customers);
// Every item the player may take now, with its station.
std::vector<Grab> Grabbable(Board& board);
// Whether the dish could still become the ordered one, as its parts count.
bool Fits(Item* dish, Item* order);
// The types the open orders want as they are served or put in a dish.
std::vector<ItemType> WantedTypes(const std::vector<Customer*>& customers);
// Whether an open order line is the item as it is.
bool IsOrdered(Item* item, const std::vector<Customer*>& customers);
// Whether what the machine makes of the item helps towards an open order.
bool MakesWanted(FillingStation* machine, Item* item, const std::vector<Customer*>& customers,
                 const std::vector<ItemType>& wanted);
// The held item goes in the trash can.
void Trash(Board& board);
// Whether the customer waits for the item as it is.
bool Awaits(Customer* customer, Item* item);
// The held item handed over, else put down (work table, belt, where it came from, trash).
void EmptyHand(Board& board, Station* from, const std::vector<Customer*>& customers);
// Puts the held item on the station at the point, or on the target item on the belt.
bool PutAt(Board& board, Station* station, float x, float y, const Item* target);
// What the customer still waits for, each by its simplest type.
std::set<ItemType> Needs(Customer& customer);
// The item's type, a dish's parts after it.
std::string Describe(Item* item);
// The simplest types of what in the kitchen and the hand can still serve the customer: the
// items on their own, and the parts of the dishes whose parts are all among what he waits for.
std::set<ItemType> UsableTypes(Board& board, Customer& customer);
// The belt's items from its end, the work table's and the hand's, for a finding's words.
std::string DescribeKitchen(Board& board);

} // namespace PlayerMoves
} // namespace Harness
} // namespace Tolo
