// The developer key that lays the kitchen out again after its data was reloaded.
#include "game/kitchen/Board.h"

#include "game/items/Item.h"
#include "game/kitchen/Station.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {

void Board::ReparseModVal() {
    for (SmartPtr<Station>& station : mStations) {
        if (station.get() != nullptr)
            station->DebugArrange();
    }
    if (mDragItem.get() != nullptr)
        mDragItem->DebugArrange();
    if (mTutorialMgr != nullptr)
        mTutorialMgr->ReparseModVal();
}

} // namespace Tolo
