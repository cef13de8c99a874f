// "data level-setup": one level of the normal level list set up on a board as the game sets it
// up, for a player with the given menu picks: the meal defined, the layout and its active
// stations, the stations built, the customer queue (the lines of the newly picked item
// marked), the new machines and the forced item.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "ItemTypeNames.h"
#include "Script.h"
#include "SetupWorld.h"

#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"
#include "game/kitchen/Station.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LayoutParser.h"
#include "game/levels/LevelParser.h"

#include <climits>
#include <set>
#include <sstream>
#include <utility>

namespace Tolo {
namespace Harness {

namespace {

// A line of the newly picked item's dish, as the level counts it when it steers customers
// towards the pick, is marked "picked".
Json OrderJson(const Customer& customer, int order, const std::set<const Item*>& picked) {
    Json lines = Json::MakeArray();
    // Each unique item of the order becomes one line; its copies are not listed one by one but
    // folded into "count" from GetNumDupsByIndex.
    for (int i = 0; i < customer.GetNumUniqueItems(order); ++i) {
        Item* item = customer.GetItemByIndex(i, order);
        Json line = Json::MakeObject();
        line.Set("type", TypeJson(item->mType));
        // A complex dish also lists its children's types in the order its mItems holds them, so a
        // part held twice appears twice in "items".
        if (item->IsComplex()) {
            Json parts = Json::MakeArray();
            for (Item* child : static_cast<ComplexItem*>(item)->mItems)
                parts.Push(TypeJson(child->mType));
            line.Set("items", std::move(parts));
        }
        line.Set("count", customer.GetNumDupsByIndex(i, order));
        // The set holds pointers, so a line is marked only when it is the very item found as a
        // force item in RunLevelSetup, not merely one of the same type.
        if (picked.count(item) != 0)
            line.Set("picked", true);
        lines.Push(std::move(line));
    }
    return lines;
}

// Works on any container of strings, such as a std::set or the parser's defines, and keeps the
// container's own iteration order, which for a std::set is sorted.
template <class Set>
Json Strings(const Set& set) {
    Json list = Json::MakeArray();
    for (const std::string& text : set)
        list.Push(text);
    return list;
}

// Splits on commas and appends each id in the order given. An empty text yields no picks, since
// getline reads nothing. Ids are checked against 0 to UCHAR_MAX first, so the cast to uint8_t
// cannot wrap: "3,300" is rejected whole.
bool ReadPicks(const std::string& text, std::vector<uint8_t>* picks, std::string* error) {
    std::istringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        int id = 0;
        if (!ParseScriptInt(piece, 0, UCHAR_MAX, &id)) {
            *error = "--picks takes catalogue ids 0-255 separated by commas, not '" + text + "'";
            return false;
        }
        picks->push_back(static_cast<uint8_t>(id));
    }
    return true;
}

// Reads the value after the flag at i and, on success, steps i past it so the caller's loop skips
// the value. On failure i is left unchanged and the error names the flag.
bool TakeValue(const std::vector<std::string>& args, size_t& i, long low, long high, int* value, std::string* error) {
    if (i + 1 >= args.size() || !ParseScriptInt(args[i + 1], low, high, value)) {
        *error = args[i] + " needs a number from " + std::to_string(low);
        return false;
    }
    ++i;
    return true;
}

} // namespace

bool RunLevelSetup(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    int levelIndex = -1;
    int seed = INT_MIN; // the level's own
    int globalSeed = 1;
    bool current = false;
    std::vector<uint8_t> picks;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--level") {
            if (!TakeValue(args, i, 0, INT_MAX, &levelIndex, error))
                return false;
        } else if (arg == "--seed") {
            // INT_MIN itself is kept out of the accepted range because it marks "no --seed given",
            // which leaves the level's own seed in place.
            if (!TakeValue(args, i, INT_MIN + 1, INT_MAX, &seed, error))
                return false;
        } else if (arg == "--global-seed") {
            if (!TakeValue(args, i, 0, INT_MAX, &globalSeed, error))
                return false;
        } else if (arg == "--picks" && i + 1 < args.size()) {
            if (!ReadPicks(args[++i], &picks, error))
                return false;
        } else if (arg == "--current") {
            current = true;
        } else {
            *error = "unexpected argument '" + arg + "'";
            return false;
        }
    }
    // --level has no default, so -1 remains only when the flag was never given.
    if (levelIndex < 0) {
        *error = "--level N is needed";
        return false;
    }

    CatalogueWorld catalogue;
    if (!catalogue.Load(error, status))
        return false;
    SetupWorld world;
    Board* board = world.GetBoard();
    LevelParser* levels = board->mLevelParser;
    if (!levels->ParseLevels("levels/Game.xml")) {
        *error = levels->GetError();
        *status = kDataReadFailed;
        return false;
    }
    FrittoProfile* profile = world.GetProfile();
    // The picks replace the profile's story choices outright; without --picks the choices are
    // empty.
    profile->mStoryItemChoices = picks;
    // With --current the requested level becomes the profile's maximum level, so it is set up as
    // the newest one reached.
    if (current)
        profile->SetCurMaxLevel(levelIndex);
    // The override is written into the parsed settings before InitLevel reads them; the size check
    // skips it for an index past the list, leaving InitLevel to report that level.
    if (seed != INT_MIN && levelIndex < static_cast<int>(levels->GetLevels().size()))
        levels->GetLevelByIndex(levelIndex)->mSeed = seed;
    // The global random stream is seeded before set-up, so the same --global-seed (1 when not
    // given) gives the same board.
    SRand(static_cast<unsigned long>(globalSeed));

    if (!levels->InitLevel(levelIndex)) {
        *error = levels->GetError();
        *status = kDataReadFailed;
        return false;
    }
    const LevelSettings& level = *levels->mCurLevel;

    // The active set as the set-up chose it, asked again of a parser that reads nothing.
    LayoutParser probe(board);
    probe.SetActiveId(level.mActiveLayout);
    // Only a level that names no active set and is not a test level numbered 0 or below has
    // CheckActiveLayout asked; the probe then starts holding just "nothing". Otherwise the probe
    // keeps the level's own id.
    if (level.mActiveLayout.empty() && (level.mMode != GameMode_Test || level.mTestLevelNum > 0)) {
        probe.InsertActive("nothing");
        levels->CheckActiveLayout(&probe);
    }
    // The forced item is let go after forcing; it is found again to count it in the queue.
    levels->CalcForceItem();
    // Force items are summed over the whole queue, and both orders of each customer (0 and 1) are
    // searched, so a force item in a second order is also marked picked.
    int forced = 0;
    std::set<const Item*> picked;
    for (const SmartPtr<Customer>& customer : board->mCustomerQueue) {
        forced += levels->GetNumForceItems(customer.get());
        for (int order = 0; order < 2; ++order)
            for (int i = 0; i < customer->GetNumUniqueItems(order); ++i)
                if (levels->IsForceItem(customer->GetItemByIndex(i, order)))
                    picked.insert(customer->GetItemByIndex(i, order));
    }
    // Read before the global is cleared, so the output can still report whether set-up forced an
    // item.
    const bool hadForceItem = gForceItem != nullptr;
    gForceItem = nullptr;

    Json stations = Json::MakeArray();
    // Stations in the board's order, the machine type written as its integer value.
    for (const SmartPtr<Station>& entry : board->mStations) {
        Json station = Json::MakeObject();
        station.Set("id", entry->mId);
        station.Set("machineType", static_cast<int>(entry->mMachineType));
        station.Set("x", entry->mX);
        station.Set("y", entry->mY);
        station.Set("newMachineBlink", entry->mNewMachineBlink);
        stations.Push(std::move(station));
    }
    Json queue = Json::MakeArray();
    // Each queue entry gives its first order under "orders" and its second under "second", both
    // marked from the same picked set.
    for (const SmartPtr<Customer>& customer : board->mCustomerQueue) {
        Json entry = Json::MakeObject();
        entry.Set("kind", customer->mType);
        entry.Set("orders", OrderJson(*customer, 0, picked));
        entry.Set("second", OrderJson(*customer, 1, picked));
        queue.Push(std::move(entry));
    }

    *out = Json::MakeObject();
    out->Set("index", level.mIndex);
    out->Set("id", level.mId);
    out->Set("mode", level.mMode);
    out->Set("defines", Strings(levels->GetDefines()));
    out->Set("layout", level.mLayoutFile);
    out->Set("activeSet", Strings(probe.GetActiveSet()));
    out->Set("stations", std::move(stations));
    // These values are read from the board and from static or global state after InitLevel, so
    // they reflect the set-up of this level only.
    out->Set("slots", static_cast<int>(board->mCustomerSlots.size()));
    out->Set("waitMin", CustomerSlot::mWaitMin);
    out->Set("queue", std::move(queue));
    out->Set("newItems", Strings(gLayoutNewItems));
    out->Set("blink", gDoNewMachineBlink);
    out->Set("genLevel", Item::mGenLevel);
    out->Set("forceItem", hadForceItem);
    out->Set("forcedOrdered", forced);
    return true;
}

} // namespace Harness
} // namespace Tolo
