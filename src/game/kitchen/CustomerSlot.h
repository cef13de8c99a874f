// One seat at the counter: it seats customers from the board's queue, notices when its
// customer has walked off, and can be closed for a while by a power-up.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/Customer.h"

namespace Tolo {

class Board;
class Graphics;

class CustomerSlot {
public:
    CustomerSlot();
    CustomerSlot(const CustomerSlot&) = default;
    CustomerSlot& operator=(const CustomerSlot&) = default;
    virtual ~CustomerSlot();

    void Init(Board* board, int index, int x, int y);
    // Seats the customer, or with null the front of the board's queue.
    void AddCustomer(Customer* customer);
    void RemoveCustomer();
    bool HasCustomer() const;
    // Seats the customer here; it slides over from where it stands.
    void MoveCustomerHere(Customer* customer);
    // Queue mode: the customers left of the first gap move one seat right; slot 0 frees.
    void SlideCustomersOver();
    bool HasUnfinishedCustomer();
    // The cone keeps the seat empty for the ticks.
    void SetClosedTime(int ticks);
    // Leaves at most 200 ticks of a running closing.
    void ExpireCloseTime();
    // Once per tick, after the stations and customers.
    void Update();

    // The board draws every slot three times over, so that bubbles lie over all customers
    // and star bars over all bubbles (CustomerSlotDrawing.cpp).
    void DrawCustomer(Graphics* g);
    void DrawOrder(Graphics* g);
    void DrawBubbleBar(Graphics* g);

    Board* mBoard;
    SmartPtr<Customer> mCustomer;
    int mSeatX, mSeatY;
    int mIndex;
    int mEmptyTime;
    int mClosedTime;
    int mClosedElapsed;

    // The least number of ticks between two arrivals; each level sets its own.
    static int mWaitMin;
};

} // namespace Tolo
