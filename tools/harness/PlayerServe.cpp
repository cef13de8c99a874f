#include "PlayerServe.h"

#include "PlayerMoves.h"

#include "BeltWatch.h"

#include "StationDump.h"

#include "game/items/AvailableItems.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemTypeRelations.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/SandwichStation.h"
#include "game/kitchen/TipMeter.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {
namespace Harness {

// The moves' helpers.
namespace PlayerMoves {

// The player knows the belt, the work table, the machines and the shelves' plates, cups and
// bowls with their red buttons, as the lessons show them; the cooking robot brings only what
// no shelf holds.
bool IsPlayersStation(Station* station) {
    return station != nullptr && dynamic_cast<Customer*>(station) == nullptr &&
           dynamic_cast<FrittoTron*>(station) == nullptr && dynamic_cast<TrashCan*>(station) == nullptr &&
           dynamic_cast<TipMeter*>(station) == nullptr;
}

// A machine, as opposed to a surface items are put together on.
bool IsMachine(Station* station) {
    return dynamic_cast<ConveyorBelt*>(station) == nullptr && dynamic_cast<TreatStation*>(station) == nullptr &&
           dynamic_cast<SandwichStation*>(station) == nullptr;
}

// The seated customers who can be served, the one who has waited longest first.
std::vector<Customer*> Waiting(Board& board) {
    std::vector<Customer*> customers;
    for (CustomerSlot& slot : board.mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer != nullptr && !customer->IsArriving() && customer->mLeaveTimer <= 0 && !customer->mOrderComplete &&
            !customer->mRobotFullOrder)
            customers.push_back(customer);
    }
    std::stable_sort(customers.begin(), customers.end(),
                     [](const Customer* a, const Customer* b) { return a->mAge > b->mAge; });
    return customers;
}

// What the player's kitchen holds, as the robot's snapshot files it.
void FileKitchen(Board& board, AvailableItems& snapshot) { board.GetAvailableItems(snapshot, true); }

std::set<const Item*> UsedItems(Board& board, const std::vector<Customer*>& customers) {
    AvailableItems snapshot(&board);
    snapshot.mRecordUsed = true;
    FileKitchen(board, snapshot);
    for (Customer* customer : customers)
        customer->IsAbleToFillOrderFromAvailableItems(snapshot);
    std::set<const Item*> used;
    for (const SmartPtr<Item>& item : snapshot.mUsedItems)
        used.insert(item.get());
    return used;
}

// The red button of an emptied shelf is pressed: it fills the shelf again after a while.
bool RefillShelf(Board& board) {
    const int half = IMAGE_MACHINE_BUTTON_UP != nullptr ? IMAGE_MACHINE_BUTTON_UP->GetHeight() / 2 : 0;
    for (const SmartPtr<Station>& station : board.mStations) {
        auto* shelf = dynamic_cast<GenStation*>(station.get());
        if (shelf == nullptr || shelf->mGenTimer > 0 || shelf->mPlaces.empty() ||
            std::any_of(shelf->mPlaces.begin(), shelf->mPlaces.end(),
                        [](const GenStation::ItemInfo& place) { return static_cast<bool>(place.mItem); }))
            continue;
        const int x = shelf->mX;
        const int y = shelf->mY - half;
        if (shelf->CheckHiliteForClick(x, y) && shelf->CheckClick(x, y))
            return true;
    }
    return false;
}

std::vector<Grab> Grabbable(Board& board) {
    std::vector<Grab> grabs;
    for (const SmartPtr<Station>& station : board.mStations) {
        if (!IsPlayersStation(station.get()))
            continue;
        auto* machine = dynamic_cast<FillingStation*>(station.get());
        if (machine != nullptr && machine->mHeldItem && !machine->IsFillComplete())
            continue; // taking it out now would spoil the fill
        std::vector<Item*> items;
        station->GetItems(items);
        for (Item* item : items) {
            SmartPtr<Item> offered = station->GrabItem(static_cast<int>(item->mX), static_cast<int>(item->mY), true);
            if (offered.get() == item)
                grabs.push_back({item, station.get()});
        }
    }
    return grabs;
}

// Whether the dish could still become the ordered one.
bool Fits(Item* dish, Item* order) {
    if (dish->IsEqual(order))
        return true;
    if (!dish->IsComplex() || !order->IsComplex())
        return false;
    auto* made = static_cast<ComplexItem*>(dish);
    auto* wanted = static_cast<ComplexItem*>(order);
    const std::vector<ItemType>& inserts = wanted->mItemCounter.GetMap().mComplexInserts;
    if (made->mType != wanted->mType && std::find(inserts.begin(), inserts.end(), made->mType) == inserts.end())
        return false;
    made->InitCounterCheck();
    wanted->mItemCounter.InitCheck();
    return wanted->mItemCounter.CanUse(made->mItemCounter, false);
}

// The types the open orders want as they are served or put in a dish.
std::vector<ItemType> WantedTypes(const std::vector<Customer*>& customers) {
    std::vector<ItemType> types;
    for (Customer* customer : customers) {
        for (const Customer::ItemInfo& line : customer->mItems) {
            if (!Customer::IsOutstanding(line))
                continue;
            types.push_back(line.mItem->mType);
            // A dish by the parts it is ordered with, not every part its kind could hold.
            if (line.mItem->IsComplex()) {
                const auto* dish = static_cast<const ComplexItem*>(line.mItem.get());
                for (const SmartPtr<Item>& part : dish->mItems)
                    types.push_back(part->mType);
            }
        }
    }
    return types;
}

// Whether a machine that makes the type helps towards one of the wanted types.
bool LeadsToWanted(ItemType made, const std::vector<ItemType>& wanted) {
    for (ItemType want : wanted) {
        ItemType type = want;
        for (;;) {
            if (type == made)
                return true;
            const ItemType simpler = GetSimplerType(type, want);
            if (simpler == type)
                break;
            type = simpler;
        }
    }
    return false;
}

// Whether an open order line is the item as it is.
bool IsOrdered(Item* item, const std::vector<Customer*>& customers) {
    for (Customer* customer : customers) {
        for (const Customer::ItemInfo& line : customer->mItems) {
            if (Customer::IsOutstanding(line) && line.mItem->IsEqual(item))
                return true;
        }
    }
    return false;
}

// The rule the machine fills the item by, as the machine looks it up: its own rule for the
// type (a dish by its base ingredient's), else its class's (the oven's, the pot's); null when
// the item would only rest there.
FillingStation::FillInfo* FillRule(FillingStation* machine, Item* item) {
    FillingStation::FillInfo* rule = nullptr;
    const auto found = machine->mFillInfoMap.find(item->mType);
    if (found != machine->mFillInfoMap.end()) {
        rule = &found->second;
        if (rule->mComplexBase) {
            if (!item->IsComplex())
                return nullptr;
            const auto base = machine->mFillInfoMap.find(item->GetBaseIngredient());
            rule = base != machine->mFillInfoMap.end() ? &base->second : nullptr;
        }
    }
    if (rule == nullptr) {
        bool restOnly = false;
        rule = machine->GetFillInfo(item, restOnly);
        if (restOnly)
            return nullptr;
    }
    return rule != nullptr && !rule->mRestOnly ? rule : nullptr;
}

// Whether what the machine makes of the item helps towards an open order: a rule's result
// leads to a wanted type, an ingredient it adds makes a dish that can still become an order;
// the oven's and the pot's own way is taken for an item the orders use.
bool MakesWanted(FillingStation* machine, Item* item, const std::vector<Customer*>& customers,
                 const std::vector<ItemType>& wanted) {
    FillingStation::FillInfo* rule = FillRule(machine, item);
    if (rule == nullptr)
        return false;
    if (rule->mSpecial == 1)
        return true;
    if (rule->mResultType != ItemType_None)
        return LeadsToWanted(rule->mResultType, wanted);
    if (rule->mIngredientType == ItemType_None)
        return false;
    SmartPtr<Item> ingredient(new Item(rule->mIngredientType));
    SmartPtr<Item> copy(item->Duplicate());
    SmartPtr<Item> made;
    if (!CombineItems(ingredient.get(), copy.get(), false, &made) || !made)
        return false;
    if (!made->IsComplex())
        return LeadsToWanted(made->mType, wanted);
    for (Customer* customer : customers) {
        for (const Customer::ItemInfo& line : customer->mItems) {
            if (Customer::IsOutstanding(line) && Fits(made.get(), line.mItem.get()))
                return true;
        }
    }
    return false;
}

// The held item goes in the trash can.
void Trash(Board& board) {
    for (const SmartPtr<Station>& station : board.mStations) {
        if (!board.mDragItem || dynamic_cast<TrashCan*>(station.get()) == nullptr)
            continue;
        board.mDragItem->SetPos(static_cast<float>(station->mX), static_cast<float>(station->mY));
        SmartPtr<Item> handBack;
        if (station->DropItem(board.mDragItem.get(), false, &handBack))
            board.SetDragItem(handBack.get());
    }
    if (board.mDragItem)
        board.SetDragItem(nullptr);
}

// Whether the customer waits for the item: a line of his order, or the shirt a pest wants
// before anyone can be served in peace.
bool Awaits(Customer* customer, Item* item) {
    return customer->HasOpenLineFor(item) || (item->mType == Shirt && customer->mNeedsShirt);
}

// Whatever stays in the hand after a move is handed over when someone waits for it, else put
// down on the work table, on the belt, where it came from, and only last in the trash.
void EmptyHand(Board& board, Station* from, const std::vector<Customer*>& customers) {
    if (!board.mDragItem)
        return;
    for (Customer* customer : customers) {
        if (Awaits(customer, board.mDragItem.get()) && customer->CompletePartOfOrder(board.mDragItem.get(), true)) {
            board.CompleteDragItem(nullptr, false);
            if (!board.mDragItem)
                return;
        }
    }
    auto put = [&board](Station* station, float x, float y) {
        Item* held = board.mDragItem.get();
        held->SetPos(x, y);
        SmartPtr<Item> handBack;
        if (!station->DropItem(held, false, &handBack))
            return false;
        board.SetDragItem(handBack.get());
        return !board.mDragItem;
    };
    for (const SmartPtr<Station>& station : board.mStations) {
        if (dynamic_cast<SandwichStation*>(station.get()) != nullptr &&
            put(station.get(), static_cast<float>(station->mX), static_cast<float>(station->mY)))
            return;
    }
    if (board.mBelt) {
        ConveyorBelt& belt = *board.mBelt;
        for (int i = belt.mPath.GetNumPoints() / 2; i < belt.mPath.GetNumPoints(); i += ConveyorBelt::kDropSampleStep) {
            const ToloVector2& at = belt.mPath.GetPoint(i);
            if (put(&belt, at.x, at.y))
                return;
        }
    }
    if (from != nullptr && put(from, board.mDragItem->mX, board.mDragItem->mY))
        return;
    Trash(board);
}

// Puts the held item on the station at the point, as a drop there does; on the belt, on the
// target item, which the belt finds from the drop sample at or before its place.
bool PutAt(Board& board, Station* station, float x, float y, const Item* target) {
    Item* held = board.mDragItem.get();
    auto* belt = dynamic_cast<ConveyorBelt*>(station);
    if (belt != nullptr && target != nullptr && target->mSlot >= 0 && target->mSlot < belt->mPath.GetNumPoints()) {
        const ToloVector2& at =
            belt->mPath.GetPoint(target->mSlot / ConveyorBelt::kDropSampleStep * ConveyorBelt::kDropSampleStep);
        x = at.x;
        y = at.y;
    }
    held->SetPos(x, y);
    const ToloVector2 hot = held->GetHotSpot();
    held->SetPos(2 * x - hot.x, 2 * y - hot.y);
    SmartPtr<Item> handBack;
    const bool dropped = station->DropItem(held, false, &handBack);
    if (!dropped)
        return false;
    board.SetDragItem(handBack.get());
    board.DragItemChanged();
    return true;
}

// What the customer still waits for, each by its simplest type (its container or raw
// ingredient), as the belt brings it.
std::set<ItemType> Needs(Customer& customer) {
    std::set<ItemType> types;
    for (const Customer::ItemInfo& line : customer.mItems) {
        if (!Customer::IsOutstanding(line))
            continue;
        if (!line.mItem->IsComplex()) {
            types.insert(GetSimplestType(line.mItem->mType));
            continue;
        }
        const auto* dish = static_cast<const ComplexItem*>(line.mItem.get());
        for (const SmartPtr<Item>& part : dish->mItems)
            types.insert(GetSimplestType(part->mType));
    }
    return types;
}

// The simplest types of everything on the player's stations and in the hand, dishes' parts too.
std::set<ItemType> KitchenTypes(Board& board) {
    std::set<ItemType> types;
    std::vector<Item*> items;
    for (const SmartPtr<Station>& station : board.mStations) {
        if (IsPlayersStation(station.get()))
            station->GetItems(items);
    }
    if (board.mDragItem)
        items.push_back(board.mDragItem.get());
    for (Item* item : items) {
        types.insert(GetSimplestType(item->mType));
        if (item->IsComplex()) {
            for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(item)->mItems)
                types.insert(GetSimplestType(part->mType));
        }
    }
    return types;
}

// What in the kitchen and the hand can still serve the customer, by simplest type: the items
// on their own, and the parts of the dishes whose parts are all among what he waits for.
std::set<ItemType> UsableTypes(Board& board, Customer& customer) {
    std::vector<Item*> items;
    for (const SmartPtr<Station>& station : board.mStations) {
        if (IsPlayersStation(station.get()))
            station->GetItems(items);
    }
    if (board.mDragItem)
        items.push_back(board.mDragItem.get());
    const OrderParts::Parts wanted = OrderParts::Wanted(customer);
    std::set<ItemType> types;
    for (Item* item : items) {
        OrderParts::Parts parts;
        OrderParts::AddParts(*item, parts);
        if (item->IsComplex() && !OrderParts::Within(parts, wanted))
            continue;
        for (const auto& part : parts)
            types.insert(part.first);
    }
    return types;
}

std::string DescribeKitchen(Board& board) {
    std::string text = "belt:";
    if (board.mBelt) {
        for (auto it = board.mBelt->mBeltItems.rbegin(); it != board.mBelt->mBeltItems.rend(); ++it)
            text += " " + Describe(it->get());
    }
    for (const SmartPtr<Station>& station : board.mStations)
        if (auto* table = dynamic_cast<SandwichStation*>(station.get()))
            text += "; work table: " + (table->mItem ? Describe(table->mItem.get()) : std::string("empty"));
    text += "; hand: " + (board.mDragItem ? Describe(board.mDragItem.get()) : std::string("empty"));
    return text;
}

// The item's type, a dish's parts after it.
std::string Describe(Item* item) {
    std::string text = GetItemTypeName(item->mType);
    if (!item->IsComplex())
        return text;
    text += "(";
    const char* gap = "";
    for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(item)->mItems) {
        text += gap + Describe(part.get());
        gap = " ";
    }
    return text + ")";
}

std::string DescribeOrder(Customer& customer) {
    std::string text;
    for (const std::vector<Customer::ItemInfo>* order : {&customer.mItems, &customer.mSecondItems}) {
        if (order->empty())
            continue;
        if (!text.empty())
            text += " | ";
        const char* gap = "";
        for (const Customer::ItemInfo& line : *order) {
            text += gap + (line.mNumNeeded > 1 ? std::to_string(line.mNumNeeded) + "x" : std::string()) +
                    Describe(line.mItem.get());
            gap = ", ";
        }
    }
    return text;
}

} // namespace PlayerMoves

using namespace PlayerMoves;

void PlayerServer::NoteMove(const char* what, Item* item, Station* from) {
    std::string text = std::to_string(mTick) + " " + what;
    if (item != nullptr)
        text += " " + Describe(item);
    if (from != nullptr)
        text += " from " + StationKind(from);
    mMoves.push_back(std::move(text));
}

void PlayerServer::Update(HarnessApp& app, Board& board) {
    mTick++;
    WatchBelt(board);
    WatchCustomers(board);
    mBeltWatch.Update(board, mTick);
    mTally = {board.mMoney,           board.mEarningGoal,   board.mFoodMoney,     board.mTipMoney,
              board.mCustomersServed, board.mCustomersLost, board.mTotalCustomers};
    if (mPaced) {
        mPaced->Update(app, board, mTick);
        return;
    }
    if (board.mRightClickTicks > 0)
        return;
    if (mCooldown > 0) {
        mCooldown--;
        return;
    }
    if (!MakeMove(board))
        return;
    mCooldown = kMoveTicks;
}

void PlayerServer::WatchBelt(Board& board) {
    const Item* carried = board.mFrittoTron ? board.mFrittoTron->mCarried.get() : nullptr;
    if (carried != nullptr && carried != mLastCarried)
        mArrivals.push_back({mTick, carried->mType});
    mLastCarried = carried;
}

void PlayerServer::WatchCustomers(Board& board) {
    std::map<const Customer*, int> seated;
    for (size_t seat = 0; seat < board.mCustomerSlots.size(); seat++) {
        Customer* customer = board.mCustomerSlots[seat].mCustomer.get();
        if (customer == nullptr)
            continue;
        const auto known = mSatAt.find(customer);
        const int sat = known != mSatAt.end() ? known->second : mTick;
        seated[customer] = sat;
        if (known == mSatAt.end()) {
            mSeatedIndex[customer] = mSeated.size();
            Seated record;
            record.mSeat = static_cast<int>(seat);
            record.mKind = customer->mType;
            record.mSatTick = sat;
            record.mOrder = DescribeOrder(*customer);
            mSeated.push_back(std::move(record));
        }
        Seated& record = mSeated[mSeatedIndex[customer]];
        if (record.mEndTick < 0 && customer->mOrderComplete) {
            record.mEndTick = mTick;
            record.mServed = true;
            record.mTipLevel = customer->mTipLevel;
            record.mPrice = customer->mPrice;
            record.mTip = customer->mTip;
        }
        if (customer->mLeaveTimer <= 0 || customer->mOrderComplete || mRecordedLost.count(customer) != 0)
            continue;
        record.mEndTick = mTick;
        mRecordedLost.insert(customer);
        Lost lost{static_cast<int>(seat), customer->mType, sat, mTick, {}, {}, {}};
        // The paced player's part-made dishes may hold parts that cannot serve this customer:
        // only what can still become his order counts as held for him.
        const std::set<ItemType> held = mPaced ? UsableTypes(board, *customer) : KitchenTypes(board);
        for (ItemType type : Needs(*customer)) {
            if (held.count(type) != 0)
                continue;
            lost.mLacking.push_back(type);
            int brought = 0;
            for (const Arrival& arrival : mArrivals)
                brought += GetSimplestType(arrival.mType) == type && arrival.mTick >= sat ? 1 : 0;
            lost.mBrought.push_back(brought);
        }
        lost.mKitchen = DescribeKitchen(board);
        mLost.push_back(std::move(lost));
    }
    for (auto it = mRecordedLost.begin(); it != mRecordedLost.end();)
        it = seated.count(*it) != 0 ? std::next(it) : mRecordedLost.erase(it);
    for (auto it = mSeatedIndex.begin(); it != mSeatedIndex.end();)
        it = seated.count(it->first) != 0 ? std::next(it) : mSeatedIndex.erase(it);
    mSatAt = std::move(seated);
}

bool PlayerServer::MakeMove(Board& board) {
    if (board.mDragItem) {
        NoteMove("empty hand", board.mDragItem.get(), nullptr);
        EmptyHand(board, nullptr, Waiting(board));
        return true;
    }
    const std::vector<Customer*> customers = Waiting(board);
    if (customers.empty())
        return false;

    // What the waiting customers' orders would use, the longest waiting first.
    const std::set<const Item*> used = UsedItems(board, customers);

    std::vector<Grab> grabs = Grabbable(board);
    const std::vector<Grab> all = grabs;

    grabs.erase(std::remove_if(grabs.begin(), grabs.end(), [&](const Grab& g) { return used.count(g.mItem) == 0; }),
                grabs.end());
    // Hand over what is finished.
    for (const Grab& grab : grabs) {
        for (Customer* customer : customers) {
            if (Awaits(customer, grab.mItem) && customer->CompletePartOfOrder(grab.mItem, true)) {
                NoteMove("serve", grab.mItem, grab.mStation);
                board.GrabItemSimple(0, grab.mStation, grab.mItem);
                if (!board.CompleteDragItem(nullptr, false))
                    EmptyHand(board, grab.mStation, customers);
                return true;
            }
        }
    }

    if (RefillShelf(board)) {
        NoteMove("refill shelf", nullptr, nullptr);
        return true;
    }

    // Put what is not yet what an order wants into the machine that makes it so: a dish first,
    // before anything new is started (a pizza put together goes into the oven), then the rest.
    const std::vector<ItemType> wanted = WantedTypes(customers);
    auto toMachine = [&](bool dishes) {
        for (const Grab& grab : grabs) {
            // What an order takes as it is stays out (a raw pizza is not yet the baked one ordered).
            if (grab.mItem->IsComplex() != dishes || IsOrdered(grab.mItem, customers))
                continue;
            for (const SmartPtr<Station>& station : board.mStations) {
                if (!IsPlayersStation(station.get()) || !IsMachine(station.get()) || station.get() == grab.mStation ||
                    dynamic_cast<GenStation*>(station.get()) != nullptr)
                    continue;
                // A machine that would hand something back in exchange (a full toaster) is busy.
                SmartPtr<Item> back;
                if (!station->DropItem(grab.mItem, true, &back) || back)
                    continue;
                auto* machine = dynamic_cast<FillingStation*>(station.get());
                if (machine != nullptr && !MakesWanted(machine, grab.mItem, customers, wanted))
                    continue;
                NoteMove("machine", grab.mItem, grab.mStation);
                mMoves.back() += " into " + StationKind(station.get());
                board.GrabItemSimple(0, grab.mStation, grab.mItem);
                if (board.mDragItem)
                    PutAt(board, station.get(), static_cast<float>(station->mX), static_cast<float>(station->mY),
                          nullptr);
                EmptyHand(board, grab.mStation, customers);
                return true;
            }
        }
        return false;
    };
    if (toMachine(true))
        return true;

    // Put two things together where the result could still become what someone ordered;
    // the largest result first.
    const Grab* bestItem = nullptr;
    const Grab* bestTarget = nullptr;
    int bestSize = -1;
    for (const Grab& item : grabs) {
        for (const Grab& target : grabs) {
            if (item.mItem == target.mItem || IsMachine(target.mStation) ||
                !CombineItems(item.mItem, target.mItem, true, nullptr))
                continue;
            SmartPtr<Item> a(item.mItem->Duplicate());
            SmartPtr<Item> b(target.mItem->Duplicate());
            SmartPtr<Item> made;
            if (!CombineItems(a.get(), b.get(), false, &made) || !made)
                continue;
            const int size = made->IsComplex() ? static_cast<ComplexItem*>(made.get())->mItemCounter.mTotal : 1;
            if (size <= bestSize)
                continue;
            for (Customer* customer : customers) {
                bool fits = false;
                for (const Customer::ItemInfo& line : customer->mItems)
                    fits = fits || (Customer::IsOutstanding(line) && Fits(made.get(), line.mItem.get()));
                if (fits) {
                    bestItem = &item;
                    bestTarget = &target;
                    bestSize = size;
                    break;
                }
            }
        }
    }
    if (bestItem != nullptr) {
        const float x = bestTarget->mItem->mX;
        const float y = bestTarget->mItem->mY;
        NoteMove("combine", bestItem->mItem, bestItem->mStation);
        mMoves.back() += " onto " + Describe(bestTarget->mItem) + " on " + StationKind(bestTarget->mStation);
        board.GrabItemSimple(0, bestItem->mStation, bestItem->mItem);
        if (board.mDragItem)
            PutAt(board, bestTarget->mStation, x, y, bestTarget->mItem);
        EmptyHand(board, bestItem->mStation, customers);
        return true;
    }

    if (toMachine(false))
        return true;
    // A machine an order's item needs, held up by a finished item no order uses: that one goes
    // in the trash (muffins left in the toaster when their customer has gone).
    for (const Grab& held : all) {
        if (!IsMachine(held.mStation) || used.count(held.mItem) != 0)
            continue;
        const bool needed = std::any_of(grabs.begin(), grabs.end(), [&](const Grab& grab) {
            if (grab.mStation == held.mStation || IsOrdered(grab.mItem, customers))
                return false;
            if (auto* machine = dynamic_cast<FillingStation*>(held.mStation))
                return MakesWanted(machine, grab.mItem, customers, wanted);
            SmartPtr<Item> back;
            return held.mStation->DropItem(grab.mItem, true, &back) && back;
        });
        if (!needed)
            continue;
        NoteMove("trash", held.mItem, held.mStation);
        board.GrabItemSimple(0, held.mStation, held.mItem);
        Trash(board);
        return true;
    }
    // A finished item whose next machine is busy comes out onto the work table, freeing its
    // own machine: two machines that each hold what the other one's step needs stand still
    // otherwise.
    for (const Grab& grab : grabs) {
        auto* machine = dynamic_cast<FillingStation*>(grab.mStation);
        if (machine == nullptr || machine->mHeldItem.get() != grab.mItem || IsOrdered(grab.mItem, customers))
            continue;
        const bool waits = std::any_of(board.mStations.begin(), board.mStations.end(), [&](const SmartPtr<Station>& s) {
            auto* next = dynamic_cast<FillingStation*>(s.get());
            return next != nullptr && next != machine && next->mHeldItem && IsPlayersStation(next) &&
                   MakesWanted(next, grab.mItem, customers, wanted);
        });
        if (!waits)
            continue;
        NoteMove("take out", grab.mItem, grab.mStation);
        board.GrabItemSimple(0, grab.mStation, grab.mItem);
        EmptyHand(board, nullptr, customers);
        return true;
    }
    // A full belt brings nothing new: what no order uses goes in the trash, the item nearest
    // the belt's end first. (The paced player does not: nothing on the board tells a new
    // player which of the belt's items no order can use.)
    if (board.mBelt && board.mBelt->mFull) {
        ConveyorBelt* belt = board.mBelt.get();
        for (auto it = belt->mBeltItems.rbegin(); it != belt->mBeltItems.rend(); ++it) {
            Item* item = it->get();
            const bool grabbable =
                std::any_of(all.begin(), all.end(), [item](const Grab& g) { return g.mItem == item; });
            if (used.count(item) != 0 || !grabbable)
                continue;
            NoteMove("trash", item, belt);
            board.GrabItemSimple(0, belt, item);
            Trash(board);
            return true;
        }
    }
    return false;
}

Json PlayerServer::Report() const {
    Json json = Json::MakeObject();
    std::map<ItemType, int> counts;
    for (const Arrival& arrival : mArrivals)
        counts[arrival.mType]++;
    Json brought = Json::MakeObject();
    for (const auto& [type, count] : counts)
        brought.Set(GetItemTypeName(type), count);
    json.Set("beltBrought", std::move(brought));
    Json lost = Json::MakeArray();
    for (const Lost& entry : mLost) {
        Json item = Json::MakeObject();
        item.Set("seat", entry.mSeat);
        item.Set("kind", entry.mKind);
        item.Set("satTick", entry.mSatTick);
        item.Set("leftTick", entry.mLeftTick);
        Json lacking = Json::MakeArray();
        for (size_t i = 0; i < entry.mLacking.size(); i++) {
            Json need = Json::MakeObject();
            need.Set("type", GetItemTypeName(entry.mLacking[i]));
            need.Set("beltBrought", entry.mBrought[i]);
            lacking.Push(std::move(need));
        }
        item.Set("lacking", std::move(lacking));
        item.Set("kitchen", entry.mKitchen);
        lost.Push(std::move(item));
    }
    json.Set("lost", std::move(lost));
    Json customers = Json::MakeArray();
    for (const Seated& entry : mSeated) {
        Json item = Json::MakeObject();
        item.Set("seat", entry.mSeat);
        item.Set("kind", entry.mKind);
        item.Set("satTick", entry.mSatTick);
        item.Set("endTick", entry.mEndTick);
        item.Set("served", entry.mServed);
        item.Set("tipLevel", entry.mTipLevel);
        item.Set("price", entry.mPrice);
        item.Set("tip", entry.mTip);
        item.Set("order", entry.mOrder);
        customers.Push(std::move(item));
    }
    json.Set("customers", std::move(customers));
    Json moves = Json::MakeArray();
    for (const std::string& move : mPaced ? mPaced->Moves() : mMoves)
        moves.Push(move);
    json.Set("moves", std::move(moves));
    Json tally = Json::MakeObject();
    tally.Set("money", mTally.mMoney);
    tally.Set("goal", mTally.mGoal);
    tally.Set("foodMoney", mTally.mFoodMoney);
    tally.Set("tipMoney", mTally.mTipMoney);
    tally.Set("served", mTally.mServed);
    tally.Set("lost", mTally.mLost);
    tally.Set("customers", mTally.mTotal);
    json.Set("money", std::move(tally));
    mBeltWatch.AddToReport(json);
    if (mPaced)
        mPaced->AddToReport(json);
    return json;
}

} // namespace Harness
} // namespace Tolo
