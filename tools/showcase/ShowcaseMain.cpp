// The display showcase's entry: opens an 800 x 600 window showing the test scenes.
//   --updates N        run N updates (100 a second), then end; 0 runs until closed
//   --scene N          0 plain sprites, 1 fills and lines, 2 stretched, mirrored, rotated
//   --screenshot FILE  write the screen as PNG after the last update
//   --3d on|off        ask for the 3D renderer (on by default; falls back to software)
//   --switch-screen-at N  press Alt+Return at update N and again at 2N; the number of
//                      switches between window and full screen is printed at the end
#include "ShowcaseApp.h"

#include "app/RunApplication.h"

#include <cstdio>

int main(int argc, char** argv) {
    Tolo::ShowcaseOptions options;
    std::string error;
    if (!Tolo::ParseShowcaseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "display_showcase: %s\n", error.c_str());
        return 2;
    }
    bool screenshotOk = true;
    {
        Tolo::ShowcaseApp app(options);
        Tolo::RunApplication(app);
        screenshotOk = app.mScreenshotOk;
        if (options.switchScreenAt > 0)
            std::printf("screen switches: %d\n", app.mScreenSwitches);
    }
    if (!screenshotOk) {
        std::fprintf(stderr, "display_showcase: could not write %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
