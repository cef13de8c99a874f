// The "until" predicates, and the path-and-value test that expect shares with them.
#include "Script.h"

#include "Dump.h"
#include "HarnessApp.h"
#include "HarnessBoard.h"
#include "HarnessPlatform.h"
#include "LessonWalker.h"
#include "Json.h"
#include "ResultsDump.h"

#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/screens/MapScreen.h"
#include "ui/dialogs/SimpleDialog.h"

#include <cmath>
#include <cstdlib>

#include <map>

namespace Tolo {
namespace Harness {

namespace {

constexpr long kMaxTick = 100000000;

const PredicateSpec kPathPredicate = {nullptr, &CheckPathValue, &PathValueHolds};

// A whole text read as a finite number.
bool ParseNumber(const std::string& text, double* value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(*value);
}

bool CheckNoArgs(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 0)
        return true;
    *error = "takes nothing more";
    return false;
}

bool LevelEnded(HarnessApp& app, const ScriptArgs&, std::string* wanted, std::string* found) {
    *wanted = "the level's end";
    *found = app.mEndLevelAward >= 0 ? "ended" : "still playing";
    return app.mEndLevelAward >= 0;
}

const PredicateSpec kPredicates[] = {
    // Holds from update N on.
    {"tick",
     [](const ScriptArgs& args, std::string* error) {
         int tick = 0;
         if (args.Count() == 1 && ParseScriptInt(args.mTokens[0], 0, kMaxTick, &tick))
             return true;
         *error = "tick takes one update number";
         return false;
     },
     [](HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
         int tick = 0;
         ParseScriptInt(args.mTokens[0], 0, kMaxTick, &tick);
         *wanted = "tick " + std::to_string(tick);
         *found = "tick " + std::to_string(app.mUpdateCount);
         return app.mUpdateCount >= tick;
     }},
    // Holds once the board has asked for the results: the level (or round) being played is over.
    {"level-end", &CheckNoArgs, &LevelEnded},
    {"round-end", &CheckNoArgs, &LevelEnded},
    // Holds from the board's own tick N on.
    {"board-tick",
     [](const ScriptArgs& args, std::string* error) {
         int tick = 0;
         if (args.Count() == 1 && ParseScriptInt(args.mTokens[0], 0, kMaxTick, &tick))
             return true;
         *error = "board-tick takes one tick number";
         return false;
     },
     [](HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
         int tick = 0;
         ParseScriptInt(args.mTokens[0], 0, kMaxTick, &tick);
         *wanted = "board tick " + std::to_string(tick);
         Board* board = app.mBoard;
         *found = board != nullptr ? "board tick " + std::to_string(board->mTick) : "no board";
         return board != nullptr && board->mTick >= tick;
     }},
    // Holds once the results screen's tally is done.
    {"results-done", &CheckNoArgs,
     [](HarnessApp& app, const ScriptArgs&, std::string* wanted, std::string* found) {
         return ResultsDone(app, wanted, found);
     }},
    // Holds while no open dialog is scrolling or zooming in or out: a still picture.
    {"dialogs-still", &CheckNoArgs,
     [](HarnessApp& app, const ScriptArgs&, std::string* wanted, std::string* found) {
         *wanted = "every dialog still";
         for (const Dialog* dialog : app.mDialogList) {
             const auto* simple = dynamic_cast<const SimpleDialog*>(dialog);
             if (simple != nullptr && (simple->mScrollDir != 0 || simple->mZoomState != 0)) {
                 *found = "dialog " + std::to_string(dialog->mId) + " moving";
                 return false;
             }
         }
         *found = "every dialog still";
         return true;
     }},
    // Holds once the number at the dump's path has reached the value (a credits scroll, a
    // timer): "at-least PATH NUMBER".
    {"at-least",
     [](const ScriptArgs& args, std::string* error) {
         double ignored = 0;
         if (args.Count() != 2 || !ParseNumber(args.mTokens[1], &ignored)) {
             *error = "at-least takes a path and a number";
             return false;
         }
         return CheckPathValue(args, error);
     },
     [](HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
         std::vector<JsonPathStep> steps;
         std::string ignored;
         ParseJsonPath(args.mTokens[0], &steps, &ignored);
         double least = 0;
         ParseNumber(args.mTokens[1], &least);
         *wanted = args.mTokens[0] + " at least " + args.mTokens[1];
         const Json dump = app.MakeDump();
         const Json* value = FindJsonPath(dump, steps);
         *found = value != nullptr ? value->ToCompactText() : "nothing";
         double number = 0;
         return value != nullptr &&
                (value->GetType() == Json::Type::Integer || value->GetType() == Json::Type::Number) &&
                ParseNumber(*found, &number) && number >= least;
     }},
    // Holds N updates after its line began to wait: time passing while nothing is done.
    {"updates",
     [](const ScriptArgs& args, std::string* error) {
         int count = 0;
         if (args.Count() == 1 && ParseScriptInt(args.mTokens[0], 0, kMaxTick, &count))
             return true;
         *error = "updates takes a number of updates";
         return false;
     },
     [](HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
         // Each waiting line's start, by its arguments (one object per line of the script).
         static std::map<const ScriptArgs*, int> starts;
         const int start = starts.emplace(&args, app.mUpdateCount).first->second;
         int count = 0;
         ParseScriptInt(args.mTokens[0], 0, kMaxTick, &count);
         *wanted = std::to_string(count) + " updates";
         *found = std::to_string(app.mUpdateCount - start) + " updates";
         if (app.mUpdateCount - start < count)
             return false;
         starts.erase(&args);
         return true;
     }},
    // Holds while an item of the type (a name or a number) rides the belt.
    {"on-belt",
     [](const ScriptArgs& args, std::string* error) {
         if (args.Count() == 1)
             return true;
         *error = "on-belt takes one item type";
         return false;
     },
     [](HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
         *wanted = args.mTokens[0] + " on the belt";
         *found = "none";
         Board* board = app.mBoard.get();
         if (board == nullptr || !board->mBelt)
             return false;
         int number = -1;
         const ItemType type = ParseScriptInt(args.mTokens[0], 0, ItemType_Count - 1, &number)
                                   ? static_cast<ItemType>(number)
                                   : GetItemTypeByName(args.mTokens[0]);
         for (const SmartPtr<Item>& item : board->mBelt->mBeltItems) {
             if (item->mType == type)
                 return true;
         }
         return false;
     }},
    // Holds while the map shows pip N selected (its index, 0 for level 1): the cheap test a
    // check clicking thousands of pips makes after each click.
    {"pip-selected",
     [](const ScriptArgs& args, std::string* error) {
         int pip = 0;
         if (args.Count() == 1 && ParseScriptInt(args.mTokens[0], 0, MapScreen::kNumMapPoints - 1, &pip))
             return true;
         *error = "pip-selected takes a pip from 0 to " + std::to_string(MapScreen::kNumMapPoints - 1);
         return false;
     },
     [](HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
         int pip = 0;
         ParseScriptInt(args.mTokens[0], 0, MapScreen::kNumMapPoints - 1, &pip);
         *wanted = "pip " + std::to_string(pip);
         const MapScreen* map = app.mMapScreen.get();
         if (map == nullptr) {
             *found = "no map";
             return false;
         }
         const int selected =
             map->mCurMapPoint != nullptr ? static_cast<int>(map->mCurMapPoint - map->mMapPoints.data()) : -1;
         *found = "pip " + std::to_string(selected);
         return selected == pip;
     }},
    // Holds once the lessons of the level shown are played to their end (see LessonWalker.h).
    {"lessons-walked", &CheckLessonsWalked, &LessonsWalked},
    // Holds once the game has taken every input the script sent: a move has been seen, so
    // what lies under the pointer is known before the click that follows.
    {"input-done", &CheckNoArgs,
     [](HarnessApp& app, const ScriptArgs&, std::string* wanted, std::string* found) {
         const bool done = !app.GetPlatform().HasPendingInput() && app.mDeferredEvents.empty();
         *wanted = "the input taken";
         *found = done ? "taken" : "input waiting";
         return done;
     }},
};

} // namespace

const PredicateSpec* FindPredicate(const std::string& name) {
    for (const PredicateSpec& predicate : kPredicates) {
        if (name == predicate.mName)
            return &predicate;
    }
    std::vector<JsonPathStep> steps;
    std::string ignored;
    if (ParseJsonPath(name, &steps, &ignored) && IsDumpField(steps[0].mKey))
        return &kPathPredicate;
    return nullptr;
}

bool CheckPathValue(const ScriptArgs& args, std::string* error) {
    if (args.Count() < 2) {
        *error = "wants a path and a value";
        return false;
    }
    std::vector<JsonPathStep> steps;
    if (!ParseJsonPath(args.mTokens[0], &steps, error))
        return false;
    if (!IsDumpField(steps[0].mKey)) {
        *error = "'" + steps[0].mKey + "' is not a field of the dump";
        return false;
    }
    return true;
}

bool PathValueHolds(HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found) {
    std::vector<JsonPathStep> steps;
    std::string ignored;
    ParseJsonPath(args.mTokens[0], &steps, &ignored);
    *wanted = args.From(1);
    const Json dump = app.MakeDump();
    const Json* value = FindJsonPath(dump, steps);
    if (value == nullptr) {
        *found = "nothing";
        return false;
    }
    *found = value->ToCompactText();
    return *found == *wanted || (value->GetType() == Json::Type::String && value->GetString() == *wanted);
}

} // namespace Harness
} // namespace Tolo
