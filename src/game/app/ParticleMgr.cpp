#include "game/app/ParticleMgr.h"

namespace Tolo {

ParticleMgr::ParticleMgr() : mChanged(false), mPaused(false) {}

ParticleMgr::~ParticleMgr() = default;

void ParticleMgr::AddParticle(Particle* particle) {
    mParticles.push_back(SmartPtr<Particle>(particle));
}

void ParticleMgr::AddSparkleTrail(ToloVector2, ToloVector2, int, int, float) {
    // OUTLINE: adds the trail's sparkles.
}

void ParticleMgr::Update() {
    // OUTLINE: updates every particle, removing the finished ones.
}

void ParticleMgr::Draw(Graphics*) {
    // OUTLINE: draws every started particle in order.
}

void ParticleMgr::SetPaused(bool) {
    // OUTLINE: passes a change of state to every particle.
}

void ParticleMgr::Clear() {
    mParticles.clear();
    mChanged = true;
    mPaused = false;
}

} // namespace Tolo
