// Developer trace files: text appended line by line to "trace1.txt" and "trace2.txt" in
// the current folder, switching to the other file once one has grown large.
#pragma once

#include <cstdio>

namespace Tolo {

// A trace file is closed once this many characters went into it.
constexpr int kTraceFileMaxLen = 100000;

extern FILE* gTraceFile;  // the open trace file, or null
extern int gTraceFileNum; // 1 at start; the open file is "trace<gTraceFileNum + 1>.txt"
extern int gTraceFileLen; // characters written to the open file

// Appends text and a line feed.
void ToloTrace(const char* text);
// Appends the formatted text, without a line feed.
void ToloTraceFmt(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Formats the text and drops it: there is no debugger output on this platform.
void OutputDebug(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Closes the open trace file (if any) so that the next text starts the other one.
void ToloTraceClose();

} // namespace Tolo
