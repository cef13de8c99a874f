#include "core/Trace.h"

#include "core/ToloCommon.h"

#include <cstdarg>
#include <mutex>
#include <string>

namespace Tolo {

FILE* gTraceFile = nullptr;
int gTraceFileNum = 1;
int gTraceFileLen = 0;

namespace {

constexpr int kTraceFileCount = 2;

// Any thread may trace; the globals and the file are shared.
std::mutex& TraceLock() {
    static std::mutex lock;
    return lock;
}

void CloseLocked() {
    if (gTraceFile) {
        std::fclose(gTraceFile);
        gTraceFile = nullptr;
    }
    gTraceFileLen = 0;
}

void AppendLocked(const char* text, size_t length, bool lineFeed) {
    if (!gTraceFile) {
        // The number moves on even when the file cannot be made.
        gTraceFileNum = (gTraceFileNum + 1) % kTraceFileCount;
        const std::string name = StrFormat("trace%d.txt", gTraceFileNum + 1);
        gTraceFile = std::fopen(name.c_str(), "w");
        if (!gTraceFile)
            return;
    }
    std::fwrite(text, 1, length, gTraceFile);
    if (lineFeed)
        std::fputc('\n', gTraceFile);
    std::fflush(gTraceFile);

    gTraceFileLen += static_cast<int>(length);
    // A file that reached the limit exactly is full as well: the next text starts the
    // other file.
    if (gTraceFileLen >= kTraceFileMaxLen)
        CloseLocked();
}

} // namespace

void ToloTrace(const char* text) {
    const std::string line = text ? text : "";
    std::lock_guard<std::mutex> guard(TraceLock());
    AppendLocked(line.data(), line.size(), true);
}

void ToloTraceFmt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    std::lock_guard<std::mutex> guard(TraceLock());
    AppendLocked(text.data(), text.size(), false);
}

void OutputDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vformat(format, args);
    va_end(args);
}

void ToloTraceClose() {
    std::lock_guard<std::mutex> guard(TraceLock());
    CloseLocked();
}

} // namespace Tolo
