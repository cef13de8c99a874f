// The "until" predicates, and the path-and-value test that expect shares with them.
#include "Script.h"

#include "Dump.h"
#include "HarnessApp.h"
#include "HarnessBoard.h"
#include "HarnessPlatform.h"
#include "Json.h"
#include "PlayPredicates.h"
#include "ResultsDump.h"

#include "game/kitchen/Board.h"

namespace Tolo {
namespace Harness {

namespace {

constexpr long kMaxTick = 100000000;

const PredicateSpec kPathPredicate = {nullptr, &CheckPathValue, &PathValueHolds};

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
    // Holds once the board has asked for the results: the level (or round) is over.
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
    // Holds while an item of the type (a name or a number) is on the belt.
    {"on-belt", &CheckOnBelt, &OnBeltHolds},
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
