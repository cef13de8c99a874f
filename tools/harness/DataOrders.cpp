// "data parse-customers", "data eval-customers" and "data snapshot": the customer-file reader,
// the order trees evaluated with given seeds, and the inventory snapshot asked about orders.
#include "DataCommandRows.h"
#include "ItemFileWorld.h"
#include "ItemTypeNames.h"
#include "Script.h"

#include "core/MTRand.h"
#include "core/ZorvException.h"
#include "game/items/AvailableItems.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Customer.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"

#include <climits>
#include <memory>
#include <sstream>

namespace Tolo {
namespace Harness {

namespace {

// A type given by name or number; ItemType_None when it is neither.
ItemType ReadType(const std::string& text) {
    // A name is looked up first; the text is read as a number only when no type has that name, and
    // only from 0 to ItemType_Count - 1, so "7" gives type 7 while "-1" or "ItemType_Count" give
    // kNoItemType.
    const ItemType type = GetItemTypeByName(text);
    int number = 0;
    if (type == kNoItemType && ParseScriptInt(text, 0, ItemType_Count - 1, &number))
        return static_cast<ItemType>(number);
    return type;
}

// Only the item's own parts are listed, and only by type, so a part that is itself a dish shows as
// one type with no parts of its own; createId appears only when it is non-empty.
Json ItemJson(Item* item) {
    Json out = Json::MakeObject();
    out.Set("type", TypeJson(item->mType));
    if (item->IsComplex()) {
        Json parts = Json::MakeArray();
        for (Item* child : static_cast<ComplexItem*>(item)->mItems)
            parts.Push(TypeJson(child->mType));
        out.Set("items", std::move(parts));
    }
    if (!item->mCreateId.empty())
        out.Set("createId", item->mCreateId);
    return out;
}

// Order 0 is a customer's first order and 1 the second; each unique item gives one line, with its
// duplicates folded into "count", so three equal burgers give one line with count 3.
Json OrderJson(const Customer& customer, int order) {
    Json lines = Json::MakeArray();
    for (int i = 0; i < customer.GetNumUniqueItems(order); ++i) {
        Json line = ItemJson(customer.GetItemByIndex(i, order));
        line.Set("count", customer.GetNumDupsByIndex(i, order));
        lines.Push(std::move(line));
    }
    return lines;
}

// The ids of the map's values, in the map's own iteration order; any map whose values point at
// something with an mId fits.
template <class Map>
Json Ids(const Map& map) {
    Json ids = Json::MakeArray();
    for (const auto& entry : map)
        ids.Push(entry.second->mId);
    return ids;
}

bool ReadCustomerFile(LevelParser& parser, const std::string& path, const std::vector<std::string>& defines,
                      std::string* error, int* status) {
    // The defines go in before Parse so that the file is read with them set; a failed parse hands
    // back the parser's own error text with kDataReadFailed.
    for (const std::string& name : defines)
        parser.AddDefine(name);
    if (!parser.Parse(path)) {
        *error = parser.GetError();
        *status = kDataReadFailed;
        return false;
    }
    return true;
}

// The value after an option, as an int.
bool TakeInt(const std::vector<std::string>& args, size_t& i, int* value, std::string* error) {
    // Any int is accepted; on success i moves onto the value, so the caller's loop steps past it
    // and does not read it as an argument.
    if (i + 1 >= args.size() || !ParseScriptInt(args[i + 1], INT_MIN, INT_MAX, value)) {
        *error = args[i] + " needs a number";
        return false;
    }
    ++i;
    return true;
}

// A snapshot ITEM: "Type", "Type@toaster" (toasting in the toaster), "Class:T1,T2,..." (a dish
// made as an order makes it) and any of them after "+" (with a running power-up).
SmartPtr<Item> MakeItemFromText(std::string text, std::string* error) {
    bool powerup = false;
    // The "+" is taken off first so that the rest reads like any other ITEM; the power-up goes
    // onto whatever item results, dish or not.
    if (!text.empty() && text[0] == '+') {
        powerup = true;
        text.erase(0, 1);
    }
    SmartPtr<Item> item;
    const size_t colon = text.find(':');
    const size_t at = text.find('@');
    // The colon is looked for before the "@", so "Dish:A@toaster" is read as a dish whose part
    // text is "A@toaster", never as a toasting piece.
    if (colon != std::string::npos) {
        const ItemType dishType = ReadType(text.substr(0, colon));
        item = dishType == kNoItemType ? nullptr : gItemCombiner.ConstructForLevel(dishType);
        // ConstructForLevel is only asked for a known type, and an item that is not complex is
        // refused, since only a complex item can take parts.
        if (!item || !item->IsComplex()) {
            *error = "'" + text.substr(0, colon) + "' is no dish type";
            return nullptr;
        }
        ComplexItem* dish = static_cast<ComplexItem*>(item.get());
        // Parts are added between BeginAddMultiple and EndAddMultiple, with FinishCreateFromLevel
        // run after the last part and before EndAddMultiple.
        dish->BeginAddMultiple();
        std::istringstream parts(text.substr(colon + 1));
        // Text after the colon is split at each comma: "Dish:" gives no parts at all and
        // "Dish:A,B," gives just A and B, because getline yields nothing after a final comma.
        for (std::string part; std::getline(parts, part, ',');) {
            const ItemType type = ReadType(part);
            if (type == kNoItemType) {
                *error = "'" + part + "' is no item type";
                return nullptr;
            }
            SmartPtr<Item> ingredient = new Item(type);
            // Each part is a new plain item of its type, added with true, unlike the toasting
            // piece below.
            dish->AddItem(ingredient, true);
        }
        dish->FinishCreateFromLevel();
        dish->EndAddMultiple(true);
    } else if (at != std::string::npos) {
        const ItemType type = ReadType(text.substr(0, at));
        if (type == kNoItemType || text.substr(at + 1) != "toaster") {
            *error = "a toasting piece reads TYPE@toaster, not '" + text + "'";
            return nullptr;
        }
        // A toasting piece is a ToasterDish that holds the one piece, so the snapshot sees it as
        // the toaster holds it.
        item = gItemCombiner.ConstructForLevel(ItemType_ToasterDish);
        SmartPtr<Item> piece = new Item(type);
        static_cast<ComplexItem*>(item.get())->AddItem(piece, false);
    } else {
        const ItemType type = ReadType(text);
        if (type == kNoItemType) {
            *error = "'" + text + "' is no item type";
            return nullptr;
        }
        item = new Item(type);
    }
    // A speed power-up of 1000 ticks stands for "running".
    if (powerup)
        item->AddPowerup(Powerup_Speed, 1000);
    return item;
}

Json CountMapJson(const ItemTypeCountMap& map) {
    Json out = Json::MakeObject();
    for (const auto& [type, count] : map) {
        const Json key = TypeJson(type);
        // JSON keys are strings, so a type is keyed by its name when TypeJson gives a string and
        // otherwise by its number as text.
        out.Set(key.GetType() == Json::Type::String ? key.GetString() : std::to_string(type), count);
    }
    return out;
}

} // namespace

// The ids each map of the file holds, and the recorded config ids.
bool RunParseCustomers(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::vector<std::string> defines;
    std::string file;
    // Each word that is not a "--define NAME" pair is a file: the first is kept and a second is
    // refused; a trailing "--define" with nothing after it is taken as the file.
    for (size_t i = 0; i < request.mArgs.size(); ++i) {
        if (request.mArgs[i] == "--define" && i + 1 < request.mArgs.size())
            defines.push_back(request.mArgs[++i]);
        else if (file.empty())
            file = request.FilePath(request.mArgs[i]);
        else {
            *error = "one file, not '" + request.mArgs[i] + "' too";
            return false;
        }
    }
    if (file.empty()) {
        *error = "a customer file is needed";
        return false;
    }
    ItemFileWorld world;
    if (!world.Load(error, status))
        return false;
    LevelParser parser;
    // Recording makes the parser gather the config items and flairs read below.
    parser.mRecordConfig = true;
    if (!ReadCustomerFile(parser, file, defines, error, status))
        return false;
    *out = Json::MakeObject();
    out->Set("items", Ids(parser.mEvalItems));
    out->Set("flairs", Ids(parser.mEvalFlairs));
    out->Set("customers", Ids(parser.mEvalCustomers));
    out->Set("customerTimes", Ids(parser.mEvalCustomerTimes));
    out->Set("customerImages", Ids(parser.mEvalCustomerImages));
    out->Set("pickNums", Ids(parser.mEvalPickNums));
    Json configIds = Json::MakeArray();
    // Items' config ids come before flairs' ids, and empty ids are skipped.
    for (EvalItem* item : parser.mConfigItems)
        if (!item->mConfigId.empty())
            configIds.Push(item->mConfigId);
    for (EvalFlair* flair : parser.mConfigFlairs)
        if (!flair->mConfigId.empty())
            configIds.Push(flair->mConfigId);
    out->Set("configIds", std::move(configIds));
    return true;
}

// The customers one evaluation of the named tree makes.
bool RunEvalCustomers(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::vector<std::string> defines;
    std::string file;
    std::string customerId;
    // Unset seeds are 0 and an unset gen level is -1, so a run without options is still
    // repeatable.
    int seed = 0;
    int seed2 = 0;
    int globalSeed = 0;
    int genLevel = -1;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--define" && i + 1 < args.size())
            defines.push_back(args[++i]);
        else if (arg == "--customer" && i + 1 < args.size())
            customerId = args[++i];
        else if (arg == "--seed") {
            if (!TakeInt(args, i, &seed, error))
                return false;
        } else if (arg == "--seed2") {
            if (!TakeInt(args, i, &seed2, error))
                return false;
        } else if (arg == "--global-seed") {
            if (!TakeInt(args, i, &globalSeed, error))
                return false;
        } else if (arg == "--gen-level") {
            if (!TakeInt(args, i, &genLevel, error))
                return false;
        } else if (file.empty() && arg.rfind("--", 0) != 0) {
            file = request.FilePath(arg);
        } else {
            *error = "unexpected argument '" + arg + "'";
            return false;
        }
    }
    if (file.empty() || customerId.empty()) {
        *error = "a customer file and --customer ID are needed";
        return false;
    }
    ItemFileWorld world;
    if (!world.Load(error, status))
        return false;
    LevelParser parser;
    if (!ReadCustomerFile(parser, file, defines, error, status))
        return false;
    // Only the tree with this id is evaluated, even when the file holds others.
    const auto found = parser.mEvalCustomers.find(customerId);
    if (found == parser.mEvalCustomers.end()) {
        *error = "no Customer " + customerId + " in the file";
        *status = kDataReadFailed;
        return false;
    }
    // All three generators are seeded before Eval, so the same seeds, level and file give the same
    // customers each time.
    gRand.SRand(static_cast<unsigned long>(seed));
    gRand2.SRand(static_cast<unsigned long>(seed2));
    SRand(static_cast<unsigned long>(globalSeed));
    // Item::mGenLevel is shared by all items, so it is put back on both the thrown and the normal
    // path; otherwise later commands in the same process would see this run's level.
    const int savedGenLevel = Item::mGenLevel;
    Item::mGenLevel = genLevel;
    std::vector<SmartPtr<Customer>> customers;
    try {
        found->second->Eval(customers);
    } catch (const ZorvException& e) {
        Item::mGenLevel = savedGenLevel;
        *error = e.mMessage;
        *status = kDataReadFailed;
        return false;
    }
    Item::mGenLevel = savedGenLevel;

    Json list = Json::MakeArray();
    for (Customer* customer : customers) {
        Json entry = Json::MakeObject();
        entry.Set("kind", customer->mType);
        // The total patience is the value at the last patience level.
        entry.Set("angerTotal", customer->mPatience[Customer::kNumPatienceLevels - 1]);
        entry.Set("bonus", customer->mItemPatienceBonus);
        entry.Set("stars", customer->mNumStars);
        entry.Set("orders", OrderJson(*customer, 0));
        entry.Set("second", OrderJson(*customer, 1));
        list.Push(std::move(entry));
    }
    *out = Json::MakeObject();
    out->Set("customers", std::move(list));
    return true;
}

// What a snapshot of the --have items, recording on, answers about the --order items in turn.
bool RunSnapshot(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::vector<std::string> have;
    std::vector<std::string> orders;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--have" && i + 1 < args.size())
            have.push_back(args[++i]);
        else if (args[i] == "--order" && i + 1 < args.size())
            orders.push_back(args[++i]);
        else {
            *error = "unexpected argument '" + args[i] + "'";
            return false;
        }
    }
    if (orders.empty()) {
        *error = "at least one --order is needed";
        return false;
    }
    ItemFileWorld world;
    if (!world.Load(error, status))
        return false;
    *status = kDataBadArguments;
    std::vector<SmartPtr<Item>> held;
    std::vector<SmartPtr<Item>> ordered;
    for (const std::string& text : have) {
        // A failed ITEM gives null with the error already set, so reading stops at the first bad
        // text.
        held.push_back(MakeItemFromText(text, error));
        if (!held.back())
            return false;
    }
    for (const std::string& text : orders) {
        ordered.push_back(MakeItemFromText(text, error));
        if (!ordered.back())
            return false;
    }
    // Recording makes the snapshot keep mUsedItems, reported below as "used".
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    for (Item* item : held)
        snapshot.AddItem(item);
    bool available = true;
    Json answers = Json::MakeArray();
    // Every order is asked of the same snapshot, in the order given; "answers" has one entry per
    // order, and "available" is true only when all are.
    for (Item* order : ordered) {
        const bool answer = snapshot.IsCompletelyAvailable(order);
        answers.Push(answer);
        available = available && answer;
    }
    Json used = Json::MakeArray();
    for (Item* item : snapshot.mUsedItems)
        used.Push(ItemJson(item));
    *out = Json::MakeObject();
    out->Set("available", available);
    out->Set("answers", std::move(answers));
    out->Set("used", std::move(used));
    // The needed and watch-needed counts are keyed by type, as CountMapJson writes them.
    out->Set("needed", CountMapJson(snapshot.mNeeded));
    out->Set("watchNeeded", CountMapJson(snapshot.mWatchNeeded));
    return true;
}

} // namespace Harness
} // namespace Tolo
