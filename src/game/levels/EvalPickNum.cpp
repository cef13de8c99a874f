#include "game/levels/EvalPickNum.h"

namespace Tolo {

int EvalPickNum::mResult = 0;

EvalPickNum::EvalPickNum() : mValue(1) {}

EvalPickNum::~EvalPickNum() = default;

int EvalPickNum::DoEval() {
    mResult = 1;
    Eval();
    return mResult;
}

void EvalPickNum::EvalSelf() { mResult = mValue; }

void EvalPickNum::EvalChild(EvalChance* child) { child->Eval(); }

} // namespace Tolo
