// The chooser's state: building and emptying the catalogue, applying a profile's picks, the
// queries the level set-up prunes with, and the debug listings.
#include "game/levels/ItemChooser.h"

#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemCombiner.h"
#include "game/items/PrintMachine.h"
#include "game/items/StringLookups.h"
#include "game/levels/StrNoCase.h"

#include <algorithm>
#include <cstdio>

namespace Tolo {

ItemChooser gItemChooser;

namespace {

std::vector<uint8_t>& ActivePicks(FrittoProfile* profile) {
    return profile->mModeChoicesActive ? profile->mModeItemChoices : profile->mStoryItemChoices;
}

// The sundaes, whose pick makes the ice-cream toppings and shakes available.
bool IsSundae(ItemType type) { return type >= SmallVanillaSundae && type <= LargeStrawberrySundae; }

} // namespace

ItemChooser::ItemChooser() = default;

void ItemChooser::Init(MyApp* app, LevelParser* complexItems) {
    mApp = app;
    mComplexItems = complexItems;
    if (mComplexItems == nullptr && app != nullptr)
        mComplexItems = app->mComplexItemParser;
    mInfos.clear();
    mNameMap.clear();
    for (InfoList& list : mCategoryLists)
        list.clear();
    SetCurCategory(mCurCategory);
    mSodasBuilt = false;

    InitDefItemSet();
    mInfos.emplace_back();
    InitBreakfast();
    InitLunch();
    InitDinner();
    InitPowerups();

    for (const ItemChooseInfo& info : mInfos)
        if (info.mCategory >= 0 && info.mCategory < kNumCategories)
            mCategoryLists[info.mCategory].push_back(info);
    mComplexItems = nullptr;
}

void ItemChooser::Destroy() {
    mInfos.clear();
    mNameMap.clear();
    for (InfoList& list : mCategoryLists)
        list.clear();
}

void ItemChooser::InitFromProfile(FrittoProfile* profile, int n) {
    mHasIceCream = false;
    mQuadToyAdded = false;
    mQuadCarrotAdded = false;
    mPastaBoiledAdded = false;
    ClearItemSet();
    mConfigNames.clear();
    mSpecials.clear();
    mChosenIds.clear();

    const std::vector<uint8_t>& picks = ActivePicks(profile);
    const int count = std::max(0, std::min(n, static_cast<int>(picks.size())));
    std::vector<ItemChooseType> deferred;
    for (int i = 0; i < count; ++i) {
        const int id = picks[static_cast<size_t>(i)];
        if (id >= static_cast<int>(mInfos.size()))
            continue;
        mChosenIds.insert(id);
        const ItemChooseInfo& info = mInfos[static_cast<size_t>(id)];
        if (info.mItemType != ItemType_None) {
            InsertItemSet(info.mItemType, info.mItemSet);
            if (IsSundae(info.mItemType))
                mHasIceCream = true;
            if (info.mItemType == SausagePatty && info.mItemSet == PruneCategory_BreakSan)
                InsertItemSet(Lettuce, PruneCategory_BreakSan);
            if (info.mItemType == MilkGlass)
                InsertItemSet(MilkMug, PruneCategory_Generic);
        }
        if (info.mAddSubTypes)
            for (ItemType type : info.mSubTypes)
                InsertItemSet(type, info.mItemSet);
        if (info.mCategory == 25 && !mPastaBoiledAdded) {
            InsertItemSet(PastaBoiled, PruneCategory_Generic);
            mPastaBoiledAdded = true;
        }
        if (!info.mConfigName.empty()) {
            mConfigNames.insert(info.mConfigName);
            if (info.mCategory == 4) {
                if (!mQuadToyAdded && info.HasIngredient(SnackToy)) {
                    mConfigNames.insert("Snack_QuadToy");
                    mQuadToyAdded = true;
                }
                if (!mQuadCarrotAdded && info.HasIngredient(Carrot)) {
                    mConfigNames.insert("Snack_QuadCarrot");
                    mQuadCarrotAdded = true;
                }
            }
        }
        // A special's effect looks at the items picked, so one picked early waits for them.
        if (info.mSpecial != ItemChooseType_None) {
            if (i == count - 1)
                HandleSpecial(info.mSpecial);
            else
                deferred.push_back(info.mSpecial);
        }
    }
    for (ItemChooseType special : deferred)
        HandleSpecial(special);
}

void ItemChooser::InitAll(FrittoProfile* profile) {
    profile->mModeItemChoices.clear();
    for (size_t id = 0; id < mInfos.size(); ++id)
        profile->mModeItemChoices.push_back(static_cast<uint8_t>(id));
    profile->mModeChoicesActive = true;
}

void ItemChooser::MakeRandomChoices(FrittoProfile* profile, int n) {
    InfoList list;
    for (int k = 0; k <= n; ++k) {
        GetChoices(profile, list, k + 1);
        int id = 0;
        if (!list.empty())
            id = list[static_cast<size_t>(static_cast<unsigned>(Rand()) % list.size())].mId;
        profile->ChooseItem(id, k);
    }
}

void ItemChooser::InitFromMachineSet(FrittoProfile* profile, const MachineSet& machines) {
    std::vector<uint8_t> kept;
    for (uint8_t id : ActivePicks(profile)) {
        const ItemChooseInfo* info = GetInfoById(id);
        if (info != nullptr && HasMachine(*info, machines))
            kept.push_back(id);
    }
    profile->mModeItemChoices = kept;
    profile->mModeChoicesActive = true;
    InitFromProfile(profile, 100000);
}

bool ItemChooser::HasItem(ItemType type, ItemPruneCategory category) const {
    if (category > PruneCategory_Waffle || category < 0)
        return true;
    if (mItemSets[category].count(type) != 0)
        return true;
    return category != PruneCategory_Generic && mItemSets[PruneCategory_Generic].count(type) != 0;
}

bool ItemChooser::HasConfigName(const std::string& name) const { return mConfigNames.count(name) != 0; }

bool ItemChooser::HasSpecial(ItemChooseType special) const { return mSpecials.count(special) != 0; }

bool ItemChooser::HasChooseId(int id, FrittoProfile* profile, int n) const {
    const std::vector<uint8_t>& picks = ActivePicks(profile);
    const int count = std::max(0, std::min(n, static_cast<int>(picks.size())));
    for (int i = 0; i < count; ++i)
        if (picks[static_cast<size_t>(i)] == id)
            return true;
    return false;
}

bool ItemChooser::HasMachine(const ItemChooseInfo& info, const MachineSet& machines) {
    if (info.mExtraMachine != MachineNone && machines.count(info.mExtraMachine) == 0)
        return false;
    if (info.mMachines[0] == MachineNone)
        return true;
    if (!info.mAnyMachine) {
        for (MachineType machine : info.mMachines)
            if (machine != MachineNone && machines.count(machine) == 0)
                return false;
        return true;
    }
    for (MachineType machine : info.mMachines)
        if (machine != MachineNone && machines.count(machine) != 0)
            return true;
    return false;
}

bool ItemChooser::ChoiceAllowed(const ItemChooseInfo& info) const {
    switch (info.mCategory) {
    case 8:
    case 9:
        return mHasIceCream;
    case 4:
        return !info.HasIngredient(SmallFries) || HasSpecial(ItemChooseType_SmallSides);
    case 15:
        if (!HasItem(MilkGlass, PruneCategory_Generic))
            return false;
        if (info.mSpecial == ItemChooseType_OatmealFruit)
            return HasItem(OatmealMilkBowl, PruneCategory_Generic) && HasItem(Apples, PruneCategory_Waffle) &&
                   HasItem(Blueberries, PruneCategory_Waffle) && HasItem(Strawberries, PruneCategory_Waffle);
        return true;
    case 21:
        return HasItem(Lettuce, PruneCategory_Salad);
    case 24:
        if (info.ConfigNameEquals("Veg_PeasCarrots"))
            return HasItem(PeasBoiled, PruneCategory_Generic) && HasItem(CarrotsBoiled, PruneCategory_Generic);
        if (info.mSpecial == ItemChooseType_PotatoToppings)
            return HasItem(PotatoBaked, PruneCategory_Generic) && HasItem(DinnerCheese, PruneCategory_Soup) &&
                   HasItem(BaconBits, PruneCategory_Soup) && HasItem(GreenOnions, PruneCategory_Soup);
        return true;
    default:
        return true;
    }
}

bool ItemChooser::CategoryAllowed(int category) const {
    if (category > 26)
        return false;
    return CategoryAllowed(category, mCurLevelIndex % 3);
}

bool ItemChooser::CategoryAllowed(int category, int meal) {
    if (category == 0 || category == 1)
        return true;
    switch (meal) {
    case 0:
        return category >= 11 && category <= 17;
    case 1:
        return category == 2 || (category >= 4 && category <= 10) || category == 21;
    case 2:
        return category == 3 || (category >= 18 && category <= 20) || (category >= 22 && category <= 26);
    default:
        return false;
    }
}

ItemChooseInfo* ItemChooser::GetInfoById(int id) {
    if (id < 0 || id >= static_cast<int>(mInfos.size()))
        return nullptr;
    return &mInfos[static_cast<size_t>(id)];
}

int ItemChooser::GetInfoIdByStrName(const std::string& name) const {
    const auto found = mNameMap.find(name);
    return found == mNameMap.end() ? -1 : found->second;
}

ItemChooseInfo* ItemChooser::GetInfoByName(const std::string& name) {
    for (ItemChooseInfo& info : mInfos)
        if (StrNoCase(info.mName) == name)
            return &info;
    return nullptr;
}

ItemChooseInfo* ItemChooser::GetSpecial(ItemChooseType special) {
    for (ItemChooseInfo& info : mInfos)
        if (info.mSpecial == special)
            return &info;
    return nullptr;
}

void ItemChooser::InsertItemSet(ItemType type, ItemPruneCategory category) {
    if (category >= 0 && category < kNumItemSets)
        mItemSets[category].insert(type);
}

void ItemChooser::EraseItemSet(ItemType type, ItemPruneCategory category) {
    if (category >= 0 && category < kNumItemSets)
        mItemSets[category].erase(type);
}

void ItemChooser::ClearItemSet() {
    for (int i = 0; i < kNumItemSets; ++i)
        mItemSets[i] = mDefItemSets[i];
}

void ItemChooser::HandleSpecial(ItemChooseType special) {
    mSpecials.insert(special);
    struct Pair {
        ItemType mFrom;
        ItemType mTo;
    };
    auto addWhenPresent = [this](const Pair(&pairs)[3]) {
        for (const Pair& pair : pairs)
            if (HasItem(pair.mFrom, PruneCategory_Generic))
                InsertItemSet(pair.mTo, PruneCategory_Generic);
    };
    switch (special) {
    case ItemChooseType_SmallSodas: {
        const Pair pairs[3] = {
            {LargeCola, SmallCola}, {LargeOrangeSoda, SmallOrangeSoda}, {LargeLemonLimeSoda, SmallLemonLimeSoda}};
        addWhenPresent(pairs);
        break;
    }
    case ItemChooseType_SmallSides: {
        const Pair pairs[3] = {
            {LargeFries, SmallFries}, {LargeOnionRings, SmallOnionRings}, {LargeCurlyFries, SmallCurlyFries}};
        addWhenPresent(pairs);
        break;
    }
    case ItemChooseType_OatmealFruit:
        for (ItemType type : {Apples, Strawberries, Blueberries})
            InsertItemSet(type, PruneCategory_Cereal);
        break;
    case ItemChooseType_PotatoToppings:
        for (ItemType type : {DinnerCheese, BaconBits, GreenOnions})
            InsertItemSet(type, PruneCategory_Potato);
        break;
    case ItemChooseType_DinnerRolls:
        for (ItemType type : {Cornbread, Kaiserroll, SplitTopRoll})
            InsertItemSet(type, PruneCategory_Generic);
        break;
    case ItemChooseType_Milkshakes: {
        const Pair pairs[3] = {{LargeVanillaSundae, LargeVanillaShake},
                               {LargeChocolateSundae, LargeChocolateShake},
                               {LargeStrawberrySundae, LargeStrawberryShake}};
        addWhenPresent(pairs);
        break;
    }
    default:
        break;
    }
}

void ItemChooser::DebugWriteChoices() const {
    FILE* file = std::fopen("choices.txt", "w");
    if (file == nullptr)
        return;
    for (size_t id = 1; id < mInfos.size(); ++id) {
        const ItemChooseInfo& info = mInfos[id];
        std::fprintf(file, "%s ", info.mName.c_str());
        if (info.mMachines[0] != MachineNone) {
            std::fprintf(file, "(%s ", info.mAnyMachine ? "Or" : "And");
            for (MachineType machine : info.mMachines)
                PrintMachine(file, machine);
            std::fprintf(file, ") ");
        }
        if (info.mExtraMachine != MachineNone) {
            std::fprintf(file, "And1: ");
            PrintMachine(file, info.mExtraMachine);
        }
        std::fprintf(file, "\n");
    }
    std::fclose(file);
}

void ItemChooser::InitTest() {
    for (int category = 0; category < kNumCategories; ++category) {
        if (category == 0) {
            for (ItemChooseInfo& info : mCategoryLists[category])
                info.mDay = 0;
        } else {
            mCategoryLists[category].clear();
        }
    }
    for (ItemChooseInfo& info : mInfos)
        info.mHidden = info.mCategory != 0;
}

void CommonShutdown() {
    gItemCombiner.Destroy();
    gItemChooser.Destroy();
}

} // namespace Tolo
