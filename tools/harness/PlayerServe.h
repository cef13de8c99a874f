// The harness's player: it serves a level as a player does, one move at a player's pace,
// taking every item from the belt and the machines (nothing conjured), putting things
// together and into machines, and handing them over; and it records each customer lost.
#pragma once

#include "Json.h"

#include "game/items/ItemType.h"

#include <map>
#include <set>
#include <vector>

namespace Tolo {

class Board;
class Customer;
class Item;

namespace Harness {

class PlayerServer {
public:
    // Ticks between two moves: a move is a click to take and a click to put down.
    static constexpr int kMoveTicks = 40;

    // Once per update while the board runs.
    void Update(Board& board);
    // What the belt brought, by type, and each customer lost with what the kitchen lacked
    // for him and how often the belt brought each of those while he sat.
    Json Report() const;

private:
    struct Arrival {
        int mTick;
        ItemType mType;
    };
    struct Lost {
        int mSeat;
        int mKind;
        int mSatTick;
        int mLeftTick;
        std::vector<ItemType> mLacking;
        std::vector<int> mBrought; // per lacking type: how often the belt brought it meanwhile
    };

    void WatchBelt(Board& board);
    void WatchCustomers(Board& board);
    bool MakeMove(Board& board);

    int mTick = 0;
    int mCooldown = 0;
    const Item* mLastCarried = nullptr;
    std::vector<Arrival> mArrivals;
    std::map<const Customer*, int> mSatAt;
    std::set<const Customer*> mRecordedLost;
    std::vector<Lost> mLost;
};

} // namespace Harness
} // namespace Tolo
