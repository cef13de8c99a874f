// The paced player's choice of its next click, from what it sees and what it has learnt: with
// the hand empty, a finished item to hand over, an emptied shelf's button, a machine's finished
// item (a plate taken to it first where the item goes on one), what an order needs put into a
// machine, a part taken to the dish it joins, the belt's item as it comes, the work table
// cleared; with an item in the hand, the customer who ordered it, the dish or part it joins,
// the machine that makes it what an order wants, the work table, or the trash.
#include "PacedPlayer.h"

#include "HarnessApp.h"

#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/SandwichStation.h"
#include "game/kitchen/Toaster.h"

#include <algorithm>

namespace Tolo {
namespace Harness {

namespace {

// Returns the first SandwichStation among the board's stations, or null when there is none; each
// caller checks for null before using it.
SandwichStation* WorkTable(Board& board) {
    for (const SmartPtr<Station>& station : board.mStations)
        if (auto* table = dynamic_cast<SandwichStation*>(station.get()))
            return table;
    return nullptr;
}

// Returns the first TrashCan station, or null. PlanHeld then has nowhere to throw an item, so it
// plans nothing for that item.
Station* TrashOf(Board& board) {
    for (const SmartPtr<Station>& station : board.mStations)
        if (dynamic_cast<TrashCan*>(station.get()) != nullptr)
            return station.get();
    return nullptr;
}

// Whether a machine has room for one more item.
bool HasRoom(Station* station) {
    // A FillingStation has room only while its held item is empty. A Toaster has room while any of
    // its kSlots slots is empty. Any other station, and a toaster with every slot full, reports no
    // room.
    if (auto* machine = dynamic_cast<FillingStation*>(station))
        return !machine->mHeldItem;
    if (auto* toaster = dynamic_cast<Toaster*>(station))
        for (int slot = 0; slot < Toaster::kSlots; ++slot)
            if (!toaster->mSlotItem[slot])
                return true;
    return false;
}

// A look with no parts counts as one part of its own type, so a plain item and a dish can be
// merged into one multiset in Joinable.
std::multiset<ItemType> PartsOf(const PacedPlayer::Look& look) {
    return look.mParts.empty() ? std::multiset<ItemType>{look.mType} : look.mParts;
}

} // namespace

// Only FillingStation and Toaster count as machines; the work table, shelves and belt do not.
bool PacedPlayer::IsMachine(Station* station) {
    return dynamic_cast<FillingStation*>(station) != nullptr || dynamic_cast<Toaster*>(station) != nullptr;
}

void PacedPlayer::Update(HarnessApp& app, Board& board, int tick) {
    mTick = tick;
    mBoard = &board;
    // A click is a three-step cycle: plan and point while Idle, press after kPointSettle ticks,
    // then judge after kClickSettle ticks and return to Idle.
    switch (mPhase) {
    case Phase::Idle: {
        // Nothing is planned while a pause is still running or while the board counts right-click
        // ticks.
        if (tick < mWaitUntil || board.mRightClickTicks > 0)
            return;
        // Orders and things are read again at every look, and Claim pairs them, so each ClaimedFor
        // answer reflects only the board as it is now.
        mLines = Orders(board);
        mThings = Things(board);
        Claim(mLines, mThings);
        Item* held = board.mDragItem.get();
        // The hold timer restarts whenever a different item is in the hand, so kKeepInHandTicks
        // and kGiveUpTicks count from when this item came to hand.
        if (held != mHeld) {
            mHeld = held;
            mHeldSince = tick;
        }
        const bool planned = held != nullptr ? PlanHeld(board) : PlanEmptyHand(board);
        if (!planned) {
            // With no plan, the player looks again after kLookAgain ticks rather than on the next
            // tick.
            mWaitUntil = tick + kLookAgain;
            return;
        }
        // The failed target is keyed by its item, or by its station when the intent has no item.
        // Reachable skips that key until kUnreachableTicks have passed.
        if (!Point(app, board, mIntent)) {
            // Not drawn where a player could click it now: looked at again later.
            mUnreachable[mIntent.mItem != nullptr ? static_cast<const void*>(mIntent.mItem)
                                                  : static_cast<const void*>(mIntent.mStation)] =
                tick + kUnreachableTicks;
            mWaitUntil = tick + kLookAgain;
            return;
        }
        mPhase = Phase::Pointed;
        mPhaseTick = tick;
        return;
    }
    case Phase::Pointed:
        if (tick - mPhaseTick < kPointSettle)
            return;
        // The press happens only after the pointer has rested on the target for kPointSettle
        // ticks.
        Press(app);
        mPhase = Phase::Pressed;
        mPhaseTick = tick;
        return;
    case Phase::Pressed:
        if (tick - mPhaseTick < kClickSettle)
            return;
        // Judge runs once the click has settled, before the next look is planned.
        Judge(app, board);
        mPhase = Phase::Idle;
        // Carrying something gets its own pause. An empty hand clears mWrongTake and may set
        // mWrongItemDue by a draw against kWrongItemOdds. Once set, that flag stays set until
        // PlanWrongItem runs.
        if (board.mDragItem) {
            mWaitUntil = tick + kCarryPause + static_cast<int>(mRandom.Next(static_cast<unsigned long>(kCarrySpread + 1)));
        } else {
            mWrongTake = false;
            mWaitUntil = tick + kMovePause + static_cast<int>(mRandom.Next(static_cast<unsigned long>(kMoveSpread + 1)));
            mWrongItemDue = mWrongItemDue || mRandom.Next(static_cast<unsigned long>(kWrongItemOdds)) == 0;
        }
        return;
    }
}

// Entries are never removed from mUnreachable; an entry just stops counting once its tick has
// passed.
bool PacedPlayer::Reachable(const void* what) const {
    const auto found = mUnreachable.find(what);
    return found == mUnreachable.end() || found->second <= mTick;
}

void PacedPlayer::SetIntent(Aim aim, Item* item, Station* station, Customer* customer, const std::string& what) {
    mIntent = Intent{aim, item, station, customer, what};
}

// ---- With the hand empty ----

bool PacedPlayer::PlanEmptyHand(Board& board) {
    // A due wrong item comes before anything else. PlanWrongItem clears the flag even when it
    // fails, so a failed attempt is dropped rather than retried.
    if (mWrongItemDue && PlanWrongItem(board))
        return true;
    // The planners are tried in order of priority, and the first one that sets an intent ends the
    // search.
    return PlanServe(board) || PlanShelfButton(board) || PlanMachineOut(board) || PlanIntoMachine(board) ||
           PlanJoin(board) || PlanTakeAsItComes(board) || PlanClearTable(board);
}

bool PacedPlayer::PlanServe(Board&) {
    for (const Thing& thing : mThings) {
        const Line* line = ClaimedFor(thing.mItem);
        // Only an item that already matches its claimed line is taken. Handing it over happens on
        // the next look, through CustomerFor in PlanHeld.
        if (thing.mStation == nullptr || !thing.mTakeable || line == nullptr || !Is(thing.mLook, line->mLook) ||
            !Reachable(thing.mItem))
            continue;
        SetIntent(Aim::Take, thing.mItem, thing.mStation, nullptr, "take " + Describe(thing.mLook) + " to serve");
        return true;
    }
    return false;
}

bool PacedPlayer::PlanShelfButton(Board& board) {
    for (const SmartPtr<Station>& station : board.mStations) {
        auto* shelf = dynamic_cast<GenStation*>(station.get());
        // A shelf qualifies only when its timer has run out, it has places, and every place is
        // empty.
        if (shelf == nullptr || shelf->mGenTimer > 0 || shelf->mPlaces.empty() || !Reachable(shelf) ||
            std::any_of(shelf->mPlaces.begin(), shelf->mPlaces.end(),
                        [](const GenStation::ItemInfo& place) { return static_cast<bool>(place.mItem); }))
            continue;
        SetIntent(Aim::Button, nullptr, shelf, nullptr, "press the button of the empty shelf");
        return true;
    }
    return false;
}

bool PacedPlayer::PlanMachineOut(Board& board) {
    for (const Thing& done : mThings) {
        // Only finished items inside a machine that can be taken are considered.
        if (!done.mInMachine || !done.mTakeable || !Reachable(done.mItem))
            continue;
        const Line* line = ClaimedFor(done.mItem);
        // The plate goes first so that, once it is in the hand, PlanHeld ranks the machine's item
        // highest (300) and puts the plate onto it.
        if (line != nullptr) {
            // What goes on a plate is taken out on one: the plate is taken to the machine.
            for (const Thing& dish : mThings) {
                if (dish.mStation == nullptr || dish.mInMachine || !dish.mTakeable || !Reachable(dish.mItem) ||
                    ClaimedFor(dish.mItem) == nullptr || ClaimedFor(dish.mItem)->mCustomer != line->mCustomer ||
                    !Joinable(dish.mLook, done))
                    continue;
                SetIntent(Aim::Take, dish.mItem, dish.mStation, nullptr,
                    "take " + Describe(dish.mLook) + " for the " + Describe(done.mLook) + " in " + Where(done.mStation));
                return true;
            }
            SetIntent(Aim::Take, done.mItem, done.mStation, nullptr, "take " + Describe(done.mLook) + " out");
            return true;
        }
        // Nobody wants it: it comes out when the machine is wanted for what an order needs.
        const bool wanted = std::any_of(mThings.begin(), mThings.end(), [&](const Thing& raw) {
            const Line* claim = ClaimedFor(raw.mItem);
            return claim != nullptr && !raw.mInMachine && raw.mTakeable && MakingsOf(raw.mLook, claim->mLook) &&
                   MachineFor(board, raw.mLook, done.mStation) == done.mStation;
        });
        if (wanted) {
            SetIntent(Aim::Take, done.mItem, done.mStation, nullptr,
                "take " + Describe(done.mLook) + " nobody wants out of " + Where(done.mStation));
            return true;
        }
    }
    return false;
}

bool PacedPlayer::PlanIntoMachine(Board& board) {
    const Thing* best = nullptr;
    // Belt items beat shelf items, and among belt items the lowest mBeltPlace wins. Among shelf
    // items the first one found stays.
    for (const Thing& raw : mThings) {
        const Line* line = ClaimedFor(raw.mItem);
        if (raw.mStation == nullptr || raw.mInMachine || !raw.mTakeable || line == nullptr ||
            !MakingsOf(raw.mLook, line->mLook) || !Reachable(raw.mItem) || MachineFor(board, raw.mLook) == nullptr)
            continue;
        // The belt's item nearest its end first, then the shelves'.
        if (best == nullptr || (raw.mOnBelt && (!best->mOnBelt || raw.mBeltPlace < best->mBeltPlace)))
            best = &raw;
    }
    if (best == nullptr)
        return false;
    SetIntent(Aim::Take, best->mItem, best->mStation, nullptr, "take " + Describe(best->mLook) + " for a machine");
    return true;
}

bool PacedPlayer::PlanJoin(Board&) {
    const Thing* bestPart = nullptr;
    const Thing* bestTarget = nullptr;
    // The target must be claimed, sit on a station outside any machine or shelf, and be part of
    // its line. The part must be a different thing claimed for the same customer.
    for (const Thing& target : mThings) {
        const Line* line = ClaimedFor(target.mItem);
        if (line == nullptr || target.mStation == nullptr || target.mInMachine || target.mOnShelf ||
            !PartOf(target.mLook, line->mLook))
            continue;
        for (const Thing& part : mThings) {
            const Line* partLine = ClaimedFor(part.mItem);
            if (&part == &target || part.mStation == nullptr || part.mInMachine || !part.mTakeable ||
                partLine == nullptr || partLine->mCustomer != line->mCustomer || !PartOf(part.mLook, line->mLook) ||
                !Reachable(part.mItem) || !Joinable(part.mLook, target))
                continue;
            // Onto the work table's dish first, then onto the dish with the most on it; the
            // part nearest the belt's end first.
            auto rank = [](const Thing& t) { return (t.mOnTable ? 100 : 0) + static_cast<int>(t.mLook.mParts.size()); };
            // For example, a work-table dish with 2 parts ranks 102, while a belt dish with 3
            // parts ranks 3, so the table dish wins. A tie changes the choice only when both parts
            // are on the belt.
            if (bestTarget == nullptr || rank(target) > rank(*bestTarget) ||
                (rank(target) == rank(*bestTarget) && part.mOnBelt && bestPart->mOnBelt &&
                 part.mBeltPlace < bestPart->mBeltPlace)) {
                bestPart = &part;
                bestTarget = &target;
            }
        }
    }
    if (bestPart == nullptr)
        return false;
    SetIntent(Aim::Take, bestPart->mItem, bestPart->mStation, nullptr,
        "take " + Describe(bestPart->mLook) + " for the " + Describe(bestTarget->mLook));
    return true;
}

bool PacedPlayer::PlanTakeAsItComes(Board& board) {
    const Thing* first = nullptr;
    // Picks the claimed belt item nearest the belt's end, measured by the lowest mBeltPlace.
    for (const Thing& thing : mThings)
        if (thing.mOnBelt && ClaimedFor(thing.mItem) != nullptr && Reachable(thing.mItem) &&
            (first == nullptr || thing.mBeltPlace < first->mBeltPlace))
            first = &thing;
    SandwichStation* table = WorkTable(board);
    // The take happens only while the work table is empty, so the item can be put down there.
    if (first == nullptr || table == nullptr || table->mItem)
        return false;
    SetIntent(Aim::Take, first->mItem, first->mStation, nullptr, "take " + Describe(first->mLook) + " as it comes");
    return true;
}

bool PacedPlayer::PlanClearTable(Board& board) {
    SandwichStation* table = WorkTable(board);
    // The table's item is taken only when no line claims it. With no claim, PlanHeld then normally
    // sends it to the trash.
    if (table == nullptr || !table->mItem || ClaimedFor(table->mItem.get()) != nullptr || !Reachable(table->mItem.get()))
        return false;
    SetIntent(Aim::Take, table->mItem.get(), table, nullptr, "take " + Describe(LookOf(*table->mItem)) + " nobody wants");
    return true;
}

bool PacedPlayer::PlanWrongItem(Board& board) {
    // The flag is cleared first, so the wrong-item move is tried once per draw.
    mWrongItemDue = false;
    if (!board.mBelt || board.mBelt->mBeltItems.empty())
        return false;
    auto it = board.mBelt->mBeltItems.begin();
    std::advance(it, static_cast<long>(mRandom.Next(static_cast<unsigned long>(board.mBelt->mBeltItems.size()))));
    Item* item = it->get();
    if (!Reachable(item))
        return false;
    SetIntent(Aim::Take, item, board.mBelt.get(), nullptr, "take a wrong item, " + Describe(LookOf(*item)));
    // mWrongTake makes PlanHeld throw this item away. Update clears the flag after the next click
    // that leaves the hand empty.
    mWrongTake = true;
    return true;
}

// ---- With an item in the hand ----

Customer* PacedPlayer::CustomerFor(const Look& held) const {
    // Picks the first line whose look equals the held item, skipping any customer for whom this
    // serve is recorded as refused.
    for (const Line& line : mLines) {
        if (Is(held, line.mLook) && !Refused(ServeKey(held, line.mCustomer)))
            return line.mCustomer;
    }
    return nullptr;
}

// A join recorded as refused is never planned again.
bool PacedPlayer::Joinable(const Look& held, const Thing& target) const {
    if (Refused(JoinKey(held, Key(target.mLook))))
        return false;
    std::multiset<ItemType> joined = PartsOf(held);
    for (ItemType part : PartsOf(target.mLook))
        joined.insert(part);
    // Both looks must be parts of one line, and their joined parts must fit inside that line's
    // parts, counted with repeats. For example, held {A} and target {A,B} give {A,A,B}. That fits
    // a line {A,A,B,C} but not a line {A,B}. std::includes works here because multisets are
    // sorted.
    for (const Line& line : mLines)
        if (!line.mLook.mParts.empty() && PartOf(held, line.mLook) && PartOf(target.mLook, line.mLook) &&
            std::includes(line.mLook.mParts.begin(), line.mLook.mParts.end(), joined.begin(), joined.end()))
            return true;
    return false;
}

// Looks at the type alone, with no parts, and asks whether any line wants it whole, as a part, or
// as makings.
bool PacedPlayer::IsWanted(ItemType type) const {
    const Look look{type, {}};
    return std::any_of(mLines.begin(), mLines.end(), [&](const Line& line) {
        return Is(look, line.mLook) || PartOf(look, line.mLook) || MakingsOf(look, line.mLook);
    });
}

// mMade records what a type became in each machine. Machines known to make something unwanted are
// skipped, and a known good machine with room is returned at once.
Station* PacedPlayer::MachineFor(Board& board, const Look& held, Station* busyAllowed) const {
    Station* untried = nullptr;
    bool knownBusy = false;
    for (const SmartPtr<Station>& station : board.mStations) {
        Station* machine = station.get();
        if (!IsMachine(machine) || Refused(MachineKey(held, machine)) || !Reachable(machine))
            continue;
        const bool room = HasRoom(machine) || machine == busyAllowed;
        const auto made = mMade.find({held.mType, machine});
        if (made != mMade.end()) {
            if (!IsWanted(made->second))
                continue;
            if (room)
                return machine;
            knownBusy = true;
        } else if (room && untried == nullptr && held.mParts.empty()) {
            untried = machine;
        }
    }
    // A machine known to make it what an order wants is waited for; else one is tried.
    return knownBusy ? nullptr : untried;
}

bool PacedPlayer::PlanHeld(Board& board) {
    Item* item = board.mDragItem.get();
    const Look held = LookOf(*item);
    // PlanHeld works through its options in order: throw away a wrong take, serve, join, machine,
    // put down, trash.
    Station* trash = TrashOf(board);
    if (mWrongTake && trash != nullptr) {
        SetIntent(Aim::Trash, nullptr, trash, nullptr, "throw " + Describe(held) + " away");
        return true;
    }
    if (Customer* customer = CustomerFor(held)) {
        SetIntent(Aim::Serve, nullptr, nullptr, customer, "hand " + Describe(held) + " to " + Where(customer));
        return true;
    }
    const Line* claim = ClaimedFor(item);
    const bool makings = claim != nullptr && MakingsOf(held, claim->mLook);
    // A claimed item that is not makings for a machine is taken to the dish it joins.
    if (claim != nullptr && !makings) {
        // Onto what it joins: a machine's finished item, the work table's dish, the belt's.
        const Thing* best = nullptr;
        // Machine items rank 300, table items 200 and others 0, each plus its part count. On the
        // belt, the lowest place breaks a tie.
        auto rank = [](const Thing& t) {
            return (t.mInMachine ? 300 : t.mOnTable ? 200 : 0) + static_cast<int>(t.mLook.mParts.size());
        };
        for (const Thing& target : mThings) {
            if (target.mStation == nullptr || !target.mTakeable || target.mOnShelf || !Reachable(target.mItem) ||
                !Joinable(held, target))
                continue;
            if (best == nullptr || rank(target) > rank(*best) ||
                (rank(target) == rank(*best) && target.mOnBelt && target.mBeltPlace < best->mBeltPlace))
                best = &target;
        }
        if (best != nullptr) {
            SetIntent(Aim::PutOnto, best->mItem, best->mStation, nullptr,
                "put " + Describe(held) + " onto " + Describe(best->mLook) + " in " + Where(best->mStation));
            return true;
        }
    }
    // Makings with no machine available fall through to the put-down branch below, since they are
    // still claimed.
    if (makings) {
        if (Station* machine = MachineFor(board, held)) {
            SetIntent(Aim::PutInto, nullptr, machine, nullptr, "put " + Describe(held) + " into " + Where(machine));
            return true;
        }
    }
    const bool useful = claim != nullptr;
    // A claimed item is kept or put down only until kGiveUpTicks have passed since it came to
    // hand; after that it goes to the trash.
    if (useful && mTick - mHeldSince < kGiveUpTicks) {
        // Something an order uses waits elsewhere: the hand is wanted for it.
        const bool otherWork = std::any_of(mThings.begin(), mThings.end(), [&](const Thing& t) {
            return t.mStation != nullptr && t.mTakeable && !t.mOnTable && ClaimedFor(t.mItem) != nullptr;
        });
        // The keep-or-put-down coin is tossed once per held item. Makings are never kept in the
        // hand.
        if (mHeldDecided != mHeld) {
            mHeldDecided = mHeld;
            mKeepInHand = !makings && mRandom.Next(2ul) == 0;
        }
        // Returning false makes Update look again after kLookAgain, so the held dish waits in the
        // hand.
        if (mKeepInHand && !otherWork && mTick - mHeldSince < kKeepInHandTicks)
            return false; // waits for the next part with the dish in the hand
        SandwichStation* table = WorkTable(board);
        // The table is used only when it is empty, putting down there has not been refused, and it
        // is reachable.
        if (table != nullptr && !table->mItem && !Refused(JoinKey(held, "at:" + Where(table))) && Reachable(table)) {
            SetIntent(Aim::PutOnto, nullptr, table, nullptr, "put " + Describe(held) + " down on the work table");
            return true;
        }
        // The table is taken: with other work waiting, or kept long, it goes back on the belt.
        if (board.mBelt && (otherWork || mTick - mHeldSince >= kKeepInHandTicks)) {
            SetIntent(Aim::PutOnto, nullptr, board.mBelt.get(), nullptr, "put " + Describe(held) + " down on the belt");
            return true;
        }
        // With the table taken and no reason yet to give up, the item stays in the hand and
        // nothing is planned.
        return false;
    }
    // Unclaimed items, and claimed ones held past kGiveUpTicks, are thrown away; with no trash
    // can, nothing is planned.
    if (trash == nullptr)
        return false;
    SetIntent(Aim::Trash, nullptr, trash, nullptr, "throw " + Describe(held) + " away");
    return true;
}

} // namespace Harness
} // namespace Tolo
