// Intrusive reference counting for data objects that several owners share; every count
// change is one atomic operation, safe from any thread (see InterlockedIncrement).
#pragma once

#include <cstdint>

struct SDL_mutex;

namespace Tolo {

// The process-wide count lock, made by the core unit's static initialiser and destroyed at
// process exit. Count changes no longer take it: each is a single atomic operation, which
// spares a lock and an unlock on every smart-pointer copy.
extern SDL_mutex* gInterlockedCrit;

// Change by one atomically; return the new value. A decrement orders every earlier write
// to the object before the deletion that may follow it on another thread.
inline int32_t InterlockedIncrement(int32_t* count) { return __atomic_add_fetch(count, 1, __ATOMIC_RELAXED); }
inline int32_t InterlockedDecrement(int32_t* count) { return __atomic_sub_fetch(count, 1, __ATOMIC_ACQ_REL); }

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

    // Drops one reference; at 0 or below the object deletes itself and 0 or the negative
    // count is returned.
    int32_t Release();

    int32_t GetRefCount() const { return mRefCount; }

    // The smart pointers raise the count directly through InterlockedIncrement.
    int32_t mRefCount = 0;
};

} // namespace Tolo
