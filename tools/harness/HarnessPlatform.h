// The scripted platform as the harness runs the game on it: silent sound and music, the
// application-data folder and its settings store in a folder of the harness's choosing, the
// desktop's 100 ms timer on the scripted clock, and the pointer where the script put it.
#pragma once

#include "app/platform/ScriptedPlatform.h"

#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

class HarnessPlatform : public ScriptedPlatform {
public:
    // appDataFolder ends in a slash; bits is the screen's depth, 24 or 16.
    HarnessPlatform(ToloAppBase* app, std::string appDataFolder, int bits = 24);
    ~HarnessPlatform() override;

    void AppInit() override;
    void OpenSettings() override;
    void DoMessageLoop() override;
    // Reads the 3D choice from the settings as the desktop platform does, so a demo recorded
    // on either replays on the other; a 16-bit screen is made here.
    int InitDisplay(bool first) override;
    NativeDisplay* MakeDisplay() override;
    // On a 16-bit screen, images on surfaces of its format, as the desktop's are.
    NativeImage* CreateNativeImage() override;
    MusicInterface* CreateMusicInterface() override;
    SoundManager* CreateSoundManager() override;
    // Also printed to stderr as "game_harness: messagebox <caption>: <text>".
    int MessageBoxA(const char* text, const char* caption, unsigned long flags, bool modal) override;

    // Events for the next pass of the message loop, after those sent before; mouse events
    // also move the pointer. All sent between two passes arrive in the same pass, so input
    // sent after an update reaches the game before the next one.
    void Send(const std::vector<WinEvent>& events);
    // Whether sent events have yet to reach the application.
    bool HasPendingInput() const { return !mPending.empty() || PendingPasses() > 0; }

private:
    std::vector<WinEvent> mPending;
    std::string mAppDataFolder;
    int mBits = 24;
    bool mTimerStarted = false;
    unsigned mLastTimerTick = 0;
};

} // namespace Harness
} // namespace Tolo
