// Reading a saved file when the system refuses it only for a moment: an open or a read that
// fails for a passing reason (too many open files in the process or in the system, an I/O
// error, a call interrupted or one that would block) is tried again a few times, a short
// while apart, before the caller hears of it. A lasting reason (no permission, a loop of
// links, a folder where the file should be) is answered at once.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace Tolo {

// How many times in all a read failing for a passing reason is tried.
constexpr int kPassingErrorAttempts = 4;

// Whether an open or a read that failed with this errno may succeed when tried again.
bool IsPassingError(int error);

// Runs attempt, which answers 0 or the errno it failed with, again while it fails for a
// passing reason, at most kPassingErrorAttempts times in all, waiting a little longer before
// each; its last answer.
int RetryWhilePassing(const std::function<int()>& attempt);

// Opens path to read it as the readers of saved files do (the test seam is asked first):
// null, with errno set, when it cannot be opened.
FILE* OpenForReading(const std::string& path);

// Stands in for the disk in tests: asked before each open of a file to read, it answers 0 to
// let the open go on, or the errno the open fails with as the system would have failed it.
using ReadOpenFault = std::function<int(const std::string& path)>;
// Null (the default) puts the plain disk back.
void SetReadOpenFault(ReadOpenFault fault);

} // namespace Tolo
