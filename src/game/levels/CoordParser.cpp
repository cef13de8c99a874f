/*
 * Reads the item coordinate file into one ItemInfo record per type, plus the display-type map.
 * DoParse clears everything, then reads the top-level Item, SubItem and DisplayType elements and
 * throws on any other name. An Item may start from a copy of another type's record before its own
 * attributes overwrite fields, and nested SubItem children append entries. Hot spots stay absolute
 * while reading, so copies carry them as written; only at the end are they made relative to the
 * origin. gCoordParser exposes the map through GetDisplayTypeForMachine.
 */
#include "game/levels/CoordParser.h"

#include "core/ZorvException.h"
#include "game/items/ItemTypes.h"

#include <vector>

namespace Tolo {

CoordParser* gCoordParser = nullptr;

namespace {

const char* const kListSeparators = " ,\t\r\n";

// The pieces of a list written with blanks and commas; empty pieces are skipped.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(kListSeparators, start);
        const size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            pieces.push_back(text.substr(start, stop - start));
        // After the last piece, start goes past the end and the loop stops.
        start = stop + 1;
    }
    return pieces;
}

} // namespace

CoordParser::CoordParser() = default;

CoordParser::~CoordParser() = default;

void CoordParser::Clear() {
    mDisplayTypeMap.clear();
    for (ItemInfo& info : mItemInfo)
        info.Clear();
}

bool CoordParser::DoParse() {
    Clear();
    while (NextElement(XMLElement::TYPE_START)) {
        const std::string name = mElement.mValue;
        if (name == "Item")
            ReadItem();
        else if (name == "SubItem")
            ReadSubItem();
        else if (name == "DisplayType")
            ReadDisplayType();
        else
            ThrowZorvException("Unexpected element: %s", name.c_str());
        EndElement();
    }

    // Only now, with every copy done, does the hot spot become relative to the origin.
    for (ItemInfo& info : mItemInfo) {
        // A hot spot of 30 with origin 10 becomes 20. An unset one becomes 0; after ReadItem that
        // can only remain for types no Item element set.
        info.mHotX = info.mHotX == ItemSubInfo::kUnset ? 0 : info.mHotX - info.mOriginX;
        info.mHotY = info.mHotY == ItemSubInfo::kUnset ? 0 : info.mHotY - info.mOriginY;
    }
    return true;
}

ItemType CoordParser::ReadTypeAttribute(const char* attribute) const {
    const std::string& name = mElement.GetStringReq(attribute);
    const ItemType type = GetItemTypeByName(name);
    if (type == kNoItemType)
        ThrowZorvException("Unknown type: %s", name.c_str());
    return type;
}

void CoordParser::ReadItem() {
    const ItemType type = ReadTypeAttribute("type");
    // Reading the same type again overwrites only the attributes present, and appends to its
    // sub-items.
    ItemInfo& info = mItemInfo[type];

    std::string copyName;
    if (mElement.GetStringIfPresent("copy", copyName) && !copyName.empty()) {
        const ItemType copyType = GetItemTypeByName(copyName);
        if (copyType == kNoItemType)
            ThrowZorvException("Unknown copy type: %s", copyName.c_str());
        // The source record is taken as parsed so far, with its absolute hot spot; a type defined
        // later in the file copies a cleared record.
        const ItemInfo copied = mItemInfo[copyType];
        info = copied;
        // Copied sub-items are dropped unless subcopy is set.
        if (!mElement.GetBool("subcopy", false))
            info.mSubInfos.clear();
    }

    ReadItemAttributes(info);
    // The default is applied after the attributes, so a hot spot copied or read explicitly stays.
    if (info.mHotX == ItemSubInfo::kUnset)
        info.mHotX = info.mOriginX;
    if (info.mHotY == ItemSubInfo::kUnset)
        info.mHotY = info.mOriginY;

    ReadItemChildren(info);
}

void CoordParser::ReadItemChildren(ItemInfo& info) {
    for (;;) {
        // Each pass reads one child of the Item: text is a recipe and ends the children, and a
        // SubItem start appends an entry.
        if (!NextElement(true))
            return;
        if (mElement.mType == XMLElement::TYPE_ELEMENT) {
            CheckRecipe(mElement.mValue);
            return;
        }
        if (mElement.mType != XMLElement::TYPE_START) {
            // The end tag is pushed back so that DoParse's EndElement consumes it.
            PushElement();
            return;
        }
        if (mElement.mValue != "SubItem")
            ThrowZorvException("Unexpected element: %s", mElement.mValue.c_str());
        info.mSubInfos.emplace_back();
        ReadSubItemAttributes(info.mSubInfos.back());
        EndElement();
    }
}

void CoordParser::ReadSubItem() {
    const ItemType type = ReadTypeAttribute("type");
    ItemInfo& info = mItemInfo[type];
    // A top-level SubItem appends to the record as it stands; a later Item with copy and no
    // subcopy drops it.
    info.mSubInfos.emplace_back();
    ReadSubItemAttributes(info.mSubInfos.back());
}

void CoordParser::ReadDisplayType() {
    const ItemType type = ReadTypeAttribute("type");
    const ItemType display = ReadTypeAttribute("display");
    // The element's text lists the station ids that share this mapping.
    NextElementReq(XMLElement::TYPE_ELEMENT);
    for (const std::string& stationId : SplitList(mElement.mValue))
        mDisplayTypeMap.emplace(std::make_pair(stationId, type), display); // the first one stays
}

// Absent attributes leave the field as it was: default, copied or read earlier.
void CoordParser::ReadSubItemAttributes(ItemSubInfo& sub) const {
    mElement.GetStringIfPresent("id", sub.mName);
    mElement.GetIntIfPresent("absx", sub.mAbsX);
    mElement.GetIntIfPresent("absy", sub.mAbsY);
    mElement.GetIntIfPresent("adjustx", sub.mAdjustX);
    mElement.GetIntIfPresent("adjusty", sub.mAdjustY);
    mElement.GetIntIfPresent("layer", sub.mLayer);
    mElement.GetIntIfPresent("height", sub.mHeight);
}

void CoordParser::ReadItemAttributes(ItemInfo& info) const {
    // The order decides which error a file with several malformed values reports.
    ReadSubItemAttributes(info);
    mElement.GetIntIfPresent("ox", info.mOriginX);
    mElement.GetIntIfPresent("oy", info.mOriginY);
    mElement.GetIntIfPresent("pux", info.mPowerupX);
    mElement.GetIntIfPresent("puy", info.mPowerupY);
    mElement.GetIntIfPresent("maskdx", info.mMaskDX);
    mElement.GetIntIfPresent("maskdy", info.mMaskDY);
    mElement.GetIntIfPresent("dupextraheight", info.mDupExtraHeight);
    mElement.GetIntIfPresent("condimentx", info.mCondimentX);
    mElement.GetIntIfPresent("condimenty", info.mCondimentY);
    mElement.GetIntIfPresent("condimenticonx", info.mCondimentIconX);
    mElement.GetIntIfPresent("idx", info.mStackDX);
    mElement.GetIntIfPresent("idy", info.mStackDY);
    mElement.GetIntIfPresent("condimenticony", info.mCondimentIconY);
    mElement.GetIntIfPresent("brightness", info.mBrightness);
    mElement.GetIntIfPresent("price", info.mPrice);
    mElement.GetIntIfPresent("hotx", info.mHotX);
    mElement.GetIntIfPresent("hoty", info.mHotY);
    mElement.GetFloatIfPresent("angerdecmult", info.mAngerDecMult);
    mElement.GetBoolIfPresent("conveyor", info.mConveyor);
    mElement.GetBoolIfPresent("icon", info.mIcon);
    mElement.GetBoolIfPresent("allowpowerup", info.mAllowPowerup);
    mElement.GetBoolIfPresent("allowrightclick", info.mAllowRightClick);
}

void CoordParser::CheckRecipe(const std::string& text) const {
    // Recipes are only checked; no record keeps them.
    for (const std::string& piece : SplitList(text))
        if (GetItemTypeByName(piece) == kNoItemType)
            ThrowZorvException("Unknown item type: %s", piece.c_str());
}

ItemType CoordParser::GetDisplayType(const std::string& stationId, ItemType type) const {
    const auto found = mDisplayTypeMap.find(std::make_pair(stationId, type));
    // Station ids match exactly; a missing pair keeps the item's own type.
    return found == mDisplayTypeMap.end() ? type : found->second;
}

ItemType GetDisplayTypeForMachine(const std::string& stationId, ItemType type) {
    return gCoordParser == nullptr ? type : gCoordParser->GetDisplayType(stationId, type);
}

} // namespace Tolo
