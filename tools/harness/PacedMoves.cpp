// The paced player's own moves: what it does with an item in the hand, the belt's item taken as
// it comes when nothing else is to be done (the work table first cleared of what no order can
// use), and the wrong item now and then thrown away. The rest of its moves are the
// served-levels player's (PlayerServe.cpp), a second or more apart.
#include "PlayerServe.h"

#include "PlayerMoves.h"

#include "game/items/AvailableItems.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypeRelations.h"
#include "game/kitchen/SandwichStation.h"

#include <algorithm>

namespace Tolo {
namespace Harness {

using namespace PlayerMoves;

namespace {

SandwichStation* WorkTable(Board& board) {
    for (const SmartPtr<Station>& station : board.mStations) {
        if (auto* table = dynamic_cast<SandwichStation*>(station.get()))
            return table;
    }
    return nullptr;
}

// Whether the station takes the held item as it is, nothing handed back in exchange.
bool TakesAsItIs(Station* station, Item* held) {
    SmartPtr<Item> back;
    return station != nullptr && station->DropItem(held, true, &back) && !back;
}

// The parts the order has and the dish not yet, by type; false when the dish has one the order
// does not.
bool MissingParts(Item* dish, Item* order, std::vector<ItemType>* missing) {
    std::multiset<ItemType> wanted;
    for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(order)->mItems)
        wanted.insert(part->mType);
    if (dish->IsComplex()) {
        for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(dish)->mItems) {
            const auto found = wanted.find(part->mType);
            if (found == wanted.end())
                return false;
            wanted.erase(found);
        }
    } else {
        const auto found = wanted.find(dish->mType);
        if (found != wanted.end())
            wanted.erase(found);
    }
    missing->assign(wanted.begin(), wanted.end());
    return true;
}

bool FitsAnOrder(Item* dish, const std::vector<Customer*>& customers) {
    for (Customer* customer : customers) {
        for (const Customer::ItemInfo& line : customer->mItems) {
            if (Customer::IsOutstanding(line) && Completable(dish, line.mItem.get()))
                return true;
        }
    }
    return false;
}

// The item put onto the target makes a dish that can still become an order; its size, or -1.
int CombinedSize(Item* item, Item* target, const std::vector<Customer*>& customers) {
    if (!CombineItems(item, target, true, nullptr))
        return -1;
    SmartPtr<Item> a(item->Duplicate());
    SmartPtr<Item> b(target->Duplicate());
    SmartPtr<Item> made;
    if (!CombineItems(a.get(), b.get(), false, &made) || !made || !FitsAnOrder(made.get(), customers))
        return -1;
    return made->IsComplex() ? static_cast<ComplexItem*>(made.get())->mItemCounter.mTotal : 1;
}

} // namespace

namespace PlayerMoves {

bool Completable(Item* dish, Item* order, int depth) {
    if (dish->IsEqual(order))
        return true;
    if (!Fits(dish, order))
        return false;
    // Past the count, a dish nested in the order (a sandwich on a plate) is taken as it counts.
    std::vector<ItemType> missing;
    if (!order->IsComplex() || depth <= 0 || !MissingParts(dish, order, &missing))
        return true;
    std::set<ItemType> tried;
    for (ItemType type : missing) {
        if (!tried.insert(type).second)
            continue;
        for (bool partOntoDish : {true, false}) {
            SmartPtr<Item> part(new Item(type));
            SmartPtr<Item> copy(dish->Duplicate());
            SmartPtr<Item> made;
            const bool joined = partOntoDish ? CombineItems(part.get(), copy.get(), false, &made)
                                             : CombineItems(copy.get(), part.get(), false, &made);
            if (joined && made && Completable(made.get(), order, depth - 1))
                return true;
        }
    }
    return false;
}

std::set<ItemType> UsableTypes(Board& board, Customer& customer) {
    std::vector<Item*> items;
    for (const SmartPtr<Station>& station : board.mStations) {
        if (IsPlayersStation(station.get()))
            station->GetItems(items);
    }
    if (board.mDragItem)
        items.push_back(board.mDragItem.get());
    std::set<ItemType> types;
    for (Item* item : items) {
        if (!item->IsComplex()) {
            types.insert(GetSimplestType(item->mType));
            continue;
        }
        const bool fits = std::any_of(customer.mItems.begin(), customer.mItems.end(), [&](const Customer::ItemInfo& l) {
            return Customer::IsOutstanding(l) && Completable(item, l.mItem.get());
        });
        if (!fits)
            continue;
        types.insert(GetSimplestType(item->mType));
        for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(item)->mItems)
            types.insert(GetSimplestType(part->mType));
    }
    return types;
}

bool KitchenHolds(Board& board, Item* dish) {
    std::vector<Item*> items;
    for (const SmartPtr<Station>& station : board.mStations) {
        if (IsPlayersStation(station.get()))
            station->GetItems(items);
    }
    if (board.mDragItem)
        items.push_back(board.mDragItem.get());
    return std::any_of(items.begin(), items.end(), [dish](Item* item) { return item->IsEqual(dish); });
}

std::string DescribeKitchen(Board& board) {
    std::string text = "belt:";
    if (board.mBelt) {
        for (auto it = board.mBelt->mBeltItems.rbegin(); it != board.mBelt->mBeltItems.rend(); ++it)
            text += " " + Describe(it->get());
    }
    if (SandwichStation* table = WorkTable(board))
        text += "; work table: " + (table->mItem ? Describe(table->mItem.get()) : std::string("empty"));
    text += "; hand: " + (board.mDragItem ? Describe(board.mDragItem.get()) : std::string("empty"));
    return text;
}

} // namespace PlayerMoves

int PlayerServer::NextMoveTicks() {
    return kPacedMoveTicks + static_cast<int>(mRandom.Next(static_cast<unsigned long>(kPacedMoveSpread + 1)));
}

bool PlayerServer::MovePacedHeld(Board& board) {
    Item* held = board.mDragItem.get();
    if (held != mHeld) {
        // In the hand by another way than TakeAsItComes (a join handed it back): put down soon.
        mHeld = held;
        mHeldSince = mTick;
    }
    const std::vector<Customer*> customers = Waiting(board);
    for (Customer* customer : customers) {
        if (Awaits(customer, held) && customer->CompletePartOfOrder(held, true)) {
            NoteMove("serve held", held, nullptr);
            if (board.CompleteDragItem(nullptr, false))
                return true;
        }
    }
    // Onto what it makes a dish with, the largest first: the part that came goes onto the dish
    // in the hand, or the held part onto the dish on the work table or the belt.
    const Grab* best = nullptr;
    int bestSize = -1;
    const std::vector<Grab> grabs = Grabbable(board);
    for (const Grab& grab : grabs) {
        if (IsMachine(grab.mStation))
            continue;
        const int size = CombinedSize(held, grab.mItem, customers);
        if (size > bestSize) {
            best = &grab;
            bestSize = size;
        }
    }
    if (best != nullptr) {
        NoteMove("put held", held, nullptr);
        mMoves.back() += " onto " + Describe(best->mItem);
        if (PutAt(board, best->mStation, best->mItem->mX, best->mItem->mY, best->mItem))
            return true;
    }
    const std::vector<ItemType> wanted = WantedTypes(customers);
    if (!IsOrdered(held, customers)) {
        for (const SmartPtr<Station>& station : board.mStations) {
            if (!IsPlayersStation(station.get()) || !IsMachine(station.get()) || !TakesAsItIs(station.get(), held))
                continue;
            auto* machine = dynamic_cast<FillingStation*>(station.get());
            if (machine != nullptr && !MakesWanted(machine, held, customers, wanted))
                continue;
            NoteMove("held into machine", held, station.get());
            if (PutAt(board, station.get(), static_cast<float>(station->mX), static_cast<float>(station->mY), nullptr))
                return true;
        }
    }
    const std::set<const Item*> used = UsedItems(board, customers);
    const bool useful = used.count(held) != 0 || (held->IsComplex() && FitsAnOrder(held, customers));
    if (!useful) {
        NoteMove("trash held", held, nullptr);
        Trash(board);
        return true;
    }
    // Something an order uses waits on the belt or in a machine: the hand is wanted for it.
    const bool otherWork = std::any_of(grabs.begin(), grabs.end(), [&](const Grab& grab) {
        return used.count(grab.mItem) != 0 && dynamic_cast<SandwichStation*>(grab.mStation) == nullptr;
    });
    const bool keptLong = otherWork || mTick - mHeldSince >= kKeepInHandTicks;
    if (mKeepInHand && !keptLong)
        return false; // waits for the next part with the dish in the hand
    SandwichStation* table = WorkTable(board);
    if (TakesAsItIs(table, held)) {
        NoteMove("put down held", held, table);
        if (PutAt(board, table, static_cast<float>(table->mX), static_cast<float>(table->mY), nullptr))
            return true;
    }
    if (!keptLong)
        return false;
    NoteMove("empty hand", held, nullptr);
    EmptyHand(board, nullptr, customers);
    return true;
}

void PlayerServer::KeepOrPutDown(Board& board, const std::vector<Customer*>& customers) {
    Item* held = board.mDragItem.get();
    if (held == nullptr)
        return;
    for (Customer* customer : customers) {
        if (Awaits(customer, held) && customer->CompletePartOfOrder(held, true) &&
            board.CompleteDragItem(nullptr, false))
            return;
    }
    mHeld = held;
    mHeldSince = mTick;
    mKeepInHand = mRandom.Next(2ul) == 0;
    SandwichStation* table = WorkTable(board);
    if (!mKeepInHand && TakesAsItIs(table, held))
        PutAt(board, table, static_cast<float>(table->mX), static_cast<float>(table->mY), nullptr);
}

bool PlayerServer::TakeAsItComes(Board& board, const std::set<const Item*>& used) {
    SandwichStation* table = WorkTable(board);
    if (!board.mBelt || table == nullptr)
        return false;
    // What lies on the work table that no waiting order can use any more (its customer has
    // gone) goes in the trash first: the table is wanted for the next dish.
    if (Item* left = table->mItem.get()) {
        const std::vector<Customer*> customers = Waiting(board);
        if (used.count(left) != 0 || (left->IsComplex() && FitsAnOrder(left, customers)))
            return false;
        NoteMove("trash", left, table);
        board.GrabItemSimple(0, table, left);
        Trash(board);
        return true;
    }
    ConveyorBelt* belt = board.mBelt.get();
    for (auto it = belt->mBeltItems.rbegin(); it != belt->mBeltItems.rend(); ++it) {
        Item* item = it->get();
        if (used.count(item) == 0 ||
            belt->GrabItem(static_cast<int>(item->mX), static_cast<int>(item->mY), true).get() != item)
            continue;
        NoteMove("take", item, belt);
        board.GrabItemSimple(0, belt, item);
        KeepOrPutDown(board, Waiting(board));
        return true;
    }
    return false;
}

bool PlayerServer::ThrowWrongItem(Board& board) {
    if (!board.mBelt || board.mBelt->mBeltItems.empty())
        return false;
    ConveyorBelt* belt = board.mBelt.get();
    auto it = belt->mBeltItems.begin();
    std::advance(it, static_cast<long>(mRandom.Next(static_cast<unsigned long>(belt->mBeltItems.size()))));
    Item* item = it->get();
    if (belt->GrabItem(static_cast<int>(item->mX), static_cast<int>(item->mY), true).get() != item)
        return false;
    NoteMove("wrong item, trash", item, belt);
    board.GrabItemSimple(0, belt, item);
    Trash(board);
    return true;
}

} // namespace Harness
} // namespace Tolo
