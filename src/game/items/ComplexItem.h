// The base of every dish: an item made of child items, counted by type over its class's
// ingredient map, so that two dishes of one class match when their counts do.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/items/ItemCounter.h"

#include <string>
#include <vector>

namespace Tolo {

class ItemCounterMap;

// A change of the children always ends in FinishAdd (outline dropped, children sorted, then
// arranged); additions between BeginAddMultiple and EndAddMultiple finish once, when the
// outermost batch closes. Counting and order matching go by a child's type, drawing by its
// display type. Children's positions are relative to the dish.
class ComplexItem : public Item {
public:
    // A mismatch flash and a fade start at these.
    static constexpr int kFlashTicks = 100;
    // Condiments stand this far apart in their row.
    static constexpr int kCondimentSpacing = 15;

    ComplexItem(ItemType type, const ItemCounterMap& map);
    ~ComplexItem() override;

    // Item
    void Draw(Graphics* g) override;
    void Update() override;
    bool CreateOutline() override;
    bool HasCreateId(const std::string& id) override;
    void ClearErrorFlash() override;
    // Each class places its children; the base leaves them where they are.
    void ArrangeItems() override;
    void DebugArrange() override;
    bool CheckPixelCollision(int x, int y) override;
    // Equal counts over the same map; a one-child dish also equals the plain item it holds.
    bool IsEqual(Item* other) override;
    TRect<int> GetBoundingRect() override;
    // A deep copy, neither sorted nor arranged: the copies keep their places.
    Item* Duplicate() override;
    ItemType GetBaseIngredient() override;
    int GetHeightFromOrigin() override;
    bool IsComplex() override;
    // The dish's own price plus its children's.
    int GetPrice() override;

    // Whether the counts form a dish of this class.
    virtual bool IsItemValid();
    // Gives each child its type's layer, then orders the children by it.
    virtual void SortItems();
    // Draws a child being faded in, with the alpha SetNewItemFade gave.
    virtual void DrawChild(Graphics* g, Item* item);
    // A new empty dish of the same class.
    virtual ComplexItem* Construct() = 0;
    // A new empty dish as an order wants it.
    virtual ComplexItem* ConstructForLevel();
    virtual void StartNewItemFade(Item* item);
    virtual void InitCounterCheck();
    // Run on a dish built for an order after its ingredients, before its batch closes.
    virtual void FinishCreateFromLevel();
    virtual bool IsPrep();
    virtual bool ConvertCheckItemsToPrepItems(bool force);

    // Adds an item, or a dish's children (the same objects, shared). A checked add that the
    // class refuses changes nothing and returns false; an unchecked one always appends, even
    // what the counter cannot count.
    bool AddItem(Item* item, bool check);
    // A new plain item of the type, with its bubbles when asked, added with the check.
    bool AddIngredient(ItemType type, bool bubbles);
    // Appends and counts a plain item of the type with no check and no sorting or arranging;
    // for classes adding hidden parts while they sort.
    void InternalAddItemType(ItemType type);
    // Counts the item (or a dish's counts) into the counter; false when it has no place there.
    // A dish's counts that fail part-way stay partly added.
    bool AddToItemCounter(Item* item);
    // Counts the item when the result is valid and test is clear; otherwise the counts stay
    // as they were. True when the dish would be valid with it.
    bool CheckAddToItemCounter(Item* item, bool test);

    void BeginAddMultiple();
    // Closes one batch level, or all of them; the owed FinishAdd runs when none is left open.
    void EndAddMultiple(bool closeAll);
    void FinishAdd();
    // Empties the dish and adds the former children again in their order, so the class
    // recomputes layers, display types and positions after a change of its own state.
    void Rebuild();

    Item* GetFirstItem();
    ItemType GetFirstItemType();
    // The last child of the type, when the counter holds one.
    Item* GetItemByTypeReverse(ItemType type);
    // The last child that is not a marker icon.
    Item* GetLastRealItem();
    bool HasIngreidentWithPruneType(ItemType type, ItemPruneCategory category);
    bool HasAtLeastOneSameIngredient(Item* item);
    // The combiner's test of two items on a prototype; out, when given, receives a new empty
    // dish of the class. The prototype keeps the test's counts until the next test.
    bool TestCanStartComplex(Item* a, Item* b, SmartPtr<ComplexItem>* out = nullptr);

    // True when the type is not ItemType_None; a flash then runs for 100 ticks.
    bool SetFlashIngredient(ItemType type);
    // Flashes where the ordered and the offered item differ, on whichever is a dish; false
    // when neither is, or nothing differs.
    static bool FlashMissingIngredient(Item* ordered, Item* offered);
    bool FlashMissingIngredient(Item* item);
    // This dish flashes what it has beyond the other, or the other what it has beyond this.
    bool FlashMissingIngredient(ComplexItem* other);

    void SetNewItemFade(int alpha) { mNewItemFade = alpha; }
    void EndNewItemFade();

    // Puts the ketchup, mustard and ranch children in a row centred on the base's condiment
    // icon point, in child order from left to right, the middle of three raised.
    void ArrangeCondiments(ItemType baseType, int x, int y);
    void ArrangeCondiments(Item* base);
    // A stable sort: children of equal layer keep their order.
    void SortItemsByInternalLayer();

    ItemCounter mItemCounter;
    std::vector<SmartPtr<Item>> mItems;
    ItemType mFlashIngredient;
    int mFlashCounter;
    int mNewItemFade; // alpha of children marked new
    bool mDrawPowerups;
    int mAddMultipleDepth;
    bool mFinishAddPending; // an add owes a FinishAdd to the end of a batch

private:
    // The child drawn with its own red outline in this tick's flash, or null.
    Item* GetFlashingChild();
};

} // namespace Tolo
