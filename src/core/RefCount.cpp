#include "core/RefCount.h"

#include <SDL_mutex.h>

namespace Tolo {

namespace {

// Before the lock exists (another unit's static initialiser) and after it is gone
// (static destruction) only one thread runs, so the count changes unguarded there.
class CritGuard {
public:
    CritGuard() : mCrit(gInterlockedCrit) {
        if (mCrit != nullptr && SDL_mutexP(mCrit) != 0)
            mCrit = nullptr;
    }
    ~CritGuard() {
        if (mCrit != nullptr)
            SDL_mutexV(mCrit);
    }
    CritGuard(const CritGuard&) = delete;
    CritGuard& operator=(const CritGuard&) = delete;

private:
    SDL_mutex* mCrit;
};

} // namespace

int32_t InterlockedIncrement(int32_t* count) {
    CritGuard guard;
    return ++*count;
}

int32_t InterlockedDecrement(int32_t* count) {
    CritGuard guard;
    return --*count;
}

int32_t RefCount::Release() {
    const int32_t count = InterlockedDecrement(&mRefCount);
    if (count > 0)
        return count;
    delete this;
    return count;
}

} // namespace Tolo
