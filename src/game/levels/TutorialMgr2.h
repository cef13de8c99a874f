// Runs the in-level tutorials: scripted lessons inside a normal level, which the kitchen
// reports the player's actions to and asks before letting the player act.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/ItemType.h"
#include "game/levels/TutorialFlag.h"

#include <list>
#include <string>

namespace Tolo {

class Board;
class BubbleText;
class Customer;
class FrittoProfile;
class Graphics;
class Item;
class MyApp;
class Station;

// Debug: 1 forces the fill lesson's cola machine, 2 its fries machine, 0 off.
extern int gMachineColaTest;
// Debug: a test lesson for the next level start (0 none), and the last one started.
extern int gTutorialTest;
extern int gLastTutorialTest;

class TutorialMgr2 {
public:
    // 0 no tutorial; 1 a state change waits for the board; 2-82 the script's steps; 83 ends.
    using StateType = int;
    static constexpr StateType kStateNone = 0;
    static constexpr StateType kStateWaitForBoard = 1;
    static constexpr StateType kStateRobotHint = 81;
    static constexpr StateType kStateRobotHintShown = 82;
    static constexpr StateType kStateEnd = 83;
    // The station id that no station has: nothing may be taken, dropped or clicked.
    static constexpr const char* kInvalidStation = "invalid";
    // What the kitchen reported, for the script's per-state rules.
    enum ScriptEvent {
        kEventHand,
        kEventDelivered,
        kEventGone,
        kEventFillStart,
        kEventFillEnd,
        kEventCustomerLeft,
        kEventRobotBack,
    };

    explicit TutorialMgr2(Board* board);
    virtual ~TutorialMgr2();
    TutorialMgr2(const TutorialMgr2&) = delete;
    TutorialMgr2& operator=(const TutorialMgr2&) = delete;

    void Clear();
    // Picks and starts the level's lesson.
    void InitLevel();
    void BeginTutorial(TutorialFlag flag);
    // A debug entry straight into a lesson.
    void TestTutorial(int n);
    bool IsActive() const;
    // A lesson runs (its script's steps, the robot hint apart): its customers are its own.
    bool InLesson() const { return mState > kStateWaitForBoard && mState < kStateRobotHint; }
    void SetState(StateType state, bool reenter);
    void SetStateDelay(StateType state, int ticks);
    void IncState();
    void EndTutorial();
    void Update();
    void Draw(Graphics* g);
    void StringsReloaded();
    void ReparseModVal();
    // May start the hint that shows the serving robot.
    bool CheckFrittoBotBanner();

    // Helpers of the script.
    void InitText(int id, const std::string& arg);
    void InitTextMaybeMac(int id);
    int GetAltStrId(int id);
    void DoIntroDialog(int textId, int headerId, int align);
    void DoAttentionBlink(const std::string& stationId, int delay);
    Customer* AddCustomer(Item* order, int delay, Item* second);
    void DoAddCustomer(Customer* customer);
    void AddItem(Item* item);
    void AddItemType(ItemType type);
    void AddIngredientsOf(Item* item);
    Station* GetStationById(const std::string& id);
    bool BoardHasCustomerType(int imageId);
    bool CalcIceCreamType(bool shake);
    std::string GetIceCreamFlavor();
    void SetAllowDeliver();

    // Hooks the kitchen calls; each does nothing without a lesson.
    void NotifyDragItemChange();
    void NotifyItemDelivered(Item* item, bool flag);
    void NotifyItemGone(Item* item);
    void NotifyCustomerLeft();
    void NotifyBeginFill();
    void NotifyEndFill();
    void NotifyFrittoBotBack();
    // The player clicked the board: the step's bubble, if it waits out its intro, shows now.
    void NotifyBoardClick();

    // Vetoes the kitchen asks; the board asks the first four only while a lesson runs.
    bool AllowGrabItem(Station* station, Item* item);
    bool AllowDropItem(Station* station, Item* item);
    bool AllowClick(Station* station);
    // Whether AllowClick would let the click on the station through, without moving on.
    bool PermitsClick(Station* station) const;
    bool AllowRightClickDeliver();
    bool AllowNonRightClick();
    // Asked with 153 about putting an item on a free stretch of the belt.
    bool IsAllowedBeltPickup(ItemType type);
    bool AllowRobotHilite();

    MyApp* mApp;
    Board* mBoard;
    FrittoProfile* mProfile; // may be null: then no lesson starts
    std::list<SmartPtr<Customer>> mPendingCustomers;
    int mCustomerDelay;
    bool mHasCola;
    ItemType mFillContainerType;
    ItemType mFillOrderType;
    std::string mFillStation;
    int mBannerStrId;
    int mRightMouseX, mRightMouseY;
    int mDeliverCount;
    bool mTipMeterWasFull;
    int mDialogHeaderId, mDialogTextId, mDialogAlign;
    int mVariant;
    ItemType mRawType, mCookedType;
    std::string mGrab1, mGrab2;
    std::string mDrop1, mDrop2, mDrop3;
    std::string mClick;
    bool mAllowRightClickDeliver;
    bool mAllowNonRightClick;
    bool mPickupAdvances;
    bool mDropAdvances;
    bool mDeliverAdvances;
    bool mGoneAdvances;
    bool mClickAdvances;
    bool mAllowBeltPlace;
    bool mAllowRobotHilite;
    // The box waits to show until the customers the step seats sit with their orders shown:
    // its words tell of them.
    bool mWaitSeated;
    // The treats on the tray when it came into the hand in this step; -1 before.
    int mTrayTakenTreats;
    int mAdvanceDelay;
    ItemType mBeltItemType;
    TutorialFlag mFlag; // the lesson being run; 0 for the robot hint
    StateType mState;
    StateType mPendingState;
    int mPendingDelay;
    std::string mBlinkStation;
    int mBlinkDelay;
    SmartPtr<BubbleText> mBubble;
    std::list<SmartPtr<BubbleText>> mExitingBubbles;
    // The box shown while the lesson waits on the kitchen (a customer walking in, a machine at
    // work, the pause before the next step) with no box of its own up: whenever the lesson
    // refuses a click, a box on the board says why. It stands where the next box will.
    SmartPtr<BubbleText> mWaitBubble;
    // The string the bubble shows (after the variant's choice); -1 none.
    int mTextId;

private:
    // The entry and the hook rules of the script's rows.
    void RunScriptEntry(bool reenter);
    void ApplyHandRule();
    void ApplyEventRule(ScriptEvent event);
    void ExitBubble();
    int StartDelay() const;
    // The fill lesson's machine: cola when the board has one.
    void ChooseFillMachine();
    void RobotHintDone();
    // A customer of the lesson is still to come or walking in, his order not yet shown.
    bool CustomersArriving() const;
    // Shows the waiting box while the lesson runs with no box of its own up and no dialog of
    // its own open, and takes it away once one is (TutorialMgr2Wait.cpp).
    void UpdateWaitBox();
    // The string of the next box the lesson shows, from the state it waits to enter or is
    // in, as the script's rows follow each other; -1 when none comes.
    int UpcomingText();
    // The lesson's last dialog is closing and its end is due: it refuses nothing any more.
    bool Ending() const { return mPendingState == kStateEnd; }

    // Set while a reload re-enters the state, so the intro dialog does not slide in again.
    bool mReloading;
};

} // namespace Tolo
