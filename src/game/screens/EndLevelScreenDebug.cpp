// The results screen's debug keys: forcing results, stepping the side panels' money through
// their thresholds, and re-running the tally. Only with cheats on.
#include "game/screens/EndLevelScreen.h"

#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TrophyMgr.h"
#include "resources/ResourceCatalogue.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Tolo {

namespace {

// Index of the Shift key in the widget manager's key state.
constexpr int kKeyShift = 16;

// The thresholds the right panel steps through in the mode shown.
std::vector<int> PanelThresholds(EndLevelScreen* screen) {
    // Challenge uses the medal scores, Relax the successive badge scores, and other modes the rank
    // steps. Each chain stops when it no longer grows, with 100 steps at most, and the result is
    // sorted ascending.
    std::vector<int> thresholds;
    if (screen->mMode == GameMode_Challenge) {
        for (int score : screen->mBoard->mLevelSettings->mMedalScore)
            thresholds.push_back(score);
    } else if (screen->mMode == GameMode_Relax) {
        if (screen->mApp->mTrophyMgr != nullptr) {
            int score = 0;
            for (int guard = 0; guard < 100; ++guard) {
                score = screen->mApp->mTrophyMgr->GetNextRelaxBadgeScore(score);
                if (score <= 0)
                    break;
                thresholds.push_back(score);
            }
        }
    } else {
        const int story = screen->mProfile != nullptr ? screen->mProfile->mCurStory : 0;
        int score = 0;
        for (int guard = 0; guard < 100; ++guard) {
            int next = -1;
            GetFrittoRankEx(story, score, &next, nullptr, nullptr, nullptr);
            if (next <= score)
                break;
            thresholds.push_back(next);
            score = next;
        }
    }
    std::sort(thresholds.begin(), thresholds.end());
    return thresholds;
}

} // namespace

void EndLevelScreen::KeyChar(char c) {
    if (!CheatEnabled())
        return;
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Toggles a bonus of 60 and reruns the tally with the new total.
    if (c == '$') {
        mBonusMoney = mBonusMoney != 0 ? 0 : 60;
        mTotalMoney = mFoodMoney + mTipMoney + mBonusMoney;
        Reset();
    } else if (c == ',' || c == '.') {
        const std::vector<int> thresholds = PanelThresholds(this);
        // Comma steps down to the largest threshold below the current value. With thresholds 100
        // and 250, it goes 250 to 100, then 0, then -1 (unset). Period goes from unset to 0, then
        // to the next threshold above, and stays at the top one.
        if (c == ',') {
            int value = -1;
            for (int t : thresholds) {
                if (t < gDebugMoney)
                    value = t;
            }
            gDebugMoney = gDebugMoney <= 0 ? -1 : std::max(value, 0);
        } else if (gDebugMoney < 0) {
            gDebugMoney = 0;
        } else {
            for (int t : thresholds) {
                if (t > gDebugMoney) {
                    gDebugMoney = t;
                    break;
                }
            }
        }
        MarkDirty();
    } else if (c >= '0' && c <= '5') {
        // Forces a rating and replays the stars.
        mServiceStars = c - '0';
        SetState(STATE_SERVICE, 20);
    } else if (key == 'b') {
        SetState_Badge();
    } else if (c == 'c') {
        CalcFrittoBotTip(true);
        MarkDirty();
    } else if (c == 'C' && mProfile != nullptr) {
        const int before = mProfile->mNextResultsTip;
        // Tries ever earlier start points until the forced pick lands on another tip. If the
        // counter is 6 and tip 4 is accepted from start 4, the counter becomes 5 and the loop
        // stops.
        for (int back = 2; back < kNumTips + 2; ++back) {
            int start = before - back;
            if (start < 0)
                start = 20;
            mProfile->mNextResultsTip = start;
            CalcFrittoBotTip(true);
            if (mProfile->mNextResultsTip != before)
                break;
        }
        MarkDirty();
    } else if (key == 'd') {
        Reset();
    } else if (key == 'e' || key == 'g' || key == 'p' || key == 'z') {
        mParticleMgr->Clear();
        // The results cascade: p implies expert and goal, e implies goal, and z forces a plain
        // loss.
        mPerfect = key == 'p';
        mExpert = mPerfect || key == 'e';
        mGoalMet = mExpert || key == 'g';
        mBoard->mWon = mGoalMet;
        mServiceStars = mPerfect ? 5 : mExpert ? 4 : mGoalMet ? 3 : 0;
        mBadgeMoney = mExpert ? 100 : 0;
        // The customers' ratings are rewritten to fit the forced result.
        const int count = static_cast<int>(mBoard->mDoneCustomers.size());
        int i = 0;
        for (const SmartPtr<Customer>& customer : mBoard->mDoneCustomers) {
            if (mPerfect)
                customer->mTipLevel = 5;
            else if (mExpert)
                customer->mTipLevel = i < count * 2 / 3 ? 5 : 4;
            else
                customer->mTipLevel = Rand() % 6;
            ++i;
        }
        // The customers are regrouped as in CalcCustomerService, but the forced rating is kept.
        for (auto& group : mServiceGroups)
            group.clear();
        for (const SmartPtr<Customer>& customer : mBoard->mDoneCustomers)
            mServiceGroups[std::clamp(customer->mTipLevel, 0, 5)].push_back(customer);
        mMaxGroupSize = 0;
        for (const auto& group : mServiceGroups)
            mMaxGroupSize = std::max(mMaxGroupSize, static_cast<int>(group.size()));
        mBadgeTargetX = -1000.0f;
        mBadgeTargetY = -1000.0f;
        InitButtons();
        CalcDrawDimensions();
        // With Shift, the whole tally replays with a win or fail sound; otherwise it jumps to the
        // badge step.
        if (mApp->mWidgetManager->mKeyState[kKeyShift]) {
            Reset();
            PlaySound(mGoalMet ? SOUND_LEVELCOMPLETE : SOUND_LEVELFAIL);
        } else {
            SetState_Badge();
        }
    } else if (key == 'r') {
        // A won Adventure level has already advanced mPlayLevel, so it steps back to replay the
        // same level.
        if (mBoard->mWon && mMode == GameMode_Adventure && mProfile != nullptr && mProfile->mPlayLevel > 0)
            --mProfile->mPlayLevel;
        mApp->ShowBoard(nullptr);
    } else if (key == 's') {
        CalcCustomerService();
        Reset();
    } else if (key == 't') {
        gDebugCheckTrophies = !gDebugCheckTrophies;
        Reset();
        // Toggles sample trophies, then reruns and skips straight to the trophy step.
        SkipTally();
    }
}

} // namespace Tolo
