// A leaf of a pick-count tree: evaluating the tree leaves the chosen count in mResult.
#pragma once

#include "game/levels/EvalChance.h"

namespace Tolo {

class EvalPickNum : public EvalChance {
public:
    EvalPickNum();
    ~EvalPickNum() override;

    // The count the tree picks; 1 when it picks no leaf.
    int DoEval();

    void EvalSelf() override;
    // Straight into the child: pick counts draw no seeds of their own.
    void EvalChild(EvalChance* child) override;

    int mValue;

    // The value of the last pick-count evaluation.
    static int mResult;
};

} // namespace Tolo
