#include "app/RunApplication.h"

#include "app/ToloAppBase.h"

#include <cstdio>
#include <new>

namespace Tolo {

void RunApplication(ToloAppBase& app) {
    try {
        app.Init();
        app.Start();
        app.Shutdown();
    } catch (const std::bad_alloc&) {
        // Memory truly ran out on the main thread (a save file too large to be one is damaged
        // and never read). The run ends as every fatal error does, with its box and status,
        // not with an abort. Told on stderr first, which needs no memory.
        std::fputs("Fatal error: out of memory\n", stderr);
        app.Popup(app.GetString("OUT_OF_MEMORY", "The game ran out of memory and has to stop."), true);
    }
}

} // namespace Tolo
