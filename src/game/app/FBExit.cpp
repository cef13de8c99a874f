/*
 * Moves the serving robot between its seat on the board's tip meter and the right edge, as a
 * particle. Leaving, it waits until the meter has risen, slides the robot off and adds an FBPlane
 * that carries the text. That plane later adds a returning FBExit, which slides the robot in from
 * the left and hands it back to the meter. Without a board or meter there is no flight: the first
 * tick past any delay ends it.
 */
#include "game/app/FBExit.h"

#include "game/app/FBPlane.h"
#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/RobotItem.h"
#include "game/kitchen/Board.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
constexpr int kWaitLife = 20;
constexpr int kLeaveLife = 30;
constexpr int kReturnLife = 10;
constexpr float kOffRight = 850.0f;
constexpr float kOffLeft = -50.0f;
constexpr int kPlaneDelay = 20;
} // namespace

FBExit::FBExit(Board* board, const std::string& text, bool leaving)
    : Particle(PARTICLE_PLAIN), mBoard(board), mLeaving(leaving), mNoTipMeter(true), mRobot(new RobotItem()) {
    mText = text;
    mLife = kWaitLife;
    mRobot->SetRotationAng(0.0f);
    if (mBoard == nullptr || mBoard->mTipMeter == nullptr)
        return;
    mNoTipMeter = false;
    const TPoint<int> robot = mBoard->mTipMeter->GetRobotPos();
    if (mLeaving) {
        mStartX = static_cast<float>(robot.mX);
        mStartY = static_cast<float>(robot.mY);
        mEndX = kOffRight;
        mEndY = mStartY;
        mLife = kLeaveLife;
    } else {
        mEndX = static_cast<float>(robot.mX);
        mEndY = static_cast<float>(robot.mY);
        mStartX = kOffLeft;
        mStartY = mEndY;
        mLife = kReturnLife;
    }
    mX = mStartX;
    mY = mStartY;
    mRobot->SetPos(mStartX, mStartY);
}

FBExit::~FBExit() = default;

bool FBExit::Update(ParticleMgr* mgr) {
    ++mAge;
    if (mAge < 0)
        return true;
    TipMeter* meter = mNoTipMeter ? nullptr : mBoard->mTipMeter.get();
    if (meter != nullptr && mLeaving && !meter->IsFullyRisen()) {
        // The robot waits until the meter has risen.
        if (meter->mFill < 1.0f) {
            PlaySound(SOUND_FRITTOBOT_BEEP);
            meter->Activate(false);
        }
        // Holding the age at 0 restarts the flight from its first tick once the meter is up; Draw
        // keeps this robot hidden meanwhile.
        mAge = 0;
        return true;
    }
    if (meter != nullptr && mAge < mLife) {
        // At age 1 the meter stops drawing its own robot and Draw starts drawing this one, so the
        // picture changes hands on one tick.
        if (mAge == 1) {
            PlaySound(SOUND_FRITTOBOT_FLY_CD3);
            if (mLeaving)
                meter->SetDrawRobot(false);
        }
        // The path is linear: leaving from x 600, at age 15 of 30 the robot is at 600 + 250 * 15 /
        // 30 = 725.
        mX = mStartX + (mEndX - mStartX) * static_cast<float>(mAge) / static_cast<float>(mLife);
        mY = mStartY + (mEndY - mStartY) * static_cast<float>(mAge) / static_cast<float>(mLife);
        mRobot->SetPos(mX, mY);
        return true;
    }
    if (!mLeaving) {
        if (meter != nullptr) {
            meter->SetDrawRobot(true);
            // A robot woken only for the hint goes back to sleep.
            if (mBoard->mFrittoBotCustomers != mBoard->mTotalCustomers && meter->mFill >= 1.0f)
                meter->Deactivate();
        }
        if (mBoard != nullptr && mBoard->mTutorialMgr != nullptr)
            mBoard->mTutorialMgr->NotifyFrittoBotBack();
        return false;
    }
    // The plane starts 20 ticks later; with no manager to own it, it is deleted.
    FBPlane* plane = new FBPlane(mBoard, mText);
    plane->mAge = -kPlaneDelay;
    if (mgr != nullptr)
        mgr->AddParticle(plane);
    else
        delete plane;
    return false;
}

void FBExit::Draw(Graphics* g) {
    if (mAge >= 1)
        mRobot->Draw(g);
}

} // namespace Tolo
