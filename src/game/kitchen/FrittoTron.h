// The cooking robot at the start of the conveyor belt: it makes what the kitchen lacks and
// puts it on the belt, one item per cycle.
#pragma once

#include "core/PointPath.h"
#include "core/SmartPtr.h"
#include "game/items/ImageInfo.h"
#include "game/items/Item.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Station.h"

#include <list>
#include <vector>

namespace Tolo {

class AvailableItems;
class Board;
class Customer;
class Graphics;
class Image;

enum FrittoTronExpr : int {
    FrittoTronExpr_Normal = 1,
    FrittoTronExpr_Frown = 2,
};

class FrittoTron : public Station {
public:
    // The eyes rest here; the background shows this position's cel.
    static constexpr int kEyeRest = 16;
    static constexpr int kEyeCels = 5;
    // Drops are answered within this many pixels of the robot's head, squared.
    static constexpr int kDropRangeSq = 2500;
    static constexpr int kDropX = 138;
    static constexpr int kDropY = 78;

    explicit FrittoTron(Board* board);
    ~FrittoTron() override;

    // Links robot and belt both ways and takes the belt path's first curve as the hand's path.
    void SetBelt(ConveyorBelt* belt);
    // Replaces the robot's own picture, deleting the previous one.
    void SetImage(Image* image);
    // Queues the item to go on the belt next and ends a generation pause.
    void AddNextItem(Item* item);
    void PauseItemGen(int ticks);
    // The robot frowns for at least this many ticks.
    void AddAnger(int ticks);

    // Station
    void Update() override;
    bool CheckDrop(Item* item, float& distSq) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    void GetItems(std::vector<Item*>& items) override;
    void GetAvailableItems(AvailableItems& items) override;
    void Draw(Graphics* g) override;
    void DrawStaticBackground(Graphics* g) override;

    // Takes the next item into the hand: the queue's first, else what the customers need.
    void GenerateItem();
    void GenerateItemFromCustomers();
    // The seated customers in seat order, except that the first whose order would use the
    // player's held item comes first.
    std::vector<Customer*> SeatedHeldItemFirst() const;
    // A menu, shirt or dog biscuit the snapshot needs and the belt lacks goes into the hand.
    bool CheckForPriorityItem(AvailableItems& snapshot);
    void DebugClearItems();
    void DrawItems(Graphics* g);
    void DrawEyes(Graphics* g);

    Board* mBoard;
    Image* mImage; // owned; when set it replaces the built-in drawing
    SmartPtr<Item> mCarried;
    SmartPtr<ConveyorBelt> mBelt;
    float mProgress; // 0 idle
    int mPauseTimer;
    bool mConveyorSoundPlayed; // the conveyor sound plays once after a reset
    PointPath mPath;
    std::list<SmartPtr<Item>> mNextItems;
    SmartPtr<ImageInfo> mEyes;
    int mEyePos; // the eye cel is this over 4
    int mEyeTarget;
    int mAngerTimer;
    int mExpression; // FrittoTronExpr
};

} // namespace Tolo
