// "data order-counts --out DIR [--seeds N] FILE...": every count an order can ask, drawn as a
// customer's order bubble draws it at board size, so that a check can tell whether a player
// reads the count. Two kinds of copies:
//  - a dish holding a part more than once (two fried eggs, three nuggets), for every line the
//    customer files' item trees give: the bubble with the line ("asked"), and for each copy the
//    copy alone and what the dish draws over it, both without the bubble, and what it lies on
//    (the bubble and the parts drawn under it, the other copies left out), where the asked
//    drawing puts them;
//  - a line an order asks more than once (two colas), at each count up to the most the files'
//    customers ask: the bubble with the copies ("asked"), the bubble alone ("under"), and the
//    front one, two... copies without the bubble ("front"), laid out for the count: the front
//    copy stays where it was laid and each further one goes behind.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "ItemPictureWorld.h"
#include "OrderLineTrees.h"
#include "PictureFiles.h"
#include "Script.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Customer.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace Tolo {
namespace Harness {

namespace {

constexpr int kDefaultSeeds = 48;
constexpr int kMaxSeeds = 100000;
// The picture holds the speech bubble with a margin round it; the customer stands where his
// bubble's corner falls at (20, 15).
constexpr int kCanvasWidth = 200;
constexpr int kCanvasHeight = 140;
constexpr int kCustomerX = 101;
constexpr int kCustomerY = 60;
// A copy is moved this far off to draw the dish without it.
constexpr float kAway = 10000.0f;

bool Refuse(const std::string& text, std::string* error, int* status) {
    *error = text;
    *status = kDataBadArguments;
    return false;
}

std::string TypeName(ItemType type) {
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? name : std::to_string(static_cast<int>(type));
}

// A patient seated customer of the first kind, his order the one line, laid out for `count`.
class BubbleDrawer {
public:
    BubbleDrawer() {
        mCustomer = new Customer();
        mCustomer->mType = 0;
        // Patient: the plain bubble.
        mCustomer->mWait = 0;
        mCustomer->mAngryThreshold = 1000;
        mCustomer->mX = kCustomerX;
        mCustomer->mY = kCustomerY;
        mCustomer->mWalkTimer = 0;
        mCustomer->mAge = 300;
    }

    // The line laid out as the bubble lays out `count` copies of the item.
    void LayOut(Item* item, int count) {
        mCustomer->mItems.assign(1, Customer::ItemInfo());
        Customer::ItemInfo& line = mCustomer->mItems.front();
        line.mItem = item;
        line.mNumNeeded = count;
        mCustomer->ArrangeItems();
    }

    // The order drawn with `copies` of the laid-out line (none: the bubble alone, no check
    // mark), with or without the bubble.
    void Draw(int copies, bool bubble, MemoryImage* picture) {
        Customer::ItemInfo& line = mCustomer->mItems.front();
        line.mNumNeeded = copies;
        line.mNumDelivered = copies == 0 ? -1 : 0;
        Image* const speech = IMAGE_SPEECHBUBBLE_PERFECT;
        if (!bubble)
            IMAGE_SPEECHBUBBLE_PERFECT = nullptr;
        picture->Create(kCanvasWidth, kCanvasHeight);
        picture->SetImageMode(true, true);
        {
            Graphics g(picture);
            mCustomer->DrawOrder(&g);
        }
        IMAGE_SPEECHBUBBLE_PERFECT = speech;
    }

    // The same, written to the file.
    bool Draw(int copies, bool bubble, const std::string& path) {
        MemoryImage picture;
        Draw(copies, bubble, &picture);
        return WritePng(picture, path);
    }

private:
    SmartPtr<Customer> mCustomer;
};

// The dish's children of the type.
std::vector<Item*> CopiesOf(ComplexItem* dish, ItemType type) {
    std::vector<Item*> copies;
    for (Item* child : dish->mItems)
        if (child->mType == type)
            copies.push_back(child);
    return copies;
}

class CountWriter {
public:
    explicit CountWriter(const std::string& folder) : mFolder(folder) {}

    // A new file name of the case's pictures.
    std::string Name(const char* what) {
        char name[48];
        std::snprintf(name, sizeof name, "count-%04d-%s.png", mCase, what);
        return name;
    }
    std::string Path(const std::string& name) const { return mFolder + "/" + name; }
    void NextCase() { ++mCase; }

private:
    std::string mFolder;
    int mCase = 0;
};

// Draws the laid-out dish with only the children `shown` keeps (the others moved off and put
// back), with or without the bubble.
template <class Keep>
void DrawParts(BubbleDrawer& bubble, ComplexItem* dish, Keep shown, bool withBubble, MemoryImage* picture) {
    for (Item* child : dish->mItems)
        if (!shown(child))
            child->mX += kAway;
    bubble.Draw(1, withBubble, picture);
    for (Item* child : dish->mItems)
        if (!shown(child))
            child->mX -= kAway;
}

template <class Keep>
bool WriteParts(BubbleDrawer& bubble, ComplexItem* dish, Keep shown, bool withBubble, const std::string& path) {
    MemoryImage picture;
    DrawParts(bubble, dish, shown, withBubble, &picture);
    return WritePng(picture, path);
}

// Whether the dish draws `over` over `under` where the two overlap: their pair drawn alone
// shows more of over's own pixels than of under's there; where the two draw the same pixels
// (two copies laid on the same spot), the one the dish draws later (false when they do not
// overlap).
bool DrawnOver(BubbleDrawer& bubble, ComplexItem* dish, Item* over, Item* under) {
    MemoryImage pair, overAlone, underAlone;
    auto both = [&](Item* c) { return c == over || c == under; };
    auto upper = [&](Item* c) { return c == over; };
    auto lower = [&](Item* c) { return c == under; };
    DrawParts(bubble, dish, both, false, &pair);
    DrawParts(bubble, dish, upper, false, &overAlone);
    DrawParts(bubble, dish, lower, false, &underAlone);
    const std::uint32_t* drawn = pair.GetBits();
    const std::uint32_t* a = overAlone.GetBits();
    const std::uint32_t* b = underAlone.GetBits();
    int overVotes = 0, underVotes = 0, overlap = 0;
    for (int i = 0; i < pair.mWidth * pair.mHeight; ++i) {
        if ((a[i] >> 24) < 0x80 || (b[i] >> 24) < 0x80)
            continue;
        ++overlap;
        if (a[i] == b[i])
            continue;
        overVotes += drawn[i] == a[i] ? 1 : 0;
        underVotes += drawn[i] == b[i] ? 1 : 0;
    }
    if (overVotes != underVotes || overlap == 0)
        return overVotes > underVotes;
    const auto later = [dish](Item* child) {
        return std::find_if(dish->mItems.begin(), dish->mItems.end(),
                            [child](const SmartPtr<Item>& c) { return c.get() == child; });
    };
    return later(over) > later(under);
}

// The dish's copies of the type, as the module comment says; false when a picture cannot be
// written.
bool DishCase(ComplexItem* line, ItemType type, CountWriter& files, Json* entry) {
    BubbleDrawer bubble;
    SmartPtr<ComplexItem> asked(static_cast<ComplexItem*>(line->Duplicate()));
    bubble.LayOut(asked.get(), 1);
    ComplexItem* dish = asked.get();
    const std::vector<Item*> copies = CopiesOf(dish, type);
    auto all = [](Item*) { return true; };
    auto isCopy = [type](Item* c) { return c->mType == type; };
    const std::string askedName = files.Name("asked");
    if (!WriteParts(bubble, dish, all, true, files.Path(askedName)))
        return false;
    entry->Set("asked", askedName);

    Json each = Json::MakeArray();
    for (size_t k = 0; k < copies.size(); ++k) {
        Item* copy = copies[k];
        std::set<Item*> over;
        std::set<Item*> under;
        for (Item* child : dish->mItems) {
            if (child == copy)
                continue;
            if (DrawnOver(bubble, dish, child, copy))
                over.insert(child);
            else if (!isCopy(child))
                under.insert(child);
        }
        Json one = Json::MakeObject();
        const std::pair<const char*, std::function<bool(Item*)>> pictures[] = {
            // The copy alone: its own pixels.
            {"alone", [&](Item* c) { return c == copy; }},
            // What the dish draws over it.
            {"cover", [&](Item* c) { return over.count(c) != 0; }},
            // What it lies on: the bubble and the parts drawn under it but for the other copies.
            {"under", [&](Item* c) { return under.count(c) != 0; }},
        };
        for (const auto& [what, shown] : pictures) {
            const std::string name = files.Name((what + std::to_string(k)).c_str());
            if (!WriteParts(bubble, dish, shown, std::string(what) == "under", files.Path(name)))
                return false;
            one.Set(what, name);
        }
        each.Push(std::move(one));
    }
    entry->Set("each", std::move(each));
    entry->Set("count", static_cast<int>(copies.size()));
    return true;
}

// The line asked `count` times, as the module comment says.
bool LineCase(Item* line, int count, CountWriter& files, Json* entry) {
    SmartPtr<Item> asked(line->Duplicate());
    BubbleDrawer bubble;
    bubble.LayOut(asked.get(), count);
    const std::string askedName = files.Name("asked");
    const std::string underName = files.Name("under");
    if (!bubble.Draw(count, true, files.Path(askedName)) || !bubble.Draw(0, true, files.Path(underName)))
        return false;
    entry->Set("asked", askedName);
    entry->Set("under", underName);
    Json front = Json::MakeArray();
    for (int copies = 1; copies <= count; ++copies) {
        const std::string name = files.Name(("front" + std::to_string(copies)).c_str());
        if (!bubble.Draw(copies, false, files.Path(name)))
            return false;
        front.Push(name);
    }
    entry->Set("front", std::move(front));
    entry->Set("count", count);
    return true;
}

} // namespace

bool RunOrderCounts(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::string folder;
    int seeds = kDefaultSeeds;
    std::vector<std::string> files;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            folder = request.FilePath(args[++i]);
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
    std::map<std::string, SmartPtr<Item>> lines;
    std::map<std::string, std::string> trees;
    std::map<std::string, int> most;
    for (const std::string& file : files)
        if (!CollectOrderLines(file, seeds, &lines, &trees, error, status) ||
            !CollectLineCounts(file, seeds, &most, error, status))
            return false;

    Json list = Json::MakeArray();
    bool ok = false;
    {
        ItemPictureWorld pictures;
        ok = pictures.Load(error, status);
        if (ok)
            pictures.LoadPicture(IMAGE_SPEECHBUBBLE_PERFECT_ID);
        CountWriter writer(folder);
        for (auto& [key, item] : lines) {
            if (!ok)
                break;
            pictures.LoadPicturesOf(item);
            std::vector<Json> cases;
            if (item->IsComplex()) {
                ComplexItem* dish = static_cast<ComplexItem*>(item.get());
                std::set<ItemType> done;
                for (Item* part : dish->mItems) {
                    if (!done.insert(part->mType).second || CopiesOf(dish, part->mType).size() < 2)
                        continue;
                    Json entry = Json::MakeObject();
                    entry.Set("copies", std::string("dish"));
                    entry.Set("part", TypeName(part->mType));
                    ok = DishCase(dish, part->mType, writer, &entry);
                    writer.NextCase();
                    cases.push_back(std::move(entry));
                    if (!ok)
                        break;
                }
            }
            const auto asked = most.find(key);
            for (int count = 2; ok && asked != most.end() && count <= asked->second; ++count) {
                Json entry = Json::MakeObject();
                entry.Set("copies", std::string("line"));
                ok = LineCase(item.get(), count, writer, &entry);
                writer.NextCase();
                cases.push_back(std::move(entry));
            }
            for (Json& entry : cases) {
                entry.Set("line", key);
                entry.Set("tree", trees[key]);
                list.Push(std::move(entry));
            }
        }
        if (!ok && error->empty()) {
            *error = "could not write the pictures in " + folder;
            *status = kDataBadArguments;
        }
        // The lines' items go before the pictures they were drawn with.
        lines.clear();
    }
    if (!ok)
        return false;
    *out = Json::MakeObject();
    out->Set("cases", std::move(list));
    return true;
}

} // namespace Harness
} // namespace Tolo
