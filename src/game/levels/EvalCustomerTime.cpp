#include "game/levels/EvalCustomerTime.h"

#include "game/kitchen/Customer.h"

#include <climits>
#include <cmath>

namespace Tolo {

int TruncateToInt(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

EvalCustomerTime::EvalCustomerTime() : mNumValues(0), mTargetCustomer(nullptr) {
    for (float& value : mValues)
        value = 1000.0f;
}

EvalCustomerTime::~EvalCustomerTime() = default;

void EvalCustomerTime::Eval(Customer* customer) {
    mTargetCustomer = customer;
    Eval();
}

void EvalCustomerTime::EvalChild(EvalChance* child) { static_cast<EvalCustomerTime*>(child)->Eval(mTargetCustomer); }

void EvalCustomerTime::EvalSelf() {
    if (mNumValues != kUsedValues || mTargetCustomer == nullptr)
        return;
    mTargetCustomer->SetAngerTime(TruncateToInt(mValues[0]), TruncateToInt(mValues[2]));
    mTargetCustomer->SetNumStars(TruncateToInt(mValues[1]));
}

} // namespace Tolo
