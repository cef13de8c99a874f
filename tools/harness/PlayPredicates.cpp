/*
 * Handles the on-belt wait: CheckOnBelt only checks that the script line gives one argument, and
 * OnBeltHolds resolves that type and scans the board's belt items each time it is asked.
 */
#include "PlayPredicates.h"

#include "HarnessApp.h"

#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"

namespace Tolo {
namespace Harness {

namespace {

// A word that parses as an integer from 0 to ItemType_Count - 1 counts as a type number, so "3"
// gives type 3; any other word is looked up by name.
ItemType ParseType(const std::string& word) {
    int number = -1;
    if (ParseScriptInt(word, 0, ItemType_Count - 1, &number))
        return static_cast<ItemType>(number);
    return GetItemTypeByName(word);
}

} // namespace

bool CheckOnBelt(const ScriptArgs& args, std::string* error) {
    // Names are known only once the game has loaded its items: they are matched as the line runs.
    if (args.Count() == 1)
        return true;
    *error = "on-belt takes one item type, by name or number";
    return false;
}

bool OnBeltHolds(HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
    const ItemType type = ParseType(args.mTokens[0]);
    *wanted = args.mTokens[0] + " on the belt";
    Board* board = app.mBoard.get();
    // A missing board or belt fails the wait and says which one is missing.
    if (board == nullptr || !board->mBelt) {
        *found = board == nullptr ? "no board" : "no belt";
        return false;
    }
    for (const auto& item : board->mBelt->mBeltItems) {
        if (item->mType == type) {
            *found = *wanted;
            return true;
        }
    }
    *found = "none";
    return false;
}

} // namespace Harness
} // namespace Tolo
