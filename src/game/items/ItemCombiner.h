// Decides whether two items that meet go together and makes the combined item: an ingredient
// goes into a dish, a dish and a plain item merge, or two items start a dish of some class.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/ComplexItem.h"
#include "game/items/Item.h"
#include "game/items/ItemType.h"
#include "game/items/SaladItem.h"
#include "game/items/SandwichSnackFryItems.h"

#include <string>
#include <vector>

namespace Tolo {

class ItemCounterMap;

// Holds one prototype dish per dish class; a prototype answers whether two items would make a
// dish of its class by counting them into its own counter, so a test allocates nothing. The
// prototype order is the order classes are tried in, and only an earlier class can be taken
// whole by a later one.
class ItemCombiner {
public:
    // The number of dish classes with a prototype (every dish class but the group).
    static constexpr int kNumPrototypes = 16;

    ItemCombiner();
    virtual ~ItemCombiner();
    ItemCombiner(const ItemCombiner&) = delete;
    ItemCombiner& operator=(const ItemCombiner&) = delete;

    // Makes the sixteen prototypes and fills the classes' complex-insert lists. Needs the
    // item records (the conveyor flags) read first; a second call starts over.
    void Init();
    // Refills the complex-insert lists of the prototypes' maps from the current item records.
    void DetermineComplexInsert();
    // At least two types with a slot in both maps, one of them flagged for the conveyor.
    bool HasMultipleCommonItems(ItemCounterMap* a, ItemCounterMap* b);
    // Whether some class accepts the pair (item first, then target); newDish, when not null,
    // receives a new empty dish of the first class that does.
    bool CanStartComplexItem(Item* item, Item* target, SmartPtr<ComplexItem>* newDish);
    // Item is the one dropped, target the one it is dropped on. In test mode nothing changes
    // and result is never written (it may then be null). On success otherwise result holds
    // the combined item, in the target's slot and at its position; on failure both items and
    // result stay as they were.
    bool CombineItems(Item* item, Item* target, bool test, SmartPtr<Item>* result);
    // The ingredient map of the first prototype of the type; null when none has it.
    ItemCounterMap* GetItemCounterMapByType(ItemType type);
    // A new dish as orders and level files want it, for a type with a prototype; a new plain
    // item of the type otherwise.
    SmartPtr<Item> ConstructForLevel(ItemType type);
    // Releases the prototypes; the classes' complex-insert lists stay.
    void Destroy();

    std::vector<SmartPtr<ComplexItem>> mPrototypes;
};

extern ItemCombiner gItemCombiner;

// gItemCombiner.CombineItems: the entry the kitchen's stations use.
bool CombineItems(Item* item, Item* target, bool test, SmartPtr<Item>* result);

// The factories add each ingredient with the dish's check, so what the class refuses is left
// out without notice; characters outside a factory's table are skipped.
// "a" bacon, "b" beef, "c" cheese, "e" fried egg, "k" chicken, "l" lettuce, "t" tomato, between
// a bottom and a top bun.
SmartPtr<SandwichItem> CreateSandwich(const char* codes);
// A tray, then "c" carrot, "e" celery, "f"/"s" small fries, "n" three nuggets, "o" small onion
// rings, "t" toy, "u" small curly fries, "w" three wings.
SmartPtr<SnackItem> CreateSnack(const char* codes);
// A bowl, then "c" croutons, "l" lettuce, "o" onions, "t" tomato, "v" olives.
SmartPtr<SaladItem> CreateSalad(const std::string& codes);
// The first type is the base the others are dropped on in order; one that does not combine is
// skipped, and ItemType_None ends the list.
SmartPtr<Item> CreateFromIngredients(ItemType first, ItemType second, ItemType third, ItemType fourth, ItemType fifth);

} // namespace Tolo
