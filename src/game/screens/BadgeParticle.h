// The expert or perfect service badge of the results screen: it zooms onto the service box,
// shows its bonus money, sends sparkles to the badge line and counts that line and the total
// up. A replaced badge flies to a corner as a small one.
#pragma once

#include "core/SmartPtr.h"
#include "core/ToloVector2.h"
#include "game/app/Particle.h"

#include <string>

namespace Tolo {

class EndLevelScreen;
class Image;
class TrophyInfo;

class BadgeParticle : public Particle {
public:
    static constexpr int kExpert = 1;
    static constexpr int kPerfect = 2;
    static constexpr int kBadgeType = 8;

    BadgeParticle(EndLevelScreen* screen, int kind, int money, TrophyInfo* trophy);
    ~BadgeParticle() override;

    bool Update(ParticleMgr* mgr) override;
    void Draw(Graphics* g) override;
    // An expert badge makes way for a new one: it goes at its next update and a small copy
    // flies to the corner. A perfect badge stays.
    void DoMini(ParticleMgr* mgr);

    EndLevelScreen* mScreen;
    int mKind;
    int mMoney;
    SmartPtr<TrophyInfo> mTrophy;
    Image* mImage;
    std::string mMoneyText;
    int mTextX = 0;
    int mTextY = 0;
    int mStartMoney;
    int mEndMoney;
    int mStartTotal;
    float mSparkleStartX = 0.0f;
    float mSparkleStartY = 0.0f;
    // Set by DoMini: the next update removes the badge, whatever its age.
    bool mMadeMini = false;
};

class MiniBadgeParticle : public Particle {
public:
    MiniBadgeParticle(const ToloVector2& from, const ToloVector2& to, Image* image);
    ~MiniBadgeParticle() override;

    bool Update(ParticleMgr* mgr) override;
    void Draw(Graphics* g) override;

    ToloVector2 mFrom;
    ToloVector2 mTo;
    Image* mImage;
};

} // namespace Tolo
