#include "app/audio/SDLAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>

#ifdef TOLO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace Tolo {

namespace {

#ifdef TOLO_HAVE_ALSA
void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}
#endif

// While SDL looks for a device and opens it, libasound would print every step of a failed
// search (eight lines of configuration errors on a machine without a sound card); the one
// line OpenAudioDevice prints says what matters. Its default printing is back afterwards.
class QuietSoundLibrary {
public:
    QuietSoundLibrary() {
#ifdef TOLO_HAVE_ALSA
        snd_lib_error_set_handler(IgnoreSoundLibraryError);
#endif
    }
    ~QuietSoundLibrary() {
#ifdef TOLO_HAVE_ALSA
        snd_lib_error_set_handler(nullptr);
#endif
    }
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;
};

bool OpenDevice() {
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

} // namespace

bool OpenAudioDevice() {
    bool open = false;
    {
        QuietSoundLibrary quiet;
        open = OpenDevice();
    }
    // Both the sound manager and the music interface ask; the player is told once.
    static std::atomic<bool> told{false};
    if (!open && !told.exchange(true))
        std::fputs("No sound device: running without sound.\n", stderr);
    return open;
}

} // namespace Tolo
