/*
 * Splits script text into words on spaces, tabs and carriage returns, and parses bounded whole
 * numbers. Each word's start offset is kept so that From can return the raw rest of the line with
 * its inner spacing intact, which text-taking commands rely on.
 */
#include "Script.h"

#include <cerrno>
#include <cstdlib>

namespace Tolo {
namespace Harness {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

} // namespace

// Skipped words are still scanned, so offsets stay positions in the whole text: SplitArgs("until
// tick 5", 1) gives the tokens "tick" and "5" with offsets 6 and 11.
ScriptArgs SplitArgs(const std::string& text, size_t skip) {
    ScriptArgs args;
    args.mText = text;
    size_t i = 0;
    size_t words = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i == text.size())
            break;
        const size_t start = i;
        while (i < text.size() && !IsSpace(text[i]))
            ++i;
        // The post-increment counts this word before the test, so exactly the first skip words are
        // dropped.
        if (words++ < skip)
            continue;
        args.mTokens.push_back(text.substr(start, i - start));
        args.mOffsets.push_back(start);
    }
    return args;
}

std::string ScriptArgs::From(size_t index) const {
    if (index >= mTokens.size())
        return std::string();
    // Only trailing whitespace is trimmed: for "text 1 2 3 hi  there ", From(3) on its arguments
    // is "hi  there".
    std::string rest = mText.substr(mOffsets[index]);
    while (!rest.empty() && IsSpace(rest.back()))
        rest.pop_back();
    return rest;
}

bool ParseScriptInt(const std::string& text, long low, long high, int* value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // errno is cleared first so a stale range error is not mistaken for one from this call. The
    // end check rejects trailing characters such as "12x". The range check also keeps the cast
    // below within int whenever low and high are.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < low || number > high)
        return false;
    *value = static_cast<int>(number);
    return true;
}

} // namespace Harness
} // namespace Tolo
