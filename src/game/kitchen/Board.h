// The widget in which one level is played: it owns the stations, the customers and their
// slots, and runs the kitchen once per tick.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/Station.h"
#include "game/kitchen/TipMeter.h"
#include "game/kitchen/TrashCan.h"
#include "game/kitchen/TreatStation.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

#include <list>
#include <string>
#include <vector>

namespace Tolo {

class AvailableItems;
class CoordParser;
class FloatingTextMgr;
class Image;
class FrittoProfile;
class GameSettings;
class LevelParser;
class LevelSettings;
class MyApp;
class ParticleMgr;
class SoundMgr;
class TutorialMgr2;

// OUTLINE: the tick, input, power-ups, dialogs and keys (the Widget, dialog and button
// overrides) join with level play, the hand and the board's dialogs.
class Board : public Widget, public DialogListener, public ButtonListener {
public:
    static constexpr int kNumPowerupTypes = 6;
    // The id of the small menu button.
    static constexpr int kMenuButtonId = 0;
    // Ticks of a Challenge round.
    static constexpr int kChallengeRoundTicks = 6000;
    // No power-up is offered before this tick of a first round.
    static constexpr int kPowerupStartTick = 500;
    // The counter has room for this many seats.
    static constexpr int kMaxCustomerSlots = 4;
    static constexpr int kSlotY = 460;
    // Ticks before the first customer of a level sits down (Challenge uses the level's own).
    static constexpr int kFirstArrivalDelay = 100;
    // Ticks before the first customer of a further Relax round.
    static constexpr int kRelaxRoundArrivalDelay = 10;
    // The robot and the customers wait this long while a new machine blinks.
    static constexpr int kNewMachineDelay = 150;

    explicit Board(MyApp* app);
    ~Board() override;

    // Creates the small menu button as a child.
    void InitButtons();
    // The station whose id equals the text, letter case ignored; null when none.
    Station* GetStationById(const std::string& id);
    // Rebuilds the level's n customer slots (1 to 4) and restarts the arrival countdown.
    void GenerateCustomerSlots(int n);
    // Recounts the seated annoying customers; silences their sound when the last is gone.
    void CalcCustomerTypes();
    // Applies the level's challenge settings string up to the current round (Challenge only).
    void CalcChallengeSettings();
    // Begin the next round on the same board.
    void StartNextChallengeRound();
    void StartNextRelaxRound();
    // The round in progress, kept in the profile between Challenge and Relax rounds.
    void CopyModeSettingsToProfile();
    void CopyModeSettingsFromProfile();
    void ZeroRoundMoneyAmounts();
    // Customers multiply their patience by this.
    float GetPatienceMult();
    // The profile of the player the board plays for: the application's current one.
    FrittoProfile* GetCurProfile();
    // Loads and starts the profile's play level.
    void Reset();
    // Closes the board's dialogs, then Reset.
    void RestartLevel();
    bool IsPaused();
    // One simulation tick.
    void DoUpdate();
    void ResetExpiredPowerups();
    void DebugClearCustomers();
    void DebugClearItems();
    // Every station's items in station order, then with withHand the item in the hand.
    void GetAvailableItems(AvailableItems& items, bool withHand);
    void CreatePowerups();
    void CalcEarningGoals();
    void CreateBackgroundImage();
    // Switches the machines' fast mode; from is where the power-up's particles start.
    void SetSpeedMachine(bool on, const ToloVector2* from);
    void DoModeDialog();
    void DebugClearDialogs();
    // Shows the level list's error; answers whether to try again, and ends the program when
    // the player gives up.
    bool AskRetryLevel(const std::string& error);

    // The level's picture, layer by layer (BoardDrawing.cpp).
    void Draw(Graphics* g) override;
    // The room, the scenery and every station's static background; the blink pass leaves
    // out the machines that are new in this level.
    void DrawBackgroundImage(Graphics* g, bool blinkPass);
    void DrawSpecialBackground(Graphics* g);
    void DrawCloudImage(FrittoProfile* profile, Graphics* g, Image* image, float speed, int offset);
    void DrawBoatImage(FrittoProfile* profile, Graphics* g, Image* image, float speed, int offset, int y);
    void DrawGoal(Graphics* g);
    // The interface bar of the level's mode: money, goal, counters.
    void DrawGoal_Loc(Graphics* g);
    void DrawExtraInfo(Graphics* g);
    // Flips the profile's static-background option and says so on the board.
    void ToggleScrollingBackground();

    MyApp* mApp;
    FrittoProfile* mProfile;       // taken at each Reset; may be null
    Image* mBackgroundImage;       // owned: the level's static picture
    Widget* mMenuButton;           // a child of the board
    LevelParser* mLevelParser;     // the level list of the level being set up
    LevelSettings* mLevelSettings; // owned: the board's copy of the level's settings
    CoordParser* mCoordParser;     // the application's
    GameSettings* mGameSettings;   // owned
    TutorialMgr2* mTutorialMgr; // owned
    FloatingTextMgr* mFloatingTextMgr; // owned
    ParticleMgr* mParticleMgr;  // owned
    SoundMgr* mSoundMgr;        // owned

    // Filled by the layout reader, which empties them when a layout starts.
    std::vector<SmartPtr<Station>> mStations; // drawn and updated in this order
    std::vector<Station*> mOverlayStations;   // their overlays lie over the customers
    SmartPtr<ConveyorBelt> mBelt;
    SmartPtr<FrittoTron> mFrittoTron;
    SmartPtr<TipMeter> mTipMeter;
    SmartPtr<TreatStation> mTreatStation;
    SmartPtr<TrashCan> mTrashCan;

    std::list<SmartPtr<Customer>> mCustomerQueue; // still to arrive, in arrival order
    std::list<SmartPtr<Customer>> mDoneCustomers; // left in this level or round
    std::vector<CustomerSlot> mCustomerSlots;

    int mStage; // Adventure: the level's stage; Challenge and Relax: the mode's stage
    int mTestLevelOffset;
    bool mEndless; // Challenge and Relax refill the customer queue
    int mRound;    // Challenge and Relax, from 0
    int mRoundTimer; // Challenge: ticks left in the round
    int mEndGraceTicks;
    float mPatienceMult; // Challenge
    int mGoalSignTicks;
    int mPowerupLastTime[kNumPowerupTypes]; // tick at which each type may next be offered
    bool mPowerupExpired[kNumPowerupTypes];
    int mCustomersLost;
    int mCustomersServed;
    int mTotalCustomers; // the level's customers, compared with served plus lost at the end
    int mMoney;          // Challenge: over all rounds
    int mDisplayMoney;   // runs after mMoney
    int mRoundMoney;
    int mRoundCustomers;
    int mRoundTicks;
    int mFoodMoney;
    int mTipMoney;
    int mBonusMoney;
    int mStarsTotal;
    bool mPaused;
    int mLevelIndex;
    bool mRunning;
    int mEarningGoal;
    int mExpertGoal;
    int mTick;             // ticks since the level started
    int mPowerupStartTick; // no power-up is created before this tick
    int mCustomersOnBoard;
    int mWaitingCustomers;
    int mCustomersAdded;
    std::string mLevelId;
    int mArrivalCountdown; // ticks until the next customer sits down; 0 none pending
    int mAnnoyingCount;
    int mRightClickDeliveries;
    bool mFrittoBotUsed;
    int mFrittoBotCustomers;
    int mSpeedTicks;
    int mFreezeTicks;
    SmartPtr<Item> mHiliteItem;
    SmartPtr<Station> mHiliteStation;
    SmartPtr<Item> mDragItem; // the player's hand; null when empty
    int mDragOffsetX, mDragOffsetY;
    int mRightClickFromX, mRightClickFromY;
    SmartPtr<Station> mRightClickStation;
    int mRightClickTicks;
    bool mWon;

private:
    void ClearLevelState();
    void SetUpMode();
    void AddDemoMarker();
};

} // namespace Tolo
