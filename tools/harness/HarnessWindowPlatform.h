// The desktop platform as a --window run of the harness uses it: the real window, events and
// clock, with the application-data folder of the harness's choosing and the harness's silent
// sound and music, whose record of plays the dump shows as a scripted run's does.
#pragma once

#include "app/platform/PlatformSDL.h"

#include <string>

namespace Tolo {
namespace Harness {

class HarnessWindowPlatform : public PlatformSDL {
public:
    // appDataFolder ends in a slash.
    HarnessWindowPlatform(ToloAppBase* app, std::string appDataFolder);

    void AppInit() override;
    void OpenSettings() override;
    MusicInterface* CreateMusicInterface() override;
    SoundManager* CreateSoundManager() override;

private:
    std::string mAppDataFolder;
};

} // namespace Harness
} // namespace Tolo
