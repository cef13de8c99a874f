// The harness's player: it serves a level as a player does, one move at a player's pace,
// taking every item from the belt and the machines (nothing conjured), putting things
// together and into machines, and handing them over; and it records each customer lost.
// Paced, it plays as a new player does (PacedMoves.cpp): a move a second or more apart on the
// game's clock, the belt's items taken as they come, a part-made dish left on the work table or
// kept in the hand while the next part comes, and now and then a wrong item thrown away.
#pragma once

#include "Json.h"

#include "core/MTRand.h"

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
    // The paced player's moves: at least a second apart (the game runs 100 updates a second),
    // and up to this many updates more.
    static constexpr int kPacedMoveTicks = 100;
    static constexpr int kPacedMoveSpread = 60;
    // One move in this many, with a wrong item on the belt, takes it and throws it away.
    static constexpr int kWrongItemOdds = 15;
    // A part-made dish kept in the hand is put down after this long.
    static constexpr int kKeepInHandTicks = 500;

    PlayerServer() = default;
    // The paced player, its choices drawn from the seed.
    explicit PlayerServer(unsigned long seed) : mPaced(true), mRandom(seed) {}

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
        std::string mKitchen;      // the belt, the work table and the hand as he left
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
    // The paced player's moves (PacedMoves.cpp): with an item in the hand, and the belt's item
    // as it comes taken when nothing else is to be done; false when none is made.
    bool MovePacedHeld(Board& board);
    bool TakeAsItComes(Board& board, const std::set<const Item*>& used);
    bool ThrowWrongItem(Board& board);
    // What a join left in the hand is handed over when someone waits for it, else now and then
    // kept there for the next part, else put on the work table when it is free.
    void KeepOrPutDown(Board& board, const std::vector<Customer*>& customers);
    int NextMoveTicks();
    // Notes the move about to be made: what, the item's type and the station it comes from.
    void NoteMove(const char* what, Item* item, Station* from);

    bool mPaced = false;
    MTRand mRandom;
    // The paced player's hand: since when it holds its item, and whether it keeps it there.
    const Item* mHeld = nullptr;
    int mHeldSince = 0;
    bool mKeepInHand = false;
    // The paced player's next move takes a wrong item from the belt and throws it away.
    bool mWrongItemDue = false;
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
