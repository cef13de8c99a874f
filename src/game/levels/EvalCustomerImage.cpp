#include "game/levels/EvalCustomerImage.h"

namespace Tolo {

EvalCustomerImage::EvalCustomerImage() : mCustomerNum(0), mTargetNum(nullptr) {}

EvalCustomerImage::~EvalCustomerImage() = default;

void EvalCustomerImage::Eval(int* target) {
    mTargetNum = target;
    Eval();
}

void EvalCustomerImage::EvalChild(EvalChance* child) { static_cast<EvalCustomerImage*>(child)->Eval(mTargetNum); }

void EvalCustomerImage::EvalSelf() {
    if (mTargetNum != nullptr)
        *mTargetNum = mCustomerNum;
}

} // namespace Tolo
