// A named group of lifetime statistic lines of the hall of fame, sorted largest first when
// it is written into the two lists of the statistics page.
#pragma once

#include "core/RefCount.h"

#include <string>
#include <vector>

namespace Tolo {

class FrittoProfile;
class ListWidget;

class StatsGroup : public RefCount {
public:
    struct StatPair {
        std::string mName;
        int mValue = 0;
        // Largest value first.
        bool operator<(const StatPair& other) const { return mValue > other.mValue; }
    };

    // Groups in the order of their names, letter case ignored.
    struct StatsGroupPred {
        bool operator()(const StatsGroup* a, const StatsGroup* b) const;
    };

    explicit StatsGroup(const std::string& name) : mName(name) {}

    void AddStat(const std::string& name, int value) { mPairs.push_back(StatPair{name, value}); }
    // Writes the heading, the lines largest first and a blank line; nothing for a group
    // without lines.
    void FlushStats(ListWidget** lists);

    std::string mName;
    std::vector<StatPair> mPairs;
};

// Appends one line to the label list (lists[0]) and the value list (lists[1]): rows alternate
// white and light grey, and headings and blank lines (no value, or black) are written in black.
void AddStatsLine(ListWidget** lists, const std::string& label, const std::string& value, bool black);
// The served count of the item types named by the string's parameter: one name, or a list
// separated by commas and blanks; 0 without the parameter.
int GetItemsServed(FrittoProfile* profile, int stringId, const char* paramName);

} // namespace Tolo
