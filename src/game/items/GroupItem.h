// Several items shown and moved as one picture (a menu choice such as a set of meats or of
// condiments), optionally cut to a rectangle; its children are not counted.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class GroupItem : public ComplexItem {
public:
    GroupItem();
    ~GroupItem() override;

    void Draw(Graphics* g) override;
    // The children's updates; the group itself neither ages nor counts power-ups down.
    void Update() override;
    // Each child arranges its own children; the children stay where they are.
    void ArrangeItems() override;
    // Keeps the crop.
    Item* Duplicate() override;
    ComplexItem* Construct() override;

    // Appends the item as it is: not counted, sorted or arranged, its position (relative to
    // the group) and flags kept.
    void AddItem(Item* item);
    // Relative to the group's position.
    void SetCropRect(int x, int y, int width, int height);

    bool mCrop;
    TRect<int> mCropRect;
};

} // namespace Tolo
