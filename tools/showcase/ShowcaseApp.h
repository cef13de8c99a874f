// The showcase application: 800 x 600, asking for 3D by default, its settings under its
// own product name so nothing it saves reaches the game's settings.
#pragma once

#include "ShowcaseScene.h"

#include "app/ToloAppBase.h"

#include <memory>
#include <string>

namespace Tolo {

struct ShowcaseOptions {
    int updates = 0; // 0: run until the window is closed
    int scene = 0;
    std::string screenshot; // PNG written after the last update, when set
    bool want3D = true;
    int switchScreenAt = 0; // when set, Alt+Return is pressed at this update and at twice it
};

// Reads the showcase's own options; false with an error text for a bad one.
bool ParseShowcaseOptions(int argc, char** argv, ShowcaseOptions* options, std::string* error);

class ShowcaseApp : public ToloAppBase {
public:
    explicit ShowcaseApp(const ShowcaseOptions& options);
    ~ShowcaseApp() override;

    void InitHook() override;
    void UpdateFrames() override;

    // Whether the screenshot (when asked for) was written.
    bool mScreenshotOk = true;
    // How often the window turned to full screen or back during the run.
    int mScreenSwitches = 0;

private:
    void WriteScreenshot();
    void PressAltReturn();

    ShowcaseOptions mOptions;
    std::unique_ptr<ShowcaseScene> mScene;
    int mUpdates = 0;
    bool mWasWindowed = true;
};

} // namespace Tolo
