/*
 * Runs a harness script: Load turns the text into lines, checking each command or predicate
 * against its table so that mistakes are reported before anything runs. Step is then called once
 * per update and advances mNext through the lines. An "at N" line waits for update N, an "until"
 * line waits for its predicate (bounded by "max" if given), and any other line runs at once.
 * mUntilStart holds when the current wait began, and Fail records the first message the run ends
 * on.
 */
#include "ScriptRunner.h"

#include "HarnessApp.h"

#include <climits>

namespace Tolo {
namespace Harness {

namespace {

constexpr long kMaxTick = 100000000;

} // namespace

// Any earlier lines are dropped and the cursor is rewound, so a runner can be reloaded.
bool ScriptRunner::Load(const std::string& text, std::string* error) {
    mLines.clear();
    mNext = 0;
    int number = 0;
    size_t start = 0;
    // Using <= loads a last line that has no newline. A trailing newline gives one final empty
    // line, which counts as blank: "a\nb" loads lines "a" and "b", while "a\n" loads "a" and then
    // "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++number;
        if (!LoadLine(number, text.substr(start, end - start), error)) {
            *error = "line " + std::to_string(number) + ": " + *error;
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool ScriptRunner::LoadLine(int number, const std::string& text, std::string* error) {
    Line line;
    line.mNumber = number;
    line.mText = text;
    // Stripping trailing carriage returns lets scripts with CRLF line ends load like plain ones.
    while (!line.mText.empty() && (line.mText.back() == '\r' || line.mText.back() == ' '))
        line.mText.pop_back();
    ScriptArgs words = SplitArgs(line.mText, 0);
    // Blank lines and comments.
    if (words.Count() == 0 || words.mTokens[0][0] == '#')
        return true;

    size_t skip = 0;
    if (words.mTokens[0] == "at") {
        // "at 100 click 5 5" gives mAt 100 and skip 2, so the command is "click" and its arguments
        // are "5 5".
        if (words.Count() < 3 || !ParseScriptInt(words.mTokens[1], 0, kMaxTick, &line.mAt)) {
            *error = "'at' wants an update number and a command";
            return false;
        }
        line.mKind = Kind::At;
        skip = 2;
    } else if (words.mTokens[0] == "until") {
        line.mKind = Kind::Until;
        std::string predicateText = line.mText;
        const size_t count = words.Count();
        // A trailing "max N" is cut off before the predicate is parsed. In "until tick 50 max 10",
        // mMax is 10 and the predicate text ends just before "max", at offset 14.
        if (count >= 3 && words.mTokens[count - 2] == "max") {
            if (!ParseScriptInt(words.mTokens[count - 1], 0, kMaxTick, &line.mMax)) {
                *error = "'max' wants a number of updates";
                return false;
            }
            predicateText = line.mText.substr(0, words.mOffsets[count - 2]);
        }
        // Skipping one word drops "until", leaving the predicate's name or path first.
        const ScriptArgs predicateWords = SplitArgs(predicateText, 1);
        if (predicateWords.Count() == 0) {
            *error = "'until' wants a predicate";
            return false;
        }
        line.mPredicate = FindPredicate(predicateWords.mTokens[0]);
        if (line.mPredicate == nullptr) {
            *error = "unknown predicate '" + predicateWords.mTokens[0] + "'";
            return false;
        }
        // A named predicate takes the words after its name; the path one its path too.
        line.mArgs = SplitArgs(predicateText, line.mPredicate->mName != nullptr ? 2 : 1);
        if (!line.mPredicate->mCheck(line.mArgs, error))
            return false;
        mLines.push_back(line);
        return true;
    }

    const ScriptArgs command = SplitArgs(line.mText, skip);
    line.mCommand = FindCommand(command.mTokens[0]);
    if (line.mCommand == nullptr) {
        *error = "unknown command '" + command.mTokens[0] + "'";
        return false;
    }
    line.mArgs = SplitArgs(line.mText, skip + 1);
    if (!line.mCommand->mCheck(line.mArgs, error)) {
        *error += " (" + std::string(line.mCommand->mUsage) + ")";
        return false;
    }
    mLines.push_back(line);
    return true;
}

// Runs every line that is ready during this one update. It stops at the first line that must wait
// or that fails; mNext is not advanced past a failed line.
void ScriptRunner::Step(HarnessApp& app) {
    while (!Finished()) {
        const Line& line = mLines[mNext];
        const int tick = app.mUpdateCount;
        // An "at" line whose update has already passed runs immediately rather than being skipped.
        if (line.mKind == Kind::At && tick < line.mAt)
            return;
        if (line.mKind == Kind::Until) {
            // A negative mUntilStart means no wait is in progress, so "max" counts from the first
            // update this line was tested on.
            if (mUntilStart < 0)
                mUntilStart = tick;
            std::string wanted;
            std::string found;
            if (!line.mPredicate->mTest(app, line.mArgs, &wanted, &found)) {
                // A wait with "max 10" that began at update 100 fails if the predicate is still
                // false at update 110.
                if (line.mMax >= 0 && tick - mUntilStart >= line.mMax)
                    Fail(line, "not met within " + std::to_string(line.mMax) + " updates: wanted " + wanted +
                                   ", found " + found);
                return;
            }
            // Cleared so the next "until" line starts its own count.
            mUntilStart = -1;
            ++mNext;
            continue;
        }
        const Outcome outcome = line.mCommand->mRun(app, line.mArgs);
        if (!outcome.mOk) {
            Fail(line, outcome.mMessage);
            return;
        }
        ++mNext;
    }
}

// Runs the plain "answer" lines at the cursor at once, queueing their button numbers without
// waiting for Step. It stops at the first line of any other kind, and the outcomes are not
// checked.
void ScriptRunner::RunLeadingAnswers(HarnessApp& app) {
    while (!Finished() && mLines[mNext].mKind == Kind::Now && mLines[mNext].mCommand != nullptr &&
           std::string(mLines[mNext].mCommand->mName) == "answer") {
        mLines[mNext].mCommand->mRun(app, mLines[mNext].mArgs);
        ++mNext;
    }
}

void ScriptRunner::Fail(const Line& line, const std::string& message) {
    mFailed = true;
    mFailure = "line " + std::to_string(line.mNumber) + " (" + line.mText + "): " + message;
}

// Describes where the script stands: the line it was held on, or that every line had run.
std::string ScriptRunner::Waiting() const {
    if (mNext >= mLines.size())
        return "the script had ended";
    const Line& line = mLines[mNext];
    return "line " + std::to_string(line.mNumber) + " (" + line.mText + ") waited";
}

} // namespace Harness
} // namespace Tolo
