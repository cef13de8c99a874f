// Threads on SDL: the platform's thread procedure runs through a small trampoline, since
// SDL's thread function has another signature.
#include "app/platform/PlatformSDL.h"

#include <SDL_thread.h>

#include <new>

namespace Tolo {

namespace {

// Made by BeginThread, freed by the thread itself (or by BeginThread when SDL fails).
struct ThreadStart {
    ThreadProc mFn;
    void* mArg;
};

} // namespace

int PlatformSDL::SDLThreadFunc(void* pair) {
    ThreadStart* start = static_cast<ThreadStart*>(pair);
    const ThreadProc fn = start->mFn;
    void* const arg = start->mArg;
    delete start;
    return static_cast<int>(fn(arg));
}

HTHREAD_* PlatformSDL::BeginThread(ThreadProc fn, void* arg) {
    if (fn == nullptr)
        return nullptr;
    ThreadStart* start = new (std::nothrow) ThreadStart{fn, arg};
    if (start == nullptr)
        return nullptr;
    SDL_Thread* thread = SDL_CreateThread(&PlatformSDL::SDLThreadFunc, start);
    if (thread == nullptr) {
        delete start;
        return nullptr;
    }
    return reinterpret_cast<HTHREAD_*>(thread);
}

void PlatformSDL::WaitForThread(HTHREAD_* thread) {
    if (thread != nullptr)
        SDL_WaitThread(reinterpret_cast<SDL_Thread*>(thread), nullptr);
}

void PlatformSDL::SetThreadPriority(HTHREAD_*, int) {}

unsigned PlatformSDL::GetCurrentThreadId() { return SDL_ThreadID(); }

void PlatformSDL::CursorThreadProc() {}

void PlatformSDL::TimerThreadProc() {}

} // namespace Tolo
