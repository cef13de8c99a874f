// The belt as a player suffers it, watched beside whoever serves: how long it stood full of
// what no waiting order uses while a customer waited for something the kitchen lacked, and
// each part the robot brought only after the customer who lacked it had left. What an order
// uses is counted here by the parts its bubble shows, apart from the robot's own counting, so
// that a fault in that counting shows.
#pragma once

#include "Json.h"

#include "game/items/ItemType.h"

#include <map>
#include <string>
#include <vector>

namespace Tolo {

class Board;
class Customer;
class Item;

namespace Harness {

namespace OrderParts {

// Parts by their simplest type (what the belt brings them as), with their counts.
using Parts = std::map<ItemType, int>;

// The parts of the item: a plain item itself, a dish each of its parts, nested dishes' too.
void AddParts(const Item& item, Parts& parts, int times = 1);
// What the customer's shown order still wants, by part.
Parts Wanted(Customer& customer);
// Whether every part of some is among all.
bool Within(const Parts& some, const Parts& all);
// Takes some from all; false (and nothing taken) when it is not within.
bool Take(const Parts& some, Parts& all);
std::string Describe(const Parts& parts);

} // namespace OrderParts

class BeltWatch {
public:
    // A belt stood full of what no waiting order uses for longer than this is a finding's
    // (serve_levels.py reads the seconds; the watch notes every stretch of 5 s or more).
    static constexpr int kNotedClogTicks = 500;

    void Update(Board& board, int tick);
    // "clogs": each stretch the belt stood so full, with what it held and what was lacking;
    // "lateParts": each part brought only after the customer who lacked it had left.
    void AddToReport(Json& json) const;

private:
    struct Clog {
        int mStart = 0;
        int mEnd = 0;
        std::string mBelt;
        std::string mLacking;
    };
    struct Left {
        int mTick;
        int mSeat;
        const Customer* mCustomer; // while he is still in the seat
        OrderParts::Parts mLacking;
    };
    struct Late {
        int mTick;
        ItemType mType;
        int mSeat;
        int mLeftTick;
    };

    // Customers seated and still waiting for their shown order.
    static std::vector<Customer*> Waiting(Board& board);
    // What the waiting orders still want that the kitchen does not hold: the stations, the
    // shelves and what their refill brings, the hand, when asked the robot's hand, and the
    // belt's first items from its end (all of them: -1).
    static OrderParts::Parts Lacking(Board& board, const std::vector<Customer*>& waiting, bool withRobot,
                                     int beltItems);
    void WatchLeaving(Board& board, int tick);
    void WatchClog(Board& board, int tick);
    void WatchRobot(Board& board, int tick);

    std::map<const Customer*, int> mSeats;
    std::vector<const Customer*> mLeftSeen;
    std::vector<Left> mLeft;
    std::vector<Late> mLate;
    std::vector<Clog> mClogs;
    int mClogStart = -1;
    int mLastTick = 0;
    std::string mClogBelt;
    std::string mClogLacking;
    const Item* mLastCarried = nullptr;
    // What the robot made, by whom it was for; the first few made for nobody.
    static constexpr size_t kUnwantedNoted = 5;
    std::map<std::string, int> mReasons;
    std::vector<std::string> mUnwanted;
};

} // namespace Harness
} // namespace Tolo
