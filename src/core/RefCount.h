// Intrusive reference counting for data objects that several owners share; every count
// change in the process goes through one global lock (see InterlockedIncrement).
#pragma once

#include <cstdint>

struct SDL_mutex;

namespace Tolo {

// The one lock behind every reference-count change. Made by the core unit's static
// initialiser, destroyed at process exit.
extern SDL_mutex* gInterlockedCrit;

// Lock, change by one, unlock; return the new value.
int32_t InterlockedIncrement(int32_t* count);
int32_t InterlockedDecrement(int32_t* count);

// Base class of every shared object. A new object has count 0 until the first smart
// pointer takes it; objects that never reach a smart pointer are deleted by their owner.
class RefCount {
public:
    RefCount() = default;
    // A copy is a new object: it starts unowned, whatever the original's count is.
    RefCount(const RefCount&) : mRefCount(0) {}
    RefCount& operator=(const RefCount&) { return *this; }
    virtual ~RefCount() = default;

    // Adds one reference, as the smart pointers do.
    int32_t AddRef() { return InterlockedIncrement(&mRefCount); }

    // Drops one reference; at 0 or below the object deletes itself (after the lock is
    // given back) and 0 or the negative count is returned.
    int32_t Release();

    int32_t GetRefCount() const { return mRefCount; }

    // The smart pointers raise the count directly through InterlockedIncrement.
    int32_t mRefCount = 0;
};

} // namespace Tolo
