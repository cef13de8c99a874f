// Runs the item-file reader over arbitrary bytes, then asks the display-type map what the
// reader built; a failed reading must leave an error text and nothing half-read that crashes.
#include "GameFileFuzzSupport.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialised = (Tolo::CommonInit(), true);
    (void)initialised;
    static const Tolo::fuzz::ScratchFile file("Coords.xml");
    Tolo::CoordParser parser;
    if (!parser.Parse(file.Write(data, size))) {
        (void)parser.GetError();
        return 0;
    }
    for (int type = 0; type < Tolo::ItemType_Count; ++type) {
        (void)parser.GetDisplayType("Oven", static_cast<Tolo::ItemType>(type));
        (void)parser.mItemInfo[type].GetSubInfo("Breakfast");
    }
    return 0;
}
