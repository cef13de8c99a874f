// The program's entry. The game's application object takes the framework's place here once
// it exists; until then the framework's own application object runs on the desktop platform.
#include "app/RunApplication.h"
#include "app/ToloAppBase.h"
#include "core/Version.h"

int main(int, char**) {
    Tolo::ToloAppBase app;
    app.mProductName = Tolo::kProductName;
    app.mWindowTitle = Tolo::kProductName;
    Tolo::RunApplication(app);
    return 0;
}
