#include "game/app/ItemParticle.h"

#include "game/items/Item.h"
#include "game/kitchen/Customer.h"

namespace Tolo {

ItemParticle::ItemParticle(Item* item, Customer* customer)
    : Particle(PARTICLE_PLAIN), mItem(item), mCustomer(customer) {}

ItemParticle::~ItemParticle() = default;

bool ItemParticle::Update(ParticleMgr* mgr) {
    if (Particle::Update(mgr))
        return true;
    // A customer who left before the item arrived gets nothing: the item just disappears.
    if (mCustomer != nullptr && mCustomer->mOnBoard)
        mCustomer->FinishPacifyDrop();
    return false;
}

void ItemParticle::Draw(Graphics* g) {
    if (mItem == nullptr)
        return;
    // An endless flight has no progress to show: the item stays at its start.
    const float t = mLife > 0 ? static_cast<float>(mAge) / static_cast<float>(mLife) : 0.0f;
    mItem->SetPos(mStartX * (1.0f - t) + mEndX * t, mStartY * (1.0f - t) + mEndY * t);
    mItem->Draw(g);
}

} // namespace Tolo
