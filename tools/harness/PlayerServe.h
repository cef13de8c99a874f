// The harness's player: it serves a level as a player does, one move at a player's pace,
// taking every item from the belt and the machines (nothing conjured), putting things
// together and into machines, and handing them over; and it records each customer lost.
#pragma once

#include "Json.h"

#include "game/items/ItemType.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tolo {

class Board;
class Customer;
class Item;
class Station;

namespace Harness {

class PlayerServer {
public:
    // Ticks between two moves: a move is a click to take and a click to put down.
    static constexpr int kMoveTicks = 40;

    // Once per update while the board runs.
    void Update(Board& board);
    // What the belt brought, by type, and each customer lost with what the kitchen lacked
    // for him and how often the belt brought each of those while he sat; every customer seated
    // with his order and how it ended, the player's moves, and the level's money and goal.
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
    struct Seated {
        int mSeat = 0;
        int mKind = 0;
        int mSatTick = 0;
        int mEndTick = -1; // served or gone
        bool mServed = false;
        int mTipLevel = 0;
        int mPrice = 0;
        int mTip = 0;
        std::string mOrder;
    };
    struct Tally {
        int mMoney = 0;
        int mGoal = 0;
        int mFoodMoney = 0;
        int mTipMoney = 0;
        int mServed = 0;
        int mLost = 0;
        int mTotal = 0;
    };

    void WatchBelt(Board& board);
    void WatchCustomers(Board& board);
    bool MakeMove(Board& board);
    // Notes the move about to be made: what, the item's type and the station it comes from.
    void NoteMove(const char* what, Item* item, Station* from);

    int mTick = 0;
    int mCooldown = 0;
    const Item* mLastCarried = nullptr;
    std::vector<Arrival> mArrivals;
    std::map<const Customer*, int> mSatAt;
    std::set<const Customer*> mRecordedLost;
    std::vector<Lost> mLost;
    std::map<const Customer*, size_t> mSeatedIndex;
    std::vector<Seated> mSeated;
    std::vector<std::string> mMoves;
    Tally mTally;
};

} // namespace Harness
} // namespace Tolo
