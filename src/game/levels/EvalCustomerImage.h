// A look tree's node: its leaves name the customer kind a customer is drawn as.
#pragma once

#include "game/levels/EvalChance.h"

namespace Tolo {

class EvalCustomerImage : public EvalChance {
public:
    EvalCustomerImage();
    ~EvalCustomerImage() override;

    using EvalChance::Eval;
    // Writes the chosen customer number into the target.
    void Eval(int* target);

    void EvalSelf() override;
    void EvalChild(EvalChance* child) override;

    int mCustomerNum;
    int* mTargetNum;
};

} // namespace Tolo
