// Free helpers of demo playback: the sound key, and the time-left overlay whose picture the
// image layer draws through a hook.
#pragma once

#include <string>

namespace Tolo {

class ToloAppBase;

struct DemoOverlayHooks {
    // Makes gDemoTimeLeftImage on first use and renders text into it, white on black.
    void (*mRenderTimeLeft)(ToloAppBase* app, const std::string& text) = nullptr;
};

extern DemoOverlayHooks gDemoOverlayHooks;

// The "s" playback key on gToloAppBase: silences music and effects, or brings them back.
void ToggleDemoSoundVolume();
// Refreshes the remaining playback time at most once per second of demo speed.
void CalculateDemoTimeLeft();
// "hh:mm:ss" of the playback time left after updateCount of totalUpdates.
std::string FormatDemoTimeLeft(int totalUpdates, int updateCount, int frameTimeMs);

} // namespace Tolo
