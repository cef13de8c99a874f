// What the paced player reads off the board: the order bubbles (each line's dish and the parts
// drawn on it, with how many are still wanted), and the things it can see in the kitchen with
// where they are and whether they are ready to take; and which of them the orders would use,
// as the player judges it from those looks alone.
#include "PacedPlayer.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypeRelations.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/SandwichStation.h"
#include "game/kitchen/TipMeter.h"
#include "game/kitchen/Toaster.h"

#include <algorithm>

namespace Tolo {
namespace Harness {

namespace {

// A plain item stands for itself as its only part, so a plain line or item can be handled like a
// dish of one part.
std::multiset<ItemType> PartsOf(const PacedPlayer::Look& look) {
    return look.mParts.empty() ? std::multiset<ItemType>{look.mType} : look.mParts;
}

// Both multisets are sorted, so std::includes holds when each copy in some is matched by its own
// copy in all; for example, {bun, patty, patty} includes {patty, patty} but not {cheese}.
bool Includes(const std::multiset<ItemType>& all, const std::multiset<ItemType>& some) {
    return std::includes(all.begin(), all.end(), some.begin(), some.end());
}

// Whether the item of kind from is what the kind to is made from: a raw patty of a grilled
// one, an empty cup of a cola (a player knows the one by the look of the other).
bool MadeFrom(ItemType to, ItemType from) {
    // Walks down from to, one simpler kind at a time, and stops with false when GetSimplerType
    // hands back the same kind, and with true when the chain passes through from.
    for (ItemType type = to;;) {
        const ItemType simpler = GetSimplerType(type, to);
        if (simpler == type)
            return false;
        if (simpler == from)
            return true;
        type = simpler;
    }
}

} // namespace

// Only the kinds are read: the parts' order and their own parts are dropped, so two dishes with
// the same kinds on them look the same.
PacedPlayer::Look PacedPlayer::LookOf(Item& item) {
    Look look;
    look.mType = item.mType;
    if (item.IsComplex())
        for (const SmartPtr<Item>& part : static_cast<ComplexItem&>(item).mItems)
            look.mParts.insert(part->mType);
    return look;
}

// A customer counts only while already seated, not leaving, not finished, not covered by the robot
// and not between orders.
std::vector<PacedPlayer::Line> PacedPlayer::Orders(Board& board) const {
    std::vector<Customer*> customers;
    for (CustomerSlot& slot : board.mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer != nullptr && !customer->IsArriving() && customer->mLeaveTimer <= 0 &&
            !customer->mOrderComplete && !customer->mRobotFullOrder && customer->mSecondOrderTimer == 0)
            customers.push_back(customer);
    }
    // Longest waiting first; the stable sort keeps slot order between customers of equal age.
    std::stable_sort(customers.begin(), customers.end(),
                     [](const Customer* a, const Customer* b) { return a->mAge > b->mAge; });
    std::vector<Line> lines;
    for (Customer* customer : customers)
        for (const Customer::ItemInfo& line : customer->mItems) {
            // A unit the robot is bringing is not counted; for example, 3 needed, 1 delivered and
            // one on its way leaves 1 unit.
            const int units = line.mNumNeeded - line.mNumDelivered - (line.mRobotBringing ? 1 : 0);
            if (units > 0 && line.mItem)
                lines.push_back({customer, LookOf(*line.mItem), units});
        }
    return lines;
}

std::vector<PacedPlayer::Thing> PacedPlayer::Things(Board& board) const {
    std::vector<Thing> things;
    // Null items are skipped without a push, so each caller checks that something was added before
    // marking things.back().
    auto add = [&things](Item* item, Station* station, bool takeable) {
        if (item == nullptr)
            return;
        Thing thing;
        thing.mItem = item;
        thing.mStation = station;
        thing.mLook = LookOf(*item);
        thing.mTakeable = takeable;
        things.push_back(thing);
    };
    if (board.mBelt) {
        // Places count down from the vector's size, so with 3 belt items the first gets 2 and the
        // last gets 0, the one nearest the belt's end.
        int place = static_cast<int>(board.mBelt->mBeltItems.size());
        for (const SmartPtr<Item>& item : board.mBelt->mBeltItems) {
            add(item.get(), board.mBelt.get(), true);
            things.back().mOnBelt = true;
            things.back().mBeltPlace = --place;
        }
    }
    for (const SmartPtr<Station>& station : board.mStations) {
        Station* s = station.get();
        // The belt has already been read, and customers, the trash, the tip meter and FrittoTron
        // are not read as places that hold things to take.
        if (s == nullptr || s == board.mBelt.get() || dynamic_cast<Customer*>(s) != nullptr ||
            dynamic_cast<FrittoTron*>(s) != nullptr || dynamic_cast<TrashCan*>(s) != nullptr ||
            dynamic_cast<TipMeter*>(s) != nullptr)
            continue;
        if (auto* machine = dynamic_cast<FillingStation*>(s)) {
            add(machine->mHeldItem.get(), s, machine->IsFillComplete());
            // The check on the station keeps the flag off an earlier thing when the machine holds
            // nothing.
            if (!things.empty() && things.back().mStation == s)
                things.back().mInMachine = true;
        } else if (auto* toaster = dynamic_cast<Toaster*>(s)) {
            for (int slot = 0; slot < Toaster::kSlots; ++slot) {
                add(toaster->mSlotItem[slot].get(), s, toaster->IsDone(slot));
                if (toaster->mSlotItem[slot])
                    things.back().mInMachine = true;
            }
        } else if (auto* table = dynamic_cast<SandwichStation*>(s)) {
            add(table->mItem.get(), s, true);
            if (table->mItem)
                things.back().mOnTable = true;
        } else if (auto* shelf = dynamic_cast<GenStation*>(s)) {
            for (const GenStation::ItemInfo& place : shelf->mPlaces) {
                add(place.mItem.get(), s, true);
                if (place.mItem)
                    things.back().mOnShelf = true;
            }
        } else {
            std::vector<Item*> items;
            s->GetItems(items);
            for (Item* item : items)
                add(item, s, true);
        }
    }
    // The dragged item is the hand: no station and never takeable, which puts it first in the
    // order below.
    if (board.mDragItem)
        add(board.mDragItem.get(), nullptr, false);
    // What the player has at hand is used first: the hand, the work table, the machines and
    // shelves, then the belt from its end.
    auto order = [](const Thing& t) {
        // Ranks: hand 0, work table 1, machine 2, shelf or any other station 3, belt 4 plus its
        // place, so the item nearest the belt's end comes first on the belt.
        return t.mStation == nullptr ? 0 : t.mOnTable ? 1 : t.mInMachine ? 2 : t.mOnBelt ? 4 + t.mBeltPlace : 3;
    };
    // The stable sort keeps the order things were found within each rank.
    std::stable_sort(things.begin(), things.end(), [&order](const Thing& a, const Thing& b) { return order(a) < order(b); });
    return things;
}

bool PacedPlayer::Is(const Look& thing, const Look& line) { return thing == line; }

// A plain line has no parts, so nothing is part of it; a dish counts only when its parts fit
// within the line's and it is not already the line's item.
bool PacedPlayer::PartOf(const Look& thing, const Look& line) {
    if (line.mParts.empty())
        return false;
    if (thing.mParts.empty())
        return line.mParts.count(thing.mType) != 0;
    return Includes(line.mParts, thing.mParts) && !(thing == line);
}

bool PacedPlayer::MakingsOf(const Look& thing, const Look& line) {
    if (!thing.mParts.empty())
        return false;
    // For a plain line PartsOf gives the line's own kind, so an empty cup counts toward a cola
    // line; a thing already of the part's kind is skipped, since it is the part itself.
    for (ItemType part : PartsOf(line))
        if (part != thing.mType && MadeFrom(part, thing.mType))
            return true;
    return false;
}

std::multiset<ItemType> PacedPlayer::Missing(const Look& dish, const Look& line) {
    // A multiset difference that removes one copy per match: line {bun, patty, patty} less dish
    // {bun, patty} leaves {patty}; parts the dish has beyond the line's are ignored.
    std::multiset<ItemType> missing = PartsOf(line);
    for (ItemType part : PartsOf(dish)) {
        const auto found = missing.find(part);
        if (found != missing.end())
            missing.erase(found);
    }
    return missing;
}

void PacedPlayer::Claim(const std::vector<Line>& lines, const std::vector<Thing>& things) {
    // Claims are rebuilt from scratch each time; free() keeps any item from being claimed twice,
    // so later lines get only what earlier ones left.
    mClaims.clear();
    auto free = [this](const Thing& thing) { return mClaims.count(thing.mItem) == 0; };
    for (const Line& line : lines)
        for (int unit = 0; unit < line.mUnits; ++unit) {
            // A thing that already is the line's item fills the unit outright, and the earliest in
            // the things order is taken.
            const auto done = std::find_if(things.begin(), things.end(),
                                           [&](const Thing& t) { return free(t) && Is(t.mLook, line.mLook); });
            if (done != things.end()) {
                mClaims[done->mItem] = line;
                continue;
            }
            // The part-made dish with the most on it, then what it lacks, each part as it is
            // or what it is made from.
            const Thing* dish = nullptr;
            // On a tie in the count of parts the earlier thing stays, because the test is strictly
            // greater.
            for (const Thing& thing : things)
                if (free(thing) && !thing.mLook.mParts.empty() && PartOf(thing.mLook, line.mLook) &&
                    (dish == nullptr || thing.mLook.mParts.size() > dish->mLook.mParts.size()))
                    dish = &thing;
            std::multiset<ItemType> missing = PartsOf(line.mLook);
            if (dish != nullptr) {
                mClaims[dish->mItem] = line;
                missing = Missing(dish->mLook, line.mLook);
            }
            // Each missing part claims at most one thing, a plain item of that kind first, else
            // its makings; a part nothing is found for is left unclaimed.
            for (ItemType part : missing) {
                const Look want{part, {}};
                auto found = std::find_if(things.begin(), things.end(), [&](const Thing& t) {
                    return free(t) && t.mLook.mParts.empty() && t.mLook.mType == part;
                });
                if (found == things.end())
                    found = std::find_if(things.begin(), things.end(),
                                         [&](const Thing& t) { return free(t) && MakingsOf(t.mLook, want); });
                if (found != things.end())
                    mClaims[found->mItem] = line;
            }
        }
}

// The pointer is into mClaims and is good only until the next Claim clears it.
const PacedPlayer::Line* PacedPlayer::ClaimedFor(const Item* item) const {
    const auto found = mClaims.find(item);
    return found != mClaims.end() ? &found->second : nullptr;
}

} // namespace Harness
} // namespace Tolo
