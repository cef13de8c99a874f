// ComplexItem: construction and copies, adding children and batches, the counter, the order
// match, the queries and the mismatch flash.
#include "game/items/ComplexItem.h"

#include "game/items/ItemCounterMap.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"

#include <algorithm>

namespace Tolo {

// mAddMultipleDepth starts at 0, so each AddItem sorts and arranges at once until a batch is
// opened. The counter is built on the dish's ingredient map, which fixes which types have slots.
ComplexItem::ComplexItem(ItemType type, const ItemCounterMap& map)
    : Item(type), mItemCounter(map), mFlashIngredient(ItemType_None), mFlashCounter(0), mNewItemFade(0),
      mDrawPowerups(true), mAddMultipleDepth(0), mFinishAddPending(false) {}

ComplexItem::~ComplexItem() = default;

// ---- Class rules the dish classes replace ----

bool ComplexItem::IsItemValid() {
    // The base rule refuses every combination, and CheckAddToItemCounter and TestCanStartComplex
    // both consult it, so a dish class that does not replace it accepts nothing under a check.
    return false;
}

void ComplexItem::SortItems() {
    // The default layers come from GetLayer. The stable sort keeps insertion order among children
    // of equal layer.
    for (const SmartPtr<Item>& child : mItems)
        child->mLayer = GetLayer(child->mType);
    SortItemsByInternalLayer();
}

ComplexItem* ComplexItem::ConstructForLevel() {
    return Construct();
}

void ComplexItem::StartNewItemFade(Item* item) {
    item->mNewItem = true;
    mNewItemFade = 0;
}

void ComplexItem::InitCounterCheck() {
    mItemCounter.InitCheck();
}

void ComplexItem::FinishCreateFromLevel() {}

bool ComplexItem::IsPrep() {
    return false;
}

bool ComplexItem::ConvertCheckItemsToPrepItems(bool) {
    return false;
}

void ComplexItem::ArrangeItems() {}

void ComplexItem::DebugArrange() {
    DeleteOutline();
    ArrangeItems();
}

bool ComplexItem::IsComplex() {
    return true;
}

// ---- Adding ----

bool ComplexItem::AddItem(Item* item, bool check) {
    // With check false, the item is counted without a validity test. With check true, it is
    // counted only if the dish stays valid; a refused item leaves both the counter and the
    // children unchanged.
    if (!check)
        AddToItemCounter(item);
    else if (!CheckAddToItemCounter(item, false))
        return false;

    if (item->IsComplex()) {
        const std::vector<SmartPtr<Item>>& children = static_cast<ComplexItem*>(item)->mItems;
        // By index over the count at the start: a dish added to itself appends to this list.
        for (size_t i = 0, n = children.size(); i < n; ++i) {
            Item* child = children[i];
            child->mInComplex = true;
            child->mNewItem = false;
            mItems.push_back(child);
        }
    } else {
        item->mNewItem = false;
        item->mInComplex = true;
        mItems.push_back(item);
    }

    // While a batch is open, the finish is only marked pending, so EndAddMultiple runs one sort
    // and arrange for all the adds.
    mFinishAddPending = true;
    TakePowerupsFrom(item);
    if (mAddMultipleDepth == 0)
        FinishAdd();
    return true;
}

bool ComplexItem::AddIngredient(ItemType type, bool bubbles) {
    // Held here so that a refused ingredient is released.
    SmartPtr<Item> item(new Item(type));
    if (bubbles)
        item->CreateBubbles();
    return AddItem(item, true);
}

// Adds a counted child directly, without a validity test, sort or arrange, so SortItems can call
// it without recursing into itself.
void ComplexItem::InternalAddItemType(ItemType type) {
    Item* item = new Item(type);
    item->mNewItem = false;
    item->mInComplex = true;
    mItems.push_back(item);
    mItemCounter.IncCount(type);
}

bool ComplexItem::AddToItemCounter(Item* item) {
    const ItemType type = item->mType;
    const ItemCounterMap& map = mItemCounter.GetMap();
    // A type with its own slot is counted directly. A dish without a slot is merged by adding its
    // whole counter, which is allowed only for this dish's own type or one the map lists.
    if (map.GetSlot(type) != -1) {
        mItemCounter.IncCount(type);
        return true;
    }
    if (!item->IsComplex())
        return false;
    if (type != mType && !map.IsAllowedComplexInsert(type))
        return false;
    return mItemCounter.AddCounter(static_cast<ComplexItem*>(item)->mItemCounter);
}

bool ComplexItem::CheckAddToItemCounter(Item* item, bool test) {
    const ItemType type = item->mType;
    const ItemCounterMap& map = mItemCounter.GetMap();
    if (map.GetSlot(type) != -1) {
        mItemCounter.IncCount(type);
        const bool valid = IsItemValid();
        // With test set, the count is always taken back. For example, a second bacon that makes
        // the dish invalid returns false and leaves the count as it was.
        if (test || !valid)
            mItemCounter.DecCount(type);
        return valid;
    }
    if (!item->IsComplex())
        return false;
    if (type != mType && !map.IsAllowedComplexInsert(type))
        return false;
    // The snapshot also undoes a partly added counter.
    mItemCounter.MakeSnapshot();
    const bool valid = mItemCounter.AddCounter(static_cast<ComplexItem*>(item)->mItemCounter) && IsItemValid();
    if (test || !valid)
        mItemCounter.RestoreSnapshot();
    return valid;
}

// ---- Batches ----

void ComplexItem::BeginAddMultiple() {
    ++mAddMultipleDepth;
}

void ComplexItem::EndAddMultiple(bool closeAll) {
    // closeAll brings any nesting down to zero in one call. Otherwise, ending a batch that was
    // never opened is ignored, so the depth never goes below zero.
    if (closeAll)
        mAddMultipleDepth = 1;
    else if (mAddMultipleDepth == 0)
        return;
    --mAddMultipleDepth;
    // Only the outermost end runs the pending finish.
    if (mAddMultipleDepth == 0 && mFinishAddPending) {
        mFinishAddPending = false;
        FinishAdd();
    }
}

void ComplexItem::FinishAdd() {
    DeleteOutline();
    SortItems();
    ArrangeItems();
}

void ComplexItem::Rebuild() {
    // The children are copied out first because AddItem appends to mItems. The copy keeps them
    // held while the list is cleared.
    const std::vector<SmartPtr<Item>> former = mItems;
    mItems.clear();
    mItemCounter.ClearItems();
    DeleteOutline();
    // The depth is raised so the re-adds only mark the finish pending. It is then lowered, and
    // only at the outermost level does one FinishAdd sort and arrange; inside an open batch, the
    // finish is left to EndAddMultiple.
    ++mAddMultipleDepth;
    // A dish's child is never a dish, so each is counted by its own type.
    for (const SmartPtr<Item>& child : former)
        AddItem(child, false);
    if (mAddMultipleDepth != 0) {
        const int was = mAddMultipleDepth--;
        if (was == 1 && mFinishAddPending) {
            mFinishAddPending = false;
            FinishAdd();
        }
    }
}

void ComplexItem::SortItemsByInternalLayer() {
    std::stable_sort(mItems.begin(), mItems.end(),
                     [](const SmartPtr<Item>& a, const SmartPtr<Item>& b) { return a->mLayer < b->mLayer; });
}

// ---- Copies and values ----

Item* ComplexItem::Duplicate() {
    ComplexItem* copy = Construct();
    CopyTo(copy);
    // The counter is copied as it stands, not rebuilt from the duplicated children.
    copy->mItemCounter = mItemCounter;
    copy->mItems.reserve(mItems.size());
    for (const SmartPtr<Item>& child : mItems)
        copy->mItems.push_back(child->Duplicate());
    return copy;
}

bool ComplexItem::IsEqual(Item* other) {
    // A dish of another type is equal only when it holds a single child of the other's type. For
    // example, a dish holding only Bacon equals a loose Bacon.
    if (other->mType != mType)
        return mItems.size() == 1 && mItems[0]->mType == other->mType;
    if (!other->IsComplex())
        return false;
    // Equal counters suffice, so the order and layout of the children do not matter.
    return mItemCounter.IsEqual(static_cast<ComplexItem*>(other)->mItemCounter);
}

int ComplexItem::GetPrice() {
    int price = Item::GetPrice();
    for (const SmartPtr<Item>& child : mItems)
        price += child->GetPrice();
    return price;
}

bool ComplexItem::HasCreateId(const std::string& id) {
    if (Item::HasCreateId(id))
        return true;
    for (const SmartPtr<Item>& child : mItems)
        if (child->HasCreateId(id))
            return true;
    return false;
}

ItemType ComplexItem::GetBaseIngredient() {
    return GetFirstItemType();
}

// ---- Queries ----

Item* ComplexItem::GetFirstItem() {
    return mItems.empty() ? nullptr : mItems.front().get();
}

ItemType ComplexItem::GetFirstItemType() {
    return mItems.empty() ? ItemType_None : mItems.front()->mType;
}

Item* ComplexItem::GetItemByTypeReverse(ItemType type) {
    // The counter lets the walk be skipped when none are counted. Walking from the back returns
    // the last such child in sorted order.
    if (mItemCounter.GetCount(type) < 1)
        return nullptr;
    for (auto child = mItems.rbegin(); child != mItems.rend(); ++child)
        if ((*child)->mType == type)
            return *child;
    return nullptr;
}

Item* ComplexItem::GetLastRealItem() {
    for (auto child = mItems.rbegin(); child != mItems.rend(); ++child)
        if (!gItemInfo[(*child)->mType].mIcon)
            return *child;
    return nullptr;
}

bool ComplexItem::HasIngreidentWithPruneType(ItemType type, ItemPruneCategory category) {
    for (const SmartPtr<Item>& child : mItems)
        if (child->mType == type && child->mPruneCategory == category)
            return true;
    return false;
}

bool ComplexItem::HasAtLeastOneSameIngredient(Item* item) {
    if (!item->IsComplex())
        return mItemCounter.GetCount(item->mType) >= 1;
    const ItemCounter& theirs = static_cast<ComplexItem*>(item)->mItemCounter;
    for (const SmartPtr<Item>& child : mItems)
        if (theirs.GetCount(child->mType) >= 1)
            return true;
    return false;
}

bool ComplexItem::TestCanStartComplex(Item* a, Item* b, SmartPtr<ComplexItem>* out) {
    // The counter is used as scratch. It is cleared, then filled with a and b, and it keeps
    // whatever was added even on failure; mItems is not touched.
    if (mItemCounter.mTotal > 0)
        mItemCounter.ClearItems();
    if (!AddToItemCounter(a) || !AddToItemCounter(b))
        return false;
    const bool valid = IsItemValid();
    // out receives a fresh, empty dish of this class, not one holding a and b.
    if (valid && out != nullptr)
        *out = Construct();
    return valid;
}

// ---- Flashing and fading ----

void ComplexItem::Update() {
    Item::Update();
    // Otherwise the flash counts down one step per update until it reaches 0.
    if (mFlashCounter > 0) {
        // Picking the dish up ends the flash.
        if (mHilite)
            mFlashCounter = 0;
        else
            --mFlashCounter;
    }
}

void ComplexItem::ClearErrorFlash() {
    Item::ClearErrorFlash();
    mFlashCounter = 0;
    mFlashIngredient = ItemType_None;
}

bool ComplexItem::SetFlashIngredient(ItemType type) {
    mFlashIngredient = type;
    // ItemType_None stops any flash and returns false, so callers learn whether anything will
    // show.
    mFlashCounter = type == ItemType_None ? 0 : kFlashTicks;
    return type != ItemType_None;
}

bool ComplexItem::FlashMissingIngredient(Item* ordered, Item* offered) {
    if (ordered->IsComplex())
        return static_cast<ComplexItem*>(ordered)->FlashMissingIngredient(offered);
    if (offered->IsComplex())
        return static_cast<ComplexItem*>(offered)->FlashMissingIngredient(ordered);
    return false;
}

bool ComplexItem::FlashMissingIngredient(Item* item) {
    if (item->IsComplex())
        return FlashMissingIngredient(static_cast<ComplexItem*>(item));
    // Against a single item, the first child of a different type flashes. For example, children
    // Bacon then EggFried offered against a Bacon flash EggFried.
    for (const SmartPtr<Item>& child : mItems) {
        if (child->mType != item->mType) {
            mFlashIngredient = child->mType;
            mFlashCounter = kFlashTicks;
            return true;
        }
    }
    return false;
}

bool ComplexItem::FlashMissingIngredient(ComplexItem* other) {
    // Both counters are prepared before the comparison, because CanUse works on their check
    // counts.
    mItemCounter.InitCheck();
    other->mItemCounter.InitCheck();
    // Success: this dish has all of the other's pieces, and shows what it has beyond them.
    if (mItemCounter.CanUse(other->mItemCounter, true))
        return SetFlashIngredient(mItemCounter.GetUnusedPiece());
    // Failure: the other has something this one lacks, and shows it.
    return other->SetFlashIngredient(mItemCounter.mMissingType);
}

void ComplexItem::EndNewItemFade() {
    // Only the children's flags are cleared; mNewItemFade keeps its value.
    for (const SmartPtr<Item>& child : mItems)
        child->mNewItem = false;
}

} // namespace Tolo
