// The harness's players. The served-levels player serves a level as a player does, one move
// every 0.4 s, taking every item from the belt and the machines (nothing conjured), putting
// things together and into machines, and handing them over. The paced one (PacedPlayer.h)
// clicks as a new player does, at a person's pace. Either way this records each customer
// seated and lost, what the belt brought, and how the belt served them (BeltWatch.h).
#pragma once

#include "BeltWatch.h"
#include "Json.h"
#include "PacedPlayer.h"

#include "game/items/ItemType.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tolo {

class Board;
class Customer;
class Item;
class Station;

namespace Harness {

class HarnessApp;

class PlayerServer {
public:
    // Ticks between two moves: a move is a click to take and a click to put down.
    static constexpr int kMoveTicks = 40;

    PlayerServer() = default;
    // The paced player, its choices drawn from the seed.
    explicit PlayerServer(unsigned long seed) : mPaced(std::make_unique<PacedPlayer>(seed)) {}

    // Once per update while the board runs.
    void Update(HarnessApp& app, Board& board);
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
    // Notes the move about to be made: what, the item's type and the station it comes from.
    void NoteMove(const char* what, Item* item, Station* from);

    std::unique_ptr<PacedPlayer> mPaced;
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
    BeltWatch mBeltWatch;
};

} // namespace Harness
} // namespace Tolo
