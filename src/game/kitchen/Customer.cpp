/*
 * Builds a customer's two orders out of lines and answers queries about them. Before an item goes
 * in, CheckAddRestricted compares its category with those already recorded in the mSeen flags. So
 * the first category to arrive wins: a later item that conflicts with it is dropped or, when
 * forced, pushes out the lines it conflicts with. An accepted item joins an equal line or starts a
 * new one, in the first or the second order. CopyOrderFrom carries over both the lines and the
 * recorded flags, so items added later obey the same restrictions.
 */
#include "game/kitchen/Customer.h"

#include "core/MTRand.h"
#include "game/items/CustomerAnim.h"
#include "graphics/AnimInfo.h"
#include "game/items/ComplexItem.h"
#include "game/items/SandwichSnackFryItems.h"

namespace Tolo {

namespace {
constexpr int kNumStartTypes = 3; // a new customer looks like one of the first three kinds
constexpr int kDefaultSecondOrderDelay = 500;
constexpr int kDefaultLeaveDelay = 150;
constexpr int kDefaultStartWait = -300;
constexpr int kDefaultPatience[Customer::kNumPatienceLevels] = {1000, 1800, 2400, 3000, 3600};
constexpr int kDefaultItemPatienceBonus = 800;
constexpr int kDefaultNumStars = 5;

// What an order item counts as for the restrictions.
enum RestrictionCategory { Category_None, Category_Soda, Category_Shake, Category_Sundae, Category_Fries, Category_SnackSide };

// The ranges are inclusive and rest on the order of the item enum. The float range is checked
// first, so any type inside it counts as a shake. Anything outside all the ranges is Category_None
// and is never refused.
RestrictionCategory CategoryOfType(int type) {
    if (type >= SmallCola && type <= LargeLemonLimeSoda)
        return Category_Soda;
    // Floats count as shakes; shake mixes are never refused.
    if (type >= SmallVanillaColaFloat && type <= LargeVanillaColaFloat)
        return Category_Shake;
    if (type >= SmallFries && type <= LargeCurlyFries)
        return Category_Fries;
    if (type >= SmallVanillaShake && type <= LargeStrawberryShake)
        return Category_Shake;
    if (type >= SmallVanillaSundae && type <= LargeStrawberrySundae)
        return Category_Sundae;
    return Category_None;
}
} // namespace

// mType is Rand() % kNumStartTypes, so 0 to 2. Every patience threshold starts from
// kDefaultPatience until SetAngerTime replaces them.
Customer::Customer()
    : mBoard(nullptr), mOnBoard(false), mWalkTimer(kWalkInTicks), mLeaveTimer(0), mAngryThreshold(0),
      mDogTreatTimer(0), mMinWait(kDefaultStartWait), mNeverLeave(false), mIsRelax(false), mIsChallenge(false),
      mWaitRunning(true), mShakeX(0), mShakeY(0), mHappyAnim(nullptr), mAngryAnim(nullptr), mIdleAnim(nullptr),
      mSecondOrderAnim(nullptr), mAngryStartAnim(nullptr), mExtraAnim(nullptr), mGone(false), mPrice(0), mTip(0),
      mOrderPrice(0), mTipLevel(0), mRobotServing(false), mRobotFullOrder(false), mArrived(false),
      mNeedsShirt(false), mGotBiscuit(false), mAnnoyedTime(0), mMoveFrom(0.0f, 0.0f), mMoveTo(0.0f, 0.0f),
      mMoveTimer(0), mHappyFxPos(0, 0), mHappyFxTimer(0), mSecondOrderTimer(0), mSecondOrderDelay(kDefaultSecondOrderDelay),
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

Customer::~Customer() {
    DeleteAnims();
}

void Customer::AddItem(Item* item, bool forced) {
    // Secondary items go to mSecondItems, and the restrictions are always checked.
    AddToItemInfo(item->mSecondary ? mSecondItems : mItems, item, forced, true);
}

void Customer::AddToItemInfo(std::vector<ItemInfo>& list, Item* item, bool force, bool checkRestricted) {
    // A refused item that is not forced is dropped without notice. A forced one is put in by
    // AddRestrictedForceItem, which adds the item itself.
    if (checkRestricted && CheckAddRestricted(item)) {
        if (force)
            AddRestrictedForceItem(list, item);
        return;
    }
    // Each plated dinner and each pizza is its own line, however equal.
    bool groupable = item->mAllowGroup;
    if (groupable && item->IsComplex()) {
        const ItemCounter& counts = static_cast<ComplexItem*>(item)->mItemCounter;
        groupable = counts.GetCount(PlateEntree) == 0 && counts.GetCount(PizzaDough) == 0;
    }
    if (groupable) {
        for (ItemInfo& line : list) {
            // A grouped item only raises the matching line's count; the line keeps its first
            // prototype, not this item.
            if (line.mItem->mAllowGroup && line.mItem->IsEqual(item)) {
                ++line.mNumNeeded;
                return;
            }
        }
    }
    item->mDrawBubbles = false;
    ItemInfo line;
    line.mItem = item;
    list.push_back(line);
}

bool Customer::CheckAddRestricted(Item* item) {
    int type = item->mType;
    // A complex sundae or fry dish is judged by its base ingredient, so a fry dish made from curly
    // fries counts as fries.
    if (item->IsComplex() && (type == ItemType_Sundae || type == ItemType_Fry))
        type = item->GetBaseIngredient();
    RestrictionCategory category = CategoryOfType(type);
    // A snack is a category only with a side, and only while its switch is on.
    if (type == Snack && item->IsComplex() && mSideSnackRestriction && static_cast<SnackItem*>(item)->HasSide())
        category = Category_SnackSide;
    // Checking also records: an accepted item sets its category's seen flag. Example: a small cola
    // added first sets mSeenSoda, and a shake added after it is then refused while
    // mShakeDrinkRestriction is on. Every refusal depends on a switch, so after RemoveRestrictions
    // nothing is refused.
    switch (category) {
    case Category_Soda:
        if (mShakeDrinkRestriction && mSeenShake)
            return true;
        mSeenSoda = true;
        return false;
    case Category_Shake:
        if ((mShakeDrinkRestriction && mSeenSoda) || (mSundaeShakeRestriction && mSeenSundae))
            return true;
        mSeenShake = true;
        return false;
    case Category_Sundae:
        if (mSundaeShakeRestriction && mSeenShake)
            return true;
        mSeenSundae = true;
        return false;
    case Category_Fries:
        if (mSideSnackRestriction && mSeenSnackSide)
            return true;
        mSeenFries = true;
        return false;
    case Category_SnackSide:
        if (mSeenFries)
            return true;
        mSeenSnackSide = true;
        return false;
    case Category_None:
        break;
    }
    return false;
}

void Customer::AddRestrictedForceItem(std::vector<ItemInfo>& list, Item* item) {
    // The flags are cleared and the forced item's category is recorded first. Re-checking every
    // existing line of both orders then removes the lines that conflict with it, and the forced
    // item passes its own check afterwards.
    ResetRestrictionFlags();
    CheckAddRestricted(item);
    DoAddRestrictedForceItem(mItems);
    DoAddRestrictedForceItem(mSecondItems);
    AddToItemInfo(list, item, false, true);
    // If the removals emptied the first order, it takes a copy of the second order's lines.
    if (mItems.empty())
        mItems = mSecondItems;
}

void Customer::DoAddRestrictedForceItem(std::vector<ItemInfo>& list) {
    // erase returns the following line, so no line is skipped.
    for (auto line = list.begin(); line != list.end();) {
        if (CheckAddRestricted(line->mItem))
            line = list.erase(line);
        else
            ++line;
    }
}

// Clears only the record of categories seen; the restriction switches stay as they are.
void Customer::ResetRestrictionFlags() {
    mSeenSoda = mSeenShake = mSeenSundae = mSeenFries = mSeenSnackSide = false;
}

void Customer::RemoveRestrictions() {
    mSundaeShakeRestriction = mShakeDrinkRestriction = mSideSnackRestriction = mSnackFlairRestriction = false;
}

void Customer::CopyOrderFrom(Customer* other) {
    // Whole lines are copied, delivered counts included, before their prototypes are replaced
    // below.
    mItems = other->mItems;
    mSecondItems = other->mSecondItems;
    mSecondOrderDelay = other->mSecondOrderDelay;
    if (other->mType == kDogBagType && !mItems.empty())
        mItems.pop_back();
    // The recorded categories travel along, so items added later obey the other customer's
    // restrictions.
    mSeenSoda = other->mSeenSoda;
    mSeenShake = other->mSeenShake;
    mSeenSundae = other->mSeenSundae;
    mSeenFries = other->mSeenFries;
    mSeenSnackSide = other->mSeenSnackSide;
    // The two customers never share a prototype.
    for (std::vector<ItemInfo>* lines : {&mItems, &mSecondItems})
        for (ItemInfo& line : *lines)
            line.mItem = line.mItem->Duplicate();
}

void Customer::SetAngerTime(int total, int bonus) {
    // Dividing before multiplying drops the remainder: a total of 1003 gives 200, 400, 600, 800,
    // 1000, and a total below 5 gives all zeros.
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

// Any order other than 0 or 1 yields null, which the queries below turn into 0 or nullptr.
const std::vector<Customer::ItemInfo>* Customer::GetOrder(int order) const {
    if (order == 0)
        return &mItems;
    if (order == 1)
        return &mSecondItems;
    return nullptr;
}

int Customer::GetNumUniqueItems(int order) const {
    const std::vector<ItemInfo>* lines = GetOrder(order);
    // Counts lines, not units: two equal grouped items make one line.
    return lines != nullptr ? static_cast<int>(lines->size()) : 0;
}

Item* Customer::GetItemByIndex(int line, int order) const {
    const std::vector<ItemInfo>* lines = GetOrder(order);
    if (lines == nullptr || line < 0 || line >= static_cast<int>(lines->size()))
        return nullptr;
    return (*lines)[line].mItem;
}

int Customer::GetNumDupsByIndex(int line, int order) const {
    const std::vector<ItemInfo>* lines = GetOrder(order);
    if (lines == nullptr || line < 0 || line >= static_cast<int>(lines->size()))
        return 0;
    // The number of units wanted, not the number delivered.
    return (*lines)[line].mNumNeeded;
}

} // namespace Tolo
