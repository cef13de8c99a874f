/*
 * Each particle advances one tick per Update and draws itself by its type. Sparkles and music
 * notes drift at a fixed speed, and happy balls fall under gravity. The money badge flies from
 * start to end, then sheds green sparkles into the manager. The speed bolt, big smiley and heart
 * take their place or scale from their age. Update returns false once the age reaches a positive
 * life, so the manager drops the particle; a life of 0 or less never ends it. Missing images and
 * fonts are skipped or measured as 0.
 */
#include "game/app/Particle.h"

#include "core/MTRand.h"
#include "core/Ramps.h"
#include "core/Transform.h"
#include "game/app/ParticleMgr.h"
#include "graphics/Color.h"
#include "graphics/DrawMode.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

#include <cmath>

namespace Tolo {

namespace {

constexpr int kDefaultLife = 100;
constexpr int kDefaultColor = 0xffffff;
constexpr int kOpaque = 255;

// The money badge flies to its place in this many frames and fades over its last ones.
constexpr int kMoneyFlightFrames = 20;
constexpr int kMoneyFadeFrames = 50;
constexpr int kMoneySparkleEvery = 5;
constexpr int kMoneySparkleColor = 0x88ff88;
constexpr int kMoneySparkleLife = 50;
constexpr int kMoneyTextGap = 5;
constexpr int kMoneySparkleMinWidth = 20;
constexpr float kHappyBallGravity = 0.08f;
constexpr int kHeartFadeFrames = 10;
constexpr float kHeartSway = 10.0f;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

int CelWidth(Image* image) { return image != nullptr ? image->GetCelWidth() : 0; }
int CelHeight(Image* image) { return image != nullptr ? image->GetCelHeight() : 0; }
int FontHeight(Font* font) { return font != nullptr ? font->GetHeight() : 0; }
int FontAscent(Font* font) { return font != nullptr ? font->GetAscent() : 0; }

// Images multiplied by white of this alpha until the draw is done.
void FadeWhite(Graphics* g, int alpha) {
    g->SetColorizeImages(true);
    g->SetColor(Color(kDefaultColor, alpha));
}

} // namespace

Particle::Particle(ParticleType type)
    : mMarksDirty(true), mType(type), mAge(0), mLife(kDefaultLife), mColor(kDefaultColor), mFadeFrames(0), mPhase(0),
      mVelX(0.0f), mVelY(0.0f), mX(0.0f), mY(0.0f), mStartX(0.0f), mStartY(0.0f), mEndX(0.0f), mEndY(0.0f) {}

Particle::~Particle() = default;

bool Particle::Update(ParticleMgr* mgr) {
    // The age rises before the life check, so a life of 100 gives true for ages 1..99 and false at
    // 100. A negative age counts up toward 0 without moving.
    ++mAge;
    if (mLife > 0 && mAge >= mLife)
        return false;
    if (mAge < 0)
        return true;
    switch (mType) {
    case PARTICLE_SPARKLE:
    case PARTICLE_MUSICNOTE:
        mX += mVelX;
        mY += mVelY;
        break;
    case PARTICLE_HAPPYBALL:
        mX += mVelX;
        mY += mVelY;
        // Gravity is added after the move, so the first step uses the starting speed.
        mVelY += kHappyBallGravity;
        break;
    case PARTICLE_MONEY:
        UpdateMoney(mgr);
        break;
    default:
        break;
    }
    return true;
}

void Particle::UpdateMoney(ParticleMgr* mgr) {
    // Sparkles come on every 5th frame between the end of the flight and the start of the fade.
    // With a life of 100 that is ages 20, 25 and so on through 45.
    if (mAge < kMoneyFlightFrames || mAge >= mLife - kMoneyFadeFrames || mAge % kMoneySparkleEvery != 0 ||
        mgr == nullptr)
        return;
    // Sparkles spread across the badge plus its text, over at least 20 pixels, so the modulo never
    // gets 0.
    int width = CelWidth(IMAGE_POWERUP_MONEY) + (FONT_TITLE != nullptr ? FONT_TITLE->StringWidth(mText) : 0) +
                kMoneyTextGap;
    if (width < kMoneySparkleMinWidth)
        width = kMoneySparkleMinWidth;
    Particle* sparkle = new Particle(PARTICLE_SPARKLE);
    sparkle->mColor = kMoneySparkleColor;
    sparkle->mLife = kMoneySparkleLife;
    // Each sparkle drifts from 0.2 to just under 1.2 pixels per tick, its x and y cut to whole
    // pixels.
    sparkle->mVelY = 0.2f + static_cast<float>(Rand() % 1000) / 1000.0f;
    sparkle->mX = static_cast<float>(static_cast<int>(mEndX + static_cast<float>(Rand() % width)));
    sparkle->mY = static_cast<float>(static_cast<int>(
        mEndY + static_cast<float>((CelHeight(IMAGE_POWERUP_MONEY) - FontHeight(FONT_TITLE)) / 2 +
                                   FontAscent(FONT_TITLE))));
    mgr->AddParticle(sparkle);
}

int Particle::GetSparkleCel() const {
    // With 6 columns and a life of 50, age 25 gives cel 3. A missing or single-column image gives
    // 1 column.
    const int columns = IMAGE_SPARKLE != nullptr && IMAGE_SPARKLE->mCelCols > 1 ? IMAGE_SPARKLE->mCelCols : 1;
    // An endless sparkle has no progress to show.
    return mLife > 0 ? columns * mAge / mLife : 0;
}

int Particle::GetMoneyCel() const {
    const int rows =
        IMAGE_POWERUP_MONEY != nullptr && IMAGE_POWERUP_MONEY->mCelRows > 1 ? IMAGE_POWERUP_MONEY->mCelRows : 1;
    // With 4 rows, ages 0-3 give cel 0, ages 4-7 cel 3, ages 8-11 cel 2, ages 12-15 cel 1, and
    // then the cycle repeats.
    const int k = (mAge / 4) % rows;
    return k == 0 ? 0 : rows - k;
}

void Particle::GetSpeedBoltPos(float* x, float* y) const {
    // An endless bolt stays where it starts.
    if (mLife <= 0) {
        *x = mStartX;
        *y = mStartY;
        return;
    }
    *x = mStartX + (mEndX - mStartX) * static_cast<float>(mAge) / static_cast<float>(mLife);
    *y = mStartY + (mEndY - mStartY) * static_cast<float>(mAge) / static_cast<float>(mLife);
}

void Particle::Draw(Graphics* g) {
    switch (mType) {
    case PARTICLE_SPARKLE:
        DrawSparkle(g);
        break;
    case PARTICLE_MONEY:
        DrawMoney(g);
        break;
    case PARTICLE_SPEEDBOLT:
        if (IMAGE_SPEEDBOLT != nullptr) {
            float x = 0.0f;
            float y = 0.0f;
            GetSpeedBoltPos(&x, &y);
            g->DrawImage(IMAGE_SPEEDBOLT, static_cast<int>(x), static_cast<int>(y));
        }
        break;
    case PARTICLE_HAPPYBALL:
        DrawHappyBall(g);
        break;
    case PARTICLE_BIGSMILEY:
        DrawScaled(g, IMAGE_BIGSMILEY, LinearRampF(mAge, 0.1f, 1.4f, 1.0f, 15, 5), mX, mY, FadeAlpha());
        break;
    case PARTICLE_HEART: {
        const int left = mLife - mAge;
        // The heart fades over a fixed 10 frames and ignores mFadeFrames: with 4 frames left,
        // alpha is 4*255/10 = 102.
        const int alpha = left < kHeartFadeFrames ? left * kOpaque / kHeartFadeFrames : kOpaque;
        // Rises a pixel a frame while it sways.
        const float sway = kHeartSway * static_cast<float>(std::sin((mAge * 10 + mPhase) * kDegrees));
        DrawScaled(g, IMAGE_HAPPY_HEART, LinearRampF(mAge, 0.1f, 1.3f, 1.0f, 20, 10), mX + sway,
                   mY - static_cast<float>(mAge), alpha);
        break;
    }
    default:
        break;
    }
    // This turns off the colouring that FadeWhite or DrawSparkle switched on, whichever branch
    // ran.
    g->SetColorizeImages(false);
}

void Particle::DrawSparkle(Graphics* g) {
    Image* image = IMAGE_SPARKLE;
    if (image == nullptr)
        return;
    const int drawMode = g->GetDrawMode();
    // Additive drawing brightens what lies beneath; the saved mode is put back after the draw.
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->SetColorizeImages(true);
    g->SetColor(Color(mColor));
    const TRect<int> cel = image->GetCelRect(GetSparkleCel());
    const float left = mX - static_cast<float>(cel.mWidth / 2);
    const float top = mY - static_cast<float>(cel.mHeight / 2);
    // 3D drawing takes the float position, and the other path cuts it to whole pixels.
    if (g->mIs3D)
        g->DrawImageF(image, left, top, cel);
    else
        g->DrawImage(image, static_cast<int>(left), static_cast<int>(top), cel);
    g->SetDrawMode(drawMode);
}

void Particle::DrawMoney(Graphics* g) {
    float x = mEndX;
    float y = mEndY;
    int alpha = kOpaque;
    if (mAge < kMoneyFlightFrames) {
        // At age 10 the badge is halfway along its flight.
        x = mStartX + (mEndX - mStartX) * static_cast<float>(mAge) / kMoneyFlightFrames;
        y = mStartY + (mEndY - mStartY) * static_cast<float>(mAge) / kMoneyFlightFrames;
    } else if (mLife > 0 && mLife - mAge < kMoneyFadeFrames) {
        // With a life of 100 at age 75, alpha is 25*255/50 = 127.
        alpha = (mLife - mAge) * kOpaque / kMoneyFadeFrames;
    }
    Image* badge = IMAGE_POWERUP_MONEY;
    if (badge != nullptr) {
        FadeWhite(g, alpha);
        g->DrawImageCel(badge, static_cast<int>(x), static_cast<int>(y), GetMoneyCel());
    }
    if (FONT_TITLE != nullptr) {
        g->SetFont(FONT_TITLE);
        g->SetColor(Color(kDefaultColor, alpha));
        // The text starts 5 pixels right of the badge. It is centred on the badge's height, set to
        // its baseline, and dropped a further 5 pixels.
        g->DrawString(mText, static_cast<int>(x) + CelWidth(badge) + kMoneyTextGap,
                      static_cast<int>(y) + (CelHeight(badge) - FONT_TITLE->GetHeight()) / 2 + FONT_TITLE->GetAscent() +
                          kMoneyTextGap);
    }
}

void Particle::DrawHappyBall(Graphics* g) {
    Image* image = IMAGE_POWERUP_HAPPYGAS;
    if (image == nullptr)
        return;
    const int alpha = FadeAlpha();
    if (alpha < kOpaque)
        FadeWhite(g, alpha);
    // The puff's cels run as a loop while it floats.
    const int cel = (mAge / 4) % image->GetNumCels();
    g->DrawImageCel(image, static_cast<int>(mX) - image->GetCelWidth() / 2,
                    static_cast<int>(mY) - image->GetCelHeight() / 2, cel);
}

int Particle::FadeAlpha() const {
    const int left = mLife - mAge;
    if (mFadeFrames > 0 && left < mFadeFrames)
        return left * kOpaque / mFadeFrames;
    return kOpaque;
}

void Particle::DrawScaled(Graphics* g, Image* image, float scale, float x, float y, int alpha) {
    if (image == nullptr)
        return;
    // An opaque draw leaves colouring alone; Draw turns it off afterwards anyway.
    if (alpha < kOpaque)
        FadeWhite(g, alpha);
    Transform transform;
    transform.Scale(scale, scale);
    g->DrawImageTransform(image, transform, x, y);
}

// Pausing has no effect on the base particle.
void Particle::SetPaused(bool) {}

} // namespace Tolo
