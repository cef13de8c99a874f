// The lessons played through, the way the kitchen reports the player's actions: the state
// after each event, and what each step lets the player do, shows and sets up on entry.
#include "TutorialTestSupport.h"

#include "game/app/BubbleText.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/Station.h"
#include "game/kitchen/TrashCan.h"
#include "ui/dialogs/Dialog.h"

#include <algorithm>
#include <map>
#include <sstream>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class TutorialScript : public TutorialWorld {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        for (const char* id : {"belt", "workstation", "trash", "oven2", "toaster", "tipmeter", "samples", "cola"})
            mStations[id] = AddStation(id);
    }

    // Events separated by blanks: hand (an item), empty, dish:N, tray:N, deliver, gone,
    // fill-start, fill-end, left, robot-back, click:ID, ticks:N. The state after each.
    std::vector<int> Play(const std::string& events) {
        std::vector<int> states;
        std::istringstream in(events);
        for (std::string event; in >> event;) {
            const size_t colon = event.find(':');
            const std::string name = event.substr(0, colon);
            const std::string arg = colon == std::string::npos ? "" : event.substr(colon + 1);
            if (name == "hand")
                HandItem(Bacon);
            else if (name == "empty")
                HandEmpty();
            else if (name == "dish")
                HandDish(std::stoi(arg));
            else if (name == "tray")
                HandTray(std::stoi(arg));
            else if (name == "deliver")
                Deliver();
            else if (name == "gone")
                Tut()->NotifyItemGone(nullptr);
            else if (name == "fill-start")
                Tut()->NotifyBeginFill();
            else if (name == "fill-end")
                Tut()->NotifyEndFill();
            else if (name == "left")
                Tut()->NotifyCustomerLeft();
            else if (name == "robot-back")
                Tut()->NotifyFrittoBotBack();
            else if (name == "click")
                Tut()->AllowClick(mStations.at(arg));
            else if (name == "ticks")
                Ticks(std::stoi(arg));
            else
                ADD_FAILURE() << "unknown event " << event;
            states.push_back(Tut()->mState);
        }
        return states;
    }

    // What a step allows, as the station ids and flags of the script's tables read.
    std::string Allowed() {
        TutorialMgr2* t = Tut();
        std::string out = "G";
        for (const std::string* id : {&t->mGrab1, &t->mGrab2})
            if (*id != "invalid")
                out += " " + *id;
        out += "; D";
        for (const std::string* id : {&t->mDrop1, &t->mDrop2, &t->mDrop3})
            if (*id != "invalid")
                out += " " + *id;
        if (t->mClick != "invalid")
            out += "; C " + t->mClick;
        const std::pair<bool, const char*> flags[] = {
            {t->mAllowRightClickDeliver, "RC"},
            {!t->mAllowNonRightClick, "no clicks"},
            {!t->mAllowRobotHilite, "no robot"},
            {t->mAllowBeltPlace, "place"},
            {t->mBeltItemType != ItemType_None, "belt raw"},
            {t->mPickupAdvances, "pickup"},
            {t->mDropAdvances, "drop"},
            {t->mDeliverAdvances, "deliver"},
            {t->mGoneAdvances, "gone"},
            {t->mClickAdvances, "click"},
        };
        for (const auto& [set, name] : flags)
            if (set)
                out += std::string("; ") + name;
        if (t->mAdvanceDelay != 0)
            out += "; delay " + std::to_string(t->mAdvanceDelay);
        return out;
    }

    // The types of the order's first line's dish, sorted, or of a plain item.
    static std::vector<ItemType> OrderTypes(Customer* customer, size_t line = 0) {
        std::vector<ItemType> types;
        if (customer == nullptr || customer->mItems.size() <= line)
            return types;
        Item* item = customer->mItems[line].mItem;
        if (item->IsComplex()) {
            for (const SmartPtr<Item>& child : static_cast<ComplexItem*>(item)->mItems)
                types.push_back(child->mType);
        } else {
            types.push_back(item->mType);
        }
        std::sort(types.begin(), types.end());
        return types;
    }
    Customer* Pending(size_t index) {
        auto it = Tut()->mPendingCustomers.begin();
        for (size_t i = 0; i < index && it != Tut()->mPendingCustomers.end(); ++i)
            ++it;
        return it == Tut()->mPendingCustomers.end() ? nullptr : it->get();
    }
    bool Blinking(const char* id) { return mStations.at(id)->mBlinkCount > 0; }
    int OpenDialogText() {
        Dialog* dialog = mApp->GetDialog(15);
        return dialog != nullptr ? Tut()->mDialogTextId : -1;
    }

    std::map<std::string, Station*> mStations;
};

using States = std::vector<int>;

} // namespace

TEST_F(TutorialScript, TheBasicsLesson) {
    mProfile->mPlayLevel = 0;
    Tut()->InitLevel();
    ASSERT_EQ(2, Tut()->mState);
    EXPECT_EQ(1619, OpenDialogText());
    EXPECT_EQ(1620, Tut()->mTextId);
    EXPECT_EQ("G belt; D belt", Allowed());
    ASSERT_EQ(1u, Tut()->mPendingCustomers.size());
    EXPECT_EQ(100, Tut()->mCustomerDelay);
    EXPECT_EQ((std::vector<ItemType>{Bacon, EggFried, EggFried, PlateEntree}), OrderTypes(Pending(0)));

    EXPECT_EQ((States{3, 3, 4, 4, 5}), Play("hand dish:1 dish:2 dish:3 dish:4"));
    EXPECT_EQ("G; D customer; RC", Allowed());
    EXPECT_EQ((States{6, 6, 7}), Play("deliver ticks:79 ticks:1"));
    EXPECT_EQ(1624, Tut()->mTextId);
    // The first customer still waits: the second's delay is now the delay of both.
    ASSERT_EQ(2u, Tut()->mPendingCustomers.size());
    EXPECT_EQ(100, Tut()->mCustomerDelay);
    EXPECT_EQ((std::vector<ItemType>{EggFried, SausagePatty, SausagePatty, PlateEntree}), OrderTypes(Pending(1)));
    EXPECT_EQ((States{8, 8, 9}), Play("hand deliver ticks:80"));
    EXPECT_EQ(1626, OpenDialogText());
    EXPECT_EQ((States{9, 10}), Play("empty hand"));
    EXPECT_TRUE(Blinking("workstation"));
    EXPECT_EQ("G; D workstation; drop", Allowed());
    EXPECT_EQ((States{11, 12}), Play("empty hand"));
    EXPECT_TRUE(Blinking("belt"));
    EXPECT_EQ("G; D belt; place; drop", Allowed());
    EXPECT_EQ((States{13, 14}), Play("empty hand"));
    EXPECT_TRUE(Blinking("trash"));
    EXPECT_EQ((States{14, 14, 15}), Play("gone ticks:99 ticks:1"));
    EXPECT_EQ(1633, OpenDialogText());
    EXPECT_EQ((States{15, 0}), Play("ticks:9 ticks:1"));
    EXPECT_TRUE(mProfile->HasDoneTutorial(TUTORIAL_BASICS));
}

TEST_F(TutorialScript, DeliveringTheWholePlateSkipsTheRightClickStep) {
    Tut()->TestTutorial(1);
    EXPECT_EQ((States{3, 4, 5, 6, 7, 7, 9}), Play("hand dish:2 dish:4 deliver ticks:80 deliver ticks:80"));
}

TEST_F(TutorialScript, TheFillMachineLessonWithCola) {
    Tut()->TestTutorial(2);
    EXPECT_EQ((States{17}), Play("ticks:2"));
    EXPECT_TRUE(Tut()->mHasCola);
    EXPECT_EQ(1634, OpenDialogText());
    EXPECT_EQ(1635, Tut()->mTextId);
    EXPECT_EQ((std::vector<ItemType>{LargeCola}), OrderTypes(Pending(0)));
    EXPECT_EQ((States{17, 18}), Play("empty hand"));
    EXPECT_TRUE(Blinking("cola"));
    EXPECT_EQ("G; D cola", Allowed());
    // Starting the fill only sends the bubble away; its end moves on.
    EXPECT_EQ((States{18}), Play("fill-start"));
    EXPECT_EQ(nullptr, Tut()->mBubble.get());
    EXPECT_EQ((States{19}), Play("fill-end"));
    EXPECT_EQ("G cola; D customer; RC", Allowed());
    EXPECT_EQ((States{19, 20}), Play("deliver ticks:80"));
    // Two more customers, seated at once: only the first one is still on its way.
    EXPECT_EQ(1u, Tut()->mPendingCustomers.size());
    EXPECT_EQ((States{21, 22, 23, 24, 25, 26}), Play("fill-start hand fill-start deliver hand empty"));
    EXPECT_EQ("G cola; D; RC; no clicks", Allowed());
    EXPECT_EQ(1653, Tut()->mTextId);
    EXPECT_EQ((States{26, 27, 0}), Play("deliver ticks:80 ticks:10"));
}

TEST_F(TutorialScript, TheFillMachineLessonPicksColaOrFries) {
    const struct {
        bool mColaStation;
        int mTest;
        bool mHasCola;
    } cases[] = {{true, 0, true}, {false, 0, false}, {false, 1, true}, {true, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mColaStation << " " << c.mTest);
        mStations.at("cola")->mId = c.mColaStation ? "cola" : "none";
        Tut()->Clear();
        gMachineColaTest = c.mTest;
        Tut()->SetState(16, false);
        Ticks(2);
        ASSERT_EQ(17, Tut()->mState);
        EXPECT_EQ(c.mHasCola, Tut()->mHasCola);
        EXPECT_EQ(c.mHasCola ? "cola" : "fries", Tut()->mFillStation);
        EXPECT_EQ(c.mHasCola ? LargeDrinkCont : LargeSideCont, Tut()->mFillContainerType);
        EXPECT_EQ(c.mHasCola ? LargeCola : LargeFries, Tut()->mFillOrderType);
        EXPECT_EQ(c.mHasCola ? 1635 : 1636, Tut()->mTextId);
        EXPECT_EQ((std::vector<ItemType>{c.mHasCola ? LargeCola : LargeFries}), OrderTypes(Pending(0)));
        Play("hand");
        EXPECT_EQ(c.mHasCola ? "G; D cola" : "G; D fries", Allowed());
    }
}

// The closing words tell of the machine the kitchen has: cups to the cola machine's player,
// boxes to the fryer's.
TEST_F(TutorialScript, TheFillMachineLessonClosesWithWordsOfItsMachine) {
    for (const bool cola : {true, false}) {
        SCOPED_TRACE(cola ? "cola" : "fries");
        mStations.at("cola")->mId = cola ? "cola" : "none";
        Tut()->Clear();
        gMachineColaTest = 0;
        Tut()->SetState(16, false);
        Ticks(2);
        ASSERT_EQ(17, Tut()->mState);
        EXPECT_EQ((States{17, 18, 18, 19, 19, 20, 21, 22, 23, 24, 25, 26, 26, 27}),
                  Play("empty hand fill-start fill-end deliver ticks:80 fill-start hand fill-start deliver hand empty "
                       "deliver ticks:80"));
        EXPECT_EQ(cola ? 1655 : 1808, OpenDialogText());
    }
}

TEST_F(TutorialScript, TheOvenLesson) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        for (auto& entry : mStations)
            entry.second->mBlinkCount = 0;
        Tut()->TestTutorial(4 + variant);
        EXPECT_EQ(28, Tut()->mState);
        EXPECT_EQ(variant == 0 ? SteakRaw : ChickenRaw, Tut()->mRawType);
        EXPECT_EQ(variant == 0 ? SteakGrilled : ChickenGrilled, Tut()->mCookedType);
        EXPECT_EQ((States{29}), Play("ticks:2"));
        EXPECT_EQ(1656, OpenDialogText());
        // Variant 1 shows each text's alternative, the id after it.
        EXPECT_EQ(1657 + variant, Tut()->mTextId);
        EXPECT_EQ("G belt; D; RC; belt raw; pickup", Allowed());
        EXPECT_EQ((std::vector<ItemType>{PlateEntree, variant == 0 ? SteakGrilled : ChickenGrilled}),
                  OrderTypes(Pending(0)));
        EXPECT_EQ((States{30}), Play("hand"));
        EXPECT_TRUE(Blinking("oven2"));
        EXPECT_EQ("G; D oven2; RC; drop; delay 100", Allowed());
        EXPECT_EQ((States{30, 30, 31}), Play("empty ticks:99 ticks:1"));
        EXPECT_EQ(1661 + variant, Tut()->mTextId);
        EXPECT_EQ((States{32, 32, 33, 34}), Play("hand empty hand empty"));
        EXPECT_EQ("G belt; D oven2; RC; no clicks; drop; delay 100", Allowed());
        EXPECT_EQ((States{34, 34, 35, 36}), Play("hand empty ticks:100 hand"));
        EXPECT_TRUE(Blinking("trash"));
        EXPECT_EQ((States{36, 37}), Play("gone ticks:100"));
        EXPECT_EQ(1673, OpenDialogText());
        EXPECT_EQ((States{0}), Play("ticks:10"));
    }
}

TEST_F(TutorialScript, TheToasterLesson) {
    Tut()->TestTutorial(6);
    EXPECT_EQ(WaffleRaw, Tut()->mRawType);
    EXPECT_EQ(Waffle, Tut()->mCookedType);
    EXPECT_EQ((States{39, 40}), Play("ticks:2 hand"));
    EXPECT_EQ(1677, Tut()->mTextId);
    EXPECT_TRUE(Blinking("toaster"));
    EXPECT_EQ((States{40, 41}), Play("empty ticks:100"));
    EXPECT_EQ("G toaster belt; D customer belt toaster; RC; deliver", Allowed());
    EXPECT_EQ((States{42}), Play("deliver"));
    EXPECT_EQ((std::vector<ItemType>{PlateEntree, Waffle, Waffle}), OrderTypes(Pending(0)));
    // Its box tells of the customer: past its own intro it waits while he is still to come.
    Play("ticks:130");
    ASSERT_NE(nullptr, Tut()->mBubble);
    EXPECT_EQ(0.0f, Tut()->mBubble->GetScale());
    EXPECT_EQ("G belt; D; belt raw; pickup", Allowed());
    EXPECT_EQ((States{43, 43, 44, 45}), Play("hand empty hand empty"));
    EXPECT_EQ(50, Tut()->mCustomerDelay);
    // Only a dish of exactly two moves on.
    EXPECT_EQ((States{45, 45, 46}), Play("dish:3 dish:1 dish:2"));
    EXPECT_EQ((States{47, 47, 48, 48, 49}), Play("hand deliver ticks:100 deliver ticks:100"));
    EXPECT_EQ("G belt; D belt; RC; no clicks; belt raw; drop; delay 100", Allowed());
    EXPECT_EQ((States{49, 50}), Play("empty ticks:100"));
    EXPECT_EQ("G toaster belt; D customer toaster belt; RC; deliver; delay 100", Allowed());
    EXPECT_EQ((States{50, 51, 0}), Play("deliver ticks:100 ticks:10"));

    Tut()->TestTutorial(7);
    EXPECT_EQ(Bread, Tut()->mRawType);
    EXPECT_EQ(Toast, Tut()->mCookedType);
    Play("ticks:2");
    EXPECT_EQ(1676, Tut()->mTextId);
}

// The toaster lesson's steps let the player do what they ask: the bread (or waffle) goes back
// on any free stretch of the belt and is taken from there again, since the next step puts it in
// the toaster from the hand; and a single toasted slice can be made into the plate of two the
// customer waits for.
TEST_F(TutorialScript, TheToasterLessonsStepsAcceptTheClicksTheirGoalsNeed) {
    Tut()->TestTutorial(7);
    EXPECT_EQ((States{39, 40, 40, 41, 42, 43}), Play("ticks:2 hand empty ticks:100 deliver hand"));
    Station* belt = mStations.at("belt");
    // The bread in the hand goes down on an empty stretch of the belt.
    EXPECT_TRUE(Tut()->AllowDropItem(belt, nullptr));
    EXPECT_TRUE(Tut()->IsAllowedBeltPickup(ItemType_None));
    EXPECT_EQ((States{43}), Play("empty"));
    // Taken again from the belt: only the bread, not the plate beside it.
    EXPECT_TRUE(Tut()->AllowGrabItem(belt, nullptr));
    EXPECT_TRUE(Tut()->IsAllowedBeltPickup(Bread));
    EXPECT_FALSE(Tut()->IsAllowedBeltPickup(PlateEntree));
    EXPECT_EQ((States{44}), Play("hand"));
    EXPECT_EQ("G; D toaster; RC; drop", Allowed());
    // One toasted slice comes out of the toaster while the order wants two on a plate: the
    // plate on the belt takes the slice, the toaster gives the plate the second.
    EXPECT_EQ((States{45, 45, 46, 47}), Play("empty ticks:150 dish:2 hand"));
    EXPECT_EQ("G toaster belt; D customer toaster belt; RC; deliver; delay 100", Allowed());
}

TEST_F(TutorialScript, TheRightClickLesson) {
    mProfile->mNeedRightClickTut = true;
    Tut()->TestTutorial(11);
    EXPECT_EQ((States{53, 54}), Play("ticks:2 hand"));
    EXPECT_EQ("G belt; D; RC", Allowed());
    EXPECT_EQ((States{54, 55}), Play("deliver ticks:80"));
    // The first delivery changes nothing to see; the second ends the step.
    ASSERT_NE(nullptr, Tut()->mBubble.get());
    EXPECT_EQ((States{55}), Play("deliver"));
    EXPECT_NE(nullptr, Tut()->mBubble.get());
    EXPECT_EQ((States{55, 55, 56}), Play("deliver ticks:79 ticks:1"));
    EXPECT_FALSE(mProfile->mNeedRightClickTut);
    EXPECT_EQ((States{0}), Play("ticks:10"));
}

TEST_F(TutorialScript, TheRobotDragLesson) {
    Tut()->TestTutorial(8);
    EXPECT_EQ((States{58}), Play("ticks:2"));
    ASSERT_EQ(1u, Tut()->mPendingCustomers.size());
    Customer* customer = Pending(0);
    ASSERT_EQ(4u, customer->mItems.size());
    EXPECT_EQ(LargeCola, customer->mItems[0].mItem->mType);
    EXPECT_EQ(LargeFries, customer->mItems[1].mItem->mType);
    EXPECT_EQ((States{58, 59}), Play("ticks:149 ticks:1"));
    EXPECT_TRUE(Blinking("tipmeter"));
    EXPECT_EQ("G tipmeter; D", Allowed());
    EXPECT_EQ((States{60, 60}), Play("hand empty"));
    EXPECT_EQ(nullptr, Tut()->mBubble.get());
    EXPECT_EQ((States{61, 0}), Play("left ticks:10"));
}

TEST_F(TutorialScript, TheRobotClickLesson) {
    Tut()->TestTutorial(9);
    EXPECT_EQ(63, Tut()->mState);
    ASSERT_EQ(3u, Tut()->mPendingCustomers.size());
    EXPECT_EQ((std::vector<ItemType>{LargeCola}), OrderTypes(Pending(0), 1));
    EXPECT_EQ((std::vector<ItemType>{LargeFries}), OrderTypes(Pending(1), 1));
    EXPECT_EQ((std::vector<ItemType>{LargeVanillaSundae}), OrderTypes(Pending(2), 1));
    EXPECT_EQ((States{64}), Play("ticks:150"));
    EXPECT_EQ("G; D; C tipmeter; no robot; click", Allowed());
    EXPECT_EQ((States{64, 65, 66, 67, 67, 68}), Play("click:belt click:tipmeter deliver deliver deliver ticks:40"));
    EXPECT_EQ(1711, Tut()->mTextId);
    EXPECT_EQ((States{69, 70, 70, 71, 0}), Play("deliver deliver deliver ticks:80 ticks:10"));
}

TEST_F(TutorialScript, TheSamplesLesson) {
    Tut()->TestTutorial(10);
    EXPECT_EQ((States{73}), Play("ticks:2"));
    ASSERT_EQ(1u, Tut()->mPendingCustomers.size());
    EXPECT_EQ(10, Tut()->mCustomerDelay);
    EXPECT_EQ(2500, Pending(0)->mStartWait);
    EXPECT_EQ(3000, Pending(0)->mPatience[Customer::kNumPatienceLevels - 1]);
    EXPECT_FALSE(Blinking("samples"));
    Play("ticks:70");
    EXPECT_TRUE(Blinking("samples"));
    EXPECT_EQ((States{74, 75, 76}), Play("hand empty hand"));
    EXPECT_EQ("G samples; D customer", Allowed());
    // The step moves on once the tray taken has given one treat, however many it held.
    EXPECT_EQ((States{76, 76, 77}), Play("tray:4 tray:4 tray:3"));
    EXPECT_EQ((States{78, 78, 79}), Play("empty deliver ticks:80"));
    EXPECT_EQ(1720, OpenDialogText());
    EXPECT_EQ((States{0}), Play("ticks:10"));
}

TEST_F(TutorialScript, TheRobotHint) {
    mProfile->mNoUseFBCount = 3;
    const int mask = mProfile->mTutorialMask;
    Tut()->TestTutorial(12);
    EXPECT_EQ(81, Tut()->mState);
    EXPECT_EQ((States{82, 82, 82, 0}), Play("ticks:2 robot-back ticks:29 ticks:1"));
    EXPECT_EQ(0, mProfile->mNoUseFBCount);
    EXPECT_EQ(mask, mProfile->mTutorialMask);

    const struct {
        int mBanner;
        bool mAnnoying, mDogBag;
    } cases[] = {{1611, false, true}, {1612, true, false}};
    for (const auto& c : cases) {
        mProfile->mFBHintAnnoying = true;
        mProfile->mFBHintDogBag = true;
        mProfile->mNoUseFBCount = 5;
        Tut()->TestTutorial(12);
        Tut()->mBannerStrId = c.mBanner;
        mProfile->mDirty = false;
        Play("ticks:2 robot-back");
        EXPECT_EQ(c.mAnnoying, mProfile->mFBHintAnnoying) << c.mBanner;
        EXPECT_EQ(c.mDogBag, mProfile->mFBHintDogBag) << c.mBanner;
        EXPECT_EQ(5, mProfile->mNoUseFBCount);
        EXPECT_TRUE(mProfile->mDirty);
    }
}

TEST_F(TutorialScript, AReloadRebuildsAStepWithoutRepeatingItsEntry) {
    Tut()->TestTutorial(11);
    Play("ticks:2 hand deliver ticks:80");
    ASSERT_EQ(55, Tut()->mState);
    const size_t waiting = Tut()->mPendingCustomers.size();
    mApp->KillDialog(15);
    Tut()->StringsReloaded();
    EXPECT_EQ(55, Tut()->mState);
    EXPECT_EQ(waiting, Tut()->mPendingCustomers.size());
    EXPECT_EQ(nullptr, mApp->GetDialog(15));
    EXPECT_EQ("G belt; D; RC", Allowed());
    EXPECT_EQ(1703, Tut()->mTextId);

    // A pending step keeps its countdown.
    Tut()->TestTutorial(8);
    Play("ticks:2 ticks:100");
    ASSERT_EQ(58, Tut()->mState);
    Tut()->StringsReloaded();
    EXPECT_EQ(59, Tut()->mPendingState);
    EXPECT_EQ(50, Tut()->mPendingDelay);
}

// The oven lesson asks the player to throw the spare meat away: the cooking robot takes that
// calmly, while a throw outside a lesson still makes it cross.
TEST_F(TutorialScript, AThrowTheLessonAsksForLeavesTheCookingRobotCalm) {
    mBoard->mFrittoTron = SmartPtr<FrittoTron>(new FrittoTron(mBoard.get()));
    TrashCan trash(mBoard.get());
    Tut()->TestTutorial(4);
    Tut()->SetState(36, false);
    trash.AddItem(new Item(SteakGrilled));
    EXPECT_EQ(0, mBoard->mFrittoTron->mAngerTimer);
    Tut()->EndTutorial();
    trash.AddItem(new Item(SteakGrilled));
    EXPECT_GT(mBoard->mFrittoTron->mAngerTimer, 0);
}

// The bar counts the day's customers still to serve: a lesson's customer waiting at the counter
// is none of them.
TEST_F(TutorialScript, ALessonsCustomerIsNotCountedOnTheBar) {
    mProfile->mPlayLevel = 0;
    Tut()->InitLevel();
    Ticks(100);
    CustomerSlot* seat = nullptr;
    for (CustomerSlot& slot : mBoard->mCustomerSlots)
        if (slot.HasCustomer())
            seat = &slot;
    ASSERT_NE(nullptr, seat);
    mBoard->mWaitingCustomers = 0;
    seat->Update();
    EXPECT_EQ(0, mBoard->mWaitingCustomers);
}

// A lesson's customer pays nothing into the day, but the player has met and served that kind:
// the next day's customer list must not mark it new.
TEST_F(TutorialScript, AKindServedInALessonIsNoLongerNew) {
    mProfile->mPlayLevel = 0;
    Tut()->InitLevel();
    SmartPtr<Customer> customer(new Customer());
    customer->mType = 9;
    ASSERT_EQ(0, mProfile->GetCustomersServed(9, true));
    mBoard->NotifyCustomerComplete(customer.get(), 0);
    EXPECT_EQ(1, mProfile->GetCustomersServed(9, true));
    EXPECT_EQ(0, mBoard->mCustomersServed);
    EXPECT_EQ(0, mBoard->mMoney);
}
