// What the board shows of the hand's drops beyond the item itself moving: a refusal flashes
// the item that stays in the hand, and an item handed back in exchange is led to the hand.
#include "game/kitchen/Board.h"

#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Customer.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
// The sparkles reach the hand over this many ticks, one every few pixels, in the light
// yellow of a fresh item.
constexpr int kHandedBackTrailTicks = 12;
constexpr float kHandedBackSpacing = 4.0f;
constexpr int kHandedBackColor = 0xffee88;
} // namespace

void Board::RefuseHeldItem(Station* target) {
    PlaySound(SOUND_ERROR);
    // A customer flashes the dish or his order himself, whichever says why.
    if (mDragItem && dynamic_cast<Customer*>(target) == nullptr)
        mDragItem->DoErrorFlash();
}

void Board::ShowHandedBack(Item* handBack, float fromX, float fromY) {
    if (handBack == nullptr || mParticleMgr == nullptr)
        return;
    mParticleMgr->AddSparkleTrail(ToloVector2(fromX, fromY), ToloVector2(handBack->mX, handBack->mY),
                                  kHandedBackTrailTicks, kHandedBackColor, kHandedBackSpacing);
}

} // namespace Tolo
