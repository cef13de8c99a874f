// "data order-lines --out DIR [--seeds N] [--carriers T1,T2...] FILE...": every distinct line
// the item trees of the customer files can put in an order (the dishes composed as the trees
// compose them: salads by topping, sandwiches by filling, pizzas, sides with their condiments),
// each drawn as the order bubble draws a line's item, so that a check can compare orders as a
// player sees them; and, for a dish on one of the carriers named (a plate, a bowl, a tray), the
// carrier alone where the dish draws it, so the check can tell the food from what it stands on;
// and for every dish, each of its parts alone where the dish draws it.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "ItemPictureWorld.h"
#include "OrderLineTrees.h"
#include "PictureFiles.h"
#include "Script.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "graphics/MemoryImage.h"

#include <cstdio>
#include <map>
#include <set>

namespace Tolo {
namespace Harness {

namespace {

constexpr int kDefaultSeeds = 48;
constexpr int kMaxSeeds = 100000;

bool Refuse(const std::string& text, std::string* error, int* status) {
    *error = text;
    *status = kDataBadArguments;
    return false;
}

// The item drawn as the order bubble draws a line's item (Item::Draw, at full colour), on a
// clear picture just large enough for it; with carriers, only the dish's parts of those types,
// where the whole dish puts them (false, and nothing written, when it has none).
bool DrawLine(Item* item, const std::string& path, const std::set<ItemType>* carriers = nullptr) {
    const TRect<int> bounds = ExactBounds(item);
    std::vector<SmartPtr<Item>> whole;
    if (carriers != nullptr) {
        if (!item->IsComplex())
            return false;
        std::vector<SmartPtr<Item>>& parts = static_cast<ComplexItem*>(item)->mItems;
        std::vector<SmartPtr<Item>> only;
        for (const SmartPtr<Item>& part : parts)
            if (carriers->count(part->mType) != 0)
                only.push_back(part);
        if (only.empty())
            return false;
        whole = parts;
        parts = only;
    }
    MemoryImage picture;
    DrawItemIn(item, bounds, &picture);
    if (carriers != nullptr)
        static_cast<ComplexItem*>(item)->mItems = whole;
    return WritePng(picture, path);
}

// One part of a dish drawn alone, where the whole dish puts it, in the dish's frame.
bool DrawPart(ComplexItem* dish, size_t index, const std::string& path) {
    const TRect<int> bounds = ExactBounds(dish);
    std::vector<SmartPtr<Item>> whole = dish->mItems;
    dish->mItems = {whole[index]};
    MemoryImage picture;
    DrawItemIn(dish, bounds, &picture);
    dish->mItems = whole;
    return WritePng(picture, path);
}

} // namespace

bool RunOrderLines(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::string folder;
    int seeds = kDefaultSeeds;
    std::vector<std::string> files;
    std::string carrierNames;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            folder = request.FilePath(args[++i]);
        } else if (args[i] == "--carriers" && i + 1 < args.size()) {
            carrierNames = args[++i];
        } else if (args[i] == "--seeds") {
            if (i + 1 >= args.size() || !ParseScriptInt(args[i + 1], 1, kMaxSeeds, &seeds))
                return Refuse("--seeds takes a count from 1 to " + std::to_string(kMaxSeeds), error, status);
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            return Refuse("unexpected argument '" + args[i] + "'", error, status);
        } else {
            files.push_back(request.FilePath(args[i]));
        }
    }
    if (folder.empty() || files.empty())
        return Refuse("--out DIR and at least one customer file are needed", error, status);

    CatalogueWorld world;
    if (!world.Load(error, status))
        return false;
    std::set<ItemType> carriers;
    for (size_t start = 0; start < carrierNames.size();) {
        size_t end = carrierNames.find(',', start);
        if (end == std::string::npos)
            end = carrierNames.size();
        const std::string name = carrierNames.substr(start, end - start);
        const ItemType type = GetItemTypeByName(name);
        if (type == kNoItemType)
            return Refuse("'" + name + "' is no item type", error, status);
        carriers.insert(type);
        start = end + 1;
    }
    std::map<std::string, SmartPtr<Item>> lines;
    std::map<std::string, std::string> trees;
    for (const std::string& file : files)
        if (!CollectOrderLines(file, seeds, &lines, &trees, error, status))
            return false;

    Json list = Json::MakeArray();
    bool ok = false;
    {
        ItemPictureWorld pictures;
        ok = pictures.Load(error, status);
        int index = 0;
        for (auto& [key, item] : lines) {
            if (!ok)
                break;
            pictures.LoadPicturesOf(item);
            char name[32];
            std::snprintf(name, sizeof name, "line-%04d.png", index++);
            if (!DrawLine(item, folder + "/" + name)) {
                *error = "could not write " + folder + "/" + name;
                *status = kDataBadArguments;
                ok = false;
                break;
            }
            Json entry = Json::MakeObject();
            entry.Set("picture", std::string(name));
            std::snprintf(name, sizeof name, "carrier-%04d.png", index - 1);
            if (!carriers.empty() && DrawLine(item, folder + "/" + name, &carriers))
                entry.Set("carrier", std::string(name));
            entry.Set("line", key);
            entry.Set("tree", trees[key]);
            if (item->IsComplex()) {
                // Each part alone, so that a check can compare two dishes part by part wherever
                // each puts its parts.
                ComplexItem* dish = static_cast<ComplexItem*>(item.get());
                Json parts = Json::MakeArray();
                for (size_t i = 0; i < dish->mItems.size() && ok; ++i) {
                    std::snprintf(name, sizeof name, "part-%04d-%02d.png", index - 1, static_cast<int>(i));
                    if (!DrawPart(dish, i, folder + "/" + name)) {
                        *error = "could not write " + folder + "/" + name;
                        *status = kDataBadArguments;
                        ok = false;
                        break;
                    }
                    Json part = Json::MakeObject();
                    part.Set("part", OrderLineKey(dish->mItems[i]));
                    part.Set("picture", std::string(name));
                    parts.Push(std::move(part));
                }
                entry.Set("parts", std::move(parts));
            }
            list.Push(std::move(entry));
        }
        // The lines' items go before the pictures they were drawn with.
        lines.clear();
    }
    if (!ok)
        return false;
    *out = Json::MakeObject();
    out->Set("lines", std::move(list));
    return true;
}

} // namespace Harness
} // namespace Tolo
