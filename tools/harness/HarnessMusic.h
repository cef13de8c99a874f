// The harness's music player: silent, but a song "loads" when its file exists, and the song
// last started is kept, so that a script can check what the game plays.
#pragma once

#include "app/audio/MusicInterface.h"

#include <set>

namespace Tolo {
namespace Harness {

class HarnessMusicInterface : public MusicInterface {
public:
    bool LoadMusic(int id, const std::string& path) override;
    void PlayMusic(int id, int offset, bool noLoop) override;
    void StopAllMusic() override;
    bool IsPlaying(int id) override;
    bool HasSong(int id) override;

    std::set<int> mLoaded;
    // -1 while nothing plays.
    int mPlaying = -1;
};

} // namespace Harness
} // namespace Tolo
