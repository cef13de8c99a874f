// A one-way signal from one thread to another, for tests that hold a thread at a chosen point.
#pragma once

#include <condition_variable>
#include <mutex>

namespace Tolo {
namespace testing {

class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mMutex);
        mOpen = true;
        mChanged.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mOpen; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mOpen = false;
};

} // namespace testing
} // namespace Tolo
