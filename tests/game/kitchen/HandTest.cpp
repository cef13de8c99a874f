// The player's hand on a board of real machines, driven by mouse events through the widget
// manager: what the pointer hilites, taking an item, carrying it, putting it down on the
// machine drawn under the pointer or else the nearest one that takes it, and the cursor.
#include "KitchenDrawSupport.h"
#include "KitchenFixture.h"

#include "game/items/AvailableItems.h"
#include "game/items/ImageInfo.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/dialogs/Dialog.h"

namespace Tolo {
namespace test {
namespace {

// A station with a button and nothing to hold; it counts the clicks that reach it.
class ButtonStation : public Station {
public:
    // Hilites only when mHilites says so, and takes every click it is given, counting it, so tests
    // can see whether the board passed a click on.
    bool CheckHiliteForClick(int, int) override { return mHilites; }
    bool CheckClick(int, int) override {
        mClicks++;
        return true;
    }
    bool mHilites = false;
    int mClicks = 0;
};

class Hand : public KitchenFixture {
protected:
    // A machine holding a finished cola at the point.
    FillingStation* ColaAt(int x, int y, ItemType type = SmallCola) {
        // The machine takes small cups and makes the given type; dropping a finished item of that
        // type straight in leaves it complete, with the item in mHeldItem.
        FillingStation* machine = AddPlainMachine(SmallDrinkCont, type, x, y);
        EXPECT_TRUE(machine->DropItem(Make(type).get(), false, nullptr));
        EXPECT_TRUE(machine->IsFillComplete());
        return machine;
    }
    ButtonStation* AddButton() {
        // The board's station list owns the button; the raw pointer is only for the test to
        // inspect.
        auto* button = new ButtonStation();
        mBoard->mStations.push_back(SmartPtr<Station>(button));
        return button;
    }
};

TEST_F(Hand, ThePointerHilitesTheItemDrawnOnTopElseThePixelHitThenTheFrontItemThenTheLaterStation) {
    const struct {
        const char* mName;
        int mFirstX, mFirstY, mSecondX, mSecondY;
        int mPointerX, mPointerY;
        // A pixel hit outranks mere nearness; between two hits, or two misses on one line, the
        // later station's item wins; too far from both, nothing is hilited.
        int mWinner; // -1: nothing hilited
    } cases[] = {
        {"the earlier one's pixel hit beats a miss nearer the front", 100, 96, 100, 100, 100, 95, 0},
        {"the later one's pixel hit beats a miss nearer the front", 100, 100, 100, 96, 100, 95, 1},
        {"both hit: the later station's item is drawn over the earlier one's, nearer the front", 100, 100, 100, 98, 100,
         100, 1},
        {"both hit: the later one is nearer the front", 100, 98, 100, 100, 100, 100, 1},
        {"both hit on one line: the later station", 100, 100, 104, 100, 102, 100, 1},
        {"both miss on one line: the later station", 100, 100, 104, 100, 102, 95, 1},
        {"beside both", 100, 100, 104, 100, 200, 100, -1},
    };
    // Each case starts from an empty board with two colas, the first station's before the second's
    // in the list, so list order decides the ties.
    for (const auto& c : cases) {
        mBoard->mStations.clear();
        FillingStation* machines[] = {ColaAt(c.mFirstX, c.mFirstY), ColaAt(c.mSecondX, c.mSecondY)};
        MoveTo(c.mPointerX, c.mPointerY);
        mBoard->CalcHilite();
        if (c.mWinner < 0) {
            EXPECT_FALSE(mBoard->mHiliteItem) << c.mName;
            EXPECT_FALSE(mBoard->mHiliteStation) << c.mName;
            continue;
        }
        FillingStation* winner = machines[c.mWinner];
        FillingStation* loser = machines[1 - c.mWinner];
        EXPECT_EQ(mBoard->mHiliteItem.get(), winner->mHeldItem.get()) << c.mName;
        EXPECT_EQ(mBoard->mHiliteStation.get(), winner) << c.mName;
        // Only the winner's item is hilited, so the same pass must leave the other cola's flag
        // cleared.
        EXPECT_TRUE(winner->mHeldItem->mHilite) << c.mName;
        EXPECT_FALSE(loser->mHeldItem->mHilite) << c.mName;
        EXPECT_FALSE(winner->mHilite) << c.mName << ": the item is hilited, not its machine";
    }
}

TEST_F(Hand, AClickTakesTheHilitedItemWithItsOffsetTruncatedAndHeldWithin75Pixels) {
    // A large cola's picture reaches 120 pixels either side of its point and 20 up and down.
    const struct {
        float mItemX, mItemY;
        int mPointerX, mPointerY;
        int mOffsetX, mOffsetY;
    } cases[] = {
        {300.0f, 200.0f, 200, 200, 75, 0},
        {300.0f, 200.0f, 400, 210, -75, -10},
        {312.7f, 187.3f, 300, 200, 12, -12},
    };
    // The offset is the item's point less the pointer's, truncated and held to 75 either way: 300
    // - 200 = 100 gives 75, 200 - 210 = -10 stays, and 312.7 - 300 = 12.7 gives 12 while 187.3 -
    // 200 = -12.7 gives -12.
    for (const auto& c : cases) {
        mBoard->mStations.clear();
        FillingStation* machine = ColaAt(300, 200, LargeCola);
        const SmartPtr<Item> cola = machine->mHeldItem;
        // The machine's own placement is overwritten so each case sets where the cola sits
        // relative to the pointer.
        cola->SetPos(c.mItemX, c.mItemY);
        mSounds->mPlays.clear();
        MoveTo(c.mPointerX, c.mPointerY);
        mBoard->CalcHilite();
        Click(c.mPointerX, c.mPointerY);
        ASSERT_EQ(mBoard->mDragItem.get(), cola.get()) << c.mItemX;
        EXPECT_FALSE(machine->mHeldItem);
        EXPECT_EQ(mBoard->mDragOffsetX, c.mOffsetX) << c.mItemX;
        EXPECT_EQ(mBoard->mDragOffsetY, c.mOffsetY) << c.mItemX;
        // The taken item jumps to pointer plus offset, 200 + 75 = 275 in the first case, rather
        // than staying where it was drawn.
        EXPECT_FLOAT_EQ(cola->mX, static_cast<float>(c.mPointerX + c.mOffsetX));
        EXPECT_FLOAT_EQ(cola->mY, static_cast<float>(c.mPointerY + c.mOffsetY));
        EXPECT_EQ(cola->mOwnerId, "drag");
        EXPECT_EQ(mSounds->mPlays, std::vector<int>{kPickup});

        // The item follows the mouse.
        MoveTo(c.mPointerX + 7, c.mPointerY - 3);
        EXPECT_FLOAT_EQ(cola->mX, static_cast<float>(c.mPointerX + 7 + c.mOffsetX));
        EXPECT_FLOAT_EQ(cola->mY, static_cast<float>(c.mPointerY - 3 + c.mOffsetY));
        // Emptying the hand clears the drag owner, so the next case starts with no held item.
        mBoard->SetDragItem(nullptr);
        EXPECT_EQ(cola->mOwnerId, "");
    }
}

TEST_F(Hand, ADropGoesToTheNearestMachineThatTakesItAndTheEarlierOneOnATie) {
    const struct {
        int mPointerX;
        int mTaker; // -1: none
    } cases[] = {{220, 0}, {225, 1}, {215, 0}, {500, -1}};
    // Machines at x 200 and 240: pointer 220 is 20 from each and goes to the earlier one, 225 is
    // nearer the later one, 215 nearer the earlier, and 500 is out of reach of both.
    for (const auto& c : cases) {
        mBoard->mStations.clear();
        FillingStation* machines[] = {AddPlainMachine(SmallDrinkCont, SmallCola, 200, 100),
                                      AddPlainMachine(SmallDrinkCont, SmallCola, 240, 100)};
        MoveTo(c.mPointerX, 100);
        const SmartPtr<Item> cup = Make(SmallDrinkCont);
        // The cup is put in hand before the click, so the click is a drop rather than a take.
        Hold(cup);
        mSounds->mPlays.clear();
        Click(c.mPointerX, 100);
        if (c.mTaker < 0) {
            EXPECT_EQ(mBoard->mDragItem.get(), cup.get());
            // A refused drop keeps the cup in hand and plays only the error sound.
            EXPECT_EQ(mSounds->mPlays, std::vector<int>{kError});
            continue;
        }
        EXPECT_FALSE(mBoard->mDragItem) << c.mPointerX;
        EXPECT_EQ(machines[c.mTaker]->mHeldItem.get(), cup.get()) << c.mPointerX;
        EXPECT_FALSE(machines[1 - c.mTaker]->mHeldItem) << c.mPointerX;
        // A successful drop plays nothing and gives up the drag owner.
        EXPECT_TRUE(mSounds->mPlays.empty());
        EXPECT_EQ(cup->mOwnerId, "");
    }
}

TEST_F(Hand, ADropGoesToTheMachineDrawnOnTopUnderThePointerAndToNoneItCovers) {
    // Two machines whose 60 x 40 bodies overlap from (130, 120) to (160, 140); their
    // reference points lie far off, so nearness decides nothing. The first may hold a finished
    // cola drawn at (145, 130), over the overlap. Still pictures are drawn first in list order,
    // then every moving part (a held item among them) in list order.
    auto body = Solid(60, 40, kBlue);
    enum Layer { Still, Moving };
    const struct {
        const char* mName;
        int mFirstPri, mSecondPri;
        Layer mFirstLayer, mSecondLayer;
        bool mSecondTakesCups;
        bool mFirstHoldsCola;
        int mPointerX, mPointerY;
        int mTaker; // -1: none
    } cases[] = {
        {"overlap: the later one, drawn on top", 0, 0, Still, Still, true, false, 145, 130, 1},
        {"overlap: the later one, drawn on top, though the earlier one has the higher DropPri", 1, 0, Still, Still,
         true, false, 145, 130, 1},
        {"overlap: the earlier one's moving part over the later one's still body of higher DropPri", 0, 1, Moving,
         Still, true, false, 145, 130, 0},
        {"overlap: the later one's moving part over the earlier one's", 0, 0, Moving, Moving, true, false, 145, 130, 1},
        {"overlap: the one on top refuses the cup, and the one it covers is not reached", 0, 0, Still, Still, false,
         false, 145, 130, -1},
        {"the earlier one's cola drawn over the later one's body: the cup goes to the cola's machine", 0, 0, Still,
         Still, true, true, 145, 130, 0},
        {"the later one's moving part over the earlier one's cola", 0, 0, Still, Moving, true, true, 145, 130, 1},
        {"on the earlier one alone, the later one of higher DropPri", 0, 1, Still, Still, true, false, 110, 105, 0},
        {"on the later one alone, the earlier one of higher DropPri", 1, 0, Still, Moving, true, false, 180, 155, 1},
        {"on neither", 0, 0, Still, Still, true, false, 300, 300, -1},
    };
    // Bodies: the first spans (100, 100) to (160, 140), the second (130, 120) to (190, 160); (110,
    // 105) touches only the first and (180, 155) only the second.
    for (const auto& c : cases) {
        mBoard->mStations.clear();
        FillingStation* machines[] = {
            AddPlainMachine(SmallDrinkCont, SmallCola, 100, 500),
            AddPlainMachine(c.mSecondTakesCups ? SmallDrinkCont : SmallSideCont, SmallCola, 400, 500)};
        if (c.mFirstHoldsCola) {
            ASSERT_TRUE(machines[0]->DropItem(Make(SmallCola).get(), false, nullptr));
            machines[0]->mHeldItem->SetPos(145.0f, 130.0f);
        }
        // What each machine held before the click: the machine that does not take the cup must
        // keep its own, and the taker's comes back to the hand.
        const SmartPtr<Item> before[] = {machines[0]->mHeldItem, machines[1]->mHeldItem};
        const int pris[] = {c.mFirstPri, c.mSecondPri};
        const Layer layers[] = {c.mFirstLayer, c.mSecondLayer};
        const int corners[][2] = {{100, 100}, {130, 120}};
        for (int i = 0; i < 2; ++i) {
            // Each case's DropPri goes with or against the drawing order; the expected takers show
            // that what is drawn on top decides, not DropPri.
            machines[i]->mDropPri = pris[i];
            SmartPtr<ImageInfo> picture(new ImageInfo(body.get(), corners[i][0], corners[i][1], 1, ImageInfo::kNoLoop,
                                                      ImageInfo::kNoLoop, false));
            if (layers[i] == Still)
                machines[i]->mStaticImages.push_back(picture);
            else
                machines[i]->mForegroundImages.push_back(picture);
        }
        MoveTo(c.mPointerX, c.mPointerY);
        const SmartPtr<Item> cup = Make(SmallDrinkCont);
        Hold(cup);
        // The hilite is read before the click to show it names the same machine the click fills,
        // or none when the click fails.
        mBoard->CalcHilite();
        Station* hilited = mBoard->mHiliteStation.get();
        Click(c.mPointerX, c.mPointerY);
        if (c.mTaker < 0) {
            EXPECT_EQ(mBoard->mDragItem.get(), cup.get()) << c.mName;
            EXPECT_EQ(hilited, nullptr) << c.mName;
            EXPECT_EQ(machines[0]->mHeldItem, before[0]) << c.mName;
            EXPECT_EQ(machines[1]->mHeldItem, before[1]) << c.mName;
            continue;
        }
        EXPECT_EQ(machines[c.mTaker]->mHeldItem.get(), cup.get()) << c.mName;
        EXPECT_EQ(machines[1 - c.mTaker]->mHeldItem, before[1 - c.mTaker]) << c.mName;
        // With nothing held before, the hand ends empty; with the first machine's cola, the hand
        // takes the cola back.
        EXPECT_EQ(mBoard->mDragItem, before[c.mTaker]) << c.mName << ": what the machine held comes to the hand";
        EXPECT_EQ(hilited, machines[c.mTaker]) << c.mName << ": the hilite shows where the click puts it";
        // The hand is emptied so the next case's Hold starts from nothing.
        mBoard->SetDragItem(nullptr);
    }
}

TEST_F(Hand, AnItemHandedBackInExchangeComesToThePointerWithTheOffsetsOfTheDrop) {
    FillingStation* machine = ColaAt(200, 100);
    const SmartPtr<Item> cola = machine->mHeldItem;
    MoveTo(210, 100);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    Hold(cup);
    mBoard->mDragOffsetX = -6;
    mBoard->mDragOffsetY = 4;
    // MoveItem places the cup by the offsets -6 and 4, which the exchange must keep.
    mBoard->MoveItem(210, 100);
    mSounds->mPlays.clear();
    Click(210, 100);
    EXPECT_EQ(machine->mHeldItem.get(), cup.get());
    ASSERT_EQ(mBoard->mDragItem.get(), cola.get());
    // The handed-back cola goes to the pointer plus the same offsets: 210 - 6 = 204 and 100 + 4 =
    // 104.
    EXPECT_FLOAT_EQ(cola->mX, 204.0f);
    EXPECT_FLOAT_EQ(cola->mY, 104.0f);
    EXPECT_EQ(mBoard->mDragOffsetX, -6);
    EXPECT_EQ(mBoard->mDragOffsetY, 4);
    EXPECT_EQ(mSounds->mPlays, std::vector<int>{kPickup});
}

TEST_F(Hand, APressDoesNothingWhileTheBoardCannotBePlayed) {
    const struct {
        const char* mName;
        bool mPaused, mFocus, mDialog, mRunning;
    } cases[] = {
        {"paused", true, true, false, true},
        {"without focus", false, false, false, true},
        {"with a dialog open", false, true, true, true},
        {"not running", false, true, false, false},
    };
    // Each case sets exactly one blocking condition on a board whose hilite already points at the
    // cola, so only that condition can stop the take.
    for (const auto& c : cases) {
        mBoard->mStations.clear();
        FillingStation* machine = ColaAt(100, 100);
        MoveTo(100, 100);
        mBoard->CalcHilite();
        mBoard->mPaused = c.mPaused;
        mApp->mHasFocus = c.mFocus;
        mBoard->mRunning = c.mRunning;
        std::unique_ptr<Dialog> dialog;
        if (c.mDialog) {
            // The dialog uses id 77 so that KillDialog can remove it after the press.
            dialog = std::make_unique<Dialog>(nullptr, nullptr, 77, false, "", "", "", Dialog::BUTTONS_NONE);
            mApp->AddDialog(dialog.get());
        }
        mSounds->mPlays.clear();
        mApp->mWidgetManager->MouseDown(100, 100, 1);
        EXPECT_FALSE(mBoard->mDragItem) << c.mName;
        EXPECT_TRUE(machine->mHeldItem) << c.mName;
        EXPECT_FALSE(mBoard->mPaused) << c.mName << ": a press only unpauses";
        EXPECT_TRUE(mSounds->mPlays.empty()) << c.mName;
        // The release is sent as well, pairing with the press before the next case.
        mApp->mWidgetManager->MouseUp(100, 100, 1);
        if (c.mDialog)
            mApp->KillDialog(77, true, false);
        // Focus and running are restored here; the paused flag was already cleared by the press
        // itself.
        mApp->mHasFocus = true;
        mBoard->mRunning = true;
    }
    // Playable again: the same press takes the item.
    Click(100, 100);
    EXPECT_TRUE(mBoard->mDragItem);
}

TEST_F(Hand, HoldingAnItemOverAButtonNeverPressesItUntilTheClick) {
    ButtonStation* button = AddButton();
    FillingStation* machine = AddPlainMachine(SmallDrinkCont, SmallCola, 400, 100);
    MoveTo(100, 100);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    Hold(cup);
    // Five hilite passes with the cup over a button that does not hilite must never reach
    // CheckClick.
    for (int i = 0; i < 5; ++i)
        mBoard->CalcHilite();
    EXPECT_EQ(button->mClicks, 0);
    EXPECT_FALSE(mBoard->mHiliteStation);

    // A button that hilites becomes the hilited station instead of previewing a drop.
    button->mHilites = true;
    mBoard->CalcHilite();
    EXPECT_EQ(mBoard->mHiliteStation.get(), button);
    EXPECT_TRUE(button->mHilite);
    EXPECT_EQ(button->mClicks, 0);

    // The click presses it and the hand keeps its item.
    Click(100, 100);
    EXPECT_EQ(button->mClicks, 1);
    EXPECT_EQ(mBoard->mDragItem.get(), cup.get());
    // The machine at x 400 stays empty: the click went to the button, not to a drop.
    EXPECT_FALSE(machine->mHeldItem);
}

TEST_F(Hand, TheHilitePreviewsTheDropOnTheMachineOrWhatItWouldHandBack) {
    FillingStation* empty = AddPlainMachine(SmallDrinkCont, SmallCola, 100, 100);
    FillingStation* full = ColaAt(300, 100);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    // At (105, 100) the pointer is near the empty machine, which would take the cup.
    MoveTo(105, 100);
    Hold(cup);
    mBoard->CalcHilite();
    EXPECT_EQ(mBoard->mHiliteStation.get(), empty);
    EXPECT_FALSE(mBoard->mHiliteItem);
    EXPECT_TRUE(empty->mHilite);

    MoveTo(305, 100);
    mBoard->CalcHilite();
    EXPECT_FALSE(empty->mHilite) << "the last pass's hilite is cleared";
    EXPECT_EQ(mBoard->mHiliteStation.get(), full);
    EXPECT_EQ(mBoard->mHiliteItem.get(), full->mHeldItem.get());
    // Over the full machine the cola it would hand back is hilited, not the machine itself.
    EXPECT_TRUE(full->mHeldItem->mHilite);
    EXPECT_FALSE(full->mHilite);
    EXPECT_EQ(full->mHeldItem->mType, SmallCola) << "a preview changes nothing";
    EXPECT_EQ(mBoard->mDragItem.get(), cup.get());

    MoveTo(600, 500);
    mBoard->CalcHilite();
    EXPECT_FALSE(mBoard->mHiliteStation);
    EXPECT_FALSE(full->mHeldItem->mHilite);
}

TEST_F(Hand, TheCursorShowsWhatAClickWouldDo) {
    ButtonStation* button = AddButton();
    button->mHilites = true;
    MoveTo(100, 100);
    // mOver must hold, or the cursor cases would measure a pointer that is not on the board.
    ASSERT_TRUE(mBoard->mOver);
    const struct {
        const char* mName;
        bool mHolding, mPaused, mRunning;
        int mCursor;
    } cases[] = {
        {"over a button", false, false, true, 1},
        {"holding an item", true, false, true, 11},
        {"holding on a paused board", true, true, true, 0},
        {"over a button while not running", false, false, false, 0},
    };
    // Each case sets the hand and runs CalcHilite before the paused and running flags are set, so
    // only CalcCursor sees those flags.
    for (const auto& c : cases) {
        const SmartPtr<Item> cup = Make(SmallDrinkCont);
        mBoard->SetDragItem(c.mHolding ? cup.get() : nullptr);
        mBoard->CalcHilite();
        mBoard->mPaused = c.mPaused;
        mBoard->mRunning = c.mRunning;
        mBoard->CalcCursor();
        EXPECT_EQ(mApp->mCursorNum, c.mCursor) << c.mName;
        // Flags restored so the next case starts from a running, unpaused board.
        mBoard->mPaused = false;
        mBoard->mRunning = true;
    }
    button->mHilites = false;
    mBoard->SetDragItem(nullptr);
    mBoard->CalcHilite();
    mBoard->CalcCursor();
    EXPECT_EQ(mApp->mCursorNum, 0) << "over nothing";
    // A pass with nothing changed, then one after the button starts hiliting, checks that the
    // cursor follows the latest hilite.
    mBoard->CalcHilite();
    button->mHilites = true;
    mBoard->CalcHilite();
    mBoard->CalcCursor();
    EXPECT_EQ(mApp->mCursorNum, 1);
    // Leaving the board brings the cursor back to 0 without a CalcCursor call in the test.
    MoveTo(900, 700); // off the board
    EXPECT_EQ(mApp->mCursorNum, 0);
}

TEST_F(Hand, TheHandChangesOnlyThroughSetDragItem) {
    const SmartPtr<Item> first = Make(SmallDrinkCont);
    const SmartPtr<Item> second = Make(Glass);
    mBoard->SetDragItem(first.get());
    // SetDragItem marks the new item as owned by "drag", and IsDragItem matches only that exact
    // item.
    EXPECT_EQ(first->mOwnerId, "drag");
    EXPECT_TRUE(mBoard->IsDragItem(first.get()));
    EXPECT_FALSE(mBoard->IsDragItem(second.get()));

    // Someone else's claim on the leaving item is left alone.
    first->SetOwnerId("customer", "");
    mBoard->SetDragItem(second.get());
    EXPECT_EQ(first->mOwnerId, "customer");
    EXPECT_EQ(second->mOwnerId, "drag");

    // Setting the held item again does not stop a delivery in flight.
    mBoard->mRightClickTicks = 4;
    mBoard->SetDragItem(second.get());
    EXPECT_EQ(mBoard->mRightClickTicks, 4);
    // Emptying the hand ends any delivery in flight and clears the last item's drag owner.
    mBoard->SetDragItem(nullptr);
    EXPECT_EQ(mBoard->mRightClickTicks, 0);
    EXPECT_EQ(second->mOwnerId, "");
}

TEST_F(Hand, TheBoardFindsAndRemovesItemsWhereverTheyAreAndReportsThem) {
    FillingStation* full = ColaAt(100, 100);
    FillingStation* filling = AddPlainMachine(SmallDrinkCont, SmallCola, 300, 100);
    const SmartPtr<Item> filled = Make(SmallDrinkCont);
    ASSERT_TRUE(filling->DropItem(filled.get(), false, nullptr));
    const SmartPtr<Item> cola = full->mHeldItem;
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    mBoard->SetDragItem(cup.get());

    std::vector<Item*> items;
    // With true the hand's cup is listed after the station's cola; with false only the cola. The
    // cup still filling is in neither list.
    mBoard->GetAvailableItems(items, true);
    EXPECT_EQ(items, (std::vector<Item*>{cola.get(), cup.get()}));
    items.clear();
    mBoard->GetAvailableItems(items, false);
    EXPECT_EQ(items, std::vector<Item*>{cola.get()});
    // Unlike the plain list, the inventory counts the cup inside the filling machine, under
    // SmallCola.
    AvailableItems inventory(mBoard);
    mBoard->GetAvailableItems(inventory, true);
    EXPECT_EQ(inventory.mItemLists[SmallCola].size(), 2u) << "the finished cola and the one filling";
    EXPECT_EQ(inventory.mItemLists[SmallDrinkCont].size(), 1u) << "the hand's cup";

    // The second argument lets an item still filling be taken; without it the removal fails.
    EXPECT_FALSE(mBoard->RemoveItem(filled.get(), false)) << "still filling";
    EXPECT_TRUE(mBoard->RemoveItem(filled.get(), true));
    EXPECT_TRUE(mBoard->RemoveItem(cola.get(), false));
    EXPECT_FALSE(full->mHeldItem);
    EXPECT_TRUE(mBoard->RemoveItem(cup.get(), false));
    EXPECT_FALSE(mBoard->mDragItem);
    // A second removal of the cup finds it nowhere and fails.
    EXPECT_FALSE(mBoard->RemoveItem(cup.get(), false));
}

TEST_F(Hand, WhatTheTutorialForbidsSoundsAnErrorAndLeavesTheHandAsItWas) {
    // The tutorial of these tests allows no grab, drop, left click or right-click delivery.
    mBoard->mTutorialMgr->mState = 1;
    FillingStation* full = ColaAt(100, 100);
    FillingStation* empty = AddPlainMachine(SmallDrinkCont, SmallCola, 300, 100);
    // Right-click drop is allowed on the empty machine, so only the tutorial can stop the
    // right-click cases.
    empty->mAllowRightClickDrop = true;
    const struct {
        const char* mName;
        ItemType mHeld; // ItemType_None: an empty hand
        int mX;
        bool mRight;
    } cases[] = {
        {"taking an item", ItemType_None, 100, false},
        {"putting a cup into a machine", SmallDrinkCont, 300, false},
        {"sending a cup by right click", SmallDrinkCont, 500, true},
        {"sending the treat tray back", ItemType_Sampler, 500, true},
    };
    for (const auto& c : cases) {
        MoveTo(c.mX, 100);
        // ItemType_None means an empty hand, so no Hold is made and held stays null.
        const SmartPtr<Item> held = c.mHeld == ItemType_None ? SmartPtr<Item>() : Make(c.mHeld);
        if (held)
            Hold(held);
        mBoard->CalcHilite();
        mSounds->mPlays.clear();
        Click(c.mX, 100, c.mRight);
        EXPECT_EQ(mSounds->mPlays, std::vector<int>{kError}) << c.mName;
        EXPECT_EQ(mBoard->mDragItem.get(), held.get()) << c.mName;
        // No right-click delivery may start: its tick counter stays at 0.
        EXPECT_EQ(mBoard->mRightClickTicks, 0) << c.mName;
        EXPECT_TRUE(full->mHeldItem) << c.mName;
        EXPECT_FALSE(empty->mHeldItem) << c.mName;
        // The hand is emptied after each case whatever it held.
        mBoard->SetDragItem(nullptr);
    }
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone;
}

} // namespace
} // namespace test
} // namespace Tolo
