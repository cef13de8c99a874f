// The results shown after a level or a round: the money tally, the customers by the stars
// they gave, the service rating, a badge for expert or perfect service, the rank, medal or
// Relax badge, and a robot tip or the trophies just won. It also writes the result into the
// player's profile and leads on to the next level, the map, a story chapter or the menu.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "game/app/DialogIds.h"
#include "game/screens/LevelScreen.h"

#include <vector>

namespace Tolo {

class ButtonWidget;
class Customer;
class Font;
class ParticleMgr;
class SoundMgr;
class WidgetMover;

class EndLevelScreen : public LevelScreen {
public:
    enum EndLevelState {
        STATE_START = 0,
        STATE_SALES = 1,
        STATE_SERVICE = 3,
        STATE_BADGE = 4,
        STATE_MONEY_AND_RANK = 5,
        STATE_TROPHY = 6,
        STATE_SHOW_ALL = 8,
        STATE_DONE = 9,
    };

    static constexpr int kNextId = 0;
    static constexpr int kMenuId = 1;
    static constexpr int kBackId = 2;
    static constexpr int kTipButtonId = 100;
    static constexpr int kTrophyDialogId = DialogIds::kTrophyDialog;
    static constexpr int kNumTips = 22;
    // The string of the robot's first tip; the others follow it.
    static constexpr int kStrFirstTip = 507;
    static constexpr int kNumServiceGroups = 6;
    static constexpr int kBadgeParticleType = 8;

    EndLevelScreen(MyApp* app, Board* board);
    ~EndLevelScreen() override;

    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Widget::MouseDown;
    void InitButtons() override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;

    // The tally.
    void Reset();
    void DoUpdate();
    void SetState(EndLevelState state, int ticks);
    void StateTransition();
    void StateTransition_Sales();
    void StateTransition_Service();
    void StateTransition_Badge();
    void SetState_Badge();
    void SetState_MoneyAndRank();
    void SetState_Trophy();
    void MidStateUpdate();
    // Runs the tally silently up to the trophy state (when trophies were won) or the end.
    void SkipTally();

    // Results and profile updates.
    void CalcCustomerService();
    void DoLevelUp();
    void CalcFrittoBotTip(bool force);
    bool CheckDoTrophyDialog();
    void ShowTrophyDialog();
    // Whether tip i may be shown after this level.
    bool TipAccepted(int i) const;

    // Buttons.
    void MoveButtons(int ticks);
    void MoveButtonsOffscreen();
    void DoNextLevel();

    // Sounds.
    void PlaySalesSound();
    void PlayStarSound(int star);

    // The layout pass: one drawing without a destination image records the service box, the
    // row limit and the badge target before the first real frame.
    void CalcDrawDimensions();

    // Drawing.
    TRect<int> GetTipRect() const;
    TRect<int> GetMoneyTotalsRect() const;
    void DrawDayGoal(Graphics* g);
    void DrawRound(Graphics* g);
    void DrawCheckerBox(Graphics* g, TRect<int> rect);
    // The rectangle the checker box is drawn on: widened so that its pattern repeats whole.
    static TRect<int> CheckerBoxRect(TRect<int> rect, int imageWidth);
    void DrawMoneyTotals(Graphics* g);
    void DrawService(Graphics* g);
    void DrawMoneyAndRank(Graphics* g);
    void DrawRank(Graphics* g, const TRect<int>& r);
    void DrawChallengeMoney(Graphics* g, const TRect<int>& r);
    void DrawRelaxMoney(Graphics* g, const TRect<int>& r);
    void DrawTipOrTrophy(Graphics* g);
    void DrawTrophy(Graphics* g);
    // The rank label: 496 when this level raised the rank, else 495.
    int GetRankLabelId() const;
    // The money the right panel shows: the debug value when set.
    int GetPanelMoney(int money) const;
    // The width the service box adds right of its rows for the badge of a perfect or expert day.
    int BadgeColumnWidth() const;

    ParticleMgr* mParticleMgr;
    SoundMgr* mSoundMgr;
    WidgetMover* mMover;
    ButtonWidget* mTipButton = nullptr;
    Font* mTotalsFont = nullptr;
    Font* mOutlineFont = nullptr;
    int mFoodMoney = 0;
    int mTipMoney = 0;
    int mBonusMoney = 0;
    int mTotalMoney = 0;
    int mShownTotal = 0;
    int mShownBadgeMoney = 0;
    int mBadgeLineAlpha = 0;
    int mBadgeMoney = 0;
    float mBadgeTargetX = -1000.0f;
    float mBadgeTargetY = -1000.0f;
    std::vector<SmartPtr<Customer>> mServiceGroups[kNumServiceGroups];
    int mMaxGroupSize = 0;
    int mMaxPerRow = 0;
    int mServiceStars = 0;
    TRect<int> mServiceRect;
    bool mGoalMet = false;
    bool mExpert = false;
    bool mPerfect = false;
    int mRound = 0;
    int mPlayedLevel = 0;
    bool mNewMaxLevel = false;
    int mStoryToShow = -1;
    bool mShowTrophies = false;
    int mTipIndex = 0;
    int mButtonY = -1;
    EndLevelState mState = STATE_START;
    int mStateTick = 0;
    int mStateLength = 0;
    int mSubState = 0;

    static int gDebugMoney;
};

// False while the tally is being skipped: every tally sound is silent then.
extern bool gEndLevelPlaySound;
// Passed to the trophy check: it then collects sample trophies.
extern bool gDebugCheckTrophies;

} // namespace Tolo
