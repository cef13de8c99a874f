// The item file read into the globals and the dish prototypes set up over it, as start-up
// leaves them before any customer file is read (an order's pictures stand by their origins);
// all put back when it goes.
#pragma once

#include "DataCommandRows.h"

#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"

#include <string>

namespace Tolo {
namespace Harness {

class ItemFileWorld {
public:
    ItemFileWorld() = default;
    ItemFileWorld(const ItemFileWorld&) = delete;
    ItemFileWorld& operator=(const ItemFileWorld&) = delete;
    ~ItemFileWorld() {
        gItemCombiner.Destroy();
        gItemInfo = nullptr;
        gCoordParser = nullptr;
    }

    // False with the item file's error text and kDataReadFailed.
    bool Load(std::string* error, int* status) {
        CommonInit();
        if (!mCoords.Parse("levels/Coords.xml")) {
            *error = mCoords.GetError();
            *status = kDataReadFailed;
            return false;
        }
        gCoordParser = &mCoords;
        gItemInfo = mCoords.mItemInfo;
        gItemCombiner.Init();
        return true;
    }

private:
    CoordParser mCoords;
};

} // namespace Harness
} // namespace Tolo
