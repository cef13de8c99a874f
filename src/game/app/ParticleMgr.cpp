/*
 * Keeps the game's short-lived effects in one list. The adders build particles, such as sparkle
 * trails and the flying money badge, and append them. Update advances each particle once per tick
 * and drops those whose own Update returns false, and Draw paints only particles whose age has
 * reached zero, so a negative age holds a particle back unseen. mChanged tells the owner whether
 * the last tick removed a particle or kept a visible one that marks dirty. A pause is passed to
 * every particle and lasts only until the next Update.
 */
#include "game/app/ParticleMgr.h"

#include "game/items/InterfaceHelpers.h"

#include <cmath>

namespace Tolo {

namespace {
constexpr int kTrailSparkleLife = 20;
// Where the money badge settles: beside the money display.
constexpr float kMoneyX = 20.0f;
constexpr float kMoneyY = 70.0f;
constexpr int kMoneyTrailFrames = 20;
constexpr int kMoneyColor = 0x88ff88;
constexpr float kMoneyTrailSpacing = 5.0f;
constexpr int kMoneyLife = 300;
} // namespace

ParticleMgr::ParticleMgr() : mChanged(false), mPaused(false) {}

ParticleMgr::~ParticleMgr() = default;

void ParticleMgr::AddParticle(Particle* particle) { mParticles.push_back(SmartPtr<Particle>(particle)); }

void ParticleMgr::AddSparkleTrail(ToloVector2 from, ToloVector2 to, int frames, int color, float spacing) {
    const ToloVector2 delta = to - from;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // Sparkles sit one spacing apart from the start, ending one step short of the end. For
    // example, length 100 and spacing 5 give 20 sparkles. A line shorter than spacing, or a
    // spacing of 0 or less, still gives one sparkle at the start.
    int count = spacing > 0.0f ? static_cast<int>(length / spacing) : 1;
    if (count < 1)
        count = 1;
    for (int i = 0; i < count; ++i) {
        Particle* sparkle = new Particle(PARTICLE_SPARKLE);
        const ToloVector2 at = from + delta * static_cast<float>(i) / static_cast<float>(count);
        sparkle->mX = at.x;
        sparkle->mY = at.y;
        sparkle->mLife = kTrailSparkleLife;
        sparkle->mColor = color;
        // Integer division: the trail comes into view from one end over the frames.
        sparkle->mAge = -(i * frames) / count;
        AddParticle(sparkle);
    }
}

void ParticleMgr::AddMoneyPowerup(ToloVector2 pos, int amount) {
    const ToloVector2 end(kMoneyX, kMoneyY);
    AddSparkleTrail(pos, end, kMoneyTrailFrames, kMoneyColor, kMoneyTrailSpacing);
    Particle* money = new Particle(PARTICLE_MONEY);
    money->mStartX = pos.x;
    money->mStartY = pos.y;
    money->mEndX = end.x;
    money->mEndY = end.y;
    money->mLife = kMoneyLife;
    // The badge's text is the amount in money format with a leading plus sign.
    money->mText = "+" + GetMoneyString(amount, true);
    AddParticle(money);
}

void ParticleMgr::Update() {
    if (mPaused)
        SetPaused(false);
    bool changed = false;
    // A particle appended here (a trail, the next stage of a flight) is reached in this pass.
    for (auto it = mParticles.begin(); it != mParticles.end();) {
        SmartPtr<Particle> particle = *it;
        // The particle is handed the manager, so it may append new particles while the walk is
        // running.
        if (!particle->Update(this)) {
            it = mParticles.erase(it);
            changed = true;
            continue;
        }
        // A particle still waiting on its negative age is not yet drawn, so it does not count as a
        // change.
        if (particle->mAge >= 0 && particle->mMarksDirty)
            changed = true;
        ++it;
    }
    mChanged = changed;
}

void ParticleMgr::Draw(Graphics* g) {
    for (const SmartPtr<Particle>& particle : mParticles) {
        if (particle->mAge >= 0)
            particle->Draw(g);
    }
}

void ParticleMgr::SetPaused(bool paused) {
    if (paused == mPaused)
        return;
    mPaused = paused;
    for (const SmartPtr<Particle>& particle : mParticles)
        particle->SetPaused(paused);
}

Particle* ParticleMgr::GetByType(ParticleType type) {
    for (auto it = mParticles.rbegin(); it != mParticles.rend(); ++it) {
        if ((*it)->mType == type)
            return it->get();
    }
    return nullptr;
}

void ParticleMgr::Clear() {
    mParticles.clear();
    // Set so that the owner redraws once after everything has vanished.
    mChanged = true;
    mPaused = false;
}

} // namespace Tolo
