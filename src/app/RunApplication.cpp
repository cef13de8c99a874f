#include "app/RunApplication.h"

#include "app/ToloAppBase.h"

#include <exception>

namespace Tolo {

void RunApplication(ToloAppBase& app) {
    try {
        app.Init();
        app.Start();
        app.Shutdown();
    } catch (...) {
        // Memory truly ran out on the main thread (a save file too large to be one is damaged
        // and never read), or another failure escaped the run. The run ends as every fatal
        // error does, with its box and status, not with an abort. The loading thread's own
        // failures reach the main thread as a shut-down and end the run the same way.
        app.EndOnException(std::current_exception());
    }
}

} // namespace Tolo
