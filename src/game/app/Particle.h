// A short-lived animated effect with its own update and draw, kept by a ParticleMgr.
#pragma once

#include "core/RefCount.h"

#include <string>

namespace Tolo {

class Graphics;
class Image;
class ParticleMgr;

enum ParticleType : int {
    PARTICLE_PLAIN = 0, // for subclasses
    PARTICLE_SPARKLE = 1, // the light sparkle
    PARTICLE_MONEY = 2,
    PARTICLE_SPEEDBOLT = 3,
    PARTICLE_MUSICNOTE = 4,
    PARTICLE_HAPPYBALL = 5,
    PARTICLE_BIGSMILEY = 6,
    PARTICLE_HEART = 7,
};

class Particle : public RefCount {
public:
    explicit Particle(ParticleType type);
    ~Particle() override;

    // False asks the manager to remove the particle.
    virtual bool Update(ParticleMgr* mgr);
    virtual void Draw(Graphics* g);
    virtual void SetPaused(bool paused);

    // The light sparkle's cel column; 0 for an endless sparkle.
    int GetSparkleCel() const;
    // The money badge's cel: it turns backwards through the column every 4 frames.
    int GetMoneyCel() const;
    // The speed bolt's top-left corner; an endless bolt stays at its start.
    void GetSpeedBoltPos(float* x, float* y) const;

    bool mMarksDirty; // a live particle of this kind makes its manager report a change
    ParticleType mType;
    int mAge;   // a negative age delays the start
    int mLife;  // in ticks; 0 or less is endless
    int mColor; // 0xRRGGBB
    int mFadeFrames;
    int mPhase; // degrees
    float mVelX, mVelY;
    float mX, mY; // the centre
    float mStartX, mStartY;
    float mEndX, mEndY;
    std::string mText;

private:
    void UpdateMoney(ParticleMgr* mgr);
    void DrawSparkle(Graphics* g);
    void DrawMoney(Graphics* g);
    void DrawHappyBall(Graphics* g);
    // The big smiley's and happy ball's fade over their last fade frames.
    int FadeAlpha() const;
    void DrawScaled(Graphics* g, Image* image, float scale, float x, float y, int alpha);
};

} // namespace Tolo
