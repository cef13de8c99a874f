// Opens the SDL_mixer audio device shared by the sound manager and the music interface;
// whichever of them is made first opens it, and nothing closes it before the process ends.
#pragma once

namespace Tolo {

constexpr int kAudioFrequency = 44100;
constexpr int kAudioFallbackFrequency = 22050;
constexpr int kAudioOutputChannels = 2;
constexpr int kAudioBufferSamples = 1024;

// True when the device is open (already, or now); false when SDL audio or the device fails.
bool OpenAudioDevice();

} // namespace Tolo
