#include "game/levels/EvalCustomer.h"

#include "core/MTRand.h"
#include "core/ZorvException.h"
#include "game/kitchen/Customer.h"
#include "game/levels/LevelParser.h"

#include <utility>

namespace Tolo {

EvalCustomer* EvalCustomer::mParseParent = nullptr;
bool EvalCustomer::mIsForce = false;
LevelParser* EvalCustomer::mLevelParser = nullptr;

namespace {

bool OrderAccepted(const std::vector<SmartPtr<Item>>& items, bool secondaryRequired) {
    bool first = false;
    bool second = false;
    for (Item* item : items) {
        if (item->mSecondary)
            second = true;
        else
            first = true;
    }
    return first && (!secondaryRequired || second);
}

// Clears the forcing switches however the evaluation ends.
class ForceScope {
public:
    explicit ForceScope(LevelParser* parser) {
        EvalCustomer::mIsForce = true;
        EvalCustomer::mLevelParser = parser;
    }
    ~ForceScope() {
        EvalCustomer::mIsForce = false;
        EvalCustomer::mLevelParser = nullptr;
    }
    ForceScope(const ForceScope&) = delete;
    ForceScope& operator=(const ForceScope&) = delete;
};

} // namespace

EvalCustomer::EvalCustomer()
    : mWait(0.0f), mDecWait(0.0f), mCustomerNum(-1), mSpaceItemNum(0), mSpaceCustomerNum(0),
      mSundaeShakeRestriction(true), mShakeDrinkRestriction(true), mSideSnackRestriction(true),
      mSnackFlairRestriction(true), mAllowWeirdOrders(false), mSecondaryRequired(false), mTargetCustomers(nullptr) {}

EvalCustomer::~EvalCustomer() = default;

void EvalCustomer::Eval(std::vector<SmartPtr<Customer>>& customers) {
    mTargetCustomers = &customers;
    const size_t first = customers.size();
    Eval();
    const size_t last = customers.size();
    if (mShuffle) {
        for (size_t i = 1; first + i < last; ++i)
            std::swap(customers[first + i], customers[first + gRand2.Next() % (i + 1)]);
    }
    if (mSpaceItemNum > 0)
        SpaceCustomers(customers, first, last);
    if (mSpaceCustomerNum > 0)
        SpaceCustomersByType(customers, first, last);
}

void EvalCustomer::EvalForce(std::vector<SmartPtr<Customer>>& customers, LevelParser* parser) {
    ForceScope force(parser);
    Eval(customers);
}

void EvalCustomer::CopyProps(const EvalCustomer* other) {
    mWait = other->mWait;
    mDecWait = other->mDecWait;
    mCustomerNum = other->mCustomerNum;
    mTimeNode = other->mTimeNode;
    mImageNode = other->mImageNode;
    mSundaeShakeRestriction = other->mSundaeShakeRestriction;
    mShakeDrinkRestriction = other->mShakeDrinkRestriction;
    mSideSnackRestriction = other->mSideSnackRestriction;
    mSnackFlairRestriction = other->mSnackFlairRestriction;
    mAllowWeirdOrders = other->mAllowWeirdOrders;
    mSecondaryRequired = other->mSecondaryRequired;
}

void EvalCustomer::EvalChild(EvalChance* child) { static_cast<EvalCustomer*>(child)->Eval(*mTargetCustomers); }

void EvalCustomer::EvalSelf() {
    gPruneCatStack.clear();
    if (!mItems || mTargetCustomers == nullptr)
        return;
    // The chosen look stays in the node.
    if (mImageNode)
        mImageNode->Eval(&mCustomerNum);

    std::vector<SmartPtr<Item>> items;
    for (int attempt = 0; attempt < kMaxOrderTries; ++attempt) {
        items.clear();
        mItems->Eval(items);
        if (OrderAccepted(items, mSecondaryRequired))
            break;
    }

    SmartPtr<Customer> customer = new Customer();
    customer->mTemplate = this;
    customer->mSundaeShakeRestriction = mSundaeShakeRestriction;
    customer->mShakeDrinkRestriction = mShakeDrinkRestriction;
    customer->mSideSnackRestriction = mSideSnackRestriction;
    customer->mSnackFlairRestriction = mSnackFlairRestriction;
    for (Item* item : items) {
        const bool forced = mIsForce && mLevelParser != nullptr && mLevelParser->IsForceItem(item);
        customer->AddItem(item, forced);
    }
    if (mTimeNode)
        mTimeNode->Eval(customer);
    else
        customer->SetAngerTime(TruncateToInt(mWait), TruncateToInt(mDecWait));
    if (mCustomerNum >= 0)
        customer->mType = mCustomerNum;
    mTargetCustomers->push_back(customer);
}

bool EvalCustomer::IsLargeOrder(Customer* customer) const {
    return customer->GetNumUniqueItems(0) >= mSpaceItemNum;
}

void EvalCustomer::SpaceCustomers(std::vector<SmartPtr<Customer>>& customers, size_t first, size_t last) {
    const size_t count = last - first;
    std::vector<SmartPtr<Customer>> large;
    std::vector<SmartPtr<Customer>> others;
    for (size_t i = first; i < last; ++i)
        (IsLargeOrder(customers[i]) ? large : others).push_back(customers[i]);
    const size_t k = large.size();
    if (k == 0)
        return;
    const size_t step = count / k;
    const size_t offset = step > 1 ? static_cast<size_t>(Rand()) % step : 0;
    std::vector<SmartPtr<Customer>> placed(count);
    for (size_t i = 0; i < k; ++i)
        placed[offset + (i * count) / k] = large[i];
    size_t next = 0;
    for (SmartPtr<Customer>& slot : placed) {
        if (!slot && next < others.size())
            slot = others[next++];
    }
    for (size_t i = 0; i < count; ++i) {
        if (!placed[i])
            throw ZorvException("Internal error using SpaceNumItem parameter");
        customers[first + i] = placed[i];
    }
}

void EvalCustomer::SpaceCustomersByType(std::vector<SmartPtr<Customer>>& customers, size_t first, size_t last) {
    int previousKind = -1;
    int run = 0;
    for (size_t i = first; i < last; ++i) {
        const int kind = customers[i]->mType;
        if (i == first || kind != previousKind) {
            previousKind = kind;
            run = 1;
            continue;
        }
        if (++run < kMaxKindRun)
            continue;
        const bool large = mSpaceItemNum > 0 && IsLargeOrder(customers[i]);
        for (size_t j = i + 1; j < last; ++j) {
            if (customers[j]->mType == kind)
                continue;
            if (mSpaceItemNum > 0 && IsLargeOrder(customers[j]) != large)
                continue;
            std::swap(customers[i], customers[j]);
            previousKind = customers[i]->mType;
            run = 1;
            break;
        }
    }
}

} // namespace Tolo
