// A node of the weighted-choice trees the customer files build: it decides which of its
// children to evaluate (one or more by weight, each by a chance, all of them a number of times,
// or a count drawn from a pool), and its subclasses make what the leaves stand for.
#pragma once

#include "core/MTRand.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "core/ToloCommon.h"
#include "game/items/ItemPruneCategory.h"

#include <vector>

namespace Tolo {

class EvalPickNum;

class EvalChance : public RefCount {
public:
    // One weighted child. The weight is relative in single-pick nodes (100 and more: always),
    // a percent chance in "pickmult" nodes and a count in list nodes.
    struct EvalInfo {
        EvalInfo(EvalChance* chance, int weight, bool sameSeed, bool required, bool varyBelow)
            : mChance(chance), mWeight(weight), mSameSeed(sameSeed), mVaryBelow(varyBelow), mRequired(required) {}

        SmartPtr<EvalChance> mChance;
        int mWeight;
        bool mSameSeed;  // the copies start from the same random state
        bool mVaryBelow; // ... and reseed below their first level
        bool mPicked = false; // working state of one evaluation
        bool mRequired;  // pruning this child prunes the node
    };

    // Weights from this on make a single-pick child certain.
    static constexpr int kCertainWeight = 100;
    // Chances of "pickmult" nodes are percentages.
    static constexpr unsigned long kPercent = 100;
    // A pickvar pool holds at most this many values, so a file cannot exhaust memory.
    static constexpr size_t kMaxPickVarPool = 10000;

    EvalChance();
    ~EvalChance() override;

    void AddChild(EvalChance* child, int weight, bool sameSeed, bool required, bool varyBelow);
    // The k-th comma-separated count n puts the value k into the pool n times; text that is
    // no number counts 0. Throws ZorvException past kMaxPickVarPool values.
    void PopulatePickVar(const ToloString& text);
    void DoEvalChild(EvalChance* child);
    // Makes the entry certain for good; list nodes are left alone.
    void DoForceChild(EvalInfo& entry);

    virtual void EvalSelf();
    virtual void EvalChild(EvalChance* child);
    // Throws ZorvException when a pickvar count has no pool to draw from.
    void Eval();

    std::vector<EvalInfo> mChildren;
    bool mMulti;
    bool mList;
    bool mShuffle;
    bool mAtLeastOne;
    int mPickNum; // -1: from the pickvar pool; 0: from mPickNumNode
    int mTotalWeight;
    ToloString mId;
    ToloString mConfigId;
    int mMinLevel; // in units of three levels
    std::vector<int> mPickVar;
    SmartPtr<EvalPickNum> mPickNumNode;
    ItemPruneCategory mPruneCategory;
    bool mItemChoose; // prune by config id instead of item type

    // While set, single-pick nodes with a pick count of 1 take their first child.
    static bool mAlwaysPickFirstOne;

private:
    void EvalMulti();
    void EvalSingle();
    int DrawPickCount();
};

// Pushes a node's prune category for the lifetime of the guard (nothing for "none").
class AutoPruneCat {
public:
    explicit AutoPruneCat(EvalChance* node);
    ~AutoPruneCat();
    AutoPruneCat(const AutoPruneCat&) = delete;
    AutoPruneCat& operator=(const AutoPruneCat&) = delete;

    // The current category becomes the stack's top, Generic when it is empty.
    static void SyncCurPruneCategroy();

    ItemPruneCategory mCategory;
};

// gRand draws every choice; gRand2 gives seeds and shuffles.
extern MTRand gRand;
extern MTRand gRand2;
extern std::vector<int>* gPickVar; // the pool in force during an evaluation
extern bool gMultiCopyLevel1;      // the next child evaluation reseeds gRand from gRand2
extern std::vector<ItemPruneCategory> gPruneCatStack;
extern ItemPruneCategory gCurPruneCategory;
extern bool gDefItemChoose; // the item-choose flag new nodes start with

} // namespace Tolo
