// Cutting a level's customer tree down to the player's menu, and steering its customers
// towards a menu item the player has just unlocked.
#include "game/levels/LevelParser.h"

#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"
#include "game/items/ItemTypeRelations.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "game/levels/ItemChooser.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Tolo {

// Holds the menu item that customers are steered towards, or null for none. CalcForceItem sets it,
// and CheckForceCustomerVec resets it to null after forcing. DoPrune sets it and leaves it set.
ItemChooseInfo* gForceItem = nullptr;
// Taken from each leaf customer just before its item tree is pruned, then read by PruneItem for
// that whole tree.
bool gAllowWeirdOrders = false;

namespace {

// Items below this are not dishes: a dish is checked by its ingredients.
constexpr int kFirstDishType = 246;
// With weird orders allowed, plain items up to this type stay without asking the menu...
constexpr int kLastWeirdOrderType = 90;
// ... apart from the salad toppings, which the menu must offer.
bool IsSaladTopping(ItemType type) {
    return type == Lettuce || type == Tomato || type == Onions || type == Olives || type == Croutons;
}

// A pre-mixed large shake is on the menu when the shake is.
ItemType WeirdOrderMenuType(ItemType type) {
    switch (type) {
    case LargeVanillaShakePre:
        return LargeVanillaShake;
    case LargeChocolateShakePre:
        return LargeChocolateShake;
    case LargeStrawberryShakePre:
        return LargeStrawberryShake;
    default:
        return type;
    }
}

// A node counts as pruned only when it has lost its type and has no children left. A leaf is
// killed by clearing mType, and a branch is killed by clearing its children.
bool IsPruned(const EvalItem* node) { return node->mType == ItemType_None && node->mChildren.empty(); }
bool IsPruned(const EvalFlair* node) { return node->mType == ItemType_None && node->mChildren.empty(); }

// An entry's configured id wins, and the plain id is the fallback when no config id is set.
const std::string& ConfigNameOf(const EvalChance* node) { return node->mConfigId.empty() ? node->mId : node->mConfigId; }

// A weight leaves the node's total; hand-written weights cannot wrap the total.
void DropWeight(EvalChance* node, int weight) {
    // The subtraction is done in long long and then clamped. For example, a total of INT_MIN + 5
    // that loses a weight of 10 ends at INT_MIN.
    const long long total = static_cast<long long>(node->mTotalWeight) - weight;
    node->mTotalWeight = static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// The weight is read and dropped before the erase, while the entry still exists. This keeps
// mTotalWeight equal to the sum of the remaining weights.
void RemoveEntry(EvalChance* node, size_t i) {
    DropWeight(node, node->mChildren[i].mWeight);
    node->mChildren.erase(node->mChildren.begin() + static_cast<std::ptrdiff_t>(i));
}

template <class T>
T* ChildAt(EvalChance* node, size_t i) {
    // The static_cast does no check, so the caller must know which kind of node the tree holds at
    // this level.
    return static_cast<T*>(node->mChildren[i].mChance.get());
}

// The forced choice's item set is any, or the one being pruned under.
bool ForceItemSetMatches() {
    return gForceItem->mItemSet == PruneCategory_Generic || gForceItem->mItemSet == gCurPruneCategory;
}

// A name match needs three things: the forced item has a config name, that name equals the node's,
// and the item set fits the current category.
bool ForceConfigNameMatches(const EvalChance* node) {
    return !gForceItem->mConfigName.empty() && gForceItem->ConfigNameEquals(ConfigNameOf(node)) &&
           ForceItemSetMatches();
}

} // namespace

void LevelParser::DoPrune(EvalCustomer* node) {
    // CalcForceItem runs first because it may erase the cheese donut set from gItemChooser. That
    // erase changes what the prune below keeps.
    CalcForceItem();
    PruneCustomer(node);
}

void LevelParser::CalcForceItem() {
    // A non-negative gDebugForceItem skips every profile and level test below.
    int id = gDebugForceItem;
    if (id < 0) {
        // Only the player's next level of the normal story introduces the item picked for it.
        if (mCurLevel == nullptr || mCurProfile == nullptr || mCurLevel->mMode != GameMode_Adventure ||
            mCurProfile->mCurStory != 0 || mCurLevel->mIndex != mCurProfile->GetCurMaxLevel())
            return;
        id = mCurProfile->GetItemChoice(mCurLevel->mIndex);
    }
    // GetInfoById may return null, and then nothing is forced.
    gForceItem = gItemChooser.GetInfoById(id);
    // A forced donut is ordered plain or with its topping, never as a cheese donut.
    if (gForceItem != nullptr && (gForceItem->mItemSet == PruneCategory_Donut || gForceItem->mItemType == Donut))
        gItemChooser.EraseItemSet(Cheese, PruneCategory_Donut);
}

void LevelParser::PruneCustomer(EvalCustomer* node) {
    // The category stack is emptied so that nothing left from an earlier walk colours
    // gCurPruneCategory in this one.
    gPruneCatStack.clear();
    AutoPruneCat::SyncCurPruneCategroy();
    if (node == nullptr)
        return;
    // A leaf customer holds an item tree, and a branch only holds other customers.
    if (node->mChildren.empty()) {
        if (!node->mItems)
            return;
        gAllowWeirdOrders = node->mAllowWeirdOrders;
        PruneItem(node->mItems.get());
        // An item tree that was pruned away is dropped. The parent then sees this customer with
        // neither items nor children and removes it.
        if (IsPruned(node->mItems.get()))
            node->mItems = SmartPtr<EvalItem>();
        return;
    }
    // The index only advances when a child is kept. Erasing moves the next entry into slot i, so
    // that slot is checked on the next pass.
    for (size_t i = 0; i < node->mChildren.size();) {
        EvalCustomer* child = ChildAt<EvalCustomer>(node, i);
        PruneCustomer(child);
        if (child == nullptr || (!child->mItems && child->mChildren.empty()))
            RemoveEntry(node, i);
        else
            ++i;
    }
}

void LevelParser::PruneItem(EvalItem* node) {
    // A node with mPrune false is kept whole, together with everything under it.
    if (node == nullptr || !node->mPrune)
        return;
    // mMinLevel counts in steps of three levels.
    if (Item::mGenLevel >= 0 && Item::mGenLevel < node->mMinLevel * 3) {
        node->mType = ItemType_None;
        return;
    }
    // A node chosen by config name lives or dies by that name alone. Its children are never
    // checked against the menu, although its flair is still pruned.
    if (node->mItemChoose) {
        if (!gItemChooser.HasConfigName(ConfigNameOf(node))) {
            node->mType = ItemType_None;
            node->mChildren.clear();
        }
        PruneItemFlair(node);
        return;
    }

    // The category object lives until this call returns, so the flair and every child below are
    // pruned under it.
    AutoPruneCat category(node);
    // True here means a required flair was lost and this node is already dead.
    if (PruneItemFlair(node))
        return;

    if (node->mChildren.empty()) {
        // A plain item below the dish range is checked by its own type. A dish is checked by each
        // of its ingredients.
        if (node->mType < kFirstDishType) {
            ItemType asked = node->mType;
            if (gAllowWeirdOrders) {
                // With weird orders on, an item of type 50 that is not a salad topping is kept
                // without asking the menu. Tomato must still be offered, and a pre-mixed large
                // shake is asked for as its plain shake.
                if (asked >= 0 && asked <= kLastWeirdOrderType && !IsSaladTopping(asked))
                    return;
                asked = WeirdOrderMenuType(asked);
            }
            if (!gItemChooser.HasItem(asked, gCurPruneCategory))
                node->mType = ItemType_None;
            return;
        }
        // One missing ingredient kills the dish. A dish with an empty ingredient list is always
        // kept.
        for (ItemType ingredient : node->mIngredients) {
            if (!gItemChooser.HasItem(ingredient, gCurPruneCategory)) {
                node->mType = ItemType_None;
                return;
            }
        }
        return;
    }

    for (size_t i = 0; i < node->mChildren.size();) {
        EvalItem* child = ChildAt<EvalItem>(node, i);
        PruneItem(child);
        if (child != nullptr && !IsPruned(child)) {
            ++i;
            continue;
        }
        // When a node may not be thinned, or the lost entry was required, the dead child takes the
        // whole node with it.
        if (!node->mAllowPrune || node->mChildren[i].mRequired) {
            node->mChildren.clear();
            return;
        }
        RemoveEntry(node, i);
        // Too few entries left to pick from: the node cannot make its order.
        if (node->mPickNum > static_cast<int>(node->mChildren.size())) {
            node->mChildren.clear();
            return;
        }
    }
}

bool LevelParser::PruneItemFlair(EvalItem* node) {
    // Returns true only when a required flair was lost and the node was killed. False tells
    // PruneItem to go on checking the node itself.
    if (!node->mFlair)
        return false;
    {
        AutoPruneCat category(node);
        PruneFlair(node->mFlair.get());
    }
    if (!IsPruned(node->mFlair.get()))
        return false;
    // A flair that pruned away is dropped even when it is optional. The node then simply goes
    // without it.
    node->mFlair = SmartPtr<EvalFlair>();
    if (!node->mFlairRequired)
        return false;
    node->mChildren.clear();
    node->mType = ItemType_None;
    return true;
}

void LevelParser::PruneFlair(EvalFlair* node) {
    if (node == nullptr)
        return;
    AutoPruneCat category(node);
    if (node->mItemChoose) {
        if (!gItemChooser.HasConfigName(ConfigNameOf(node))) {
            node->mType = ItemType_None;
            node->mChildren.clear();
        }
        return;
    }
    if (node->mChildren.empty()) {
        // A leaf with no type, or one set to kNoFlair, is left as it is and is never checked
        // against the menu.
        if (node->mType == ItemType_None || node->mType == EvalFlair::kNoFlair)
            return;
        if (!gItemChooser.HasItem(node->mType, gCurPruneCategory))
            node->mType = ItemType_None;
        return;
    }
    for (size_t i = 0; i < node->mChildren.size();) {
        EvalFlair* child = ChildAt<EvalFlair>(node, i);
        PruneFlair(child);
        if (child != nullptr && !IsPruned(child)) {
            ++i;
            continue;
        }
        // Unlike item nodes, flair nodes have no mAllowPrune or mPickNum test here. Only a
        // required entry kills its parent.
        if (node->mChildren[i].mRequired) {
            node->mChildren.clear();
            return;
        }
        RemoveEntry(node, i);
    }
}

void LevelParser::CheckForceCustomerVec(std::vector<SmartPtr<Customer>>& customers) {
    // The forced item is worked out again here, because this can be called apart from DoPrune.
    CalcForceItem();
    // Upgrades and power-ups are never ordered.
    if (gForceItem != nullptr && gForceItem->mCategory > ItemChooseCategory_Powerup) {
        ForceCustomerVec(customers);
        gForceItem = nullptr;
    }
}

// Returns true when at least one leaf customer's item tree could take the forced item.
bool LevelParser::ForceCustomer(EvalCustomer* node) {
    if (node == nullptr)
        return false;
    if (node->mChildren.empty())
        return node->mItems ? ForceItem(node->mItems.get()) : false;
    bool any = false;
    for (size_t i = 0; i < node->mChildren.size(); ++i)
        any = ForceCustomer(ChildAt<EvalCustomer>(node, i)) || any;
    return any;
}

bool LevelParser::ForceItem(EvalItem* node) {
    if (node == nullptr || gForceItem == nullptr)
        return false;
    AutoPruneCat category(node);
    // On a name match, the whole node is accepted as it stands and no child is forced.
    if (ForceConfigNameMatches(node))
        return true;
    if (node->mChildren.empty()) {
        // A forced item with no type and no subtypes can only ever match by name.
        const bool typeless = gForceItem->mItemType == ItemType_None && gForceItem->mSubTypes.empty();
        if (!typeless && ForceItemSetMatches()) {
            // A leaf matches when its own type or any one of its ingredients is a type of the
            // forced item.
            if (gForceItem->HasType(node->mType))
                return true;
            for (ItemType ingredient : node->mIngredients)
                if (gForceItem->HasType(ingredient))
                    return true;
        }
    } else {
        // The first child that can take the item is marked with DoForceChild, and the entries
        // after it are not tried.
        for (EvalChance::EvalInfo& entry : node->mChildren) {
            if (ForceItem(static_cast<EvalItem*>(entry.mChance.get()))) {
                node->DoForceChild(entry);
                return true;
            }
        }
    }
    // The node's flair is tried only when neither the node nor its children matched.
    return node->mFlair ? ForceFlair(node->mFlair.get()) : false;
}

bool LevelParser::ForceFlair(EvalFlair* node) {
    if (node == nullptr || gForceItem == nullptr)
        return false;
    AutoPruneCat category(node);
    if (ForceConfigNameMatches(node))
        return true;
    if (node->mChildren.empty())
        return ForceItemSetMatches() && gForceItem->HasType(node->mType);
    for (EvalChance::EvalInfo& entry : node->mChildren) {
        if (ForceFlair(static_cast<EvalFlair*>(entry.mChance.get()))) {
            node->DoForceChild(entry);
            return true;
        }
    }
    return false;
}

bool LevelParser::IsForceItem(Item* item) {
    if (gForceItem == nullptr || item == nullptr)
        return false;
    // A forced item with a config name matches an item only by that create id. Its type is then
    // ignored.
    if (!gForceItem->mConfigName.empty())
        return item->HasCreateId(gForceItem->mConfigName);
    // -1 stands for any category and is passed on to ItemHasIngredient.
    const int category = gForceItem->mItemSet == PruneCategory_Generic ? -1 : gForceItem->mItemSet;
    if (gForceItem->mItemType == ItemType_None) {
        if (gForceItem->mSubTypes.empty())
            return false;
        return ItemHasIngredient(item, gForceItem->mSubTypes.data(), static_cast<int>(gForceItem->mSubTypes.size()),
                                 category);
    }
    return ItemHasIngredient(item, gForceItem->mItemType, category);
}

int LevelParser::GetNumForceItems(Customer* customer) {
    int count = 0;
    // Both orders, 0 and 1, are counted, and duplicates count too. An order line holding three
    // forced items adds 3.
    for (int order = 0; order < 2; ++order) {
        for (int line = 0; line < customer->GetNumUniqueItems(order); ++line) {
            if (IsForceItem(customer->GetItemByIndex(line, order)))
                count += customer->GetNumDupsByIndex(line, order);
        }
    }
    return count;
}

void LevelParser::ForceCustomerVec(std::vector<SmartPtr<Customer>>& customers) {
    // More than this many forced items already ordered is enough.
    constexpr int kEnough = 2;
    int count = 0;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < customers.size(); ++i) {
        Customer* customer = customers[i].get();
        // Mimic customers are neither counted nor offered as candidates.
        if (customer->mType == kMimicCustomer)
            continue;
        const int forced = GetNumForceItems(customer);
        if (forced > 0) {
            count += forced;
            // With kEnough at 2, customers already holding 1 and then 2 forced items bring the
            // count to 3, so the list is left unchanged.
            if (count > kEnough)
                return;
        } else {
            // Only customers whose orders hold none of the forced item are candidates for
            // replacement.
            candidates.push_back(i);
        }
    }
    if (candidates.empty())
        return;
    // Each slot is swapped with a random slot at or before it, so the candidates are tried in a
    // random order drawn from gRand2.
    for (size_t i = 1; i < candidates.size(); ++i)
        std::swap(candidates[i], candidates[gRand2.Next() % (i + 1)]);

    for (size_t index : candidates) {
        Customer* customer = customers[index].get();
        EvalCustomer* node = customer->mTemplate;
        // Business customers are skipped in this pass. The later pass with the "Random" template
        // does not test the customer's type.
        if (node == nullptr || customer->mType == kMimicCustomer || customer->mType == kBizDudeCustomer)
            continue;
        // A customer is remade only when ForceCustomer could steer its template. The remade
        // customer replaces the old one only if it really orders the forced item.
        if (!ForceCustomer(node))
            continue;
        std::vector<SmartPtr<Customer>> made;
        node->EvalForce(made, this);
        if (made.empty())
            continue;
        // Only the first customer that EvalForce made is looked at, and any others are dropped.
        const int forced = GetNumForceItems(made.front().get());
        if (forced <= 0)
            continue;
        count += forced;
        customers[index] = made.front();
        if (count > kEnough)
            return;
    }

    // Customers of the level's own kinds could not take the item: any customer may.
    const auto found = mEvalCustomers.find("Random");
    if (found == mEvalCustomers.end() || !found->second)
        return;
    EvalCustomer* random = found->second.get();
    PruneCustomer(random);
    if (!ForceCustomer(random))
        return;
    for (size_t index : candidates) {
        // Candidates that the first pass already replaced are skipped.
        if (GetNumForceItems(customers[index].get()) > 0)
            continue;
        std::vector<SmartPtr<Customer>> made;
        random->EvalForce(made, this);
        if (made.empty())
            continue;
        const int forced = GetNumForceItems(made.front().get());
        // Here a made customer without the forced item ends the whole pass. The first pass only
        // moves on to the next candidate.
        if (forced <= 0)
            return;
        count += forced;
        customers[index] = made.front();
        if (count > kEnough)
            return;
    }
}

} // namespace Tolo
