// A decoded SDL_mixer sample shared by a sound slot and the instances playing it, so that
// a playing instance keeps its sample after the slot is released.
#pragma once

#include "core/RefCount.h"

#include <SDL_mixer.h>

namespace Tolo {

class SDLSoundChunk : public RefCount {
public:
    explicit SDLSoundChunk(Mix_Chunk* chunk) : mChunk(chunk) {}
    ~SDLSoundChunk() override;

    SDLSoundChunk(const SDLSoundChunk&) = delete;
    SDLSoundChunk& operator=(const SDLSoundChunk&) = delete;

    Mix_Chunk* mChunk;
};

} // namespace Tolo
