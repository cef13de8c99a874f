#include "app/RunApplication.h"

#include "app/ToloAppBase.h"

namespace Tolo {

void RunApplication(ToloAppBase& app) {
    app.Init();
    app.Start();
    app.Shutdown();
}

} // namespace Tolo
