// A test-only scene for the harness's --fx runs: the game's shared effects (particles,
// floating texts and sound requests) over a plain background, updated once per step.
#pragma once

#include "game/app/FloatingTextMgr.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class FBPlane;

namespace Harness {

class FxScene : public Widget {
public:
    FxScene();

    void Update() override;
    void Draw(Graphics* g) override;

    // The newest banner plane; null when none flies.
    FBPlane* GetPlane();

    ParticleMgr mParticleMgr;
    FloatingTextMgr mFloatingTextMgr;
    SoundMgr mSoundMgr;
};

} // namespace Harness
} // namespace Tolo
