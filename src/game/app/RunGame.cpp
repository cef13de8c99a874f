#include "game/app/RunGame.h"

#include "app/RunApplication.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "resources/ResourceManager.h"

namespace Tolo {

int RunGame(MyApp& app) {
    RunApplication(app);
    // Errors of start-up end the process where they happen; a resource group that failed on
    // the loading thread ends the run through the main loop and is noticed here.
    return app.mResourceManager->HadError() ? ToloAppBase::kFatalExitCode : 0;
}

int RunGame() {
    gMacBuild = 1;
    MyApp app;
    return RunGame(app);
}

} // namespace Tolo
