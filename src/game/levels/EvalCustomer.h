// A customer tree's node: its leaves make customers with an order drawn from an item tree, a
// patience and a look; the node may shuffle what it made and spread large orders and kinds.
#pragma once

#include "core/SmartPtr.h"
#include "game/levels/EvalChance.h"
#include "game/levels/EvalCustomerImage.h"
#include "game/levels/EvalCustomerTime.h"
#include "game/levels/EvalItem.h"

#include <vector>

namespace Tolo {

class Customer;
class LevelParser;

class EvalCustomer : public EvalChance {
public:
    // An order is drawn again this often when SecondaryRequired finds no second-order item.
    static constexpr int kMaxOrderTries = 1000;
    // A run of one kind this long is broken up when kinds are spaced.
    static constexpr int kMaxKindRun = 3;

    EvalCustomer();
    ~EvalCustomer() override;

    using EvalChance::Eval;
    // Appends the customers the tree makes. Throws ZorvException from the pick counts.
    void Eval(std::vector<SmartPtr<Customer>>& customers);
    // The same, asking the parser which items are forced onto the orders.
    void EvalForce(std::vector<SmartPtr<Customer>>& customers, LevelParser* parser);
    // Patience, look, restrictions and order options; not the spacing, the order tree or the
    // choice settings.
    void CopyProps(const EvalCustomer* other);

    void EvalSelf() override;
    void EvalChild(EvalChance* child) override;

    // Spreads customers whose first order has at least mSpaceItemNum lines evenly over the
    // range, at an offset drawn from the global generator.
    void SpaceCustomers(std::vector<SmartPtr<Customer>>& customers, size_t first, size_t last);
    // Breaks runs of one customer kind by exchanging with the nearest later other kind.
    void SpaceCustomersByType(std::vector<SmartPtr<Customer>>& customers, size_t first, size_t last);

    float mWait;
    float mDecWait;
    int mCustomerNum; // -1 leaves the customer's own kind
    int mSpaceItemNum;
    int mSpaceCustomerNum;
    bool mSundaeShakeRestriction;
    bool mShakeDrinkRestriction;
    bool mSideSnackRestriction;
    bool mSnackFlairRestriction;
    bool mAllowWeirdOrders;
    bool mSecondaryRequired;
    SmartPtr<EvalItem> mItems;
    SmartPtr<EvalCustomerImage> mImageNode;
    SmartPtr<EvalCustomerTime> mTimeNode;
    std::vector<SmartPtr<Customer>>* mTargetCustomers;

    // The node whose child list is being read.
    static EvalCustomer* mParseParent;
    // Set only around a forced evaluation.
    static bool mIsForce;
    static LevelParser* mLevelParser;

private:
    bool IsLargeOrder(Customer* customer) const;
};

} // namespace Tolo
