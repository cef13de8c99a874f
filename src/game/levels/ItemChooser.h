// The catalogue of unlockable menu choices: which three to offer before a level, and what a
// player's past picks unlock (the item sets, order-tree config names and specials a level is
// pruned to). Profiles store picks by catalogue id, so the catalogue's order is saved data.
#pragma once

#include "core/ToloCommon.h"
#include "game/items/ItemPruneCategory.h"
#include "game/items/ItemType.h"
#include "game/levels/ItemChooseInfo.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tolo {

class FrittoProfile;
class LevelParser;
class MyApp;

class ItemChooser {
public:
    static constexpr int kNumItemSets = 16;
    static constexpr int kNumCategories = ItemChooseCategory_Count;

    using ItemSet = std::set<ItemType>;
    using MachineSet = std::set<MachineType>;
    using InfoList = std::vector<ItemChooseInfo>;

    ItemChooser();

    // Builds the catalogue. The sample dishes of the tree choices come from the item-tree
    // parser given, or else the application's; without either those choices show nothing.
    void Init(MyApp* app, LevelParser* complexItems = nullptr);
    // Empties the catalogue, the name map and the category lists; the sets stay.
    void Destroy();

    // Rebuilds the sets, names, specials and chosen ids from the first n picks of the
    // profile's active list.
    void InitFromProfile(FrittoProfile* profile, int n);
    // Every choice picked, in the profile's mode list, which becomes the active one.
    void InitAll(FrittoProfile* profile);
    // Random picks for the level indices 0 to n inclusive.
    void MakeRandomChoices(FrittoProfile* profile, int n);
    // Keeps the picks whose machines the set has, as the active mode list, and applies them.
    void InitFromMachineSet(FrittoProfile* profile, const MachineSet& machines);

    // The offer before the level with the 1-based number, each choice in the words the player
    // reads there (SetShownWords).
    void GetChoices(FrittoProfile* profile, InfoList& out, int levelNum);
    // Whether a type of the menu (the current item sets) is made in or on the container.
    bool MenuHasContainer(ItemType container) const;
    // Gives the choice the words that name its size only where the menu, or a choice of the
    // offer beside it (none when null), holds the container of the other size; else the words
    // without the size.
    void SetShownWords(ItemChooseInfo& info, const InfoList* offer) const;
    // The same for each choice of an offer, against the rest of it.
    void SetShownWords(InfoList& offer) const;

    bool HasItem(ItemType type, ItemPruneCategory category) const;
    bool HasConfigName(const std::string& name) const;
    bool HasSpecial(ItemChooseType special) const;
    bool HasIceCream() const { return mHasIceCream; }
    bool HasChooseId(int id, FrittoProfile* profile, int n) const;
    static bool HasMachine(const ItemChooseInfo& info, const MachineSet& machines);
    bool ChoiceAllowed(const ItemChooseInfo& info) const;
    // For the meal of the current level index.
    bool CategoryAllowed(int category) const;
    // meal: 0 breakfast, 1 lunch, 2 dinner.
    static bool CategoryAllowed(int category, int meal);

    ItemChooseInfo* GetInfoById(int id);
    // The id of the choice named by the string table's symbolic name; -1 when none.
    int GetInfoIdByStrName(const std::string& name) const;
    // By localised name, letter case ignored.
    ItemChooseInfo* GetInfoByName(const std::string& name);
    ItemChooseInfo* GetSpecial(ItemChooseType special);

    void InsertItemSet(ItemType type, ItemPruneCategory category);
    void EraseItemSet(ItemType type, ItemPruneCategory category);
    // Each current set becomes its default set.
    void ClearItemSet();
    void HandleSpecial(ItemChooseType special);

    // Writes "choices.txt" in the current folder: each choice's name and machines.
    void DebugWriteChoices() const;
    // Only the upgrades remain on offer, from the first day.
    void InitTest();
    void DebugCheckItemSetsForGeneric() {}

    const InfoList& GetCatalogue() const { return mInfos; }
    const InfoList& GetCategoryList(int category) const { return mCategoryLists[category]; }
    const std::map<std::string, int, StringLessNoCase>& GetNameMap() const { return mNameMap; }
    const ItemSet& GetDefItemSet(int category) const { return mDefItemSets[category]; }
    const ItemSet& GetItemSet(int category) const { return mItemSets[category]; }
    const std::set<std::string, StringLessNoCase>& GetConfigNames() const { return mConfigNames; }
    const std::set<ItemChooseType>& GetSpecials() const { return mSpecials; }
    const std::set<int>& GetChosenIds() const { return mChosenIds; }
    int GetCurLevelIndex() const { return mCurLevelIndex; }

private:
    void PickChoices(FrittoProfile* profile, InfoList& out, int levelNum);
    bool GetForcedChoices(InfoList& out, int levelNum);
    bool AddCategoryChoice(InfoList& out, int category, int k);
    bool GetPowerupChoices(InfoList& out, int levelNum);
    void GetMoreChoices(InfoList& out, int n);

    // The catalogue builders, run only by Init.
    void InitDefItemSet();
    void InitBreakfast();
    void InitLunch();
    void InitSodas();
    void InitDinner();
    void InitPowerups();
    void SetCurCategory(int category);
    void SetMachines(MachineType a, MachineType b = MachineNone, MachineType c = MachineNone, bool any = false);
    ItemChooseInfo& AddItem(int day, int strId);
    void AddBreakfastSandwich(bool showRecipe, int day, bool gate, int strId, ItemType type, ItemType second);
    void AddDonut(int day, bool gate, int strId, ItemType type, ItemType second);
    void AddBreakfast(int day, int strId, ItemType type);
    void AddMugItem(int day, int strId, ItemType type, ItemType second);
    void AddToast(int day, bool gate, int strId, ItemType type, ItemType second);
    void AddWaffle(int day, bool gate, int strId, ItemType type);
    void AddSandwich(int day, bool gate, int strId, const char* configName, bool byConfigId);
    void AddSaladItemType(int day, int strId, ItemType type, ItemType second, bool gate);
    void AddSaladToppings(int unused, int strId);
    void AddCondiments();
    void AddSundaeTopping(int day, int strId, ItemType type);
    void AddSoupTopping(int day, int strId, ItemType type);
    void AddPizza(int day, int strId, ItemType type, bool gate);
    ItemChooseInfo& AddDinner(int day, int strId, ItemType type, ItemType second = ItemType_None,
                              ItemType third = ItemType_None, ItemType fourth = ItemType_None);
    void AddPasta(int day, int strId, ItemType type, const char* configName);
    void AddDesserts(int day, int strId, int variant);
    void AddDessert(int day, int strId, ItemType type, bool gate);
    void AddRolls(int unused);
    void SetItemConfigName(ItemChooseInfo& info, const char* name, bool flag);
    void SetFlairConfigName(ItemChooseInfo& info, const char* name, bool flag);
    ItemChooseInfo& AddItemType(int day, int strId, ItemType type, bool gate, MachineType machine);
    ItemChooseInfo& AddSpecial(int day, int strId, ItemChooseType special);
    ItemChooseInfo& AddFlairItemType(int day, int strId, ItemType type, bool gate);
    void AddDinnerMeats(int unused);

    MyApp* mApp = nullptr;
    LevelParser* mComplexItems = nullptr; // only while Init runs
    ItemSet mDefItemSets[kNumItemSets];
    ItemSet mItemSets[kNumItemSets];
    std::set<std::string, StringLessNoCase> mConfigNames;
    std::set<ItemChooseType> mSpecials;
    std::set<int> mChosenIds;
    std::map<std::string, int, StringLessNoCase> mNameMap;
    InfoList mCategoryLists[kNumCategories];
    InfoList mInfos;
    bool mHasIceCream = false;
    bool mQuadToyAdded = false;
    bool mQuadCarrotAdded = false;
    bool mPastaBoiledAdded = false;
    int mCurLevelIndex = 0;

    bool mSodasBuilt = false;
    int mCurCategory = 2;
    int mCurMenuGroup = 4;
    MachineType mCurMachines[3] = {MachineNone, MachineNone, MachineNone};
    bool mCurAnyMachine = false;
};

extern ItemChooser gItemChooser;

// Releases the combiner's prototype dishes and the catalogue, at shut-down.
void CommonShutdown();

} // namespace Tolo
