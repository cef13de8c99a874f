// The dinner plate: one main, one side, a roll, gravy or a pasta dish, or a pot of raw
// vegetables waiting to be boiled; how the plate classifies decides where its parts go.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class Graphics;

// Shared by every dinner plate and used only while one sorts, which resets them first: the
// gravy children given a layer so far, whether a grilled meat has had one, and the shrimp
// children still to be given a display type.
extern int gItemLayerGravyCount;
extern int gItemLayerMeatCount;
extern int gShrimpCount;

class DinnerItem : public ComplexItem {
public:
    DinnerItem();
    ~DinnerItem() override;

    // Item
    void Draw(Graphics* g) override;
    // Spread over the big plate's anchors when the plate is a combo, else stacked on it.
    void ArrangeItems() override;

    // ComplexItem
    bool IsItemValid() override;
    // Classifies, adds the hidden gravy one portion covers, layers, sorts, then picks the
    // display types in drawing order.
    void SortItems() override;
    void DrawChild(Graphics* g, Item* item) override;
    ComplexItem* Construct() override;
    // All portions of gravy fade in together; the running fade is kept.
    void StartNewItemFade(Item* item) override;
    // Holds only raw vegetables: a plate for the boiling pot.
    bool IsPrep() override;
    // With test: whether boiled vegetables make up two or more pieces. Without: counts the
    // boiled vegetables still needed as their raw forms in the check row.
    bool ConvertCheckItemsToPrepItems(bool test) override;

    // Runs the validity rule recording the plate's parts; the rule's answer.
    bool Classify();
    // The boiling pot is done: raw carrots and peas become boiled ones.
    void Boil();
    // Draws nothing.
    int DrawGravyAnim(Graphics* g);

    int mHasBread;
    int mHasMain; // exactly one main
    int mHasSide; // exactly one side
    int mIsPasta;
    bool mIsCombo;     // two or more of the four above: the parts spread over the big plate
    bool mClassifying; // IsItemValid records the four fields above

private:
    int GetItemLayer(ItemType type);
    ItemType GetDisplayType(ItemType type, ItemType previous);
    bool HasTwoChickens() const;
};

} // namespace Tolo
