// A customer at the counter: a station that orders a set of items, waits with growing
// impatience, takes deliveries and tips.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/kitchen/Station.h"

#include <vector>

namespace Tolo {

class AnimInfo;
class Board;
class CustomerAnim;
class EvalCustomer;

// OUTLINE: waiting, delivery, tips and walking (Update, InitLevel, CheckDrop, DropItem,
// CheckClick, DebugArrange) join with level play.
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

    Board* mBoard;
    bool mOnBoard; // between being added to the board and being removed from it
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
    ToloVector2 GetHeadPos(bool full);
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

    int mWalkTimer = 30;  // walk-in countdown, then the walk-off count
    int mLeaveTimer = 0;  // above 0 while leaving
    int mAngryThreshold = 0;
    bool mIsRelax = false;
    bool mIsChallenge = false;
    int mShakeX = 0, mShakeY = 0;
    AnimInfo* mHappyAnim = nullptr; // the animations are owned
    AnimInfo* mAngryAnim = nullptr;
    AnimInfo* mIdleAnim = nullptr;
    AnimInfo* mSecondOrderAnim = nullptr;
    AnimInfo* mAngryStartAnim = nullptr;
    CustomerAnim* mExtraAnim = nullptr;
    int mPrice = 0;
    int mTip = 0;
    int mTipLevel = 0;
    bool mRobotServing = false;
    int mAnnoyedTime = 0;
    int mHappyFxTimer = 0;

private:
    const std::vector<ItemInfo>* GetOrder(int order) const;
};

// A kind's animation frames and fixed offsets (CustomerAnimSet.cpp). The highest cel of the
// angry loop by which the happy cels are shifted.
int GetMaxFrameInAnim(const AnimInfo* anim, int type);
TPoint<int> GetCustomerImageOffsetOld(int type);
TPoint<int> GetCustomerHeadOffset(int type);

} // namespace Tolo
