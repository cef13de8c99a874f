/*
 * A badge on the end-level screen that zooms in over the screen's service box and, when it carries
 * money, shows the amount under itself, sends a trail of sparkles toward the screen's badge
 * target, fades in the screen's badge line and counts the screen's shown badge money and total up
 * by that amount. The badge reads and writes those screen fields each tick, so the screen has to
 * outlive it. DoMini ends an expert badge's own updates and hands its image to a
 * MiniBadgeParticle, which slides and shrinks it into a fixed corner.
 */
#include "game/screens/BadgeParticle.h"

#include "core/Ramps.h"
#include "core/Transform.h"
#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/levels/TrophyInfo.h"
#include "game/screens/EndLevelScreen.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kSparkleAge = 25;
constexpr int kNumSparkles = 31;
constexpr int kSparkleLife = 30;
constexpr int kTrailTicks = 10;
constexpr int kZoomTicks = 20;
constexpr int kRedrawTicks = 61;
constexpr int kLineFadeEnd = 65;
constexpr int kCountStart = 65;
constexpr int kCountTicks = 50;
constexpr int kTextFadeTicks = 5;
constexpr int kPerfectSparkle = 0xFF8800;
constexpr int kExpertSparkle = 0x444444;
constexpr int kTextOutline = 0xA00000;
constexpr int kMiniTicks = 10;
constexpr float kMiniScale = 0.4f;
const ToloVector2 kMiniCorner(580.0f, 220.0f);

void DrawCentredScaled(Graphics* g, Image* image, float scale, float x, float y) {
    if (image == nullptr)
        return;
    Transform transform;
    transform.Scale(scale, scale);
    g->DrawImageTransform(image, transform, x, y);
}

} // namespace

BadgeParticle::BadgeParticle(EndLevelScreen* screen, int kind, int money, TrophyInfo* trophy)
    : Particle(PARTICLE_PLAIN), mScreen(screen), mKind(kind), mMoney(money), mTrophy(trophy) {
    mType = static_cast<ParticleType>(kBadgeType);
    mLife = 0;
    mStartMoney = screen->mShownBadgeMoney;
    mEndMoney = mStartMoney + money;
    mStartTotal = screen->mShownTotal;
    mImage = kind == kExpert ? IMAGE_LS_BADGE_EXPERT : IMAGE_LS_BADGE_PERFECT;
    const int width = mImage != nullptr ? mImage->mWidth : 0;
    const int height = mImage != nullptr ? mImage->mHeight : 0;
    const TRect<int>& box = screen->mServiceRect;
    // mX and mY are the badge's centre, set 12 in from the box's right edge and 50 up from its
    // bottom; with box x 100, width 400 and an image 64 wide, mX is 100 + 400 - 32 - 12 = 456.
    mX = static_cast<float>(box.mX + box.mWidth - width / 2 - 12);
    mY = static_cast<float>(box.mY + box.mHeight - height / 2 - 50);
    // Without money the badge only zooms: no text is laid out and Update returns before the
    // sparkles and the count.
    if (money <= 0)
        return;
    mMoneyText = "+" + GetMoneyString(money, true);
    Font* font = screen->mOutlineFont;
    const int plus = font != nullptr ? font->CharWidth('+') : 0;
    const int textWidth = font != nullptr ? font->StringWidth(mMoneyText) : 0;
    const int ascent = font != nullptr ? font->GetAscent() : 0;
    // The digits, not the sign, end up centred on the badge.
    const int c = static_cast<int>(mX - static_cast<float>(plus) / 2.0f);
    mTextX = c - textWidth / 2;
    // Just under the badge, not on its lower edge: the amount reads whole beside the rows.
    mTextY = static_cast<int>(mY + static_cast<float>(height / 2 + ascent - 2));
    mSparkleStartX = static_cast<float>(mTextX);
    mSparkleStartY = static_cast<float>(mTextY - 4);
}

BadgeParticle::~BadgeParticle() = default;

bool BadgeParticle::Update(ParticleMgr* mgr) {
    // Dirty marks are cleared each tick and set again only for the first 61 ticks, which cover the
    // zoom and the text's fade-in.
    mMarksDirty = false;
    ++mAge;
    if (mMadeMini)
        return false;
    if (mAge < kRedrawTicks)
        mMarksDirty = true;
    if (mMoney <= 0)
        return true;
    if (mAge == kSparkleAge) {
        const ToloVector2 from(mSparkleStartX, mSparkleStartY);
        const ToloVector2 to(mScreen->mBadgeTargetX, mScreen->mBadgeTargetY);
        for (int i = 0; i < kNumSparkles; ++i) {
            // The 31 sparkles are spread evenly from the text to the target, t running from 0 to
            // 1, and their start is delayed up to 10 ticks along the line: sparkle 0 starts at
            // once and sparkle 15 at age -5.
            const float t = static_cast<float>(i) / static_cast<float>(kNumSparkles - 1);
            auto* sparkle = new Particle(PARTICLE_SPARKLE);
            const ToloVector2 at = from + (to - from) * t;
            sparkle->mX = at.x;
            sparkle->mY = at.y;
            sparkle->mLife = kSparkleLife;
            sparkle->mAge = -((i * kTrailTicks) / (kNumSparkles - 1));
            sparkle->mColor = mKind == kPerfect ? kPerfectSparkle : kExpertSparkle;
            mgr->AddParticle(sparkle);
        }
    }
    // The line's alpha rises from 0 toward 255 over the 40 ticks between kSparkleAge and
    // kLineFadeEnd, and is left alone once it has reached 255.
    if (mAge > kSparkleAge && mAge <= kLineFadeEnd && mScreen->mBadgeLineAlpha < 255)
        mScreen->mBadgeLineAlpha = LinearCombine(mAge - kSparkleAge, 0, 255, kLineFadeEnd - kSparkleAge);
    // The count runs from age 65 to 115 and keeps the total's lead over the badge money: with
    // start money 200, start total 1000 and money 50, it ends at 250 and 1050.
    if (mAge > kCountStart - 1 && mAge <= kCountStart + kCountTicks) {
        const int v = LinearCombine(mAge - kCountStart, mStartMoney, mEndMoney, kCountTicks);
        mScreen->mShownBadgeMoney = v;
        mScreen->mShownTotal = v + mStartTotal - mStartMoney;
    }
    return true;
}

void BadgeParticle::Draw(Graphics* g) {
    // The badge shrinks from four times its size to full size over the first 20 ticks.
    const float scale = mAge < kZoomTicks ? LinearCombineF(mAge, 4.0f, 1.0f, kZoomTicks) : 1.0f;
    DrawCentredScaled(g, mImage, scale, mX, mY);
    if (mMoneyText.empty() || mAge < kZoomTicks)
        return;
    // The text appears only after the zoom and fades in over 5 ticks.
    const int alpha = LinearCombine(mAge - kZoomTicks, 0, 255, kTextFadeTicks);
    Font* font = mScreen->mOutlineFont;
    if (alpha <= 0 || font == nullptr)
        return;
    // The outline is set on the screen's shared font each draw, so it fades in step with the white
    // fill.
    font->SetLayerColor("outline", Color(kTextOutline, alpha));
    g->SetFont(font);
    g->SetColor(Color(255, 255, 255, alpha));
    g->DrawString(mMoneyText, mTextX, mTextY);
}

void BadgeParticle::DoMini(ParticleMgr* mgr) {
    // Only expert badges go to the corner.
    if (mKind != kExpert)
        return;
    mLife = mAge;
    mMadeMini = true;
    mgr->AddParticle(new MiniBadgeParticle(ToloVector2(mX, mY), kMiniCorner, mImage));
}

MiniBadgeParticle::MiniBadgeParticle(const ToloVector2& from, const ToloVector2& to, Image* image)
    : Particle(PARTICLE_PLAIN), mFrom(from), mTo(to), mImage(image) {
    mType = static_cast<ParticleType>(BadgeParticle::kBadgeType);
    mLife = 0;
    mX = from.x;
    mY = from.y;
}

MiniBadgeParticle::~MiniBadgeParticle() = default;

bool MiniBadgeParticle::Update(ParticleMgr* mgr) {
    const bool keep = Particle::Update(mgr);
    // The mini badge travels from the badge's place to the corner over 10 ticks, while Draw scales
    // it from 1 down to 0.4.
    mMarksDirty = mAge < kMiniTicks + 1;
    const ToloVector2 at = mFrom.ConvexCombine(mTo, static_cast<float>(mAge) / kMiniTicks);
    mX = at.x;
    mY = at.y;
    return keep;
}

void MiniBadgeParticle::Draw(Graphics* g) {
    const ToloVector2 at = mFrom.ConvexCombine(mTo, static_cast<float>(mAge) / kMiniTicks);
    DrawCentredScaled(g, mImage, LinearCombineF(mAge, 1.0f, kMiniScale, kMiniTicks), at.x, at.y);
}

} // namespace Tolo
