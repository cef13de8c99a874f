#include "app/audio/SDLSoundChunk.h"

#include "app/audio/MixerPitch.h"

namespace Tolo {

SDLSoundChunk::~SDLSoundChunk() {
    // The resampled copies made for other pitches go with the sample.
    FreeChunkPitched(mChunk);
}

} // namespace Tolo
