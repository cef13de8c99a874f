// A loaded script and where it stands: the lines in order, each run once it is due
// ("at T" waits for update T, "until" for its predicate), checked in full before the run.
#pragma once

#include "Script.h"

#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

class HarnessApp;

class ScriptRunner {
public:
    // Reads the script; false with "line N: ..." for the first script error.
    bool Load(const std::string& text, std::string* error);

    // Runs every line that is due after the current update, up to the first that waits.
    void Step(HarnessApp& app);
    // Before start-up: the script's leading "answer" lines, so that they answer the message
    // boxes the game may show while it starts.
    void RunLeadingAnswers(HarnessApp& app);

    bool Finished() const { return mFailed || mNext >= mLines.size(); }
    bool Failed() const { return mFailed; }
    // "line N: what failed".
    const std::string& FailureText() const { return mFailure; }
    // The line waiting now, for a run that ended before it ran.
    std::string Waiting() const;

private:
    enum class Kind { Now, At, Until };

    struct Line {
        int mNumber = 0;
        std::string mText;
        Kind mKind = Kind::Now;
        int mAt = 0;
        // For "until": the most updates to wait; -1 for no bound.
        int mMax = -1;
        const CommandSpec* mCommand = nullptr;
        const PredicateSpec* mPredicate = nullptr;
        ScriptArgs mArgs;
    };

    bool LoadLine(int number, const std::string& text, std::string* error);
    void Fail(const Line& line, const std::string& message);

    std::vector<Line> mLines;
    size_t mNext = 0;
    // The update at which the waiting "until" line began; -1 when none waits.
    int mUntilStart = -1;
    bool mFailed = false;
    std::string mFailure;
};

} // namespace Harness
} // namespace Tolo
