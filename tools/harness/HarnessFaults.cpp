#include "HarnessFaults.h"

#include "game/items/AvailableItems.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Oven.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Tolo {
namespace Harness {

namespace {

const char* const kSwappedOvenClicks = "swapped-oven-clicks";
const char* const kCountsTwice = "robot-counts-twice:";
const char* const kBringsJunk = "robot-brings-junk:";

// Draws nothing and takes nothing. Filed last into the robot's count of the kitchen, it takes
// out one item of the type for each unit an order still wants with the type in it: so the
// robot counts every ordered one twice, and brings one more for each than the orders need.
class CountedTwice : public Station {
public:
    CountedTwice(Board* board, ItemType type) : mBoard(board), mType(type) { mId = "planted-counted-twice"; }
    void GetAvailableItems(AvailableItems& snapshot) override {
        if (mType < 0 || mType >= AvailableItems::kNumPlainTypes)
            return;
        auto& list = snapshot.mItemLists[mType];
        for (CustomerSlot& slot : mBoard->mCustomerSlots) {
            Customer* customer = slot.mCustomer.get();
            if (customer == nullptr)
                continue;
            for (const Customer::ItemInfo& line : customer->mItems) {
                const int units = line.mNumNeeded - line.mNumDelivered;
                for (int n = 0; n < units && Has(line.mItem.get()) && !list.empty(); ++n)
                    list.pop_front();
            }
        }
    }

private:
    bool Has(Item* item) const {
        if (item == nullptr)
            return false;
        if (item->mType == mType)
            return true;
        if (!item->IsComplex())
            return false;
        for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(item)->mItems)
            if (Has(part.get()))
                return true;
        return false;
    }

    Board* mBoard;
    ItemType mType;
};

// Draws nothing and takes nothing. Every other item the robot puts on the belt is one of the
// type, whatever the orders want.
class BringsJunk : public Station {
public:
    BringsJunk(Board* board, ItemType type) : mBoard(board), mType(type) { mId = "planted-brings-junk"; }
    void Update() override {
        FrittoTron* robot = mBoard->mFrittoTron.get();
        if (robot == nullptr)
            return;
        if (robot->mCarried && robot->mCarried.get() != mLast) {
            mLast = robot->mCarried.get();
            mJunkNext = !mJunkNext;
        }
        if (mJunkNext && robot->mNextItems.empty() && robot->mProgress == 0.0f)
            robot->AddNextItem(new Item(mType));
    }

private:
    Board* mBoard;
    ItemType mType;
    const Item* mLast = nullptr;
    bool mJunkNext = false;
};

// Draws nothing. Filed last, it stands over both ovens wherever either is drawn while the
// hand holds something, so that a drop there reaches it before them, and hands the drop to the
// oven not drawn there: a click putting something into one oven puts it into the other.
class SwappedOvens : public Station {
public:
    SwappedOvens(Board* board, Station* first, Station* second) : mBoard(board), mFirst(first), mSecond(second) {
        mId = "planted-swapped-ovens";
    }
    BodyLayer BodyLayerAt(int x, int y) override {
        if (!mBoard->mDragItem)
            return BodyLayer::None;
        return mFirst->BodyLayerAt(x, y) != BodyLayer::None || mSecond->BodyLayerAt(x, y) != BodyLayer::None
                   ? BodyLayer::Moving
                   : BodyLayer::None;
    }
    bool KnowsItsPictures() const override { return true; }
    bool DropItemAt(Item* item, int x, int y, bool test, SmartPtr<Item>* handBack) override {
        // The oven drawn on top at the point is the later one when both show there.
        Station* other = mSecond->BodyLayerAt(x, y) >= mFirst->BodyLayerAt(x, y) ? mFirst : mSecond;
        return other->DropItem(item, test, handBack);
    }

private:
    Board* mBoard;
    Station* mFirst;
    Station* mSecond;
};

void SwapOvenClicks(Board& board) {
    std::vector<Station*> ovens;
    for (const SmartPtr<Station>& station : board.mStations)
        if (dynamic_cast<Oven*>(station.get()) != nullptr)
            ovens.push_back(station.get());
    if (ovens.size() == 2)
        board.mStations.push_back(SmartPtr<Station>(new SwappedOvens(&board, ovens[0], ovens[1])));
}

} // namespace

bool CheckFault(const std::string& fault, std::string* error) {
    if (fault == kSwappedOvenClicks)
        return true;
    for (const char* kind : {kCountsTwice, kBringsJunk}) {
        if (fault.rfind(kind, 0) != 0)
            continue;
        CommonInit(); // the type names
        if (GetItemTypeByName(fault.substr(std::string(kind).size())) != kNoItemType)
            return true;
        *error = "--fault " + fault + ": no such item type";
        return false;
    }
    *error = "--fault takes swapped-oven-clicks, robot-counts-twice:TYPE or robot-brings-junk:TYPE, not '" + fault +
             "'";
    return false;
}

void PlantFaults(const std::vector<std::string>& faults, Board& board) {
    for (const std::string& fault : faults) {
        if (fault == kSwappedOvenClicks)
            SwapOvenClicks(board);
        else if (fault.rfind(kCountsTwice, 0) == 0)
            board.mStations.push_back(SmartPtr<Station>(new CountedTwice(
                &board, GetItemTypeByName(fault.substr(std::string(kCountsTwice).size())))));
        else if (fault.rfind(kBringsJunk, 0) == 0)
            board.mStations.push_back(SmartPtr<Station>(
                new BringsJunk(&board, GetItemTypeByName(fault.substr(std::string(kBringsJunk).size())))));
    }
}

} // namespace Harness
} // namespace Tolo
