// The scripted platform as the harness runs the game on it: silent sound and music, the
// application-data folder and its settings store in a folder of the harness's choosing, the
// desktop's 100 ms timer on the scripted clock, and the pointer where the script put it.
#pragma once

#include "app/platform/ScriptedPlatform.h"

#include <string>

namespace Tolo {
namespace Harness {

class HarnessPlatform : public ScriptedPlatform {
public:
    // appDataFolder ends in a slash.
    HarnessPlatform(ToloAppBase* app, std::string appDataFolder);
    ~HarnessPlatform() override;

    void AppInit() override;
    void DoMessageLoop() override;
    MusicInterface* CreateMusicInterface() override;
    SoundManager* CreateSoundManager() override;

    // Events for the next pass of the message loop; mouse events also move the pointer.
    void Send(const std::vector<WinEvent>& events);

private:
    std::string mAppDataFolder;
    bool mTimerStarted = false;
    unsigned mLastTimerTick = 0;
};

} // namespace Harness
} // namespace Tolo
