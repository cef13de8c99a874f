// "data type", "data simplest" and "data coords": the item-type tables, the walk to a type's
// simplest form and the item file, each through the game's own code.
#include "DataCommandRows.h"
#include "ItemTypeNames.h"

#include "game/items/ItemTypeRelations.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {
namespace Harness {

namespace {

// The catalogue name of a resource id; empty outside the catalogue.
std::string ResourceName(int id) {
    if (id < 0 || id >= RESOURCE_ID_MAX)
        return std::string();
    return gResourceNames[id];
}

Json Pair(int x, int y) {
    Json pair = Json::MakeArray();
    pair.Push(x);
    pair.Push(y);
    return pair;
}

void SetSubFields(const ItemSubInfo& sub, Json* out) {
    out->Set("id", sub.mName);
    out->Set("abs", Pair(sub.mAbsX, sub.mAbsY));
    out->Set("adjust", Pair(sub.mAdjustX, sub.mAdjustY));
    out->Set("height", sub.mHeight);
    out->Set("layer", sub.mLayer);
}

Json RecordJson(const ItemInfo& info) {
    Json record = Json::MakeObject();
    record.Set("origin", Pair(info.mOriginX, info.mOriginY));
    record.Set("hot", Pair(info.mHotX, info.mHotY));
    record.Set("price", info.mPrice);
    record.Set("conveyor", info.mConveyor);
    record.Set("icon", info.mIcon);
    record.Set("allowPowerup", info.mAllowPowerup);
    record.Set("allowRightClick", info.mAllowRightClick);
    record.Set("angerDecMult", info.mAngerDecMult);
    record.Set("brightness", info.mBrightness);
    record.Set("powerup", Pair(info.mPowerupX, info.mPowerupY));
    record.Set("mask", Pair(info.mMaskDX, info.mMaskDY));
    record.Set("condiment", Pair(info.mCondimentX, info.mCondimentY));
    record.Set("condimentIcon", Pair(info.mCondimentIconX, info.mCondimentIconY));
    record.Set("stack", Pair(info.mStackDX, info.mStackDY));
    record.Set("dupExtraHeight", info.mDupExtraHeight);
    SetSubFields(info, &record);
    Json subs = Json::MakeArray();
    for (const ItemSubInfo& sub : info.mSubInfos) {
        Json entry = Json::MakeObject();
        SetSubFields(sub, &entry);
        subs.Push(std::move(entry));
    }
    record.Set("sub", std::move(subs));
    return record;
}

// One entry per name, in the order given, with what fill adds for the type of the name.
template <typename Fill>
bool RunPerName(const DataRequest& request, Json* out, Fill fill) {
    CommonInit();
    *out = Json::MakeArray();
    for (const std::string& name : request.mArgs) {
        const ItemType type = GetItemTypeByName(name);
        Json entry = Json::MakeObject();
        entry.Set("name", name);
        entry.Set("type", static_cast<int>(type));
        fill(type, &entry);
        out->Push(std::move(entry));
    }
    return true;
}

} // namespace

bool RunItemTypes(const DataRequest& request, Json* out, std::string*, int*) {
    return RunPerName(request, out,
                      [](ItemType type, Json* entry) { entry->Set("image", ResourceName(gItemImageIds[type])); });
}

bool RunSimplestTypes(const DataRequest& request, Json* out, std::string*, int*) {
    return RunPerName(request, out, [](ItemType type, Json* entry) {
        entry->Set("simplest", static_cast<int>(GetSimplestType(type)));
    });
}

// The records of the types the file describes (those that differ from a type it leaves out)
// by first name, then the display map in key order.
bool RunCoords(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::string path;
    if (!request.TakeOneFile(&path, error, status))
        return false;
    CommonInit();
    CoordParser parser;
    if (!parser.Parse(path)) {
        *error = parser.GetError();
        *status = kDataReadFailed;
        return false;
    }
    // What a type the file leaves out holds once the file is read.
    ItemInfo untouched;
    untouched.mHotX = 0;
    untouched.mHotY = 0;
    const std::string untouchedText = RecordJson(untouched).ToCompactText();

    Json records = Json::MakeObject();
    for (int type = 0; type < ItemType_Count; ++type) {
        Json record = RecordJson(parser.mItemInfo[type]);
        if (record.ToCompactText() != untouchedText)
            records.Set(TypeText(static_cast<ItemType>(type)), std::move(record));
    }
    Json display = Json::MakeArray();
    for (const auto& [key, shown] : parser.mDisplayTypeMap) {
        Json entry = Json::MakeObject();
        entry.Set("station", key.first);
        entry.Set("type", TypeText(key.second));
        entry.Set("display", TypeText(shown));
        display.Push(std::move(entry));
    }
    *out = Json::MakeObject();
    out->Set("records", std::move(records));
    out->Set("display", std::move(display));
    return true;
}

} // namespace Harness
} // namespace Tolo
