// The cooking robot at the start of the conveyor belt: it makes what the kitchen lacks and
// puts it on the belt, one item per cycle.
#pragma once

#include "core/PointPath.h"
#include "core/SmartPtr.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Station.h"

namespace Tolo {

class Board;
class Image;
class Item;

// OUTLINE: the carried item and the queue of next items (counted Items), choosing and
// making items, the eyes, frowning and drawing join with the robot's behaviour.
class FrittoTron : public Station {
public:
    explicit FrittoTron(Board* board);
    ~FrittoTron() override;

    // Links robot and belt both ways and takes the belt path's first curve as the hand's path.
    void SetBelt(ConveyorBelt* belt);
    // Replaces the robot's own picture, deleting the previous one.
    void SetImage(Image* image);
    // Queues the item to go on the belt next and ends a generation pause.
    void AddNextItem(Item* item);
    void PauseItemGen(int ticks);
    // Empties the queue of next items.
    void DebugClearItems();

    Board* mBoard;
    Image* mImage; // owned; when set it replaces the built-in drawing
    SmartPtr<ConveyorBelt> mBelt;
    float mProgress; // 0 idle
    int mPauseTimer;
    bool mConveyorSoundPlayed; // the conveyor sound plays once after a reset
    PointPath mPath;
};

} // namespace Tolo
