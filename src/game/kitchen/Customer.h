// A customer at the counter: a station that orders a set of items, waits with growing
// impatience, takes deliveries and tips.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "core/ToloVector2.h"
#include "game/items/Item.h"
#include "game/kitchen/Station.h"

#include <vector>

namespace Tolo {

class AnimInfo;
class AvailableItems;
class Board;
class CustomerAnim;
class EvalCustomer;

class Customer : public Station {
public:
    // Customers are stations of this machine type.
    static constexpr MachineType kMachineType = static_cast<MachineType>(1);
    // A portrait's resource id is the customer type plus this.
    static constexpr int kFirstPortraitId = 311;
    static constexpr int kNumPatienceLevels = 5;

    // The kind whose last order line is the dog's treat.
    static constexpr int kDogBagType = 20;

    // A delivered item flying into the order bubble.
    struct ItemFly {
        SmartPtr<Item> mItem;
        float mStartX = 0.0f, mStartY = 0.0f;   // board coordinates
        float mTargetX = 0.0f, mTargetY = 0.0f; // relative to the customer's position
        int mTicksLeft = 10;
    };

    // One line of an order: an item and how many of it are wanted and were delivered.
    struct ItemInfo {
        int mNumNeeded = 1;
        int mNumDelivered = 0;
        bool mRobotBringing = false;
        SmartPtr<Item> mItem; // the prototype to match; also drawn in the order bubble
        std::vector<ItemFly> mFlying;
        bool mShown = true;
        bool mIsDogLine = false;
        bool mRequired = true;
        int mHideTimer = 0;
    };

    Customer();
    ~Customer() override;

    // Adds the item to the first order, or to the second when the item says so; an item
    // the restrictions forbid is dropped unless forced.
    void AddItem(Item* item, bool forced);
    // An item the restrictions refuse (when checked) is dropped, or put in by removing what
    // conflicts with it when forced. An item equal to a line's prototype joins that line,
    // unless either may not be grouped or the item is a plated or pizza dish; otherwise it
    // starts a line of its own.
    void AddToItemInfo(std::vector<ItemInfo>& list, Item* item, bool force, bool checkRestricted);
    // Whether the item may not join this order: a soda and a shake or float, a shake or float
    // and a sundae, fries and a snack with a side, as the switches say. An accepted item
    // records its category.
    bool CheckAddRestricted(Item* item);
    // Puts the item in anyway: the lines of both orders that conflict with it go.
    void AddRestrictedForceItem(std::vector<ItemInfo>& list, Item* item);
    // Removes, in order, every line refused against what has been recorded so far.
    void DoAddRestrictedForceItem(std::vector<ItemInfo>& list);
    void ResetRestrictionFlags();
    void RemoveRestrictions();
    // Copies the other customer's orders (the "Mimic" kind) with prototypes of its own; a
    // DogBag's treat line is left out.
    void CopyOrderFrom(Customer* other);
    // Patience thresholds at total / 5 times 1 to 5, and the wait one delivered item takes off.
    void SetAngerTime(int total, int bonus);
    void SetNumStars(int n);
    int GetImageId() const;
    // order 0 is the first order, 1 the second.
    int GetNumUniqueItems(int order) const;
    Item* GetItemByIndex(int line, int order) const;
    int GetNumDupsByIndex(int line, int order) const;
    // The flying shirt has arrived: the customer wears it from now on.
    void FinishPacifyDrop();

    // Level play: patience, the tick, deliveries, tips, the robot and the power-ups.
    static constexpr int kSumoType = 13;
    static constexpr int kOldChapType = 15;
    static constexpr int kNinjaType = 19;
    static constexpr int kAnnoyingType = 18;
    static constexpr int kDressedAnnoyingType = 21;
    static constexpr int kWalkInTicks = 30;
    static constexpr int kWalkOffTicks = 50;
    static constexpr int kMoveTicks = 40;

    // Station
    void Update() override;
    void InitLevel(Board* board) override;
    void SetPos(int x, int y) override;
    bool CheckDrop(Item* item, float& distSq) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    bool CheckHiliteForClick(int x, int y) override;
    bool CheckClick(int x, int y) override;
    void DebugArrange() override;

    void AddedToBoard(Board* board);
    void RemovedFromBoard();
    // Scales the thresholds by the board's patience multiplier; the last is never below 800.
    void CalcPatienceLevels();
    // The lowest the wait may be lowered to.
    int GetMinPatience();
    int GetAngryAnimStartTime(bool annoyed);
    // Walking in for the first 100 ticks: not yet part of the scene.
    bool IsArriving() const;
    bool IsAnnoyed(bool ignoreArrival);
    bool IsGettingAnnoyed();
    void CheckAnnoyed();
    // Whether the order is finished; starts the second order's countdown when it is due.
    bool AllComplete(int delay);
    // The tip level, 1 to 5, of the current wait.
    int CalcTipPoints();
    bool GotBiscuit() const { return mGotBiscuit; }
    int GetCenterX() const;
    int GetCenterY() const;
    // Where effects aim at the customer's head; full adds the head's own height.
    ToloVector2 GetHeadPos(bool full);
    // How far the dog's thought bubble, and the treat in it, stand from their place at
    // fewer than four seats.
    TPoint<int> GetThoughtShift() const;
    // Slides to the point in 40 ticks.
    void MoveTo(int x, int y);

    // Delivery by right-click: the item flies into the bubble.
    bool CompletePartOfOrder(Item* item, bool test);
    // A Treat no line of the order asks for, given by hand or by right-click: eaten like
    // one from the tray while anything of the order is still outstanding.
    bool TakeTreat(Item* item, bool test, bool flying);
    // Whether an outstanding line of the order is the item's (a Treat taken only as a
    // sample has none).
    bool HasOpenLineFor(Item* item);
    void DoFly(ItemInfo& line, Item* item);
    // One unit of the line delivered; item may be null (the robot's).
    void CompleteItem(ItemInfo& line, Item* item, bool flying);
    void DoAllComplete(int delay);
    // A threshold crossed less than 30 ticks ago does not count against the rating.
    void CheckFinishOrderTolerance();
    void PopulateHeartList(int delay);
    void DecWaitTime(int amount);
    void StopLeaving();

    // The serving robot.
    bool StartSingleRobotComplete(bool test);
    bool CheckRobotDrop(Item* robot, bool test);
    void CompleteAllItems();
    // A treat from the tray lowers the wait; the player keeps the tray.
    bool CheckSamplerDrop(Item* tray, bool test, SmartPtr<Item>* handBack);
    // The Shirt for the annoying customer.
    bool DoPacifyDrop(Item* item, bool test, bool flying);
    void SetAllHappy(ToloVector2 source);
    void DoIndiHappyPowerup(bool delayed);
    // The dog got its treat: more patience, the wait keeping its proportion.
    void DoDogTreatComplete();

    // Order queries.
    int GetNumItemsLeft(bool includeSecond) const;
    // Both orders' price: fixed when the customer is seated, worked out afresh before.
    int GetPriceOfAllItems();
    static int GetPriceOfAllItems(const std::vector<ItemInfo>& list);
    bool IsPartOfOrder(Item* item);
    bool IsAbleToFillOrderFromAvailableItems(AvailableItems& snapshot);
    bool IsAbleToFillOrderFromAvailableItems(std::vector<ItemInfo>& list, AvailableItems& snapshot);
    bool GetAvailableItemsForRobot(AvailableItems& snapshot);
    bool CheckExtraItems(AvailableItems& snapshot);
    void CheckHiliteOrder(Item* held);
    void CheckErrorFlash(Item* item, bool flash);
    int GetImageNumForMiniDisp() const;
    // Whether the line still waits for an item, the robot's counted as delivered.
    static bool IsOutstanding(const ItemInfo& line);

    Board* mBoard;
    bool mOnBoard; // between being added to the board and being removed from it
    int mWalkTimer;  // walk-in 30 down to 0, then walk-off 1 up to 50
    int mLeaveTimer; // above 0 while the customer is leaving
    int mAngryThreshold;
    int mDogTreatTimer;
    int mMinWait;
    bool mNeverLeave;
    bool mIsRelax;
    bool mIsChallenge;
    bool mWaitRunning;
    int mShakeX, mShakeY;
    AnimInfo* mHappyAnim;      // owned
    AnimInfo* mAngryAnim;      // owned
    AnimInfo* mIdleAnim;       // owned
    AnimInfo* mSecondOrderAnim; // owned
    AnimInfo* mAngryStartAnim; // owned
    CustomerAnim* mExtraAnim;  // owned
    bool mGone; // walked off; the slot lets go
    int mPrice;
    int mTip;
    int mOrderPrice; // both orders' price, fixed at seating; 0 before
    int mTipLevel;   // 1 to 5 once finished
    bool mRobotServing;
    bool mRobotFullOrder;
    bool mArrived;
    SmartPtr<Item> mShirt;
    bool mNeedsShirt;
    bool mGotBiscuit;
    int mAnnoyedTime;
    ToloVector2 mMoveFrom, mMoveTo;
    int mMoveTimer;
    TPoint<int> mHappyFxPos;
    int mHappyFxTimer;
    std::vector<ItemInfo> mItems;
    std::vector<ItemInfo> mSecondItems;
    int mSecondOrderTimer; // countdown until the second order shows; 0 when none runs
    int mSecondOrderDelay; // the countdown's length
    int mLeaveDelay; // ticks a finished customer stays before walking off
    int mStartWait;  // the waiting counter's value at arrival: a grace period
    int mWait;
    int mAge;        // ticks since the first update
    int mAngryTimer; // runs while the customer shows anger
    int mHappyTimer; // runs while the customer shows delight at a delivery
    int mHappyDelay; // ticks before the happy animation starts
    int mType; // the customer kind: look and special rules
    int mPatience[kNumPatienceLevels];
    int mItemPatienceBonus;
    int mNumStars;
    bool mSeenSoda, mSeenShake, mSeenSundae, mSeenFries, mSeenSnackSide;
    bool mSundaeShakeRestriction, mShakeDrinkRestriction, mSideSnackRestriction, mSnackFlairRestriction;
    bool mOrderComplete; // everything required was delivered
    EvalCustomer* mTemplate; // the template that made this customer; not owned

    // The look (CustomerDrawing.cpp, CustomerAnimSet.cpp, CustomerBubbleLayout.cpp).
    void Draw(Graphics* g) override;
    void DrawOrder(Graphics* g);
    void DrawStarBar(Graphics* g);
    void CalcAnimInfo();
    void CalcIdleAnim();
    void DeleteAnims();
    void NullAnims();
    // Lays out the order bubble, then makes the positions relative to the customer.
    void ArrangeItems();
    void DoArrangeItems();
    int GetAlpha();
    // The table's image offset, 3 lower.
    static TPoint<int> GetCustomerImageOffset(int type);
    void CreateBubbles(std::vector<ItemInfo>& list);
    static const char* GetAngryAnimDesc(int type);
    static const char* GetHappyAnimDesc(int type);
    static const char* GetIdleAnimDesc(int type);
    static const char* GetSecondaryAnimDesc(int type);
    static const char* GetAngryTransitionAnimDesc(int type);
    static int GetAngryLeaveAnimFrame(int type);
    // Debug: "_customers.txt" with each portrait's spare rows; false when it cannot be written.
    static bool WriteCustomerImageHeights();


private:
    const std::vector<ItemInfo>* GetOrder(int order) const;
    // Through the board's sound manager; nothing off the board.
    void AddSound(int soundId, int delay);
};

// A kind's animation frames and fixed offsets (CustomerAnimSet.cpp). The highest cel of the
// angry loop by which the happy cels are shifted.
int GetMaxFrameInAnim(const AnimInfo* anim, int type);
TPoint<int> GetCustomerImageOffsetOld(int type);
TPoint<int> GetCustomerHeadOffset(int type);
// Where the kind's heads stand in its first cel: their middle and top row, and the figure's
// leftmost column.
struct CustomerHeadTop {
    int mType;
    int mMiddle, mTop, mLeft;
};
CustomerHeadTop GetCustomerHeadTop(int type);

} // namespace Tolo
