// The item-type tables filled at start-up: the names data files use for the types, the picture
// of each type and the customer kinds in the order the screens show them.
#pragma once

#include "core/ToloCommon.h"
#include "game/items/ItemType.h"

#include <map>
#include <string>

namespace Tolo {

class Image;

// Every failed look-up answers this.
constexpr ItemType kNoItemType = ItemType_None;
// One name per named type, three for 58.
constexpr int kItemTypeNameCount = 258;
// The picture table also covers the count itself, which shows the blank image.
constexpr int kItemImageIdCount = ItemType_Count + 1;

extern std::map<std::string, ItemType, StringLessNoCase> gItemNameToItemTypeMap;
extern int gItemImageIds[kItemImageIdCount];

// Customer kinds are known by their portrait's resource id; the customer number is that id
// minus the first portrait's. gCustomerTable lists the portraits in display order and
// gCustomerIdToTable gives, for each customer number, its position there.
constexpr int gCustomerTableSize = 21;
extern const int gCustomerTable[gCustomerTableSize];
extern int gCustomerIdToTable[gCustomerTableSize];

// Fills gCustomerIdToTable, gItemNameToItemTypeMap and gItemImageIds; before any data file is
// read. Calling it again changes nothing.
void CommonInit();

// Letter case ignored; kNoItemType for an empty or unknown name.
ItemType GetItemTypeByName(const std::string& name);
// Only the six toppings and condiments an order may ask for on an item; kNoItemType otherwise.
ItemType GetFlairItemTypeByName(const std::string& name);
// The first name of the type; empty for the values that have none.
const char* GetItemTypeName(ItemType type);
// The image currently held by the type's picture resource; the type must lie in 0-264.
Image* GetImageByItemType(ItemType type);

} // namespace Tolo
