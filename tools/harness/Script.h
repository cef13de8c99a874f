// The script's vocabulary: its commands and "until" predicates, each a row of a table
// with a load-time check of its arguments and what it does when its line runs.
#pragma once

#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

class HarnessApp;

// The arguments of one command or predicate: the words after its name.
struct ScriptArgs {
    std::string mText;
    std::vector<std::string> mTokens;
    // Where each token starts in mText.
    std::vector<size_t> mOffsets;

    size_t Count() const { return mTokens.size(); }
    // The text from token index to the end, spaces inside kept; empty past the end.
    std::string From(size_t index) const;
};

// Splits text into words; skip drops that many words from the front (a name, "until").
ScriptArgs SplitArgs(const std::string& text, size_t skip);

struct Outcome {
    bool mOk = true;
    std::string mMessage;
};

// A command's failure, with the message the run ends on.
inline Outcome Fail(const std::string& message) {
    Outcome outcome;
    outcome.mOk = false;
    outcome.mMessage = message;
    return outcome;
}

struct CommandSpec {
    const char* mName;
    const char* mUsage;
    // Runs when the script is loaded; false with an error text for a script error.
    bool (*mCheck)(const ScriptArgs& args, std::string* error);
    Outcome (*mRun)(HarnessApp& app, const ScriptArgs& args);
};

struct PredicateSpec {
    // Null for the predicate "PATH VALUE", which is not named but found by its path.
    const char* mName;
    bool (*mCheck)(const ScriptArgs& args, std::string* error);
    // Whether it holds now; wanted and found describe both sides for a failure message.
    bool (*mTest)(HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found);
};

const CommandSpec* FindCommand(const std::string& name);
// The named predicate; else the path predicate when name is a path into the dump; else null.
const PredicateSpec* FindPredicate(const std::string& name);

// "PATH VALUE" as expect and until take it: the path starts at a dump field and a value
// follows. It holds when the value at the path, as compact JSON, is the wanted text, or is
// a string whose text it is.
bool CheckPathValue(const ScriptArgs& args, std::string* error);
bool PathValueHolds(HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found);

// A point on the window: "X Y" (2 words) or a target "@KIND:ARGS" (1 word), found from the
// live state when the line runs. CheckPoint gives the number of words used, 0 on an error.
size_t CheckPoint(const ScriptArgs& args, size_t index, std::string* error);
bool ResolvePoint(HarnessApp& app, const ScriptArgs& args, size_t index, int* x, int* y, std::string* error);
// A window reports the pointer only within itself, and a demo keeps only such places: false
// with the reason for a point outside the window.
bool CheckInWindow(HarnessApp& app, int x, int y, std::string* error);

// Whole numbers as scripts write them; false when text is not one within [low, high].
bool ParseScriptInt(const std::string& text, long low, long high, int* value);

} // namespace Harness
} // namespace Tolo
