#include "BeltWatch.h"

#include "StationDump.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypeRelations.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/TipMeter.h"

#include <algorithm>

namespace Tolo {
namespace Harness {

namespace OrderParts {

void AddParts(const Item& item, Parts& parts, int times) {
    if (!const_cast<Item&>(item).IsComplex()) {
        parts[GetSimplestType(item.mType)] += times;
        return;
    }
    for (const SmartPtr<Item>& part : static_cast<const ComplexItem&>(item).mItems)
        AddParts(*part, parts, times);
}

Parts Wanted(Customer& customer) {
    Parts parts;
    for (const Customer::ItemInfo& line : customer.mItems) {
        const int units = line.mNumNeeded - line.mNumDelivered - (line.mRobotBringing ? 1 : 0);
        if (units > 0 && line.mItem)
            AddParts(*line.mItem, parts, units);
    }
    return parts;
}

bool Within(const Parts& some, const Parts& all) {
    for (const auto& [type, count] : some) {
        const auto found = all.find(type);
        if (found == all.end() || found->second < count)
            return false;
    }
    return true;
}

bool Take(const Parts& some, Parts& all) {
    if (!Within(some, all))
        return false;
    for (const auto& [type, count] : some)
        if ((all[type] -= count) == 0)
            all.erase(type);
    return true;
}

std::string Describe(const Parts& parts) {
    std::string text;
    for (const auto& [type, count] : parts)
        text += (text.empty() ? "" : " ") + (count > 1 ? std::to_string(count) + "x" : std::string()) +
                GetItemTypeName(type);
    return text;
}

} // namespace OrderParts

using OrderParts::Parts;

namespace {

// Where the player takes things from, the belt apart: machines, the work table, shelves.
bool IsKitchenStation(Station* station, const Board& board) {
    return station != nullptr && station != board.mBelt.get() && dynamic_cast<Customer*>(station) == nullptr &&
           dynamic_cast<FrittoTron*>(station) == nullptr && dynamic_cast<TrashCan*>(station) == nullptr &&
           dynamic_cast<TipMeter*>(station) == nullptr;
}

// Every item off the belt: what the stations hold (a machine's item while it is still being
// made too), the shelves' and what their refill brings, the hand and the robot's hand.
std::vector<const Item*> OffBelt(Board& board, std::vector<SmartPtr<Item>>& coming, bool withRobot) {
    std::vector<const Item*> items;
    for (const SmartPtr<Station>& station : board.mStations) {
        if (!IsKitchenStation(station.get(), board))
            continue;
        if (auto* machine = dynamic_cast<FillingStation*>(station.get())) {
            if (machine->mHeldItem)
                items.push_back(machine->mHeldItem.get());
            continue;
        }
        for (int n = 0; Item* item = StationHeldItem(station.get(), n); ++n)
            items.push_back(item);
        if (auto* shelf = dynamic_cast<GenStation*>(station.get())) {
            if (shelf->mGenTimer <= 0)
                continue;
            for (const GenStation::ItemInfo& place : shelf->mPlaces)
                if (!place.mItem) {
                    coming.emplace_back(new Item(shelf->mGenType));
                    items.push_back(coming.back().get());
                }
        }
    }
    if (board.mDragItem)
        items.push_back(board.mDragItem.get());
    if (withRobot && board.mFrittoTron && board.mFrittoTron->mCarried)
        items.push_back(board.mFrittoTron->mCarried.get());
    return items;
}

std::string DescribeBelt(Board& board) {
    Parts parts;
    for (const SmartPtr<Item>& item : board.mBelt->mBeltItems)
        OrderParts::AddParts(*item, parts);
    return OrderParts::Describe(parts);
}

int SeatOf(Board& board, const Customer* customer) {
    for (const CustomerSlot& slot : board.mCustomerSlots)
        if (slot.mCustomer.get() == customer)
            return slot.mIndex;
    return -1;
}

// All of the belt's items, for Lacking.
constexpr int kAllOfBelt = -1;
// A part that comes this long after its customer left was brought for him too late.
constexpr int kLateWindowTicks = 3000;

} // namespace

std::vector<Customer*> BeltWatch::Waiting(Board& board) {
    std::vector<Customer*> waiting;
    for (CustomerSlot& slot : board.mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer != nullptr && customer->mLeaveTimer <= 0 && !customer->mOrderComplete && !customer->mGone)
            waiting.push_back(customer);
    }
    return waiting;
}

Parts BeltWatch::Lacking(Board& board, const std::vector<Customer*>& waiting, bool withRobot, int beltItems) {
    std::vector<SmartPtr<Item>> coming;
    std::vector<const Item*> items = OffBelt(board, coming, withRobot);
    for (auto it = board.mBelt->mBeltItems.rbegin(); it != board.mBelt->mBeltItems.rend() && beltItems != 0;
         ++it, --beltItems)
        items.push_back(it->get());
    // Each unit an order wants takes at most one part-made dish (two half-made plates are not
    // one whole one), the one with the most on it, and then loose parts.
    std::vector<Parts> dishes;
    Parts loose;
    for (const Item* item : items) {
        Parts parts;
        OrderParts::AddParts(*item, parts);
        if (const_cast<Item*>(item)->IsComplex())
            dishes.push_back(std::move(parts));
        else
            for (const auto& [type, count] : parts)
                loose[type] += count;
    }
    auto size = [](const Parts& parts) {
        int total = 0;
        for (const auto& part : parts)
            total += part.second;
        return total;
    };
    Parts lacking;
    for (Customer* customer : waiting)
        for (const Customer::ItemInfo& line : customer->mItems) {
            const int units = line.mNumNeeded - line.mNumDelivered - (line.mRobotBringing ? 1 : 0);
            for (int unit = 0; unit < units && line.mItem; ++unit) {
                Parts need;
                OrderParts::AddParts(*line.mItem, need);
                auto best = dishes.end();
                for (auto it = dishes.begin(); it != dishes.end(); ++it)
                    if (OrderParts::Within(*it, need) && (best == dishes.end() || size(*it) > size(*best)))
                        best = it;
                if (best != dishes.end()) {
                    OrderParts::Take(*best, need);
                    dishes.erase(best);
                }
                for (const auto& [type, count] : need) {
                    int& have = loose[type];
                    const int taken = std::min(have, count);
                    have -= taken;
                    if (count > taken)
                        lacking[type] += count - taken;
                }
            }
        }
    return lacking;
}

void BeltWatch::Update(Board& board, int tick) {
    if (!board.mBelt)
        return;
    WatchLeaving(board, tick);
    WatchClog(board, tick);
    WatchRobot(board, tick);
    mLastTick = tick;
}

void BeltWatch::WatchLeaving(Board& board, int tick) {
    for (CustomerSlot& slot : board.mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer == nullptr || customer->mLeaveTimer <= 0 || customer->mOrderComplete ||
            std::find(mLeftSeen.begin(), mLeftSeen.end(), customer) != mLeftSeen.end())
            continue;
        mLeftSeen.push_back(customer);
        // What he waited for that the kitchen, the belt included, did not hold as he left.
        mLeft.push_back({tick, slot.mIndex, customer, Lacking(board, {customer}, true, kAllOfBelt)});
    }
    // A customer object may be reused once its slot has let it go.
    mLeftSeen.erase(std::remove_if(mLeftSeen.begin(), mLeftSeen.end(),
                                   [&](const Customer* c) { return SeatOf(board, c) < 0; }),
                    mLeftSeen.end());
}

void BeltWatch::WatchClog(Board& board, int tick) {
    ConveyorBelt& belt = *board.mBelt;
    // Full (the robot cannot put anything on it) while a waiting order lacks something, and at
    // least half of what is on it helps no waiting order: each item, from the belt's end, helps
    // when it makes less lacking than the items before it did.
    bool clogged = !belt.HasRoomAtStart() && !belt.mBeltItems.empty();
    Parts rest;
    if (clogged) {
        const std::vector<Customer*> waiting = Waiting(board);
        const int count = static_cast<int>(belt.mBeltItems.size());
        Parts before = Lacking(board, waiting, true, 0);
        int helping = 0;
        for (int k = 1; k <= count; ++k) {
            Parts now = Lacking(board, waiting, true, k);
            helping += now != before ? 1 : 0;
            before = std::move(now);
        }
        rest = before;
        clogged = !rest.empty() && 2 * helping <= count;
    }
    if (clogged && mClogStart < 0) {
        mClogStart = tick;
        mClogBelt = DescribeBelt(board);
        mClogLacking = OrderParts::Describe(rest);
    }
    if (!clogged && mClogStart >= 0) {
        if (tick - mClogStart >= kNotedClogTicks)
            mClogs.push_back({mClogStart, tick, mClogBelt, mClogLacking});
        mClogStart = -1;
    }
}

void BeltWatch::WatchRobot(Board& board, int tick) {
    const Item* carried = board.mFrittoTron ? board.mFrittoTron->mCarried.get() : nullptr;
    const bool made = carried != nullptr && carried != mLastCarried;
    mLastCarried = carried;
    if (!made)
        return;
    const ItemType type = GetSimplestType(carried->mType);
    // Whom it was made for: someone waiting who lacks it (the belt's items counted), someone
    // walking off, a seated customer's second order, one still to come; or nobody.
    const Parts lacking = Lacking(board, Waiting(board), false, kAllOfBelt);
    std::string reason = lacking.count(type) != 0 ? "waiting" : "";
    for (const SmartPtr<Customer>& coming : board.mCustomerQueue)
        if (reason.empty() && coming && OrderParts::Wanted(*coming).count(type) != 0)
            reason = "coming";
    for (CustomerSlot& slot : board.mCustomerSlots)
        for (const Customer::ItemInfo& line : slot.mCustomer ? slot.mCustomer->mSecondItems
                                                             : std::vector<Customer::ItemInfo>()) {
            Parts second;
            if (line.mItem)
                OrderParts::AddParts(*line.mItem, second);
            if (reason.empty() && second.count(type) != 0)
                reason = "second";
        }
    // One who got up unserved before the robot chose (not in the same update). The robot's
    // rule counts every customer in a seat, one walking out too, so what it makes for him is
    // the rule's own and no finding; once his seat is empty nobody asks for it.
    for (const Left& left : mLeft) {
        Customer* customer = left.mSeat >= 0 && left.mSeat < static_cast<int>(board.mCustomerSlots.size())
                                 ? board.mCustomerSlots[static_cast<size_t>(left.mSeat)].mCustomer.get()
                                 : nullptr;
        if (reason.empty() && left.mTick < tick && customer != nullptr && customer == left.mCustomer &&
            customer->mLeaveTimer > 0 && !customer->mOrderComplete && OrderParts::Wanted(*customer).count(type) != 0)
            reason = "leaving";
    }
    if (reason.empty()) {
        reason = "none";
        if (mUnwanted.size() < kUnwantedNoted)
            mUnwanted.push_back(std::to_string(tick) + " " + GetItemTypeName(type) + "; belt: " + DescribeBelt(board));
    }
    mReasons[reason]++;
    if (reason != "none")
        return;
    for (Left& left : mLeft) {
        const auto found = left.mLacking.find(type);
        if (found == left.mLacking.end() || tick - left.mTick > kLateWindowTicks)
            continue;
        mLate.push_back({tick, type, left.mSeat, left.mTick});
        if (--found->second == 0)
            left.mLacking.erase(found);
        break;
    }
}

void BeltWatch::AddToReport(Json& json) const {
    Json clogs = Json::MakeArray();
    auto add = [&clogs](int start, int end, const std::string& belt, const std::string& lacking) {
        Json clog = Json::MakeObject();
        clog.Set("startTick", start);
        clog.Set("endTick", end);
        clog.Set("belt", belt);
        clog.Set("lacking", lacking);
        clogs.Push(std::move(clog));
    };
    for (const Clog& clog : mClogs)
        add(clog.mStart, clog.mEnd, clog.mBelt, clog.mLacking);
    // One still standing as the level ended.
    if (mClogStart >= 0 && mLastTick - mClogStart >= kNotedClogTicks)
        add(mClogStart, mLastTick, mClogBelt, mClogLacking);
    json.Set("clogs", std::move(clogs));
    Json late = Json::MakeArray();
    for (const Late& part : mLate) {
        Json entry = Json::MakeObject();
        entry.Set("tick", part.mTick);
        entry.Set("type", GetItemTypeName(part.mType));
        entry.Set("seat", part.mSeat);
        entry.Set("leftTick", part.mLeftTick);
        late.Push(std::move(entry));
    }
    json.Set("lateParts", std::move(late));
    Json reasons = Json::MakeObject();
    for (const auto& [reason, count] : mReasons)
        reasons.Set(reason, count);
    json.Set("robotMadeFor", std::move(reasons));
    Json unwanted = Json::MakeArray();
    for (const std::string& text : mUnwanted)
        unwanted.Push(text);
    json.Set("robotMadeForNobody", std::move(unwanted));
}

} // namespace Harness
} // namespace Tolo
