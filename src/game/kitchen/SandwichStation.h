// The work table: a place to put one item down and to combine two items.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/Station.h"

namespace Tolo {

class SandwichStation : public Station {
public:
    SandwichStation();
    ~SandwichStation() override;

    // Station
    void Update() override;
    void Clear() override;
    void SetPos(int x, int y) override;
    bool CheckDrop(Item* item, float& distSq) override;
    // The body is the table, still, and the item on it, drawn each frame.
    BodyLayer BodyLayerAt(int x, int y) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    SmartPtr<Item> GrabItem(Item* item) override;
    bool RemoveItem(Item* item, bool force) override;
    void GetItems(std::vector<Item*>& items) override;
    void GetAvailableItems(AvailableItems& items) override;
    void DebugArrange() override;
    bool CreateOutline() override;
    void DrawStaticBackground(Graphics* g) override;
    void Draw(Graphics* g) override;

    SmartPtr<Item> mItem; // null while the table is empty

private:
    void Hold(const SmartPtr<Item>& item);
};

} // namespace Tolo
