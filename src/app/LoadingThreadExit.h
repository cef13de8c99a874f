// What DoExit throws on the loading thread: the thread unwinds and ends, and the main thread,
// which joins it, carries the exit out.
#pragma once

namespace Tolo {

struct LoadingThreadExit {
    int mCode;

    // Marks the calling thread as the loading thread for the rest of its life.
    static void MarkThisThread();
    static bool OnLoadingThread();
};

} // namespace Tolo
