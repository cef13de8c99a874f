// Runs the customer-file reader over arbitrary bytes, with the item combiner's ingredient maps
// in place, and asks the look-ups and food tests of every tree it built.
#include "GameFileFuzzSupport.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"

#include <cstdint>

namespace {

// The item records and prototypes the reader checks ingredient lists against; made once.
bool SetUpItemWorld() {
    static const Tolo::fuzz::ScratchFile coordsFile("Coords.xml");
    static const unsigned char kCoords[] = "<Item type=\"BottomBun\" conveyor=\"true\" />";
    static Tolo::CoordParser coords;
    Tolo::CommonInit();
    if (!coords.Parse(coordsFile.Write(kCoords, sizeof(kCoords) - 1)))
        return false;
    Tolo::gCoordParser = &coords;
    Tolo::gItemInfo = coords.mItemInfo;
    Tolo::gItemCombiner.Init();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpItemWorld();
    static const Tolo::fuzz::ScratchFile file("Customers.xml");
    if (!ready)
        return 0;
    Tolo::LevelParser parser;
    parser.mRecordConfig = true;
    parser.AddDefine("Lunch");
    if (!parser.Parse(file.Write(data, size))) {
        (void)parser.GetError();
        return 0;
    }
    Tolo::ItemCounterMap* map = Tolo::gItemCombiner.GetItemCounterMapByType(Tolo::Sandwich);
    for (const auto& [id, item] : parser.mEvalItems) {
        (void)parser.GetEvalItemByName(id, true);
        (void)Tolo::LevelParser::ItemHasActualFood(item, map);
    }
    for (const auto& [id, flair] : parser.mEvalFlairs) {
        (void)parser.GetEvalFlairByName(id, true);
        (void)Tolo::LevelParser::FlairHasActualFood(flair, map);
    }
    return 0;
}
