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
    // A trail from pos to the money display, and the badge with the amount flying there.
    void AddMoneyPowerup(ToloVector2 pos, int amount);
    void Update();
    void Draw(Graphics* g);
    void SetPaused(bool paused);
    // The most recently added particle of the type; null when none.
    Particle* GetByType(ParticleType type);
    void Clear();

    std::list<SmartPtr<Particle>> mParticles; // in insertion order
    bool mChanged; // the last Update removed a particle or kept a live one that marks dirty
    bool mPaused;
};

} // namespace Tolo
