// "data catalogue", "data choices", "data offers", "data menu" and "data write-choices": the
// menu-choice catalogue, the offer before a level, the offers over the story to a player who
// takes one card each time, the menu a list of picks unlocks, and the debug listing of the
// choices' machines.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "ItemTypeNames.h"
#include "Script.h"

#include "core/Localizer.h"
#include "game/app/FrittoProfile.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/MachineTypeLabels.h"
#include "game/items/StringLookups.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"

#include <fstream>
#include <sstream>

namespace Tolo {
namespace Harness {

namespace {

// The name for item set i sits at index i; RunMenu uses these names as keys and EntryJson uses
// them for "itemSet".
const char* const kItemSetNames[ItemChooser::kNumItemSets] = {
    "Generic", "Breakfast", "BreakSan", "Cereal", "Dessert", "Donut", "Drink", "Pasta",
    "Pizza",   "Potato",    "Salad",    "Soup",   "Sundae",  "Toast", "Waffle", "Clown",
};

// A machine with no label, or an empty one, is written as its number so the entry still says which
// machine it is.
Json MachineJson(MachineType machine) {
    const char* label = GetMachineTypeLabel(machine);
    if (label == nullptr || *label == '\0')
        return Json(static_cast<int>(machine));
    return Json(label);
}

// Null gives a JSON null. A complex item nests its children, recursively, under "items", keeping
// their order.
Json DisplayJson(Item* item) {
    if (item == nullptr)
        return Json();
    Json out = Json::MakeObject();
    out.Set("type", TypeJson(item->mType));
    if (item->IsComplex()) {
        Json parts = Json::MakeArray();
        for (Item* child : static_cast<ComplexItem*>(item)->mItems)
            parts.Push(DisplayJson(child));
        out.Set("items", std::move(parts));
    }
    return out;
}

// Writes every field of one catalogue entry. strName is empty when there is no string id, type is
// null for ItemType_None, and MachineNone slots are dropped from "machines".
Json EntryJson(const ItemChooseInfo& info) {
    Json out = Json::MakeObject();
    out.Set("id", info.mId);
    out.Set("category", info.mCategory);
    out.Set("group", info.mMenuGroup);
    out.Set("day", info.mDay);
    out.Set("strId", info.mStrId);
    out.Set("name", info.mName);
    out.Set("strName", info.mStrId > 0 ? StrGetStrName(info.mStrId) : std::string());
    out.Set("type", info.mItemType == ItemType_None ? Json() : TypeJson(info.mItemType));
    Json subTypes = Json::MakeArray();
    for (ItemType type : info.mSubTypes)
        subTypes.Push(TypeJson(type));
    out.Set("subTypes", std::move(subTypes));
    // This indexes the name table directly, so mItemSet must lie from 0 to kNumItemSets - 1.
    out.Set("itemSet", kItemSetNames[info.mItemSet]);
    out.Set("configName", info.mConfigName);
    out.Set("special", static_cast<int>(info.mSpecial));
    Json machines = Json::MakeArray();
    for (MachineType machine : info.mMachines)
        if (machine != MachineNone)
            machines.Push(MachineJson(machine));
    out.Set("machines", std::move(machines));
    out.Set("anyMachine", info.mAnyMachine);
    out.Set("extraMachine", info.mExtraMachine == MachineNone ? Json() : MachineJson(info.mExtraMachine));
    out.Set("gate", info.mGate);
    out.Set("addsSubTypes", info.mAddSubTypes);
    out.Set("hidden", info.mHidden);
    out.Set("showsRecipe", info.mShowRecipe);
    Json notes = Json::MakeArray();
    notes.Push(info.mRecipeNoteBefore);
    notes.Push(info.mRecipeNoteAfter);
    out.Set("notes", std::move(notes));
    Json preview = Json::MakeArray();
    preview.Push(info.mPreviewX);
    preview.Push(info.mPreviewY);
    out.Set("preview", std::move(preview));
    out.Set("display", DisplayJson(info.mDisplayItem.get()));
    // The description shown instead to a player with one size of the choice's container.
    out.Set("oneSizeDescName", info.mOneSizeDescId > 0 ? StrGetStrName(info.mOneSizeDescId) : std::string());
    return out;
}

// "0,52,94": catalogue ids of 0-255; an empty text is no picks.
bool ReadPicks(const std::string& text, std::vector<uint8_t>* picks, std::string* error, int* status) {
    // Splits on commas: "0,52,94" gives 0, 52 and 94. An empty text yields no part and so no
    // picks, and a trailing comma as in "3," gives just 3, because getline makes no empty final
    // part.
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) {
        int id = 0;
        if (!ParseScriptInt(part, 0, 255, &id)) {
            *error = "--picks takes catalogue ids from 0 to 255 separated by commas, not '" + part + "'";
            *status = kDataBadArguments;
            return false;
        }
        // Picks are appended, so ids already in the vector stay and duplicates are kept in order.
        picks->push_back(static_cast<uint8_t>(id));
    }
    return true;
}

// --picks IDS and one more option of an int value; the value stays when the option is absent.
bool ReadOptions(const DataRequest& request, const char* intOption, bool intRequired, std::vector<uint8_t>* picks,
                 int* value, std::string* error, int* status) {
    // Each option takes the next argument as its value by advancing i. An option given last with
    // no value falls through to "unknown argument"; for example, "--picks 3,7 --level" fails on
    // '--level'. Giving --picks twice appends both lists, while giving the number option twice
    // keeps the later value.
    bool havePicks = false;
    bool haveValue = false;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--picks" && i + 1 < args.size()) {
            if (!ReadPicks(args[++i], picks, error, status))
                return false;
            havePicks = true;
        } else if (args[i] == intOption && i + 1 < args.size()) {
            if (!ParseScriptInt(args[++i], 0, 100000, value)) {
                *error = std::string(intOption) + " takes a number from 0 to 100000, not '" + args[i] + "'";
                *status = kDataBadArguments;
                return false;
            }
            haveValue = true;
        } else {
            *error = "unknown argument '" + args[i] + "'";
            *status = kDataBadArguments;
            return false;
        }
    }
    // --picks is always required, even with an empty list, whereas the number option is required
    // only when intRequired is set.
    if (!havePicks || (intRequired && !haveValue)) {
        *error = std::string("needs --picks IDS") + (intRequired ? std::string(" and ") + intOption + " N" : "");
        *status = kDataBadArguments;
        return false;
    }
    return true;
}

} // namespace

bool CatalogueWorld::Load(std::string* error, int* status) {
    *status = kDataReadFailed;
    CommonInit();
    StrSetDefines("mac");
    Localizer* strings = StrGetLocalizer();
    if (!strings->Parse("properties/strings.xml")) {
        *error = strings->GetError();
        return false;
    }
    if (!mCoords.Parse("levels/Coords.xml")) {
        *error = mCoords.GetError();
        return false;
    }
    // The coordinates' item info is published through these globals before the item combiner is
    // set up and before the complex items are parsed. The destructor clears the globals again.
    gCoordParser = &mCoords;
    gItemInfo = mCoords.mItemInfo;
    gItemCombiner.Init();
    // mLoaded turns true only once the strings and coordinates have parsed, so if either of those
    // fails, the destructor skips CommonShutdown and leaves the globals alone.
    mLoaded = true;
    // The sandwich and snack choices find their trees by config id among the recorded ones.
    mComplexItems.mRecordConfig = true;
    if (!mComplexItems.Parse("levels/ComplexItems.xml")) {
        *error = mComplexItems.GetError();
        return false;
    }
    gItemChooser.Init(nullptr, &mComplexItems);
    return true;
}

CatalogueWorld::~CatalogueWorld() {
    // Shutdown runs only after a load that got past the coordinates, and the globals are cleared
    // after it so that nothing keeps pointing into mCoords.
    if (!mLoaded)
        return;
    CommonShutdown();
    gItemInfo = nullptr;
    gCoordParser = nullptr;
}

// Every choice in id order and the 27 category lists of ids.
bool RunCatalogue(const DataRequest& request, Json* out, std::string* error, int* status) {
    // Any argument is refused, and only the first one is named in the error.
    if (!request.mArgs.empty()) {
        *error = "unknown argument '" + request.mArgs[0] + "'";
        *status = kDataBadArguments;
        return false;
    }
    CatalogueWorld world;
    if (!world.Load(error, status))
        return false;
    Json entries = Json::MakeArray();
    for (const ItemChooseInfo& info : gItemChooser.GetCatalogue())
        entries.Push(EntryJson(info));
    Json categories = Json::MakeArray();
    // One array of ids per category index, in the order GetCategoryList returns them.
    for (int category = 0; category < ItemChooser::kNumCategories; ++category) {
        Json ids = Json::MakeArray();
        for (const ItemChooseInfo& info : gItemChooser.GetCategoryList(category))
            ids.Push(info.mId);
        categories.Push(std::move(ids));
    }
    *out = Json::MakeObject();
    out->Set("entries", std::move(entries));
    out->Set("categories", std::move(categories));
    return true;
}

// The offer before the level with the 1-based number, to a player with these story picks.
bool RunChoices(const DataRequest& request, Json* out, std::string* error, int* status) {
    // --level is required and range-checked to 0 to 100000 by ReadOptions, then passed to
    // GetChoices unchanged as the 1-based level number.
    std::vector<uint8_t> picks;
    int level = 0;
    if (!ReadOptions(request, "--level", true, &picks, &level, error, status))
        return false;
    CatalogueWorld world;
    if (!world.Load(error, status))
        return false;
    FrittoProfile profile;
    // Apart from the story picks given, the profile is a fresh one.
    profile.mStoryItemChoices = picks;
    ItemChooser::InfoList offer;
    gItemChooser.GetChoices(&profile, offer, level);
    Json ids = Json::MakeArray();
    Json entries = Json::MakeArray();
    for (const ItemChooseInfo& info : offer) {
        ids.Push(info.mId);
        Json entry = Json::MakeObject();
        entry.Set("id", info.mId);
        entry.Set("name", info.mName);
        entry.Set("category", info.mCategory);
        entry.Set("group", info.mMenuGroup);
        entry.Set("sortKey", info.mSortKey);
        entries.Push(std::move(entry));
    }
    *out = Json::MakeObject();
    out->Set("ids", std::move(ids));
    out->Set("entries", std::move(entries));
    return true;
}

namespace {

// Every type a choice brings: its item, its sub-types and each piece of its sample dish.
void AddDisplayTypes(Item* item, Json* types) {
    if (item == nullptr)
        return;
    types->Push(TypeJson(item->mType));
    if (item->IsComplex())
        for (Item* child : static_cast<ComplexItem*>(item)->mItems)
            AddDisplayTypes(child, types);
}

Json ChoiceTypes(const ItemChooseInfo& info) {
    Json types = Json::MakeArray();
    if (info.mItemType != ItemType_None)
        types.Push(TypeJson(info.mItemType));
    for (ItemType type : info.mSubTypes)
        types.Push(TypeJson(type));
    AddDisplayTypes(info.mDisplayItem.get(), &types);
    return types;
}

} // namespace

// The offer before each level of the story, as the item choice shows it (each card's name and
// description), to a player who takes the first card (or the last) each time, with the menu
// the player has there: every type of the item sets the picks so far unlock.
bool RunOffers(const DataRequest& request, Json* out, std::string* error, int* status) {
    // Only "--take first", "--take last" or no argument is accepted; with no argument the first
    // card is taken.
    bool last = false;
    const std::vector<std::string>& args = request.mArgs;
    if (args.size() == 2 && args[0] == "--take" && (args[1] == "first" || args[1] == "last")) {
        last = args[1] == "last";
    } else if (!args.empty()) {
        *error = "takes --take first|last, not '" + args[0] + "'";
        *status = kDataBadArguments;
        return false;
    }
    CatalogueWorld world;
    if (!world.Load(error, status))
        return false;
    FrittoProfile profile;
    Json levels = Json::MakeArray();
    // Each level's offer is asked for before that level's pick is stored with ChooseItem(picked,
    // level - 1), so level 3, for example, sees the picks of levels 1 and 2. The menu is read
    // right after GetChoices, before this level's pick is added.
    for (int level = 1; level <= FrittoProfile::kNumStoryLevels; ++level) {
        ItemChooser::InfoList offer;
        gItemChooser.GetChoices(&profile, offer, level);
        Json menu = Json::MakeArray();
        for (int set = 0; set < ItemChooser::kNumItemSets; ++set)
            for (ItemType type : gItemChooser.GetItemSet(set))
                menu.Push(TypeJson(type));
        Json cards = Json::MakeArray();
        for (const ItemChooseInfo& info : offer) {
            Json card = Json::MakeObject();
            card.Set("id", info.mId);
            card.Set("strName", info.mStrId > 0 ? StrGetStrName(info.mStrId) : std::string());
            card.Set("name", info.mName);
            card.Set("desc", info.mDesc);
            card.Set("types", ChoiceTypes(info));
            cards.Push(std::move(card));
        }
        // An empty offer records card id 0 as the pick.
        const int picked = offer.empty() ? 0 : (last ? offer.back() : offer.front()).mId;
        profile.ChooseItem(picked, level - 1);
        Json entry = Json::MakeObject();
        entry.Set("level", level);
        entry.Set("menu", std::move(menu));
        entry.Set("cards", std::move(cards));
        entry.Set("picked", picked);
        levels.Push(std::move(entry));
    }
    *out = Json::MakeObject();
    out->Set("take", last ? "last" : "first");
    out->Set("levels", std::move(levels));
    return true;
}

// What the first n picks (all of them by default) unlock.
bool RunMenu(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::vector<uint8_t> picks;
    // -1 stands for all picks: three ids with no --n pass 3, while --n 1 unlocks only the first
    // pick. A value larger than the number of picks is passed on unchanged.
    int n = -1;
    if (!ReadOptions(request, "--n", false, &picks, &n, error, status))
        return false;
    CatalogueWorld world;
    if (!world.Load(error, status))
        return false;
    FrittoProfile profile;
    profile.mStoryItemChoices = picks;
    gItemChooser.InitFromProfile(&profile, n < 0 ? static_cast<int>(picks.size()) : n);
    Json sets = Json::MakeObject();
    for (int set = 0; set < ItemChooser::kNumItemSets; ++set) {
        Json types = Json::MakeArray();
        for (ItemType type : gItemChooser.GetItemSet(set))
            types.Push(TypeJson(type));
        sets.Set(kItemSetNames[set], std::move(types));
    }
    Json names = Json::MakeArray();
    for (const std::string& name : gItemChooser.GetConfigNames())
        names.Push(name);
    Json specials = Json::MakeArray();
    for (ItemChooseType special : gItemChooser.GetSpecials())
        specials.Push(static_cast<int>(special));
    Json chosen = Json::MakeArray();
    for (int id : gItemChooser.GetChosenIds())
        chosen.Push(id);
    *out = Json::MakeObject();
    out->Set("sets", std::move(sets));
    out->Set("configNames", std::move(names));
    out->Set("specials", std::move(specials));
    out->Set("hasIceCream", gItemChooser.HasIceCream());
    out->Set("chosenIds", std::move(chosen));
    return true;
}

// "choices.txt" in the working folder, which is the resource folder the run was given.
bool RunWriteChoices(const DataRequest& request, Json* out, std::string* error, int* status) {
    if (!request.mArgs.empty()) {
        *error = "unknown argument '" + request.mArgs[0] + "'";
        *status = kDataBadArguments;
        return false;
    }
    CatalogueWorld world;
    if (!world.Load(error, status))
        return false;
    // The listing is written to the working folder and then read back from there; failing to open
    // it counts as a read failure.
    gItemChooser.DebugWriteChoices();
    std::ifstream file("choices.txt");
    if (!file) {
        *error = "choices.txt could not be written";
        *status = kDataReadFailed;
        return false;
    }
    int lines = 0;
    std::string line;
    // Every line getline returns is counted, including a last line that has no newline.
    while (std::getline(file, line))
        ++lines;
    *out = Json::MakeObject();
    out->Set("file", "choices.txt");
    out->Set("lines", lines);
    return true;
}

} // namespace Harness
} // namespace Tolo
