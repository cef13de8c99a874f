#include "game/app/Particle.h"

namespace Tolo {

namespace {
constexpr int kDefaultLife = 100;
constexpr int kDefaultColor = 0xffffff;
} // namespace

Particle::Particle(ParticleType type)
    : mMarksDirty(true), mType(type), mAge(0), mLife(kDefaultLife), mColor(kDefaultColor), mFadeFrames(0), mPhase(0),
      mVelX(0.0f), mVelY(0.0f), mX(0.0f), mY(0.0f), mStartX(0.0f), mStartY(0.0f), mEndX(0.0f), mEndY(0.0f) {}

Particle::~Particle() = default;

bool Particle::Update(ParticleMgr*) {
    // OUTLINE: ages the particle and moves the moving kinds.
    return false;
}

void Particle::Draw(Graphics*) {
    // OUTLINE: draws the particle by its kind.
}

void Particle::SetPaused(bool) {}

} // namespace Tolo
