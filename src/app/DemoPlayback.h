// Free helpers of demo playback: the sound key and the time-left overlay.
#pragma once

#include <string>

namespace Tolo {

// The "s" playback key on gToloAppBase: silences music and effects, or brings them back.
void ToggleDemoSoundVolume();
// Renders the remaining playback time into gDemoTimeLeftImage at most once per second of
// demo speed.
void CalculateDemoTimeLeft();
// "hh:mm:ss" of the playback time left after updateCount of totalUpdates.
std::string FormatDemoTimeLeft(int totalUpdates, int updateCount, int frameTimeMs);

} // namespace Tolo
