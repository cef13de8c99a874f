// Owns a list of particles, updated and drawn once per tick by its owner.
#pragma once

#include "core/SmartPtr.h"
#include "core/ToloVector2.h"
#include "game/app/Particle.h"

#include <list>

namespace Tolo {

class Graphics;

class ParticleMgr {
public:
    ParticleMgr();
    virtual ~ParticleMgr();

    // Appends the particle; the manager shares it.
    void AddParticle(Particle* particle);
    // Light sparkles every spacing pixels along the line, their starts staggered over the
    // frames; colour is 0xRRGGBB.
    void AddSparkleTrail(ToloVector2 from, ToloVector2 to, int frames, int color, float spacing);
    void Update();
    void Draw(Graphics* g);
    void SetPaused(bool paused);
    void Clear();

    std::list<SmartPtr<Particle>> mParticles; // in insertion order
    bool mChanged;
    bool mPaused;
};

} // namespace Tolo
