// A clown plate: a big plate with up to four rolls, or an onion alone, each on its own place
// of the plate.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

// The dish type. Within the namespace the enumerator of the same name hides the class, so
// other code names the class as "class ClownPlate".
constexpr ItemType kClownPlateType = ItemType::ClownPlate;

class ClownPlate : public ComplexItem {
public:
    // More pieces than this besides the plate make no clown plate.
    static constexpr int kMaxPieces = 4;

    ClownPlate();
    ~ClownPlate() override;

    // Item
    void ArrangeItems() override;

    // ComplexItem
    bool IsItemValid() override;
    void SortItems() override;
    ComplexItem* Construct() override;

private:
    // The pieces on the plate, the plate itself not counted.
    int GetNumPieces();
};

} // namespace Tolo
