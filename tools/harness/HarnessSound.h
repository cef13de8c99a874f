// The harness's sound card: silent, but it hands out instances and writes down every play
// with the update it came in, so that a script can check which sounds the game asked for.
#pragma once

#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"

#include <memory>
#include <set>
#include <vector>

namespace Tolo {
namespace Harness {

class HarnessSoundManager : public SoundManager {
public:
    struct Play {
        int mSoundId;
        int mUpdate;
    };

    bool Initialized() override { return true; }
    bool LoadSound(unsigned int id, const std::string& name) override;
    int LoadSound(const std::string& name) override;
    void ReleaseSound(unsigned int id) override;
    SoundInstance* GetSoundInstance(unsigned int id) override;
    int GetFreeSoundId() override;
    int GetNumSounds() override { return static_cast<int>(mLoaded.size()); }

    void LogPlay(int soundId);

    std::vector<Play> mPlays; // in play order

private:
    std::set<unsigned int> mLoaded;
    // Kept for the run: a released instance may still be read by its holder until it lets go.
    std::vector<std::unique_ptr<SoundInstance>> mInstances;
};

} // namespace Harness
} // namespace Tolo
