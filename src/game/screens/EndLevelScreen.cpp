/*
 * Turns a finished Board into the results screen. The constructor reads the money, sorts the
 * finished customers into six groups by tip level, decides goal, expert and perfect, adds the
 * badge money and picks a robot tip. On a win it also writes progress to the profile, then saves.
 * After that, a tick-driven state machine runs. Update calls DoUpdate, which advances mStateTick.
 * MidStateUpdate handles the ticks inside a state and StateTransition fires at its end, handing
 * over to the per-state helpers. A won tally runs through sales, service stars, badge, money and
 * rank, trophy and done, while a lost level goes through SHOW_ALL to done. A click skips the
 * tally, and ButtonDepress routes to the next screen.
 */
#include "game/screens/EndLevelScreen.h"

#include "core/MTRand.h"
#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/app/HighScoreMgr.h"
#include "game/app/MyApp.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/app/WidgetMover.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/TipMeter.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TrophyMgr.h"
#include "game/screens/BadgeParticle.h"
#include "game/screens/TrophyDialog.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace Tolo {

bool gEndLevelPlaySound = true;
bool gDebugCheckTrophies = false;
// Negative means unset. The constructor clears it, and the comma and period debug keys step it
// through the panel thresholds.
int EndLevelScreen::gDebugMoney = -1;

namespace {

constexpr int kStrMenu = 461;
constexpr int kStrNextLevel = 458;
constexpr int kStrNextRound = 459;
constexpr int kStrRetry = 460;
constexpr int kStrMap = 456;
constexpr int kStrModes = 457;
constexpr int kStrStory = 462;
// Length of each badge substate. Only the first substate shows a badge, so a badge stays on screen
// for this many ticks.
constexpr int kBadgeStateTicks = 150;
// Ticks each service star takes before the next one appears.
constexpr int kStarTicks = 12;
// Button slide length, also used as the length of the money-and-rank state and of the second
// trophy step.
constexpr int kSlideTicks = 20;
// When the level reached after a win is a multiple of this, a story chapter may follow. Reaching
// level 30 gives chapter 2.
constexpr int kFirstStageLevels = 15;
constexpr int kLastStory = 8;
constexpr int kFixedTip = 20;
constexpr int kExpertStory = 1;
// Passed to HasChooseId as its level bound when checking whether a tip's required item is
// available.
constexpr int kUnlockedAnyLevel = 100000;
constexpr int kKeyF = 'F';
// Extra DoUpdate calls per frame while the cheat key is held, so the tally runs five times as
// fast.
constexpr int kFastForwardSteps = 4;
constexpr double kTipHoverSpeed = 0.2;
constexpr int kSalesPitch = -16;
// Pitch for star n is entry n-1, rising with the rating.
const int kStarPitches[] = {-16, -12, -9, -4, 0};

} // namespace

EndLevelScreen::EndLevelScreen(MyApp* app, Board* board) : LevelScreen(app) {
    Resize(0, 0, 800, 600);
    gDebugMoney = -1;
    gDebugCheckTrophies = false;
    mBoard = board;
    // Each font is duplicated so the outline change below stays local to this screen. The
    // destructor deletes the copies.
    mTotalsFont = FONT_MAINMENU_BUTTON != nullptr ? FONT_MAINMENU_BUTTON->Duplicate() : nullptr;
    mOutlineFont = FONT_MEDIUM_OUTLINE != nullptr ? FONT_MEDIUM_OUTLINE->Duplicate() : nullptr;
    // Multiplying the outline layer by transparent black hides the outline of this copy.
    if (mOutlineFont != nullptr)
        mOutlineFont->SetLayerColorMult("outline", Color(0, 0, 0, 0));

    mMode = static_cast<GameMode>(mBoard->mLevelSettings->mMode);
    mShowLevelName = mMode == GameMode_Adventure;
    mRound = mBoard->mRound;
    // Captured before DoLevelUp advances mPlayLevel, so TipAccepted compares against the level
    // just played.
    mPlayedLevel = mProfile != nullptr ? mProfile->mPlayLevel : 0;
    if ((mMode == GameMode_Challenge || mMode == GameMode_Relax) && mProfile != nullptr) {
        mTimeOfDay = mProfile->mModeState.mOption;
        // Option 3 ties the time of day to the round: round 7 gives 7 % 3 = 1.
        if (mTimeOfDay == 3)
            mTimeOfDay = mRound % 3;
        mLevelMoney = mMode == GameMode_Challenge ? mProfile->GetBestChallengeScore(mBoard->mStage)
                                                  : mProfile->GetRelaxMoney(mBoard->mStage);
    }

    CalcTitle();
    mParticleMgr = new ParticleMgr();
    mSoundMgr = new SoundMgr();
    mMover = new WidgetMover();
    mLeftButton->mId = kMenuId;
    mMiddleButton->mId = kBackId;
    mRightButton->mId = kNextId;

    mFoodMoney = mBoard->mFoodMoney;
    mTipMoney = mBoard->mTipMoney;
    mBonusMoney = mBoard->mBonusMoney;
    mTotalMoney = mFoodMoney + mTipMoney + mBonusMoney;
    // Must run before the badge decisions below, which read mServiceGroups and mServiceStars.
    CalcCustomerService();

    if (mMode == GameMode_Relax) {
        // Relax is perfect when every finished customer sits in the top group. With no finished
        // customers, 0 == 0 also counts as perfect.
        mPerfect = mServiceGroups[5].size() == mBoard->mDoneCustomers.size();
        if (mPerfect) {
            // A perfect Relax round doubles its earnings via the score. mLevelMoney is then
            // re-read so the panel includes them.
            mBadgeMoney = mTotalMoney;
            mBoard->IncScore(mBadgeMoney);
            if (mProfile != nullptr)
                mLevelMoney = mProfile->GetRelaxMoney(mBoard->mStage);
        }
    } else if (mMode != GameMode_Challenge) {
        // Reaching the goal exactly counts as met.
        mGoalMet = mBoard->mEarningGoal <= mTotalMoney;
        const bool expertStory = mProfile != nullptr && mProfile->mCurStory != 0;
        if (!expertStory) {
            // In the normal story, expert needs a rating of at least 4 and no customer at tip
            // level 0.
            mExpert = mServiceStars >= 4 && mServiceGroups[0].empty();
        } else {
            // In the other story, expert needs groups 0 to 3 empty, so every customer gave level 4
            // or 5.
            mExpert = true;
            for (int s = 0; s < 4; ++s)
                mExpert = mExpert && mServiceGroups[s].empty();
        }
        mPerfect = static_cast<int>(mServiceGroups[5].size()) == mBoard->mTotalCustomers;
        const int stage = mBoard->mLevelSettings->mStage;
        // For stage 3: perfect gives 300, expert 150, otherwise 0. Perfect is checked first, so it
        // wins when both hold.
        mBadgeMoney = mPerfect ? stage * 100 : mExpert ? (stage * 100) / 2 : 0;
        // Added before DoLevelUp, so the money stored for the level includes the badge.
        mBoard->mMoney += mBadgeMoney;
    }

    // A click area over the left panel: the panel's drawing is its look.
    mTipButton = new ButtonWidget(kTipButtonId, this);
    // Hover fading still runs on the invisible button, at the speed of kTipHoverSpeed per step.
    mTipButton->mNoDraw = true;
    mTipButton->mShowsFinger = true;
    mTipButton->mHoverFadeInStep = kTipHoverSpeed;
    mTipButton->mHoverFadeOutStep = kTipHoverSpeed;
    mTipButton->Resize(GetTipRect());
    AddWidget(mTipButton);

    CalcFrittoBotTip(false);
    // Progress is written only after a win; a lost level leaves the profile's level untouched.
    if (mBoard->mWon)
        DoLevelUp();
    // Reset runs after DoLevelUp because its trophy check reads the profile just updated.
    Reset();
    // Every end is on disk before the player can leave: a crash or a forced quit on this
    // screen must not lose the round, the statistics or the tip just shown.
    if (mProfile != nullptr)
        mProfile->SaveIfDirty();
}

EndLevelScreen::~EndLevelScreen() {
    // The screen owns its managers and its duplicated fonts; the child widgets, the tip button
    // among them, go with RemoveAllWidgets.
    delete mParticleMgr;
    delete mSoundMgr;
    delete mMover;
    delete mTotalsFont;
    delete mOutlineFont;
    RemoveAllWidgets(true);
}

void EndLevelScreen::RemovedFromManager(WidgetManager* manager) {
    LevelScreen::RemovedFromManager(manager);
    // Music is resumed whenever the screen leaves the widget manager.
    mApp->ResumeMusic();
}

void EndLevelScreen::MouseLeave() {
    LevelScreen::MouseLeave();
    // Restores cursor 0 when the mouse leaves the screen.
    mApp->SetCursor(0);
}

void EndLevelScreen::MouseMove(int, int) {}

// ---- Results ----

void EndLevelScreen::CalcCustomerService() {
    // Clearing first lets the debug keys recompute without counting customers twice.
    for (auto& group : mServiceGroups)
        group.clear();
    int stars = 0;
    int count = 0;
    for (const SmartPtr<Customer>& customer : mBoard->mDoneCustomers) {
        // Out-of-range levels are clamped: a level of 7 lands in group 5, one of -1 in group 0.
        const int s = std::clamp(customer->mTipLevel, 0, 5);
        mServiceGroups[s].push_back(customer);
        stars += s;
        ++count;
    }
    // The largest group decides how many rows the service box needs in the layout pass.
    mMaxGroupSize = 0;
    for (const auto& group : mServiceGroups)
        mMaxGroupSize = std::max(mMaxGroupSize, static_cast<int>(group.size()));
    mServiceStars = static_cast<int>(CalcServiceRating(stars, count));
}

void EndLevelScreen::DoLevelUp() {
    if (mProfile == nullptr)
        return;
    if (mMode == GameMode_Relax) {
        // Relax only counts the round and its ticks; it returns before the profile save here, and
        // the constructor's save writes it.
        mProfile->IncRelaxRound(mBoard->mStage, mBoard->mRoundTicks);
        return;
    }
    if (mMode == GameMode_Challenge)
        return;
    if (mMode == GameMode_Adventure) {
        const int level = mProfile->mPlayLevel;
        // The stored rating comes from the board's totals over all customers, not from the grouped
        // finished customers.
        mProfile->SetLevelService(level, CalcServiceRating(mBoard->mStarsTotal, mBoard->mTotalCustomers));
        if (mExpert)
            mProfile->SetGotExpert(level);
        mProfile->SetLevelMoney(level, mBoard->mMoney);
        mProfile->mPlayLevel = level + 1;
        // The max level rises only when the new level passes it; mNewMaxLevel then gates the story
        // chapter below.
        if (mProfile->mPlayLevel > mProfile->GetCurMaxLevel()) {
            mNewMaxLevel = true;
            mProfile->SetCurMaxLevel(level + 1);
        }
    }
    // For Adventure, mPlayLevel has already moved on, so a full meter is recorded under the next
    // level.
    if (mBoard->mTipMeter && mBoard->mTipMeter->mFill >= 1.0f)
        mProfile->SetTipMeterFullLevel(mProfile->mPlayLevel);
    if (mMode == GameMode_Adventure && mApp->mHighScoreMgr != nullptr) {
        // The story score goes to disk with the profile, not only at shut-down.
        if (mApp->mHighScoreMgr->SubmitStoryScore(mProfile))
            mApp->mHighScoreMgr->SaveIfDirty();
    }
    mProfile->SaveIfDirty();
    if (mMode != GameMode_Adventure)
        return;
    const int next = mProfile->mPlayLevel;
    // Finishing level 29 makes next 30, and 30 % 15 == 0 gives chapter 2. The normal story shows
    // every chapter, the other story only the last.
    if (next % kFirstStageLevels == 0 && mNewMaxLevel) {
        const int chapter = next / kFirstStageLevels;
        if (mProfile->mCurStory == 0 || chapter == kLastStory)
            mStoryToShow = chapter;
        if (mProfile->mCurStory == 0)
            mProfile->SetShowStory(true);
    }
}

bool EndLevelScreen::TipAccepted(int i) const {
    // Test mode accepts every tip.
    if (mMode == GameMode_Test)
        return true;
    const std::string req = StrGetParamByName(kStrFirstTip + i, "req");
    // A tip without a requirement is always accepted.
    if (req.empty())
        return true;
    if (req[0] == '@') {
        const std::string name = Lower(req.substr(1));
        const bool adventure = mMode == GameMode_Adventure;
        const bool normalStory = mProfile == nullptr || mProfile->mCurStory == 0;
        if (name == "adv" && !adventure)
            return false;
        if (name == "story" && !(adventure && normalStory))
            return false;
        if (name == "expert" && !(adventure && !normalStory))
            return false;
        if (name == "scroll" && mBoard->mLevelSettings->mSpecialDraw == 0)
            return false;
        // atoi gives 0 for the named tags, so this rule only acts on numbers. "@12" allows the tip
        // only in a normal-story Adventure after level 12 or later.
        const int n = std::atoi(name.c_str());
        if (n >= 1 && !(adventure && normalStory && n <= mPlayedLevel))
            return false;
        return true;
    }
    // Any other requirement names an item, and the tip needs the profile to have that item
    // available.
    const int id = gItemChooser.GetInfoIdByStrName(req);
    return id >= 0 && mProfile != nullptr && gItemChooser.HasChooseId(id, mProfile, kUnlockedAnyLevel);
}

void EndLevelScreen::CalcFrittoBotTip(bool force) {
    // Levels 15 and 90 always show the fixed tip unless forced, and they leave the profile's tip
    // counter alone.
    if (!force && (mPlayedLevel == 15 || mPlayedLevel == 90)) {
        mTipIndex = kFixedTip;
        return;
    }
    if (mProfile == nullptr) {
        mTipIndex = 0;
        return;
    }
    int start = mProfile->mNextResultsTip;
    if (start < 0 || start >= kNumTips)
        start = 0;
    mTipIndex = -1;
    // The scan only goes forward, with no wrap. If start is 21 and tip 21 is refused, tip 0 is
    // shown and the counter becomes 1.
    for (int i = start; i < kNumTips; ++i) {
        if (TipAccepted(i)) {
            mTipIndex = i;
            break;
        }
    }
    if (mTipIndex < 0)
        mTipIndex = 0;
    mProfile->mNextResultsTip = mTipIndex + 1;
    // Marked dirty so the constructor's SaveIfDirty stores the advanced counter.
    mProfile->mDirty = true;
}

bool EndLevelScreen::CheckDoTrophyDialog() {
    // Trophies are checked after a win, except in Challenge, where they come when the run is lost.
    const bool due = mMode == GameMode_Challenge ? !mBoard->mWon : mBoard->mWon;
    if (!due || mApp->mTrophyMgr == nullptr || mProfile == nullptr)
        return false;
    mApp->mTrophyMgr->CheckTrophies(mProfile, mMode, gDebugCheckTrophies);
    return !mApp->mTrophyMgr->mNewTrophies.empty();
}

void EndLevelScreen::ShowTrophyDialog() {
    PlaySound(SOUND_RIGHTCLICK_COMPLETE);
    auto* dialog = new TrophyDialog(mProfile != nullptr ? mProfile->mCurStory : 0, 0, mApp->mTrophyMgr);
    dialog->mDialogListener = this;
    // Centred on the app: an 800-wide app and a 400-wide dialog put it at x 200.
    dialog->Resize((mApp->mWidth - dialog->mWidth) / 2, (mApp->mHeight - dialog->mHeight) / 2, dialog->mWidth,
                   dialog->mHeight);
    mApp->AddDialog(kTrophyDialogId, dialog);
    mApp->mWidgetManager->SetFocus(dialog);
    dialog->ZoomOn();
}

// ---- The tally ----

void EndLevelScreen::Reset() {
    // Buttons start off screen and slide in later; the tip button stays hidden until STATE_DONE.
    MoveButtonsOffscreen();
    mTipButton->SetVisible(false);
    mShowTrophies = CheckDoTrophyDialog();
    mParticleMgr->Clear();
    mShownTotal = mTotalMoney;
    mShownBadgeMoney = 0;
    mBadgeLineAlpha = 0;
    // An off-screen sentinel, kept until the layout pass records the real badge target.
    mBadgeTargetX = -1000.0f;
    mBadgeTargetY = -1000.0f;
    CalcDrawDimensions();
    mApp->ResumeMusic();
    // A win plays the full tally. A loss slides the buttons in at once and only waits out
    // SHOW_ALL.
    if (mBoard->mWon) {
        SetState(STATE_START, 10);
    } else {
        MoveButtons(0);
        SetState(STATE_SHOW_ALL, 1);
    }
    MarkDirty();
}

void EndLevelScreen::CalcDrawDimensions() {
    // Drawing in STATE_DONE lays out every part of the screen; the real state is restored
    // afterwards.
    const EndLevelState saved = mState;
    mState = STATE_DONE;
    Graphics g(nullptr);
    Draw(&g);
    mState = saved;
}

void EndLevelScreen::SetState(EndLevelState state, int ticks) {
    mStateLength = ticks;
    mStateTick = 0;
    mSubState = 0;
    mState = state;
    // In STATE_DONE, the buttons are moved with zero frames, and the tip button becomes clickable.
    if (state == STATE_DONE)
        mTipButton->SetVisible(true);
    if (state == STATE_DONE || state == STATE_MONEY_AND_RANK)
        mApp->ResumeMusic();
    if (state == STATE_DONE)
        MoveButtons(0);
    MarkDirty();
}

void EndLevelScreen::Update() {
    LevelScreen::Update();
    // The tally does not advance while the app lacks focus.
    if (!mApp->mHasFocus)
        return;
    DoUpdate();
    if (CheatEnabled() && mApp->mWidgetManager->mKeyState[kKeyF]) {
        for (int i = 0; i < kFastForwardSteps; ++i)
            DoUpdate();
    }
}

void EndLevelScreen::DoUpdate() {
    // Particles, sounds and button slides keep running in STATE_DONE; only the tally stops there.
    mParticleMgr->Update();
    mSoundMgr->Update();
    mMover->Update();
    if (mParticleMgr->mChanged)
        MarkDirty();
    if (mState == STATE_DONE)
        return;
    ++mStateTick;
    // With a length of 10, ticks 1 to 9 are mid-state and tick 10 makes the transition.
    if (mStateTick < mStateLength)
        MidStateUpdate();
    else
        StateTransition();
}

void EndLevelScreen::MidStateUpdate() {
    switch (mState) {
    case STATE_SALES:
    case STATE_BADGE:
    case STATE_MONEY_AND_RANK:
    case STATE_TROPHY:
        MarkDirty();
        break;
    case STATE_SERVICE:
        MarkDirty();
        // Each star's sound plays on the first tick of its substate: substate 2 plays star 1.
        if (mSubState >= 2 && mStateTick == 1)
            PlayStarSound(mSubState - 1);
        break;
    default:
        break;
    }
}

void EndLevelScreen::StateTransition() {
    MarkDirty();
    switch (mState) {
    case STATE_START:
        SetState(STATE_SALES, 10);
        PlaySalesSound();
        break;
    case STATE_SALES:
        StateTransition_Sales();
        break;
    case STATE_SERVICE:
        StateTransition_Service();
        break;
    case STATE_BADGE:
        StateTransition_Badge();
        break;
    case STATE_MONEY_AND_RANK:
        SetState_Trophy();
        break;
    case STATE_TROPHY:
        // Substate 0 means the trophy state was just entered; SetState_Trophy then plays the sound
        // and starts the second step.
        if (mSubState == 0)
            SetState_Trophy();
        else
            SetState(STATE_DONE, 0);
        break;
    case STATE_SHOW_ALL:
        // SHOW_ALL has two phases, 1 tick then 20 ticks, before STATE_DONE.
        if (mSubState == 0) {
            mSubState = 1;
            mStateTick = 0;
            mStateLength = 20;
        } else {
            SetState(STATE_DONE, 0);
        }
        break;
    case STATE_DONE:
        break;
    }
}

void EndLevelScreen::StateTransition_Sales() {
    mStateTick = 0;
    ++mSubState;
    // Sales lines are substates 1 to 4; after 4 the stars begin.
    if (mSubState > 4) {
        SetState(STATE_SERVICE, 20);
        return;
    }
    // Without bonus money the bonus line is skipped: substate 1 goes straight to 4, then 5 leaves
    // for the service state.
    if (mSubState == 2 && mBonusMoney == 0)
        mSubState = 4;
    // The badge line is shown later, by the badge itself.
    if (mSubState == 3)
        mSubState = 4;
    PlaySalesSound();
}

void EndLevelScreen::StateTransition_Service() {
    mStateTick = 0;
    if (mSubState == 0) {
        // Stars start at substate 2, and substate s shows star s-1.
        mSubState = 2;
        mStateLength = kStarTicks;
        return;
    }
    // With 3 stars, substates 2 to 5 run, and the end of 5 (4 > 3) leads to the badge. Star 4's
    // sound is filtered out in PlayStarSound.
    if (mSubState - 1 > mServiceStars) {
        SetState_Badge();
        return;
    }
    ++mSubState;
    mStateLength = kStarTicks;
}

void EndLevelScreen::SetState_Badge() {
    bool badge = false;
    if (mMode == GameMode_Relax) {
        // Relax shows a badge only for a perfect round; Challenge never does.
        badge = mPerfect;
    } else if (mMode != GameMode_Challenge) {
        if (!mGoalMet) {
            // A missed goal ends the tally here, skipping money, rank and trophies.
            SetState(STATE_DONE, 0);
            return;
        }
        badge = true;
    }
    if (!badge) {
        SetState_MoneyAndRank();
        return;
    }
    mBadgeLineAlpha = 0;
    mShownBadgeMoney = 0;
    mShownTotal = mTotalMoney;
    SetState(STATE_BADGE, kBadgeStateTicks);
    // Run at once so the first badge appears as the state begins. With neither expert nor perfect,
    // this passes straight on to money and rank.
    StateTransition_Badge();
}

void EndLevelScreen::StateTransition_Badge() {
    mStateTick = 0;
    mStateLength = kBadgeStateTicks;
    ++mSubState;
    int kind = 0;
    // Only the first substate has a badge, and perfect wins over expert. The second transition
    // finds kind 0 and moves on.
    if (mSubState == 1 && mPerfect)
        kind = BadgeParticle::kPerfect;
    else if (mSubState == 1 && mExpert)
        kind = BadgeParticle::kExpert;
    if (kind == 0) {
        SetState_MoneyAndRank();
        return;
    }
    if (gEndLevelPlaySound)
        mSoundMgr->AddSoundDelay(SOUND_HAPPY_POWERUP, 0, 5);
    auto* badge = new BadgeParticle(this, kind, mBadgeMoney, nullptr);
    // When a badge is already showing, the new one starts 10 ticks late and the old one shrinks.
    if (Particle* old = mParticleMgr->GetByType(static_cast<ParticleType>(kBadgeParticleType))) {
        badge->mAge = -10;
        if (auto* oldBadge = dynamic_cast<BadgeParticle*>(old))
            oldBadge->DoMini(mParticleMgr);
    }
    mParticleMgr->AddParticle(badge);
}

void EndLevelScreen::SetState_MoneyAndRank() {
    // -1 selects kSlideTicks, so the buttons slide in together with this state.
    MoveButtons(-1);
    SetState(STATE_MONEY_AND_RANK, kSlideTicks);
}

void EndLevelScreen::SetState_Trophy() {
    // Without new trophies, the tally ends after money and rank.
    if (!mShowTrophies) {
        SetState(STATE_DONE, 0);
        return;
    }
    if (mState != STATE_TROPHY) {
        SetState(STATE_TROPHY, 1);
        return;
    }
    // The final argument of SoundObject is 1.0 when the goal was met or the round perfect,
    // otherwise 0.0.
    if (gEndLevelPlaySound)
        mSoundMgr->AddSound(SoundObject(0, SOUND_HAPPY_POWERUP, 1, 0.0f, 1.0f, mPerfect || mGoalMet ? 1.0f : 0.0f));
    mStateLength = kSlideTicks;
    mStateTick = 0;
    ++mSubState;
}

void EndLevelScreen::SkipTally() {
    if (mState == STATE_DONE)
        return;
    // Sounds are muted for the whole loop, then restored.
    gEndLevelPlaySound = false;
    // Every state has a fixed length, so the tally always ends; the bound only guards the loop.
    for (int guard = 0; guard < 100000; ++guard) {
        // Stopping at the trophy state lets that step play out with sound on the following frames.
        if (mState == STATE_DONE || (mShowTrophies && mState == STATE_TROPHY))
            break;
        DoUpdate();
    }
    gEndLevelPlaySound = true;
}

void EndLevelScreen::MouseDown(int, int, int) { SkipTally(); }

// ---- Sounds ----

void EndLevelScreen::PlaySalesSound() {
    if (gEndLevelPlaySound)
        mSoundMgr->AddSound(SoundObject(0, SOUND_NEW_MACHINE, 1, 0.0f, 1.0f, static_cast<float>(kSalesPitch)));
}

void EndLevelScreen::PlayStarSound(int star) {
    // No sound is played when the rating is 0 or when the star is above the rating.
    if (!gEndLevelPlaySound || mServiceStars <= 0 || star > mServiceStars)
        return;
    // Star 3 gets pitch -9; out-of-range stars fall back to the sales pitch.
    const int pitch = star >= 1 && star <= 5 ? kStarPitches[star - 1] : kSalesPitch;
    mSoundMgr->AddSound(SoundObject(0, SOUND_NEW_MACHINE, 1, 0.0f, 1.0f, static_cast<float>(pitch)));
}

// ---- Buttons ----

void EndLevelScreen::InitButtons() {
    const bool mode = mMode == GameMode_Challenge || mMode == GameMode_Relax;
    mLeftButton->mLabel = StrLookup(kStrMenu);
    mLeftButton->mId = kMenuId;
    mMiddleButton->mLabel = StrLookup(mode ? kStrModes : kStrMap);
    if (mode)
        mRightButton->mLabel = StrLookup(mBoard->mWon ? kStrNextRound : kStrRetry);
    else
        mRightButton->mLabel = StrLookup(mGoalMet ? kStrNextLevel : kStrRetry);
    // A pending story chapter leaves only the middle button, which leads to the story.
    if (mStoryToShow >= 0) {
        mLeftButton->SetVisible(false);
        mRightButton->SetVisible(false);
        mMiddleButton->mLabel = StrLookup(kStrStory);
    }
    LevelScreen::InitButtons();
    // The first laid-out y is kept as the on-screen row that MoveButtons slides back to.
    if (mButtonY == -1)
        mButtonY = mLeftButton->mY;
    // Buttons stay hidden below the screen until the tally reaches its end.
    if (mState != STATE_SHOW_ALL && mState != STATE_DONE)
        MoveButtonsOffscreen();
}

void EndLevelScreen::MoveButtons(int ticks) {
    // Nothing can move before the on-screen row is known.
    if (mButtonY < 0)
        return;
    // 0 frames places the buttons at once; a negative count means the standard slide.
    const int frames = ticks < 0 ? kSlideTicks : ticks;
    for (ButtonWidget* button : {mLeftButton, mMiddleButton, mRightButton})
        mMover->AddWidget(button, button->mX, mButtonY, frames, 0);
}

void EndLevelScreen::MoveButtonsOffscreen() {
    for (ButtonWidget* button : {mLeftButton, mMiddleButton, mRightButton}) {
        // Pending slides are dropped first so the mover does not pull the buttons back up.
        mMover->RemoveWidget(button);
        button->Move(button->mX, 600);
    }
}

void EndLevelScreen::ButtonDepress(int id) {
    switch (id) {
    case kNextId:
        DoNextLevel();
        break;
    case kMenuId:
        mApp->ShowMainMenu();
        break;
    case kBackId:
        if (mMode == GameMode_Challenge || mMode == GameMode_Relax) {
            mApp->ShowModeScreen(mMode == GameMode_Challenge);
        } else if (mMode == GameMode_Adventure) {
            if (mStoryToShow >= 0) {
                // The story numbered kExpertStory ends on the credits instead of a chapter.
                if (mProfile != nullptr && mProfile->mCurStory == kExpertStory)
                    mApp->ShowCreditsScreen(false);
                else
                    mApp->ShowStoryScreen(mStoryToShow, false);
            } else {
                mApp->ShowMapScreen(false, -1);
            }
        }
        break;
    case kTipButtonId:
        // With trophies, the robot panel opens the trophy dialog; otherwise a random beep plays.
        if (mShowTrophies)
            ShowTrophyDialog();
        else {
            const int beeps[] = {SOUND_FRITTOBOT_BEEP, SOUND_FRITTOBOT_BEEP2, SOUND_FRITTOBOT_BEEP3};
            PlaySound(beeps[Rand() % 3]);
        }
        break;
    default:
        break;
    }
}

void EndLevelScreen::DialogButtonDepress(int dialogId, int) {
    mApp->KillDialog(dialogId);
    mApp->mWidgetManager->SetFocus(this);
}

void EndLevelScreen::DoNextLevel() {
    switch (mMode) {
    case GameMode_Adventure:
        // mPlayLevel has already advanced after a win, so winning a level that leads to a multiple
        // of 3 returns to the map. A loss retries through the begin screen.
        if (!mBoard->mWon || mProfile == nullptr || mProfile->mPlayLevel % 3 != 0)
            mApp->ShowBeginLevelScreen();
        else
            mApp->ShowMapScreen(false, 0);
        break;
    case GameMode_Challenge:
        if (!mBoard->mWon) {
            if (mProfile != nullptr)
                mProfile->ClearModeState();
            mApp->ShowBoard(nullptr);
            break;
        }
        [[fallthrough]];
    case GameMode_Relax:
        // Option 3 builds a fresh board for the next round. Otherwise the same board is reused and
        // mOwnsBoard is cleared before it is passed on.
        if (mProfile != nullptr && mProfile->mModeState.mOption == 3) {
            ++mBoard->mRound;
            mBoard->CopyModeSettingsToProfile();
            mApp->ShowBoard(nullptr);
        } else {
            mOwnsBoard = false;
            if (mMode == GameMode_Challenge)
                mBoard->StartNextChallengeRound();
            else
                mBoard->StartNextRelaxRound();
            mApp->ShowBoard(mBoard);
        }
        break;
    case GameMode_Test: {
        LevelSettings* level =
            mProfile != nullptr ? mApp->GetLevelParser()->GetLevelByIndex(mProfile->mPlayLevel) : nullptr;
        // A play level that is not a test level is reset to the level just played, so a test
        // repeats.
        if (mProfile != nullptr && (level == nullptr || level->mMode != GameMode_Test))
            mProfile->mPlayLevel = mBoard->mLevelSettings->mIndex;
        mApp->ShowBoard(nullptr);
        break;
    }
    default:
        break;
    }
}

} // namespace Tolo
