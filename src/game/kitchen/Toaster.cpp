#include "game/kitchen/Toaster.h"

namespace Tolo {

Toaster::Toaster() : mBoard(nullptr) {
    mMachineType = MachineToaster;
    mAllowRightClickDrop = true;
}

Toaster::~Toaster() = default;

ItemType Toaster::GetNewType(ItemType type) {
    struct Toasting {
        ItemType mFrom, mTo;
    };
    static constexpr Toasting kToastings[] = {
        {Bread, Toast},
        {HashbrownRaw, Hashbrown},
        {WaffleRaw, Waffle},
        {EnglishMuffinRaw, EnglishMuffin},
    };
    for (const Toasting& t : kToastings)
        if (t.mFrom == type)
            return t.mTo;
    return ItemType_None;
}

} // namespace Tolo
