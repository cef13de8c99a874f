/*
 * Plays no sound: LoadMusic keeps an id only when its path is an existing regular file, and
 * PlayMusic and HasSong check those ids.
 */
#include "HarnessMusic.h"

#include <filesystem>

namespace Tolo {
namespace Harness {

bool HarnessMusicInterface::LoadMusic(int id, const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return false;
    mLoaded.insert(id);
    return true;
}

// An unloaded id leaves mPlaying unchanged; the offset and loop flag are ignored.
void HarnessMusicInterface::PlayMusic(int id, int, bool) {
    if (mLoaded.count(id) != 0)
        mPlaying = id;
}

void HarnessMusicInterface::StopAllMusic() { mPlaying = -1; }

bool HarnessMusicInterface::IsPlaying(int id) { return id == mPlaying; }

bool HarnessMusicInterface::HasSong(int id) { return mLoaded.count(id) != 0; }

} // namespace Harness
} // namespace Tolo
