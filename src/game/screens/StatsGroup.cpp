/*
 * Writes hall-of-fame statistic groups into a pair of parallel ListWidgets, labels in the first
 * and values in the second, and totals served counts for named item types. FlushStats sorts a
 * group's pairs largest first and sends its heading, its lines and a blank spacer through
 * AddStatsLine. AddStatsLine adds each row to both lists at once so their line indices and shading
 * stay in step. GetItemsServed reads one or more item names from a string parameter and sums the
 * profile's served counts.
 */
#include "game/screens/StatsGroup.h"

#include "core/StringParser.h"
#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "ui/controls/ListWidget.h"

#include <algorithm>

namespace Tolo {

namespace {

const Color kWhiteRow(0xFFFFFF);
const Color kGreyRow(0xDDDDDD);
const Color kBlack(0, 0, 0, 255);

int ServedByName(FrittoProfile* profile, const std::string& name) {
    const ItemType type = GetItemTypeByName(name);
    // A name that matches no item type counts 0.
    return type != kNoItemType ? profile->GetItemsServed(type) : 0;
}

} // namespace

bool StatsGroup::StatsGroupPred::operator()(const StatsGroup* a, const StatsGroup* b) const {
    // The comparison ignores letter case; two equal names compare false both ways.
    return stricmp(a->mName.c_str(), b->mName.c_str()) < 0;
}

void StatsGroup::FlushStats(ListWidget** lists) {
    if (mPairs.empty())
        return;
    // stable_sort keeps pairs with equal values in the order they were added.
    std::stable_sort(mPairs.begin(), mPairs.end());
    AddStatsLine(lists, mName, "", false);
    for (const StatPair& pair : mPairs)
        AddStatsLine(lists, pair.mName, CommaSeperate(pair.mValue), false);
    AddStatsLine(lists, "", "", false);
}

void AddStatsLine(ListWidget** lists, const std::string& label, const std::string& value, bool black) {
    // The shade is chosen from the label list's count before the line is added, so the first row
    // is white, the second grey, and so on. Both lists must hold the same number of lines for the
    // shared index to match.
    const Color background = lists[0]->GetLineCount() % 2 != 0 ? kGreyRow : kWhiteRow;
    const int line = lists[0]->AddLine(label, false);
    lists[1]->AddLine(value, false);
    for (int i = 0; i < 2; ++i) {
        ListWidget* list = lists[i];
        // A background is set only where the list already has an entry for that line.
        if (line < static_cast<int>(list->mLineBackgrounds.size()))
            list->mLineBackgrounds[line] = background.ToInt();
        if (value.empty() || black)
            list->SetLineColor(line, kBlack);
    }
}

int GetItemsServed(FrittoProfile* profile, int stringId, const char* paramName) {
    const std::string param = StrGetParamByName(stringId, paramName);
    if (param.empty() || profile == nullptr)
        return 0;
    // A parameter without a comma is taken as one item name.
    if (param.find(',') == std::string::npos)
        return ServedByName(profile, param);
    int total = 0;
    StringParser parser(param.c_str());
    while (!parser.AtEnd()) {
        // Names are read up to a comma or blank, and empty pieces are skipped, so "A, B" adds the
        // counts of A and B.
        const std::string name = parser.ReadString(", ", true);
        if (!name.empty())
            total += ServedByName(profile, name);
    }
    return total;
}

} // namespace Tolo
