// A patience tree's node: its leaves give a customer its patience total, stars and the
// patience each delivered item gives back.
#pragma once

#include "game/levels/EvalChance.h"

namespace Tolo {

class Customer;

class EvalCustomerTime : public EvalChance {
public:
    static constexpr int kMaxValues = 4;
    // Only a leaf of exactly this many values sets anything: total, stars, bonus.
    static constexpr int kUsedValues = 3;

    EvalCustomerTime();
    ~EvalCustomerTime() override;

    using EvalChance::Eval;
    void Eval(Customer* customer);

    void EvalSelf() override;
    void EvalChild(EvalChance* child) override;

    float mValues[kMaxValues];
    int mNumValues;
    Customer* mTargetCustomer;
};

// A file's float truncated toward zero, held inside the int range.
int TruncateToInt(float value);

} // namespace Tolo
