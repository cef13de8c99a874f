// The hall of fame's statistics page: the items served in the groups the string table
// defines, and the star ratings of every customer kind, in two lists sharing one scrollbar.
#include "game/screens/FameScreen.h"

#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/screens/StatsGroup.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace Tolo {

namespace {

// Ids 1427 to 1592 are walked in order. A string with no "type" parameter opens a group, and each
// one with a type is a statistic of the last group opened.
constexpr int kStrHeader = 1426;
constexpr int kStrFirstStat = 1427;
constexpr int kStrLastStat = 1592;
constexpr int kStrCustomersLabel = 1594;
constexpr int kStrCustomersValue = 1595;
constexpr int kStrAllCustomers = 1596;
constexpr int kStrRatingValue = 1597;
constexpr int kStrFirstRating = 1598;
constexpr int kStrTotal = 1604;
// A customer kind's name is string 48 + 3 × kind; for example, kind 2 gives 54.
constexpr int kStrFirstCustomerName = 48;
constexpr int kCustomerNameStep = 3;
constexpr int kJustifyRight = 2;
const Color kValueColor(0x454442);

// The item types the "@" words of a statistic's type stand for.
const std::pair<int, int> kCups[] = {{92, 99}, {112, 117}};
// Each pair is an inclusive range of item type numbers; the counts of all of them are summed.
const std::pair<int, int> kFryPacks[] = {{100, 105}, {21, 22}};
const std::pair<int, int> kBowls[] = {{128, 130}, {150, 152}, {258, 258}};

// Both ends are included, so {92, 99} counts eight types.
template <size_t N>
int SumServed(FrittoProfile* profile, const std::pair<int, int> (&ranges)[N]) {
    int total = 0;
    for (const auto& range : ranges) {
        for (int type = range.first; type <= range.second; ++type)
            total += profile->GetItemsServed(static_cast<ItemType>(type));
    }
    return total;
}

// The three known "@" words sum their ranges, and any other "@" word gives 0. A plain name is
// looked up as an item type, and an unknown name also gives 0. Callers pass only non-empty types,
// because type[0] is read.
int BaseValue(FrittoProfile* profile, const std::string& type) {
    if (type == "@cups")
        return SumServed(profile, kCups);
    if (type == "@frypacks")
        return SumServed(profile, kFryPacks);
    if (type == "@bowls")
        return SumServed(profile, kBowls);
    if (type[0] == '@')
        return 0;
    const ItemType item = GetItemTypeByName(type);
    return item != kNoItemType ? profile->GetItemsServed(item) : 0;
}

// Makes a display-only list: no outline, no hover tracking and no highlighted row. The row height
// comes from the font, and is -1 when FONT_SMALL is missing.
void SetUpList(ListWidget* list, int justify) {
    Font* font = FONT_SMALL;
    list->mFont = font;
    list->mItemHeight = font != nullptr ? font->GetHeight() : -1;
    list->mDrawOutline = false;
    list->mTrackHover = false;
    list->mFingerOnHilite = false;
    list->mHiliteIdx = -1;
    list->mUseLineBackgrounds = true;
    list->mJustify = justify;
}

} // namespace

// Two lists stand side by side: labels from x 50 to 430, right-justified, and values from 430 up
// to the scrollbar. With a 20 px scrollbar, the values list is 300 wide and the scrollbar stands
// at 730. Only the labels list owns the scrollbar, and the two are linked as neighbouring columns.
void FameScreen::InitStats() {
    DialogSkin* skin = DialogSkin::RequireDefSkin("The hall of fame");
    ListWidget* labels = skin->CreateListBox(0, this);
    ListWidget* values = skin->CreateListBox(0, this);
    SetUpList(labels, kJustifyRight);
    SetUpList(values, 0);
    ScrollbarWidget* scrollbar = skin->CreateScrollbar(0, labels);
    labels->mScrollbar = scrollbar;
    values->SetColor(2, kValueColor);
    const int s = scrollbar->mWidth;
    labels->Resize(50, 200, 380, 320);
    values->Resize(430, 200, 320 - s, 320);
    scrollbar->ResizeScrollbar(750 - s, 200, s, 320);
    mStatsLists[0] = labels;
    mStatsLists[1] = values;
    mStatsScrollbar = scrollbar;

    // Each AddStatsLine adds one row to both lists, so their rows stay level.
    AddStatsLine(mStatsLists, StrLookup(kStrHeader), "", false);
    AddStatsLine(mStatsLists, "", "", false);

    std::vector<SmartPtr<StatsGroup>> groups;
    for (int id = kStrFirstStat; id <= kStrLastStat; ++id) {
        const std::string type = StrGetParamByName(id, "type");
        if (type.empty()) {
            groups.push_back(new StatsGroup(StrLookup(id)));
            continue;
        }
        // A line before the first group belongs nowhere.
        if (groups.empty() || mProfile == nullptr)
            continue;
        // For example, a base of 120 with "minus" 20 and "plus" 5 shows 105.
        const int value = BaseValue(mProfile, type) - GetItemsServed(mProfile, id, "minus") +
                          GetItemsServed(mProfile, id, "plus");
        groups.back()->AddStat(StrLookup(id), value);
    }
    // The stable sort keeps string-table order among groups the predicate ranks equal.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const SmartPtr<StatsGroup>& a, const SmartPtr<StatsGroup>& b) {
                         return StatsGroup::StatsGroupPred()(a.get(), b.get());
                     });
    for (const SmartPtr<StatsGroup>& group : groups)
        group->FlushStats(mStatsLists);

    AddStatsLine(mStatsLists, "", "", false);
    AddStatsLine(mStatsLists, StrLookup(kStrCustomersLabel), StrLookup(kStrCustomersValue), true);
    AddStatsLine(mStatsLists, "", "", false);
    // gCustomerTable holds portrait ids, offset by kFirstPortraitId to give kinds. The all-kinds
    // block comes last.
    for (int i = 0; i < gCustomerTableSize; ++i)
        AddCustomerStat(gCustomerTable[i] - FrittoProfile::kFirstPortraitId);
    AddCustomerStat(FrittoProfile::kAllKinds);

    labels->mNextColumn = values;
    values->mPrevColumn = labels;
    // Restores the saved scroll position, so coming back to the page keeps the place.
    scrollbar->SetValue(mStatsScrollPos);
    AddWidget(labels);
    AddWidget(values);
    AddWidget(scrollbar);
    // Focus is set only when the screen is already in a manager.
    if (mManager != nullptr)
        mManager->SetFocus(labels);
}

void FameScreen::AddCustomerStat(int kind) {
    // The total is 64-bit, so summing the per-star counts cannot overflow an int.
    int counts[FrittoProfile::kMaxStars + 1] = {};
    int64_t total = 0;
    for (int s = 0; s <= FrittoProfile::kMaxStars; ++s) {
        counts[s] = mProfile != nullptr ? mProfile->GetCustomerService(kind, s, true, false) : 0;
        total += counts[s];
    }
    // A negative kind gets the all-customers heading.
    const int heading = kind < 0 ? kStrAllCustomers : kStrFirstCustomerName + kCustomerNameStep * kind;
    AddStatsLine(mStatsLists, StrLookup(heading), "", false);
    // Stars are listed from kMaxStars down to 0. Percentages are rounded: 3 of 8 is 37.5 + 0.5,
    // which gives 38. A zero total shows 0% throughout.
    for (int s = FrittoProfile::kMaxStars; s >= 0; --s) {
        const int percent = total > 0 ? static_cast<int>(counts[s] * 100.0 / static_cast<double>(total) + 0.5) : 0;
        AddStatsLine(mStatsLists, StrLookup(kStrFirstRating + s),
                     StrSub(kStrRatingValue, CommaSeperate(counts[s]), IntToString(percent)), false);
    }
    // Clamped to INT32_MAX, since the total is shown through an int.
    const int shownTotal = static_cast<int>(std::min<int64_t>(total, INT32_MAX));
    AddStatsLine(mStatsLists, StrSub(kStrTotal, CommaSeperate(shownTotal)), "", false);
    AddStatsLine(mStatsLists, "", "", false);
}

// Frames the lists above the child widgets. The frame runs from the labels' left edge to the
// scrollbar's right edge while the scrollbar is visible, or to the labels' right edge otherwise.
void FameScreen::DrawOverlay(Graphics* g) {
    DialogSkin* skin = DialogSkin::mDefSkin.get();
    ListWidget* labels = mStatsLists[0];
    if (mPage != kStatsPage || skin == nullptr || labels == nullptr)
        return;
    Image* frame = skin->mInnerWindowImage;
    if (frame == nullptr)
        return;
    int left = labels->mX;
    int top = labels->mY;
    int right = left + labels->mWidth;
    int bottom = top + labels->mHeight;
    if (mStatsScrollbar != nullptr && mStatsScrollbar->mVisible)
        right = mStatsScrollbar->mX + mStatsScrollbar->mWidth;
    // Each inset is added to its edge as given, so a negative left or top inset widens the frame
    // there.
    const Insets& insets = skin->mInnerWindowInsets;
    left += insets.mLeft;
    top += insets.mTop;
    right += insets.mRight;
    bottom += insets.mBottom;
    g->DrawImageBox(TRect<int>(left, top, right - left, bottom - top), frame);
}

} // namespace Tolo
