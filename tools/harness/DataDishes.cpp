// "data combine", "data dish", "data make" and "data inserts": the item combiner and the dish
// classes over the resource folder's item file, the way the game sets them up at start-up.
#include "DataCommandRows.h"
#include "ItemFileWorld.h"
#include "ItemPictureWorld.h"
#include "ItemTypeNames.h"
#include "PictureFiles.h"
#include "Script.h"

#include "game/items/ComplexItem.h"
#include "game/items/GroupItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"
#include "graphics/MemoryImage.h"

#include <cmath>
#include <cstring>

namespace Tolo {
namespace Harness {

namespace {

bool BadArgument(const std::string& text, std::string* error, int* status) {
    *error = text;
    *status = kDataBadArguments;
    return false;
}

// A type by its name or its number.
bool ReadType(const std::string& text, ItemType* type, std::string* error, int* status) {
    *type = GetItemTypeByName(text);
    int number = 0;
    if (*type == kNoItemType && ParseScriptInt(text, 0, ItemType_Count - 1, &number))
        *type = ItemType(number);
    if (*type == kNoItemType && text != std::to_string(kNoItemType))
        return BadArgument("'" + text + "' is no item type", error, status);
    return true;
}

// Names of the dish classes whose type has no name of its own.
struct DishClassName {
    const char* mName;
    ItemType mType;
};
constexpr DishClassName kDishClassNames[] = {
    {"Fry", ItemType_Fry},       {"Group", ItemType_Group},         {"Mug", ItemType_Mug},
    {"Sundae", ItemType_Sundae}, {"Toaster", ItemType_ToasterDish},
};

// A dish class by its type's name, a name above, or its type's number.
bool ReadDishClass(const std::string& text, ItemType* type, std::string* error, int* status) {
    *type = kNoItemType;
    for (const DishClassName& row : kDishClassNames)
        if (strcasecmp(text.c_str(), row.mName) == 0)
            *type = row.mType;
    if (*type == kNoItemType && !ReadType(text, type, error, status))
        return false;
    if (*type < Breakfast || *type > ItemType_ToasterDish)
        return BadArgument("'" + text + "' is no dish class", error, status);
    return true;
}

// A new empty dish of the class: the group has no prototype of its own.
SmartPtr<ComplexItem> NewDish(ItemType type) {
    if (type == ItemType_Group)
        return SmartPtr<ComplexItem>(new GroupItem());
    for (const SmartPtr<ComplexItem>& prototype : gItemCombiner.mPrototypes)
        if (prototype->mType == type)
            return SmartPtr<ComplexItem>(prototype->Construct());
    return SmartPtr<ComplexItem>();
}

Json ItemJson(Item* item) {
    if (item == nullptr)
        return Json();
    Json out = Json::MakeObject();
    out.Set("type", TypeJson(item->mType));
    out.Set("display", TypeJson(item->mDisplayType));
    out.Set("layer", item->mLayer);
    out.Set("x", item->mX);
    out.Set("y", item->mY);
    out.Set("slot", item->mSlot);
    Json children = Json::MakeArray();
    if (item->IsComplex())
        for (const SmartPtr<Item>& child : static_cast<ComplexItem*>(item)->mItems)
            children.Push(ItemJson(child));
    out.Set("children", std::move(children));
    return out;
}

// Takes "--png FILE" out of the arguments; the path is made absolute.
// Every command starts here: the type names are known from then on.
bool TakePng(const DataRequest& request, std::vector<std::string>* args, std::string* png, std::string* error,
             int* status) {
    CommonInit();
    for (size_t i = 0; i < request.mArgs.size(); ++i) {
        if (request.mArgs[i] != "--png") {
            args->push_back(request.mArgs[i]);
            continue;
        }
        if (i + 1 >= request.mArgs.size())
            return BadArgument("--png takes a file", error, status);
        *png = request.FilePath(request.mArgs[++i]);
    }
    return true;
}

// Draws the item in software with the resource folder's pictures, on a transparent picture
// just large enough for it.
bool WriteItemPicture(Item* item, const std::string& path, std::string* error, int* status) {
    ItemPictureWorld pictures;
    if (!pictures.Load(error, status))
        return false;
    pictures.LoadPicturesOf(item);
    MemoryImage picture;
    DrawItemIn(item, ExactBounds(item), &picture);
    if (!WritePng(picture, path)) {
        *error = "could not write " + path;
        *status = kDataBadArguments;
        return false;
    }
    return true;
}

// The item as JSON under "item", drawn when a picture was asked for.
bool PutItem(Item* item, const std::string& png, Json* out, std::string* error, int* status) {
    if (!png.empty() && item != nullptr && !WriteItemPicture(item, png, error, status))
        return false;
    out->Set("item", ItemJson(item));
    return true;
}

} // namespace

// ITEM dropped on TARGET, both new plain items; whether they combine and the combined item
// (null when the call did not write it).
bool RunCombine(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::vector<std::string> args;
    std::string png;
    if (!TakePng(request, &args, &png, error, status))
        return false;
    bool test = false;
    if (!args.empty() && args[0] == "--test") {
        test = true;
        args.erase(args.begin());
    }
    if (args.size() != 2)
        return BadArgument("an item and a target are needed", error, status);
    ItemType types[2];
    for (int i = 0; i < 2; ++i)
        if (!ReadType(args[i], &types[i], error, status))
            return false;
    ItemFileWorld data;
    if (!data.Load(error, status))
        return false;
    SmartPtr<Item> item(new Item(types[0]));
    SmartPtr<Item> target(new Item(types[1]));
    SmartPtr<Item> result;
    const bool combined = CombineItems(item, target, test, &result);
    *out = Json::MakeObject();
    out->Set("result", combined);
    return PutItem(result, png, out, error, status);
}

// The class's rule on the counts of the types, and the dish built from them with checked adds
// in one batch.
bool RunDish(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::vector<std::string> args;
    std::string png;
    if (!TakePng(request, &args, &png, error, status))
        return false;
    if (args.empty())
        return BadArgument("a dish class is needed", error, status);
    ItemType dishType = kNoItemType;
    if (!ReadDishClass(args[0], &dishType, error, status))
        return false;
    std::vector<ItemType> types;
    for (size_t i = 1; i < args.size(); ++i) {
        ItemType type = kNoItemType;
        if (!ReadType(args[i], &type, error, status))
            return false;
        types.push_back(type);
    }
    ItemFileWorld data;
    if (!data.Load(error, status))
        return false;

    SmartPtr<ComplexItem> counted = NewDish(dishType);
    for (ItemType type : types)
        counted->mItemCounter.IncCount(type);
    SmartPtr<ComplexItem> dish = NewDish(dishType);
    dish->BeginAddMultiple();
    for (ItemType type : types)
        dish->AddIngredient(type, false);
    dish->EndAddMultiple(false);

    *out = Json::MakeObject();
    out->Set("valid", counted->IsItemValid());
    return PutItem(dish, png, out, error, status);
}

// sandwich|snack|salad CODES, or ingredients T1 [T2..T5] (the missing ones none).
bool RunMake(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::vector<std::string> args;
    std::string png;
    if (!TakePng(request, &args, &png, error, status))
        return false;
    if (args.empty())
        return BadArgument("sandwich, snack, salad or ingredients is needed", error, status);
    const std::string kind = args[0];
    std::vector<ItemType> types;
    if (kind == "ingredients") {
        if (args.size() < 2 || args.size() > 6)
            return BadArgument("one to five types are needed", error, status);
        for (size_t i = 1; i < args.size(); ++i) {
            ItemType type = kNoItemType;
            if (!ReadType(args[i], &type, error, status))
                return false;
            types.push_back(type);
        }
        types.resize(5, kNoItemType);
    } else if (kind == "sandwich" || kind == "snack" || kind == "salad") {
        if (args.size() > 2)
            return BadArgument("one string of codes at most", error, status);
    } else {
        return BadArgument("unknown kind '" + kind + "'", error, status);
    }
    const std::string codes = args.size() > 1 ? args[1] : std::string();
    ItemFileWorld data;
    if (!data.Load(error, status))
        return false;

    SmartPtr<Item> item;
    if (kind == "sandwich")
        item = CreateSandwich(codes.c_str()).get();
    else if (kind == "snack")
        item = CreateSnack(codes.c_str()).get();
    else if (kind == "salad")
        item = CreateSalad(codes).get();
    else
        item = CreateFromIngredients(types[0], types[1], types[2], types[3], types[4]);
    *out = Json::MakeObject();
    return PutItem(item, png, out, error, status);
}

// Each prototype's class, in the combiner's order, with the dish types it may take whole.
bool RunInserts(const DataRequest& request, Json* out, std::string* error, int* status) {
    if (!request.mArgs.empty())
        return BadArgument("unknown argument '" + request.mArgs[0] + "'", error, status);
    ItemFileWorld data;
    if (!data.Load(error, status))
        return false;
    *out = Json::MakeObject();
    for (const SmartPtr<ComplexItem>& prototype : gItemCombiner.mPrototypes) {
        Json inserts = Json::MakeArray();
        for (ItemType type : GetIngredientMap(prototype->mType)->mComplexInserts)
            inserts.Push(TypeJson(type));
        const Json key = TypeJson(prototype->mType);
        out->Set(key.GetType() == Json::Type::String ? key.GetString() : std::to_string(prototype->mType),
                 std::move(inserts));
    }
    return true;
}

} // namespace Harness
} // namespace Tolo
