// What can be said about an item type without an item: what a prepared type is made from,
// its small version, its group, the masks a held type is drawn with and its default placing.
#pragma once

#include "core/TRect.h"
#include "game/items/ItemType.h"

namespace Tolo {

class Image;
class Item;

// One step from a prepared type (92-152) to what it is made from; any other type is returned
// unchanged. The context is the type at which the caller's walk began: a vanilla shake base
// belongs to a float or a shake, a dry cereal bowl is poured before or after its milk, a fudge
// mug becomes hot chocolate or a milk mug.
ItemType GetSimplerType(ItemType type, ItemType context);
// The end of the walk of GetSimplerType, begun at the type: its container or raw ingredient.
ItemType GetSimplestType(ItemType type);
ItemType GetContainerType(ItemType type);
// The small type of a large container or prepared type; any other type unchanged.
ItemType GetSmallVersion(ItemType type);

bool IsItemContainer(ItemType type);
bool IsItemDrink(ItemType type); // the sodas only
bool IsItemSide(ItemType type);
bool IsItemMilkShakePre(ItemType type);
bool IsItemMilkShake(ItemType type);
bool IsItemSundae(ItemType type);

// The images drawn behind and over what a cup, glass, mug or bowl holds; null for none.
Image* GetBackMaskImage(ItemType type);
Image* GetFrontMaskImage(ItemType type);

// From the type's record of the item file (gItemInfo must be set; the type must lie in 0-263).
int GetLayer(ItemType type);
int GetItemDY(ItemType type);
TPoint<int> GetItemOrigin(ItemType type);
TPoint<int> GetItemAdjust(ItemType type);

// Whether the item is of the type, or is a dish counting at least one of it; with a prune
// category of 0 or more, the item (for a dish, a child of the type) must also carry it.
bool ItemHasIngredient(Item* item, ItemType type, int pruneCategory);
// The same test for the first count types of the list; true at the first that passes.
bool ItemHasIngredient(Item* item, const ItemType* types, int count, int pruneCategory);

// The one-letter codes of salad toppings ('c', 'l', 'o', 't', 'v', lower case only).
ItemType GetSaladIngredientByLetter(char letter);

} // namespace Tolo
