#include "app/audio/SDLAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace Tolo {

bool OpenAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == -1)
        return false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0)
        return true;
    // AUDIO_S16SYS: 16-bit samples in the processor's own byte order.
    if (Mix_OpenAudio(kAudioFrequency, AUDIO_S16SYS, kAudioOutputChannels, kAudioBufferSamples) == 0)
        return true;
    return Mix_OpenAudio(kAudioFallbackFrequency, AUDIO_S16SYS, kAudioOutputChannels, kAudioBufferSamples) == 0;
}

} // namespace Tolo
