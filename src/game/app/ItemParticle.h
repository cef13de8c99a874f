// A particle that carries an item from its start point to its end point over its life and
// tells the customer it flies to when it has arrived.
#pragma once

#include "core/SmartPtr.h"
#include "game/app/Particle.h"

namespace Tolo {

class Customer;
class Item;

class ItemParticle : public Particle {
public:
    // The caller sets the start and end points and the life; customer may be null.
    ItemParticle(Item* item, Customer* customer);
    ~ItemParticle() override;

    // At the end of its life the customer, if still on the board, takes the arrival.
    bool Update(ParticleMgr* mgr) override;
    void Draw(Graphics* g) override;

    SmartPtr<Item> mItem;
    SmartPtr<Customer> mCustomer;
};

} // namespace Tolo
