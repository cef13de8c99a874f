// The offer before a level: the fixed offers of the first levels and the power-up levels,
// the first pass of one choice per category ranked by menu-group turns, and the second pass
// that tops a short offer up.
#include "game/levels/ItemChooser.h"

#include "game/items/ItemTypeRelations.h"
#include "game/items/StringLookups.h"

#include <algorithm>

namespace Tolo {

namespace {

// Only menu groups 0 to 4 are counted; a choice whose group is outside that range takes no part in
// the turns below.
constexpr int kNumMenuGroups = 5;
constexpr int kOfferSize = 3;
// Categories 0 and 1 hold the power-up choices and are read only by GetPowerupChoices; both item
// passes walk categories 2 to 26.
constexpr int kFirstItemCategory = 2;
constexpr int kLastItemCategory = 26;
// A sort key this much higher moves a choice behind every choice that kept its key.
constexpr int kPassedOver = 1000;

// Used with std::stable_sort, so choices with equal keys keep the order they were added in.
bool BySortKey(const ItemChooseInfo& a, const ItemChooseInfo& b) { return a.mSortKey < b.mSortKey; }

// Whether the choice brings something made in or on the container: its item, a sub-type or a
// part of its sample dish (the fries of a fun meal).
bool ChoiceHasContainer(const ItemChooseInfo& info, ItemType container) {
    if (info.mItemType != ItemType_None && GetContainerType(info.mItemType) == container)
        return true;
    for (ItemType type : info.mSubTypes)
        if (GetContainerType(type) == container)
            return true;
    // Only item types from SmallCola to LargeStrawberrySundae are checked as parts of the sample
    // dish.
    for (int t = SmallCola; t <= LargeStrawberrySundae; ++t) {
        const auto type = static_cast<ItemType>(t);
        if (GetContainerType(type) == container && info.HasIngredient(type))
            return true;
    }
    return false;
}

} // namespace

bool ItemChooser::MenuHasContainer(ItemType container) const {
    for (const ItemSet& set : mItemSets)
        for (ItemType type : set)
            if (GetContainerType(type) == container)
                return true;
    return false;
}

// Switches a sized choice to its one-size name and description when neither the menu nor any other
// choice in the offer brings something in its other-size container. A negative string id leaves
// that text as it is.
void ItemChooser::SetShownWords(ItemChooseInfo& info, const InfoList* offer) const {
    if (info.mOtherSize == ItemType_None)
        return;
    bool other = MenuHasContainer(info.mOtherSize);
    if (offer != nullptr)
        for (const ItemChooseInfo& beside : *offer)
            other = other || (beside.mId != info.mId && ChoiceHasContainer(beside, info.mOtherSize));
    if (other)
        return;
    if (info.mOneSizeNameId >= 0)
        info.mName = StrLookup(info.mOneSizeNameId);
    if (info.mOneSizeDescId >= 0)
        info.mDesc = StrLookup(info.mOneSizeDescId);
}

void ItemChooser::SetShownWords(InfoList& offer) const {
    for (ItemChooseInfo& info : offer)
        SetShownWords(info, &offer);
}

// Words are set only after the whole offer is picked, because each choice's words depend on the
// choices beside it.
void ItemChooser::GetChoices(FrittoProfile* profile, InfoList& out, int levelNum) {
    PickChoices(profile, out, levelNum);
    SetShownWords(out);
}

void ItemChooser::PickChoices(FrittoProfile* profile, InfoList& out, int levelNum) {
    mCurLevelIndex = levelNum - 1;
    out.clear();
    InitFromProfile(profile, levelNum - 1);
    if (GetForcedChoices(out, levelNum))
        return;

    // Three levels share a level-day: level 7 gives day 2, and levels 6 to 8 all give day 2.
    const int day = levelNum / 3;
    int groupCounts[kNumMenuGroups] = {};
    int groupOffsets[kNumMenuGroups] = {};
    for (int category = kFirstItemCategory; category <= kLastItemCategory; ++category) {
        if (!CategoryAllowed(category))
            continue;
        // Only the first not-yet-chosen entry of each category is looked at. If it is allowed it
        // is offered, and either way the category ends there, so one disallowed entry blocks its
        // whole category. An entry whose mDay is past the level-day also ends the category.
        for (const ItemChooseInfo& info : mCategoryLists[category]) {
            if (info.mDay > day)
                break;
            if (mChosenIds.count(info.mId) != 0)
                continue;
            if (ChoiceAllowed(info)) {
                if (info.mMenuGroup >= 0 && info.mMenuGroup < kNumMenuGroups)
                    ++groupCounts[info.mMenuGroup];
                out.push_back(info);
                // The category number is the key, so the sort below keeps category order among
                // choices that are not passed over.
                out.back().mSortKey = category;
            }
            break;
        }
    }

    if (out.size() >= static_cast<size_t>(kOfferSize)) {
        // The choices of one menu group take turns with the level-day.
        for (ItemChooseInfo& info : out) {
            const int group = info.mMenuGroup;
            if (group < 0 || group >= kNumMenuGroups || groupCounts[group] <= 1)
                continue;
            // The i-th choice of a group with n choices keeps its key only when (i + day) % n is
            // 0, so one choice per group keeps it. With 3 choices on day 4, i=0 gives 4%3=1, i=1
            // gives 2 and i=2 gives 0, so only the third keeps its key.
            const int k = groupOffsets[group] + day;
            ++groupOffsets[group];
            if (k % groupCounts[group] != 0)
                info.mSortKey += kPassedOver;
        }
        // With every meal group on offer, one of them sits out, in turn.
        if (groupCounts[0] > 0 && groupCounts[1] > 0 && groupCounts[2] > 0 && groupCounts[3] > 0)
            for (ItemChooseInfo& info : out)
                if (info.mMenuGroup == day % 4)
                    info.mSortKey += kPassedOver;
        // Passed-over choices still fill the offer when fewer than three kept their key. A choice
        // passed over by its group turn and also sitting out as a meal group carries 2000 extra
        // and sorts behind those passed over once.
        std::stable_sort(out.begin(), out.end(), BySortKey);
        out.resize(kOfferSize);
    } else if (levelNum >= 3) {
        // A short offer is topped up only from level 3 on.
        GetMoreChoices(out, kOfferSize);
    }
}

bool ItemChooser::GetForcedChoices(InfoList& out, int levelNum) {
    // Level 1 and below get an empty offer, and the normal pass is skipped.
    if (levelNum < 2)
        return true;
    switch (levelNum) {
    case 2:
        // Forced offers take fixed entries of fixed categories; a missing entry makes the result
        // false.
        return AddCategoryChoice(out, 5, 0) && AddCategoryChoice(out, 6, 0);
    case 3:
        return AddCategoryChoice(out, 23, 0) && AddCategoryChoice(out, 23, 1);
    case 4:
        return AddCategoryChoice(out, 17, 0) && AddCategoryChoice(out, 16, 0);
    default:
        return GetPowerupChoices(out, levelNum);
    }
}

// k is an index into the category list. Out of range, nothing is added and the result is false.
// The added choice keeps whatever sort key it has in the list.
bool ItemChooser::AddCategoryChoice(InfoList& out, int category, int k) {
    const InfoList& list = mCategoryLists[category];
    if (k < 0 || k >= static_cast<int>(list.size()))
        return false;
    out.push_back(list[static_cast<size_t>(k)]);
    return true;
}

bool ItemChooser::GetPowerupChoices(InfoList& out, int levelNum) {
    if (mCategoryLists[0].empty() || mCategoryLists[1].empty())
        return false;
    const bool fixedLevel = levelNum == 9 || levelNum == 14 || levelNum == 19 || levelNum == 27 || levelNum == 34;
    // From level 46, every fifteenth level counted from 46 (46, 61, 76) offers power-ups. The
    // other levels from 46 with (levelNum - 1) % 3 == 0, such as 49 or 52, are in-between levels.
    const bool everyFifteen = levelNum >= 46 && (levelNum - 1) % 15 == 0;
    bool inBetween = false;
    if (!fixedLevel && !everyFifteen) {
        if (levelNum < 46 || (levelNum - 1) % 3 != 0)
            return false;
        inBetween = true;
    }

    const size_t first = out.size();
    int appended = 0;
    for (int category = 0; category <= 1 && appended < kOfferSize; ++category) {
        for (const ItemChooseInfo& info : mCategoryLists[category]) {
            if (appended >= kOfferSize)
                break;
            // A special already owned is not offered again. A cookie needs Samples owned first,
            // and TipMeter20 needs TipMeter.
            if (HasSpecial(info.mSpecial))
                continue;
            if (info.mSpecial == ItemChooseType_Cookie && !HasSpecial(ItemChooseType_Samples))
                continue;
            if (info.mSpecial == ItemChooseType_TipMeter20 && !HasSpecial(ItemChooseType_TipMeter))
                continue;
            out.push_back(info);
            // Key 0 puts a power-up ahead of the first pass's item choices, whose keys start at
            // category 2, when the normal pass runs after it.
            out.back().mSortKey = 0;
            ++appended;
        }
    }
    // On an in-between level, more than one power-up is taken back out; a single one stays.
    if (inBetween && appended > 1)
        out.resize(first);
    // The result is true only with at least two choices. With fewer, the caller runs the normal
    // pass on top of what is already in out.
    return out.size() >= 2;
}

void ItemChooser::GetMoreChoices(InfoList& out, int n) {
    // Per category, the id of an offered choice, or -1 where none is offered; a later entry of the
    // same category overwrites an earlier one.
    int firstOffered[kNumCategories];
    std::fill(std::begin(firstOffered), std::end(firstOffered), -1);
    for (size_t i = 0; i < out.size(); ++i) {
        ItemChooseInfo& info = out[i];
        if (info.mCategory >= 0 && info.mCategory < kNumCategories)
            firstOffered[info.mCategory] = info.mId;
        // Offered ids go into the member mChosenIds, so they are skipped below and stay marked
        // after the call returns.
        mChosenIds.insert(info.mId);
        // Keys 0 up to size-1 keep the current offer in order and ahead of every added choice,
        // whose keys are at least 102.
        info.mSortKey = static_cast<int>(i);
    }

    for (int category = kFirstItemCategory; category <= kLastItemCategory; ++category) {
        if (!CategoryAllowed(category))
            continue;
        int count = 0;
        for (const ItemChooseInfo& info : mCategoryLists[category]) {
            if (mChosenIds.count(info.mId) == 0) {
                // The first unchosen entry that is not allowed ends the category.
                if (!ChoiceAllowed(info))
                    break;
                out.push_back(info);
                // Earlier days sort first, then first picks before second picks, then lower
                // categories. For example, day 1, category 7, second pick gives 1000 + 7 + 200 =
                // 1207.
                out.back().mSortKey = info.mDay * 1000 + category + 100 * (count + 1);
                if (firstOffered[category] < 0)
                    firstOffered[category] = info.mId;
                ++count;
                // At most two choices come from each category; a gated entry ends the category
                // once it is taken.
                if (count >= 2 || info.mGate)
                    break;
            } else if (info.mGate && (firstOffered[category] < 0 || info.mId >= firstOffered[category])) {
                // An already chosen gated entry ends the category when nothing of the category is
                // recorded or its id is at least the recorded one.
                break;
            }
        }
    }

    std::stable_sort(out.begin(), out.end(), BySortKey);
    // The cut comes after sorting, so entries already in the offer come first and survive when
    // there are fewer than n of them.
    if (out.size() > static_cast<size_t>(n))
        out.resize(static_cast<size_t>(n));
}

} // namespace Tolo
