// Reads the item file into one ItemInfo record per item type and into the map of the types
// shown in an item's place while a given station holds it.
#pragma once

#include "core/ZorvParser.h"
#include "game/items/ItemType.h"
#include "game/levels/ItemInfo.h"

#include <map>
#include <string>
#include <utility>

namespace Tolo {

class CoordParser : public ZorvParser {
public:
    // (station id, type) -> the type shown; station ids compare exactly, case included.
    using DisplayTypeMap = std::map<std::pair<std::string, ItemType>, ItemType>;

    CoordParser();
    ~CoordParser() override;

    // Reads the whole file, from cleared records; called by Parse.
    bool DoParse() override;
    void Clear();

    // The type itself when the map has no such key.
    ItemType GetDisplayType(const std::string& stationId, ItemType type) const;

    ItemInfo mItemInfo[ItemType_Count]; // indexed by type
    DisplayTypeMap mDisplayTypeMap;

private:
    void ReadItem();
    void ReadSubItem();
    void ReadDisplayType();
    void ReadItemChildren(ItemInfo& info);
    void ReadSubItemAttributes(ItemSubInfo& sub) const;
    void ReadItemAttributes(ItemInfo& info) const;
    void CheckRecipe(const std::string& text) const;
    ItemType ReadTypeAttribute(const char* attribute) const;
};

// The application's coordinate parser, through which GetDisplayTypeForMachine answers; the
// application sets it when it makes its parser and clears it when it deletes it.
extern CoordParser* gCoordParser;

// The display type of the application's parser; the type itself while there is none.
ItemType GetDisplayTypeForMachine(const std::string& stationId, ItemType type);

} // namespace Tolo
