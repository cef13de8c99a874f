#include "core/PassingErrors.h"

#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace Tolo {

namespace {

// The wait before the second attempt; each later one waits four times longer (10, 40, 160 ms:
// long enough for another process to close its files, short enough not to be seen at start).
constexpr int kFirstWaitMs = 10;
constexpr int kWaitGrowth = 4;

std::mutex gFaultLock;
std::shared_ptr<const ReadOpenFault> gFault;

} // namespace

bool IsPassingError(int error) {
    switch (error) {
    case EMFILE: // too many files open in this process
    case ENFILE: // ... or in the system
    case EIO:    // an I/O error, as a disk or a network file system that stalls gives
    case EINTR:  // a signal came between
    case EAGAIN: // the file is locked or would block for now
        return true;
    default:
        return false;
    }
}

int RetryWhilePassing(const std::function<int()>& attempt) {
    int error = attempt();
    int waitMs = kFirstWaitMs;
    for (int tried = 1; tried < kPassingErrorAttempts && IsPassingError(error); ++tried) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        waitMs *= kWaitGrowth;
        error = attempt();
    }
    return error;
}

FILE* OpenForReading(const std::string& path) {
    std::shared_ptr<const ReadOpenFault> fault;
    {
        std::lock_guard<std::mutex> hold(gFaultLock);
        fault = gFault;
    }
    if (fault && *fault) {
        if (const int refused = (*fault)(path)) {
            errno = refused;
            return nullptr;
        }
    }
    return std::fopen(path.c_str(), "rb");
}

void SetReadOpenFault(ReadOpenFault fault) {
    std::shared_ptr<const ReadOpenFault> next =
        fault ? std::make_shared<const ReadOpenFault>(std::move(fault)) : nullptr;
    std::lock_guard<std::mutex> hold(gFaultLock);
    gFault = std::move(next);
}

} // namespace Tolo
