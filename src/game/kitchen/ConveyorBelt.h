// The conveyor belt: carries items along a fixed path from the cooking robot across the
// kitchen, keeping them a fixed distance apart.
#pragma once

#include "core/PointPath.h"
#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/items/PowerupType.h"
#include "game/kitchen/Station.h"

#include <list>
#include <vector>

namespace Tolo {

class FrittoTron;
class Graphics;

class ConveyorBelt : public Station {
public:
    static constexpr int kDefaultItemSpacing = 50;
    // A drop is taken within this many pixels of the path, squared.
    static constexpr int kDropRangeSq = 900;
    // Drops are compared with every this many path points.
    static constexpr int kDropSampleStep = 20;
    // Near a jammed end a drop must come this close to the last item, squared.
    static constexpr int kJamDropRangeSq = 2500;
    // The last item counts as near the end within this many points of it.
    static constexpr int kNearEndPoints = 200;
    // Nothing is placed within this many points of the end.
    static constexpr int kNoPlaceEndPoints = 30;
    // Items the Money power-up needs on the belt.
    static constexpr int kMoneyPowerupMinItems = 10;

    using ItemList = std::list<SmartPtr<Item>>;

    ConveyorBelt();
    ~ConveyorBelt() override;

    void SetFrittoTron(FrittoTron* robot);
    int GetItemSpacing() const;
    // The least distance between two belt items, in path points; shared by every belt.
    void SetItemSpacing(int n);
    int GetHeightAboveGround() const;

    // Station
    void Update() override;
    bool CheckDrop(Item* item, float& distSq) override;
    // Without a pointer the item joins a belt item it touches, the nearer to it first.
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    // A click's drop joins only the belt item under the pointer (the one a click there would
    // take); otherwise the item goes down where it is held if there is room there.
    bool DropItemAt(Item* item, int x, int y, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    SmartPtr<Item> GrabItem(Item* item) override;
    bool RemoveItem(Item* item, bool force) override;
    void GetItems(std::vector<Item*>& items) override;
    void GetAvailableItems(AvailableItems& items) override;
    void Draw(Graphics* g) override;

    // Puts the item at the path's start (the robot's hand-over).
    void AddItemToStart(Item* item);
    bool HasType(ItemType type) const;
    // The item nearest the end is within 200 points of it.
    bool IsAlmostFull() const;
    // Whether the robot may put another item at the start now or soon.
    bool HasRoomAtStart() const;
    // Puts the power-up on a random belt item that may carry one; false when none may.
    bool GivePowerup(PowerupType type, int ticks);
    ItemList::iterator EraseItem(ItemList::iterator pos);
    void ReplaceItem(ItemList::iterator pos, Item* item);
    void DebugClearItems();
    // The belt's items by y; the treat tray calls it when it draws them.
    void DrawItems(Graphics* g);

    PointPath mPath; // points one pixel apart; a belt position indexes it
    FrittoTron* mFrittoTron; // not owned
    bool mFull;
    ItemList mBeltItems; // by position, the front nearest the start
    std::vector<Item*> mDrawList; // the same items, sorted by y when drawn
    float mSpeed; // path points per tick
    bool mDrawOwnItems; // false while a treat tray draws the belt's items

    static int BELT_SPACING;

private:
    bool DoCheckDrop(ToloVector2 point, float& distSq);
    // The sampled path point nearest the point; -1 for a path too short to carry items.
    int FindNearestSample(ToloVector2 point, float& distSq) const;
    // Which belt items a drop may join: those the dropped item touches, or none.
    enum class JoinTouching { Yes, No };
    bool DoDropItem(Item* item, bool test, SmartPtr<Item>* handBack, ToloVector2 point, bool placeAllowed,
                    JoinTouching joinTouching);
    enum class JoinResult { Joined, Forbidden, Apart };
    // Joins the dropped item with the belt item; a lesson may forbid touching that item.
    JoinResult Join(ItemList::iterator target, Item* item, bool test, SmartPtr<Item>* handBack);
    // The belt item a click at the point takes: a pixel hit before a hit of its box, then
    // the one lowest on screen, the earlier on a tie; end() where none.
    ItemList::iterator ItemAt(int x, int y);
    void PlaceOnPath(Item* item, int pos);
    bool IsUsable() const;
};

} // namespace Tolo
