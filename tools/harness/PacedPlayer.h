// The paced player: a new player at a person's pace, who serves a level by clicking. It reads
// what a player reads off the board (each order bubble's dish and its parts, what the belt, the
// machines, the shelves, the work table and the hand show), presses and releases the mouse
// through the harness's pointer at the drawn pixels of what it takes and of where it puts it,
// and learns as a player does: a join or a machine that refuses an item is remembered and not
// tried again, and what a machine made of an item is remembered too. It never asks the game
// whether a move would be taken. A click that lands on something other than what was drawn on
// top under the pointer is recorded as a misrouted click.
//
// PacedSight.cpp reads the board, PacedPlan.cpp chooses the next click, PacedClicks.cpp aims,
// clicks and judges what came of it.
#pragma once

#include "FramePixels.h"
#include "Json.h"

#include "core/MTRand.h"
#include "core/TRect.h"

#include "game/items/ItemType.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tolo {

class Board;
class Customer;
class Image;
class Item;
class Station;

namespace Harness {

class HarnessApp;

class PacedPlayer {
public:
    // A move (a take and a put) starts 1 to 1.6 s after the last one ended; the put follows
    // the take after the pointer's way across the kitchen.
    static constexpr int kMovePause = 100;
    static constexpr int kMoveSpread = 60;
    static constexpr int kCarryPause = 40;
    static constexpr int kCarrySpread = 30;
    // Updates between the pointer's arrival and the press, and from the click to judging it.
    static constexpr int kPointSettle = 2;
    static constexpr int kClickSettle = 12;
    // One move in this many, with a wrong item on the belt, takes it and throws it away.
    static constexpr int kWrongItemOdds = 15;
    // A part-made dish kept in the hand is put down after this long, and one no part has
    // come for after this long is given up.
    static constexpr int kKeepInHandTicks = 500;
    static constexpr int kGiveUpTicks = 1000;
    // With nothing to do, or what it aimed at not drawn where it can be clicked, it looks again
    // this much later; what could not be clicked is left alone for a while.
    static constexpr int kLookAgain = 10;
    static constexpr int kUnreachableTicks = 300;
    // Something put back on the belt goes where no item is this near (path points, either
    // way), and not on the belt's last points, where nothing is put down.
    static constexpr int kBeltGapRoom = 60;
    static constexpr int kBeltEndGap = 40;
    // A move refused this often is not tried again.
    static constexpr int kRefusalsToLearn = 3;

    explicit PacedPlayer(unsigned long seed) : mRandom(seed) {}

    // Once per update while the board runs.
    void Update(HarnessApp& app, Board& board, int tick);
    // Each click that went elsewhere than where it was made, and the moves, for the report.
    void AddToReport(Json& json) const;
    const std::vector<std::string>& Moves() const { return mMoves; }

    // What the player sees of an item: its kind and, for a dish, what is on it.
    struct Look {
        ItemType mType = ItemType_None;
        std::multiset<ItemType> mParts; // a dish's parts by kind; empty for a plain item
        bool operator==(const Look& o) const { return mType == o.mType && mParts == o.mParts; }
        bool operator<(const Look& o) const { return mType != o.mType ? mType < o.mType : mParts < o.mParts; }
    };
    // An order line as its bubble shows it, with the units still to hand over.
    struct Line {
        Customer* mCustomer = nullptr;
        Look mLook;
        int mUnits = 0;
    };
    // Something in the kitchen the player can see and, when it is ready, take.
    struct Thing {
        Item* mItem = nullptr;
        Station* mStation = nullptr; // null: the hand
        Look mLook;
        bool mTakeable = false; // not still being made in its machine
        bool mOnBelt = false;
        bool mInMachine = false;
        bool mOnTable = false;
        bool mOnShelf = false;
        int mBeltPlace = 0; // on the belt: 0 nearest its end
    };

    // One thing a station holds: the item (or a customer's line) and how it looks.
    struct Holding {
        const void* mId;
        Look mLook;
    };
    using HoldingMap = std::map<Station*, std::vector<Holding>>;

private:
    // ---- PacedSight.cpp ----
    static Look LookOf(Item& item);
    // The waiting customers' open lines, the one who waited longest first.
    std::vector<Line> Orders(Board& board) const;
    std::vector<Thing> Things(Board& board) const;
    // Whether the thing, as it is, is the line's item.
    static bool Is(const Look& thing, const Look& line);
    // Whether a dish can still become the line's (its parts among the line's), or a plain
    // item is one of the line's parts.
    static bool PartOf(const Look& thing, const Look& line);
    // Whether a plain item is what one of the line's parts (or the line's item) is made from
    // (a raw patty of a grilled one, an empty cup of a cola), not yet that part.
    static bool MakingsOf(const Look& thing, const Look& line);
    // The line's parts the dish lacks.
    static std::multiset<ItemType> Missing(const Look& dish, const Look& line);
    // What the orders would use: each thing given to the first line unit it serves, the
    // longest waiting first, a finished item before a dish, a dish before loose parts.
    void Claim(const std::vector<Line>& lines, const std::vector<Thing>& things);
    bool Claimed(const Item* item) const { return mClaims.count(item) != 0; }
    const Line* ClaimedFor(const Item* item) const;

    // ---- PacedPlan.cpp ----
    // The next click, chosen from what is seen: false when there is nothing to do.
    bool PlanEmptyHand(Board& board);
    bool PlanHeld(Board& board);
    bool PlanServe(Board& board);
    bool PlanShelfButton(Board& board);
    bool PlanMachineOut(Board& board);
    bool PlanIntoMachine(Board& board);
    bool PlanJoin(Board& board);
    bool PlanTakeAsItComes(Board& board);
    bool PlanClearTable(Board& board);
    bool PlanWrongItem(Board& board);
    // A machine to put the item in: one that made of its kind what an order wants, else one
    // not yet tried with it; null when none is free (busyAllowed counts as free).
    Station* MachineFor(Board& board, const Look& held, Station* busyAllowed = nullptr) const;
    // Whether the held item put onto the target makes what an order can still become, and
    // that join was not refused before.
    bool Joinable(const Look& held, const Thing& target) const;
    // The customer whose open line the held item is, and who has not refused it.
    Customer* CustomerFor(const Look& held) const;
    // Whether an order wants an item of the kind, as it is, as a part or to make one from.
    bool IsWanted(ItemType type) const;
    bool Reachable(const void* what) const;
    bool Refused(const std::string& what) const;
    static std::string MachineKey(const Look& held, const Station* machine);
    static std::string JoinKey(const Look& held, const std::string& target);
    static std::string ServeKey(const Look& held, const Customer* customer);

    // ---- PacedClicks.cpp ----
    enum class Aim { Take, PutOnto, PutInto, Serve, Trash, Button };
    struct Intent {
        Aim mAim = Aim::Take;
        Item* mItem = nullptr;       // taken, or put onto
        Station* mStation = nullptr; // where it is, or where it goes
        Customer* mCustomer = nullptr;
        std::string mWhat;           // for the moves' record
    };
    void SetIntent(Aim aim, Item* item, Station* station, Customer* customer, const std::string& what);
    // Chooses the pixel and sends the pointer there; false when what is aimed at is nowhere
    // drawn on top.
    bool Point(HarnessApp& app, Board& board, const Intent& intent);
    // One of the points (they come from the middle of what they cover out): anywhere, or on
    // the inner half, as a hand aims at something small.
    bool Choose(const std::vector<TPoint<int>>& points, bool innerHalf, int* x, int* y);
    // A drawn pixel of the item where nothing else is drawn over it.
    bool PointAtItem(Board& board, Item* item, Station* station, int* x, int* y);
    // A pixel of the station's picture that shows most (of the one picture, when given), with
    // the station drawn on top there: anywhere on it, as a person's clicks on a machine land.
    bool PointAtStation(Station* station, Image* picture, int* x, int* y);
    // A pixel of the customer's order bubble, else of the customer.
    bool PointAtCustomer(Customer* customer, int* x, int* y);
    // Where to put something on or into the station: an oven's open door, else where the
    // station took something before, else anywhere it is drawn on top.
    bool PointAtPlace(Board& board, Station* station);
    // A free stretch of the belt's drawn band.
    bool PointAtBeltGap(Board& board, int* x, int* y);
    int SeatOf(const Customer* customer) const;
    void Press(HarnessApp& app);
    void Judge(HarnessApp& app, Board& board);
    // What each station, the trash and the customers hold, to tell where a click went.
    HoldingMap Holdings(Board& board) const;
    static std::string Key(const Look& look);
    // A machine: what is put in it is made into something (a filling machine, the toaster).
    static bool IsMachine(Station* station);
    std::string Describe(const Look& look) const;
    std::string Where(Station* station) const;

    MTRand mRandom;
    Board* mBoard = nullptr;
    int mTick = 0;
    int mWaitUntil = 0;
    enum class Phase { Idle, Pointed, Pressed } mPhase = Phase::Idle;
    int mPhaseTick = 0;
    Intent mIntent;
    int mX = 0, mY = 0;
    TPoint<int> mHoldOffset; // where the held item is drawn from the pointer
    // At the press: the hand, the holdings, the sounds played, whether the aimed-at item was
    // still drawn on top under the pointer.
    Look mHeldBefore;
    Item* mHeldItemBefore = nullptr;
    HoldingMap mBefore;
    size_t mSoundsBefore = 0;
    bool mStillOnTop = true;
    std::string mPartAtPress;
    FramePixels mFrame;

    // What the player has learnt: joins and machines that refused an item, what a machine made.
    // Refusals by what was tried ("join|HELD|TARGET", "machine|HELD|ID", "serve|HELD|SEAT"):
    // a click refused at one pixel may be taken at another, so it is learnt after a few.
    std::map<std::string, int> mRefusals;
    std::set<std::string> mAccepted; // machine keys a machine took
    // Where on each station (from its reference point) a put was last taken.
    std::map<Station*, TPoint<int>> mSpots;
    std::map<std::pair<ItemType, Station*>, ItemType> mMade;     // put in, taken out
    std::map<Station*, ItemType> mPutIn;                        // what went into each machine
    std::map<int, int> mRefusedGaps; // belt path point, until when
    int mGap = 0;                    // the belt path point aimed at

    // The hand: since when it holds its item, and whether it keeps it there for its next part.
    const Item* mHeld = nullptr;
    int mHeldSince = 0;
    bool mKeepInHand = false;
    const Item* mHeldDecided = nullptr; // the held item mKeepInHand was chosen for
    bool mWrongItemDue = false;
    bool mWrongTake = false; // the item in the hand was taken to be thrown away
    // What could not be clicked (an item or a station), until when it is left alone.
    std::map<const void*, int> mUnreachable;

    // What the orders would use, as last claimed.
    std::map<const Item*, Line> mClaims;
    std::vector<Line> mLines;
    std::vector<Thing> mThings;

    std::vector<std::string> mMoves;
    std::vector<std::string> mMisrouted;
};

} // namespace Harness
} // namespace Tolo
