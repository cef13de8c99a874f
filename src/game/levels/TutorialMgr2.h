// Runs the in-level tutorials: scripted lessons inside a normal level, which the kitchen
// reports the player's actions to and asks before letting the player act.
#pragma once

#include "game/items/ItemType.h"
#include "game/levels/TutorialFlag.h"

namespace Tolo {

class Board;
class FrittoProfile;
class Graphics;
class Item;
class Station;

// Debug: a test lesson for the next level start (0 none), and the last one started.
extern int gTutorialTest;
extern int gLastTutorialTest;

// OUTLINE: the lesson state machine, its script, bubbles, dialogs, scripted customers and
// the permissions of each step join with the tutorial manager.
class TutorialMgr2 {
public:
    // 0 no tutorial; 1 a state change waits for the board; 2-82 the script's steps; 83 ends.
    using StateType = int;
    static constexpr StateType kStateNone = 0;

    explicit TutorialMgr2(Board* board);
    virtual ~TutorialMgr2();

    void Clear();
    // Picks and starts the level's lesson.
    void InitLevel();
    // A debug entry straight into a lesson.
    void TestTutorial(int n);
    bool IsActive() const;
    void EndTutorial();
    void Update();
    void Draw(Graphics* g);
    void StringsReloaded();
    void ReparseModVal();

    // Hooks the kitchen calls; each does nothing without a lesson.
    void NotifyDragItemChange();
    void NotifyItemDelivered(Item* item, bool flag);
    void NotifyItemGone(Item* item);
    void NotifyCustomerLeft();
    void NotifyBeginFill();
    void NotifyEndFill();
    void NotifyFrittoBotBack();

    // Vetoes the kitchen asks; the board asks the first four only while a lesson runs.
    bool AllowGrabItem(Station* station, Item* item);
    bool AllowDropItem(Station* station, Item* item);
    bool AllowClick(Station* station);
    bool AllowRightClickDeliver();
    bool AllowNonRightClick();
    // Asked with 153 about putting an item on a free stretch of the belt.
    bool IsAllowedBeltPickup(ItemType type);
    bool AllowRobotHilite();

    Board* mBoard;
    FrittoProfile* mProfile;
    TutorialFlag mFlag; // the lesson being run; 0 for the robot hint
    StateType mState;
};

} // namespace Tolo
