/*
 * Runs the fill-seats script command, which seats customers at once in a form ready for layout
 * checks. ParseFillSeats reads the arguments both when CheckFillSeats validates them at load and
 * when RunFillSeats runs, so the run can ignore its result. When "seats" or "kinds" is given, the
 * run first empties every seat, may lay the slots out again, and may put new customers copied by
 * CopyWithKind into every slot. It then moves the largest queued order into each empty seat, and
 * finally makes every seated customer look settled with its order shown. OrderSize supplies the
 * size both sorts compare.
 */
#include "SeatCommands.h"

#include "HarnessApp.h"

#include "game/items/Item.h"
#include "game/items/ItemType.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace Tolo {
namespace Harness {

namespace {

// Seated customers' age is raised to at least this; older customers keep their own.
constexpr int kSeenAge = 300;
constexpr int kLastKind = 21;
constexpr int kMostLowered = 300;

// An order's size as the bubble shows it: its lines first, then the items they ask for.
std::pair<size_t, int> OrderSize(const Customer& customer) {
    int count = 0;
    for (const Customer::ItemInfo& line : customer.mItems)
        count += line.mNumNeeded;
    return {customer.mItems.size(), count};
}

// The defaults stand for an argument not given. mSeats 0 keeps the layout, and an empty mKinds
// makes no copies.
struct FillSeatsArgs {
    int mFirstKind = -1;
    int mSeats = 0;
    std::vector<int> mKinds;
    int mLower = 0;
    bool mServed = false;
};

// Each comma-separated piece must read as 0 to kLastKind. An empty result fails, and kinds are
// appended to whatever the list already holds.
bool ParseKinds(const std::string& text, std::vector<int>* kinds) {
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        int kind = 0;
        if (!ParseScriptInt(item, 0, kLastKind, &kind))
            return false;
        kinds->push_back(kind);
    }
    return !kinds->empty();
}

// Keywords consume the token after them, "served" is accepted only as the last token, and a bare
// number from 0 to 99 only as the first; anything else fails. "3 seats 2 served" gives kind 3, two
// seats and served. A repeated "seats" or "lower" keeps its later value, while "kinds" appends.
bool ParseFillSeats(const ScriptArgs& args, FillSeatsArgs* out) {
    const std::vector<std::string>& t = args.mTokens;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool last = i + 1 == t.size();
        if (t[i] == "served" && last) {
            out->mServed = true;
        } else if (t[i] == "seats" && !last) {
            if (!ParseScriptInt(t[++i], 1, Board::kMaxCustomerSlots, &out->mSeats))
                return false;
        } else if (t[i] == "kinds" && !last) {
            if (!ParseKinds(t[++i], &out->mKinds))
                return false;
        } else if (t[i] == "lower" && !last) {
            if (!ParseScriptInt(t[++i], 0, kMostLowered, &out->mLower))
                return false;
        } else if (i != 0 || !ParseScriptInt(t[i], 0, 99, &out->mFirstKind)) {
            return false;
        }
    }
    return true;
}

// A new customer of the kind with a copy of the order's lines (the dog's treat only for the
// dog's owner, whose last line it is).
SmartPtr<Customer> CopyWithKind(const Customer& order, int kind) {
    SmartPtr<Customer> customer(new Customer());
    customer->mType = kind;
    customer->SetAngerTime(4000, 800);
    size_t lines = order.mItems.size();
    // A dog-bag order of more than one line loses its last line, so a new dog-bag customer gets
    // the treat once, from below.
    if (order.mType == Customer::kDogBagType && lines > 1)
        --lines;
    for (size_t i = 0; i < lines; ++i) {
        const Customer::ItemInfo& line = order.mItems[i];
        // Each unit needed is added as its own item; a line with no item adds nothing.
        for (int k = 0; k < line.mNumNeeded && line.mItem != nullptr; ++k) {
            SmartPtr<Item> copy(line.mItem->Duplicate());
            customer->AddToItemInfo(customer->mItems, copy.get(), true, false);
        }
    }
    if (kind == Customer::kDogBagType) {
        SmartPtr<Item> treat(new Item(Treat));
        customer->AddToItemInfo(customer->mItems, treat.get(), true, false);
    }
    return customer;
}

} // namespace

bool CheckFillSeats(const ScriptArgs& args, std::string* error) {
    FillSeatsArgs parsed;
    if (ParseFillSeats(args, &parsed))
        return true;
    *error = "fill-seats takes the customer kind the first seat takes when one comes, \"seats N\" (1 to 4), "
             "\"kinds K,K,...\" (0 to 21), \"lower N\" (0 to 300), then \"served\" to serve every line of each "
             "order but its last; each may be left out";
    return false;
}

Outcome RunFillSeats(HarnessApp& app, const ScriptArgs& args) {
    FillSeatsArgs parsed;
    ParseFillSeats(args, &parsed);
    Board* board = app.mBoard;
    if (board == nullptr)
        return Fail("fill-seats: no level is shown");
    // Without "seats" or "kinds", customers already seated stay, and only empty seats are filled.
    if (parsed.mSeats > 0 || !parsed.mKinds.empty()) {
        for (CustomerSlot& slot : board->mCustomerSlots)
            slot.RemoveCustomer();
    }
    if (parsed.mSeats > 0)
        board->GenerateCustomerSlots(parsed.mSeats);
    if (!parsed.mKinds.empty()) {
        // The level's largest orders, largest first, copied: the queue keeps its customers.
        std::vector<const Customer*> orders;
        for (const SmartPtr<Customer>& queued : board->mCustomerQueue)
            orders.push_back(queued.get());
        if (orders.empty())
            return Fail("fill-seats: the level has no customers left to copy");
        // Largest first; the stable sort keeps queue order among equal sizes.
        std::stable_sort(orders.begin(), orders.end(),
                         [](const Customer* a, const Customer* b) { return OrderSize(*a) > OrderSize(*b); });
        for (size_t i = 0; i < board->mCustomerSlots.size(); ++i) {
            CustomerSlot& slot = board->mCustomerSlots[i];
            const SmartPtr<Customer> customer =
                CopyWithKind(*orders[i % orders.size()], parsed.mKinds[i % parsed.mKinds.size()]);
            customer->SetPos(slot.mSeatX, slot.mSeatY + parsed.mLower);
            slot.mCustomer = customer;
            board->AddCustomer(customer);
        }
    }
    // Seats stay empty once the queue runs out.
    for (CustomerSlot& slot : board->mCustomerSlots) {
        if (slot.HasCustomer() || board->mCustomerQueue.empty())
            continue;
        // The first seat takes the kind asked for when the level brings one.
        const int kind = &slot == &board->mCustomerSlots.front() ? parsed.mFirstKind : -1;
        // Matching the kind outranks size, so any queued customer of that kind wins over a larger
        // order of another kind. Among equal keys, max_element keeps the earliest in the queue.
        auto largest = std::max_element(board->mCustomerQueue.begin(), board->mCustomerQueue.end(),
                                        [kind](const SmartPtr<Customer>& a, const SmartPtr<Customer>& b) {
                                            return std::make_pair(a->mType == kind, OrderSize(*a)) <
                                                   std::make_pair(b->mType == kind, OrderSize(*b));
                                        });
        const SmartPtr<Customer> customer = *largest;
        // The SmartPtr copy above keeps the customer alive after it leaves the queue.
        board->mCustomerQueue.erase(largest);
        // Seated here without the queue's sliding: the seat is this one.
        customer->SetPos(slot.mSeatX, slot.mSeatY + parsed.mLower);
        slot.mCustomer = customer;
        board->AddCustomer(customer);
    }
    // As the customers stand once they have sat down, read their order and shown it whole.
    for (CustomerSlot& slot : board->mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer == nullptr)
            continue;
        customer->mWalkTimer = 0;
        customer->mAge = std::max(customer->mAge, kSeenAge);
        for (Customer::ItemInfo& line : customer->mItems)
            line.mShown = true;
        // Served lines draw grey under their check mark; the last stays open, so the order
        // is still shown.
        for (size_t i = 0; parsed.mServed && i + 1 < customer->mItems.size(); ++i)
            customer->mItems[i].mNumDelivered = customer->mItems[i].mNumNeeded;
        // Runs after the shown and delivered fields are set, so the arrangement reflects them.
        customer->ArrangeItems();
    }
    return Outcome();
}

} // namespace Harness
} // namespace Tolo
