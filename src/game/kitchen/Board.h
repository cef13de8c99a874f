// The widget in which one level is played: it owns the stations, the customers and their
// slots, and runs the kitchen once per tick.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/PowerupType.h"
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
class FloatingText;
class ParticleMgr;
class SoundMgr;
class TutorialMgr2;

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

    // The hand: the player's mouse takes, carries, puts down and right-click delivers items.
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // Puts the held item at the point plus the offsets, except during a right-click flight.
    void MoveItem(int x, int y);
    // What the pointer is on; the board asks with test and button 0.
    bool GrabItem(int button, int x, int y, bool test);
    // Takes the hilited item into the empty hand.
    bool GrabItemSimple(int button);
    bool GrabItemSimple(int button, Station* station, Item* item);
    // Puts the held item on the nearest station that takes it; with hilite only previews.
    // Works at the pointer; a negative y answers false.
    bool DropItem(int x, int y, bool hilite);
    // Offers a click at the pointer to each station in order until one uses it.
    bool CheckClick(int button);
    // A drop of the held item was refused (by the station, or by nothing there to take it):
    // the error sound, and the item in the hand flashes as a refused dish does. A customer
    // shows his own refusal.
    void RefuseHeldItem(Station* target);
    // A station handed back another item than the one put in: sparkles lead from where that
    // item sat to the hand, so the exchange is seen.
    void ShowHandedBack(Item* handBack, float fromX, float fromY);
    // The per-tick hilite of what a click would act on.
    void CalcHilite();
    void SetDragItem(Item* item);
    bool IsDragItem(Item* item);
    void DragItemChanged();
    // Takes the item away wherever it is; true when found.
    bool RemoveItem(Item* item, bool force);
    // Right-click delivery of the item, or of the held one when item is null.
    bool CompleteDragItem(Item* item, bool test);
    bool CheckRightClickDrop(Item* item, bool test);
    // Moves a right-click delivery in flight; it lands after 10 ticks.
    void UpdateRightClickDrop();
    bool RobotRightClick(Item* item, bool test);
    void ReturnTreatTray();
    void CalcCursor();
    // Every station's items in station order, then with withHand the item in the hand.
    void GetAvailableItems(std::vector<Item*>& items, bool withHand);
    // With the order hilite on, seated customers mark the order lines the hand's item fits.
    void CheckCustomerItemHilite();
    void ToggleCustomerItemHilite();

    // The last hilite pass found the pointer over something a click would act on.
    bool mHiliteClickable = false;
    // Level play: the tick, arrivals, money, goals and the level's end.
    // One tick of the widget: the simulation runs while nothing pauses the board.
    void Update() override;
    // Seats the next customer in the open slot that has been empty longest.
    void CheckAddNewCustomer();
    // Whether customers may still come in this level or round.
    bool AllowAddCustomer();
    // A customer takes a seat (called by its slot) and joins the stations.
    void AddCustomer(Customer* customer);
    // A customer has gone (called by its slot).
    void RemoveCustomer(Customer* customer);
    void NotifyCustomerSlotFree();
    // Nobody is seated: the next customer comes soon.
    void CheckNoCustomersVisible();
    void IncScore(int money);
    void IncFoodMoney(int money);
    // Scores a finished customer; the money text shows after the delay.
    void NotifyCustomerComplete(Customer* customer, int delay);
    // One ordered item was handed over.
    void NotifyItemDelivered(Customer* customer, Item* item, int delay, bool flying);
    void AddAnger(int ticks);
    int GetScoreForDisplay();
    // Moves the shown money one step towards the score.
    void UpdateScoreDisplay();
    // 0 none, 1 level up, 2 expert, 3 perfect.
    int GetAwardLevel();
    void CheckEndLevelConditions();
    // Ends the level or round and hands over to the results screen.
    void DoEndLevelDialog(bool forced);
    // What follows the results: next is the player's choice of another round.
    void FinishEndLevelDialog(bool next);
    void StopFillingSounds();
    // On the robot's first release: how many customers are still to be served.
    void SetFrittoBotActivated();
    // A rising green text on the board; the caller may change it afterwards.
    FloatingText* AddStandardText(const std::string& text, int x, int y, int fontId);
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
    // Power-ups: offered on belt items, released on delivery, run out as the level empties.
    // Releases one power-up's effect; item may be null (no source position then).
    void ActivatePowerup(PowerupType type, Customer* customer, Item* item, bool flying);
    // Adventure and Test: the power-ups that can no longer help are stripped and not offered.
    void CheckExpirePowerups();
    // Strips the type from every item in the kitchen and the hand.
    void DoExpirePowerup(PowerupType type);
    // Tells every station that the fast mode ends soon.
    void SetSpeedMachineBlink(int ticks);
    // Closes the open counter place with the fewest items left; with none open, shortens the
    // closing nearest its end.
    void CloseSlot(Customer* customer, int ticks);

    // The board's dialogs, keys and hint checks (BoardDialogs.cpp, BoardKeys.cpp, BoardDebug.cpp).
    // Introduces a customer kind 0..20; nothing for other kinds.
    void DoCustomerDialog(int kind);
    // Debug: the item choice with the past picks and, with all, every choice; false when it
    // offers nothing.
    bool DoItemChooseDialog(bool history, bool all);
    // Debug: picks a level of the current mode.
    void DoLevelDialog();
    void DialogButtonDepress(int dialogId, int buttonId) override;
    void FinishLevelDialog(bool ok);
    void FinishItemChooseDialog();
    void FinishBeginLevelDialog();
    // The menu button opens the options.
    void ButtonDepress(int id) override;
    void LostFocus() override;
    void KeyChar(char c) override;
    // The developer keys; only reached while cheats are enabled.
    void DebugKeyChar(char c);
    void DebugEndLevel(bool win, int stars);
    void ReparseModVal();
    bool IsTutorial2Active();
    // Sets flag to whether a robot hint is needed again, from how often the customers of a
    // kind were seen and served right; fewer than two seen leave it.
    void CheckCustomerTutorial(int servedRight, int seen, bool& flag);
    void CheckShirtlessTutorial(bool& flag);
    void CheckDogBagTutorial(bool& flag);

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
