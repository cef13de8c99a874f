/*
 * Evaluates a weighted tree of chance nodes with the shared generator gRand. Eval first puts the
 * node's pickvar pool in force. A leaf then runs EvalSelf. A multi node either rolls each child on
 * its own percent chance or, in list mode, repeats each child weight times. Any other node uses
 * EvalSingle to draw a count of distinct children by weight. DoEvalChild can reseed gRand from
 * gRand2 so that same-seed copies vary below their first level. AutoPruneCat guards keep
 * gCurPruneCategory equal to the innermost pushed category.
 */
#include "game/levels/EvalChance.h"

#include "core/ZorvException.h"
#include "game/levels/EvalPickNum.h"

#include <climits>
#include <cstdlib>
#include <sstream>

namespace Tolo {

MTRand gRand;
MTRand gRand2;
std::vector<int>* gPickVar = nullptr;
bool gMultiCopyLevel1 = false;
std::vector<ItemPruneCategory> gPruneCatStack;
ItemPruneCategory gCurPruneCategory = PruneCategory_Generic;
bool gDefItemChoose = false;

bool EvalChance::mAlwaysPickFirstOne = false;

namespace {

// The sum of weights saturates, so that absurd weights in a file cannot overflow it.
int AddWeights(int a, int b) {
    // INT_MAX plus 1 gives INT_MAX, and INT_MIN minus 1 gives INT_MIN.
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// Puts the pool in force back however the evaluation ends.
class PickVarScope {
public:
    explicit PickVarScope(std::vector<int>* pool) : mSaved(gPickVar) {
        // An empty pool leaves the outer pool in force, so nested nodes without one draw from an
        // ancestor's; the destructor restores it even if evaluation throws.
        if (!pool->empty())
            gPickVar = pool;
    }
    ~PickVarScope() { gPickVar = mSaved; }
    PickVarScope(const PickVarScope&) = delete;
    PickVarScope& operator=(const PickVarScope&) = delete;

private:
    std::vector<int>* mSaved;
};

} // namespace

EvalChance::EvalChance()
    : mMulti(false), mList(false), mShuffle(false), mAtLeastOne(false), mPickNum(1), mTotalWeight(0),
      mMinLevel(0), mPruneCategory(PruneCategory_None), mItemChoose(gDefItemChoose) {}

EvalChance::~EvalChance() = default;

void EvalChance::AddChild(EvalChance* child, int weight, bool sameSeed, bool required, bool varyBelow) {
    mChildren.emplace_back(child, weight, sameSeed, required, varyBelow);
    mTotalWeight = AddWeights(mTotalWeight, weight);
}

void EvalChance::PopulatePickVar(const ToloString& text) {
    mPickVar.clear();
    std::istringstream fields(text);
    int value = 0;
    // "2,,1,3" gives values 1, 2 and 3 with counts 2, 1 and 3, so the pool is {1,1,2,3,3,3}. The
    // empty field does not advance the value, and a field that is zero, negative or not a number
    // adds no entries.
    for (ToloString field; std::getline(fields, field, ',');) {
        if (field.empty())
            continue;
        ++value;
        const long count = std::strtol(field.c_str(), nullptr, 10);
        // Comparing against the room left, not the sum, keeps the size test free of overflow.
        if (count > 0 && static_cast<size_t>(count) > kMaxPickVarPool - mPickVar.size())
            ThrowZorvException("Pickvar pool too large: %s", text.c_str());
        for (long i = 0; i < count; ++i)
            mPickVar.push_back(value);
    }
}

void EvalChance::DoEvalChild(EvalChance* child) {
    // A same-seed copy that varies below sets the flag, and the first child evaluated beneath it
    // reseeds gRand from gRand2 and clears the flag.
    if (gMultiCopyLevel1) {
        gRand.SRand(gRand2.Next());
        gMultiCopyLevel1 = false;
    }
    EvalChild(child);
}

void EvalChance::DoForceChild(EvalInfo& entry) {
    // List nodes keep their counts untouched.
    if (mList)
        return;
    if (entry.mWeight < kCertainWeight) {
        mTotalWeight = AddWeights(mTotalWeight, kCertainWeight - entry.mWeight);
        entry.mWeight = kCertainWeight;
    }
    if (mMulti)
        return;
    for (EvalInfo& other : mChildren) {
        // In a single-pick node, every other certain child of a different chance is zeroed, so
        // only the forced one stays certain.
        if (&other != &entry && other.mChance != entry.mChance && other.mWeight >= kCertainWeight) {
            mTotalWeight = AddWeights(mTotalWeight, -other.mWeight);
            other.mWeight = 0;
        }
    }
}

void EvalChance::EvalSelf() {}

void EvalChance::EvalChild(EvalChance*) {}

void EvalChance::Eval() {
    PickVarScope pickVar(&mPickVar);
    if (mChildren.empty())
        EvalSelf();
    else if (mMulti)
        EvalMulti();
    else
        EvalSingle();
}

void EvalChance::EvalMulti() {
    bool picked = false;
    if (!mList) {
        for (size_t i = 0; i < mChildren.size(); ++i) {
            // A child is taken when the roll modulo kPercent falls below its weight; negative
            // weights never pick.
            if (gRand.Next() % kPercent < static_cast<unsigned long>(std::max(mChildren[i].mWeight, 0))) {
                DoEvalChild(mChildren[i].mChance);
                picked = true;
            }
        }
    } else {
        for (size_t i = 0; i < mChildren.size(); ++i) {
            // Held here: a child may be replaced while it is evaluated.
            const SmartPtr<EvalChance> child = mChildren[i].mChance;
            // In list mode the weight is a repeat count, and picked is left false.
            const int count = mChildren[i].mWeight;
            if (!mChildren[i].mSameSeed) {
                for (int copy = 0; copy < count; ++copy)
                    DoEvalChild(child);
                continue;
            }
            // One seed is drawn and replayed before each copy, so all copies draw the same numbers
            // at their own level.
            const unsigned long seed = gRand.Next();
            const bool varyBelow = mChildren[i].mVaryBelow;
            for (int copy = 0; copy < count; ++copy) {
                gMultiCopyLevel1 = varyBelow;
                gRand.SRand(seed);
                EvalChild(child);
            }
            // The flag is cleared so that later evaluations do not reseed.
            gMultiCopyLevel1 = false;
        }
    }
    if (mAtLeastOne && !picked && mTotalWeight > 0) {
        // With weights 30 and 50 the total is 80. A roll of 45 passes the first sum of 30, reaches
        // 80 and so picks the second child.
        const unsigned long r = gRand.Next() % static_cast<unsigned long>(mTotalWeight);
        unsigned long sum = 0;
        for (size_t i = 0; i < mChildren.size(); ++i) {
            sum += static_cast<unsigned long>(std::max(mChildren[i].mWeight, 0));
            if (sum > r) {
                DoEvalChild(mChildren[i].mChance);
                break;
            }
        }
    }
}

int EvalChance::DrawPickCount() {
    int n = mPickNum;
    if (mPickNumNode) {
        // A pick-count node, when present, replaces the fixed mPickNum.
        n = mPickNumNode->DoEval();
    }
    if (n < 0) {
        if (gPickVar == nullptr)
            throw ZorvException("No pickvar defined.");
        std::vector<int>& pool = *gPickVar;
        if (pool.empty())
            throw ZorvException("Not enough entries in pickvar empty.");
        // The value is used up: the last one takes its place.
        const size_t i = gRand.Next() % pool.size();
        n = pool[i];
        pool[i] = pool.back();
        pool.pop_back();
    }
    return n;
}

void EvalChance::EvalSingle() {
    // With one child, or the first-one switch on and one pick, no roll is made.
    if (mPickNum == 1 && (mChildren.size() == 1 || mAlwaysPickFirstOne)) {
        DoEvalChild(mChildren.front().mChance);
        return;
    }
    int n = DrawPickCount();
    if (n <= 0)
        n = 1 + static_cast<int>(gRand.Next() % mChildren.size());

    int working = mTotalWeight;
    bool allZero = true;
    for (EvalInfo& entry : mChildren) {
        if (entry.mWeight != 0)
            allZero = false;
        // Certain children are always picked, count against n, and their weight leaves the working
        // total.
        entry.mPicked = entry.mWeight >= kCertainWeight;
        if (entry.mPicked) {
            --n;
            working = AddWeights(working, -entry.mWeight);
        }
    }
    if (allZero) {
        // For good: the node stays uniform.
        for (EvalInfo& entry : mChildren)
            entry.mWeight = 1;
        // The total was zero, so it becomes the number of children.
        mTotalWeight = AddWeights(mTotalWeight, static_cast<int>(mChildren.size()));
        working = mTotalWeight;
    }

    for (int made = 0; made < n && working > 0; ++made) {
        // With weights 1, 2 and 3, working is 6. A roll of 2 passes sum 1, stops at sum 3 and
        // picks the second child, leaving working at 4 for the next draw.
        const unsigned long r = gRand.Next() % static_cast<unsigned long>(working);
        unsigned long sum = 0;
        EvalInfo* found = nullptr;
        for (EvalInfo& entry : mChildren) {
            if (entry.mPicked)
                continue;
            sum += static_cast<unsigned long>(std::max(entry.mWeight, 0));
            if (sum > r) {
                found = &entry;
                break;
            }
        }
        // A total that no longer matches the weights cannot pick anything more.
        if (found == nullptr)
            break;
        found->mPicked = true;
        working = AddWeights(working, -found->mWeight);
    }

    // Declared order, not the order of the picks.
    std::vector<SmartPtr<EvalChance>> picked;
    for (const EvalInfo& entry : mChildren)
        if (entry.mPicked)
            picked.push_back(entry.mChance);
    for (EvalChance* child : picked)
        DoEvalChild(child);
}

// A node with no category pushes nothing but still refreshes the current category.
AutoPruneCat::AutoPruneCat(EvalChance* node) : mCategory(node->mPruneCategory) {
    if (mCategory != PruneCategory_None)
        gPruneCatStack.push_back(mCategory);
    SyncCurPruneCategroy();
}

AutoPruneCat::~AutoPruneCat() {
    // A customer empties the stack when it starts; a guard outliving that finds nothing to pop.
    if (mCategory != PruneCategory_None && !gPruneCatStack.empty())
        gPruneCatStack.pop_back();
    SyncCurPruneCategroy();
}

void AutoPruneCat::SyncCurPruneCategroy() {
    // An empty stack means the generic category.
    gCurPruneCategory = gPruneCatStack.empty() ? PruneCategory_Generic : gPruneCatStack.back();
}

} // namespace Tolo
