#include "game/kitchen/Customer.h"

#include "core/MTRand.h"

namespace Tolo {

namespace {
constexpr int kNumStartTypes = 3; // a new customer looks like one of the first three kinds
constexpr int kDefaultSecondOrderDelay = 500;
constexpr int kDefaultLeaveDelay = 150;
constexpr int kDefaultStartWait = -300;
constexpr int kDefaultPatience[Customer::kNumPatienceLevels] = {1000, 1800, 2400, 3000, 3600};
constexpr int kDefaultItemPatienceBonus = 800;
constexpr int kDefaultNumStars = 5;
} // namespace

Customer::Customer()
    : mBoard(nullptr), mOnBoard(false), mSecondOrderTimer(0), mSecondOrderDelay(kDefaultSecondOrderDelay),
      mLeaveDelay(kDefaultLeaveDelay), mStartWait(kDefaultStartWait), mWait(0), mAge(0), mAngryTimer(0),
      mHappyTimer(0), mHappyDelay(0),
      mType(Rand() % kNumStartTypes), mItemPatienceBonus(kDefaultItemPatienceBonus), mNumStars(kDefaultNumStars),
      mSeenSoda(false), mSeenShake(false), mSeenSundae(false), mSeenFries(false), mSeenSnackSide(false),
      mSundaeShakeRestriction(true), mShakeDrinkRestriction(true), mSideSnackRestriction(true),
      mSnackFlairRestriction(true), mOrderComplete(false), mTemplate(nullptr) {
    mId = "customer";
    mMachineType = kMachineType;
    for (int i = 0; i < kNumPatienceLevels; i++)
        mPatience[i] = kDefaultPatience[i];
}

Customer::~Customer() = default;

void Customer::AddItem(Item*, bool) {
    // OUTLINE: merges the item into an order line, applying the restrictions.
}

void Customer::CopyOrderFrom(Customer*) {
    // OUTLINE: copies both orders of the other customer.
}

void Customer::FinishPacifyDrop() {
    // OUTLINE: the shirt makes the customer the dressed kind, reloads its animation set and
    // has the board recount its customer kinds.
}

void Customer::SetAngerTime(int total, int bonus) {
    for (int i = 0; i < kNumPatienceLevels; i++)
        mPatience[i] = total / kNumPatienceLevels * (i + 1);
    mItemPatienceBonus = bonus;
}

void Customer::SetNumStars(int n) {
    mNumStars = n;
}

int Customer::GetImageId() const {
    return mType + kFirstPortraitId;
}

const std::vector<Customer::ItemInfo>* Customer::GetOrder(int order) const {
    if (order == 0)
        return &mItems;
    if (order == 1)
        return &mSecondItems;
    return nullptr;
}

int Customer::GetNumUniqueItems(int order) const {
    const std::vector<ItemInfo>* lines = GetOrder(order);
    return lines != nullptr ? static_cast<int>(lines->size()) : 0;
}

Item* Customer::GetItemByIndex(int, int) const {
    // OUTLINE: the line's prototype item, once lines hold items.
    return nullptr;
}

int Customer::GetNumDupsByIndex(int line, int order) const {
    const std::vector<ItemInfo>* lines = GetOrder(order);
    if (lines == nullptr || line < 0 || line >= static_cast<int>(lines->size()))
        return 0;
    return (*lines)[line].mNumNeeded;
}

} // namespace Tolo
