// The tutorial's script: one row per state with its entry steps, its bubble text, what the
// player may do and what moves the lesson on, and the rules the kitchen's reports follow.
#include "game/levels/TutorialMgr2.h"

#include "game/app/BubbleText.h"
#include "game/app/FBExit.h"
#include "game/app/FrittoProfile.h"
#include "game/app/ParticleMgr.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/SamplerItem.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"

#include <vector>

namespace Tolo {

namespace {

// Items the script names by role; the lesson fills them in when it runs.
constexpr int kRaw = -1;
constexpr int kCooked = -2;
constexpr int kFillContainer = -3;
constexpr int kFillOrder = -4;
constexpr int kNone = ItemType_None;

// The fill lesson's machine, whichever it turned out to be.
constexpr const char* kFillStation = "@fill";

// An item a script step puts on the belt or into an order: a plain type, a dish of up to five
// ingredients, or a sandwich by its code.
struct ScriptItem {
    enum Kind { None, Type, Dish, Sandwich };
    Kind mKind = None;
    int mTypes[5] = {kNone, kNone, kNone, kNone, kNone};
    const char* mCode = nullptr;
};

ScriptItem TypeOf(int type) {
    ScriptItem wanted;
    wanted.mKind = ScriptItem::Type;
    wanted.mTypes[0] = type;
    return wanted;
}

ScriptItem DishOf(int a, int b, int c = kNone, int d = kNone) {
    ScriptItem wanted;
    wanted.mKind = ScriptItem::Dish;
    wanted.mTypes[0] = a;
    wanted.mTypes[1] = b;
    wanted.mTypes[2] = c;
    wanted.mTypes[3] = d;
    return wanted;
}

ScriptItem SandwichOf(const char* code) {
    ScriptItem wanted;
    wanted.mKind = ScriptItem::Sandwich;
    wanted.mCode = code;
    return wanted;
}

enum Op {
    Op_Dialog,      // a text, b header, c alignment
    Op_FillDialog,  // a text with the cola machine, b header, c the text with the fryer
    Op_Intro,       // a frames
    Op_After,       // a state after b ticks; b < 0: the start delay
    Op_Goto,        // a state at once
    Op_Blink,       // station, after a ticks
    Op_Pause,       // the belt robot waits 2 ticks
    Op_Belt,        // item
    Op_Customer,    // item ordered, item2 second, a delay; b 1 queues the order's ingredients,
                    // 2 queues the order itself and seats a customer with a copy
    Op_AddToOrder,  // item joins the last customer's order
    Op_Patience,    // the last customer: anger time a, bonus b, start wait c
    Op_ChooseFill,  // the fill lesson's machine
    Op_ChooseFoods, // item types: raw and cooked of variant 0, then of variant 1
    Op_TipMeterOn,  // the meter activates after a ticks with its countdown skipped
    Op_TipMeterOff, // the meter empties; was it full
    Op_AddTreats,   // a treats into the treat station
    Op_RightClickDone,
    Op_RobotBanner,
};

struct Step {
    Op mOp;
    bool mOnce; // "*": skipped when a reload re-enters the state
    int mA = 0, mB = 0, mC = 0;
    ScriptItem mItem;
    ScriptItem mItem2;
    const char* mStation = nullptr;
};

Step S(Op op, bool once, int a = 0, int b = 0, int c = 0) {
    Step step{op, once, 0, 0, 0, ScriptItem(), ScriptItem(), nullptr};
    step.mA = a;
    step.mB = b;
    step.mC = c;
    return step;
}
Step Dlg(int text, int header, int align = 0) { return S(Op_Dialog, true, text, header, align); }
Step FillDlg(int colaText, int friesText, int header) { return S(Op_FillDialog, true, colaText, header, friesText); }
Step Intro(int frames) { return S(Op_Intro, true, frames); }
Step After(int state, int ticks, bool once) { return S(Op_After, once, state, ticks); }
Step AfterStart(int state) { return S(Op_After, false, state, -1); }
Step Blink(const char* station, int after = 0) {
    Step step = S(Op_Blink, false, after);
    step.mStation = station;
    return step;
}
Step Pause(bool once) { return S(Op_Pause, once); }
Step Belt(const ScriptItem& item) {
    Step step = S(Op_Belt, true);
    step.mItem = item;
    return step;
}
Step Seat(const ScriptItem& order, int delay, int belt = 0, const ScriptItem& second = ScriptItem()) {
    Step step = S(Op_Customer, true, delay, belt);
    step.mItem = order;
    step.mItem2 = second;
    return step;
}
Step AddToOrder(const ScriptItem& item) {
    Step step = S(Op_AddToOrder, true);
    step.mItem = item;
    return step;
}
Step ChooseFoods(int raw0, int cooked0, int raw1, int cooked1) {
    Step step = S(Op_ChooseFoods, false);
    step.mItem = DishOf(raw0, cooked0, raw1, cooked1);
    return step;
}

// Permissions and advance flags of a row.
enum Perm : unsigned {
    RC = 1u << 0,       // right-click delivery
    NoClicks = 1u << 1, // ordinary clicks vetoed
    NoRobot = 1u << 2,  // robot highlight vetoed
    Place = 1u << 3,    // items may go on a free stretch of the belt
    BeltRaw = 1u << 4,  // only the raw food may be taken from the belt
    Pickup = 1u << 5,
    Drop = 1u << 6,
    Deliver = 1u << 7,
    Gone = 1u << 8,
    Click = 1u << 9,
    Left = 1u << 10,   // the bubble's text is left-aligned
    Seated = 1u << 11, // the bubble waits for the customers it tells of to sit
};

// TrayGave: the tray in the hand has given a treat since it came into the hand in this state.
enum Cond { Any, HasItem, DishAtLeast, DishExactly, TrayGave, NthDelivery };
enum Act { Go, Exit, ExitGo, HintDone };

struct Rule {
    TutorialMgr2::ScriptEvent mEvent;
    Cond mCond;
    int mN;
    Act mAct;
    int mTarget;
    int mAfter;
};

using E = TutorialMgr2;

Rule Hand(Cond cond, int n, int target) { return {E::kEventHand, cond, n, Go, target, 0}; }
Rule OnHand(int target) { return Hand(Any, 0, target); }
Rule OnGrab(int target) { return Hand(HasItem, 0, target); }
Rule Delivered(Act act, int target, int after = 0) { return {E::kEventDelivered, Any, 0, act, target, after}; }
Rule On(TutorialMgr2::ScriptEvent event, Act act, int target = 0, int after = 0) {
    return {event, Any, 0, act, target, after};
}

struct Row {
    int mState;
    std::vector<Step> mEntry;
    int mText = -1;       // -1: no bubble
    int mTextNoCola = -1; // the fill lesson's text with the fries machine
    std::vector<const char*> mGrab;
    std::vector<const char*> mDrop;
    const char* mClick = nullptr;
    unsigned mPerms = 0;
    int mDelay = 0;
    std::vector<Rule> mRules;
};

std::vector<Row> BuildScript() {
    using V = std::vector<const char*>;
    const V belt{"belt"};
    const V none{};
    // One row per state, as a table reads best.
    // clang-format off
    std::vector<Row> rows = {
        // Lesson 1: plates on the belt, a delivery, the work table, the belt and the trash.
        {2,
         {Dlg(1619, 1613), Seat(DishOf(PlateEntree, EggFried, Bacon, EggFried), 100, 1), Intro(120)},
         1620, -1, belt, belt, nullptr, 0, 0, {OnHand(3)}},
        {3, {}, 1621, -1, belt, belt, nullptr, 0, 0, {Hand(DishAtLeast, 2, 4)}},
        {4, {}, 1622, -1, belt, belt, nullptr, 0, 0, {Hand(DishExactly, 4, 5)}},
        {5, {}, 1623, -1, none, {"customer"}, nullptr, RC, 0, {Delivered(ExitGo, 6)}},
        {6, {After(7, 80, false)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {7,
         {Seat(DishOf(PlateEntree, EggFried, SausagePatty, SausagePatty), 100, 2), Intro(120)},
         1624, -1, belt, none, nullptr, RC, 0, {OnGrab(8), Delivered(ExitGo, 9, 80)}},
        {8, {}, 1625, -1, none, none, nullptr, RC | Left | Seated, 0, {Delivered(ExitGo, 9, 80)}},
        {9, {Dlg(1626, 1614), Intro(120), Belt(DishOf(PlateEntree, EggFried))}, 1627, -1, belt, none, nullptr, 0, 0,
         {OnGrab(10)}},
        {10, {Blink("workstation")}, 1628, -1, none, {"workstation"}, nullptr, Drop, 0, {}},
        {11, {}, 1629, -1, {"workstation"}, none, nullptr, Pickup, 0, {}},
        {12, {Blink("belt")}, 1630, -1, none, belt, nullptr, Place | Drop, 0, {}},
        {13, {}, 1631, -1, belt, none, nullptr, Pickup, 0, {}},
        {14, {Blink("trash")}, 1632, -1, none, {"trash"}, nullptr, 0, 0, {On(E::kEventGone, ExitGo, 15, 100)}},
        {15, {Dlg(1633, 1615), After(83, 10, true)}, -1, -1, none, none, nullptr, 0, 0, {}},

        // Lesson 2: a filling machine, cola or fries.
        {16, {S(Op_ChooseFill, false), AfterStart(17)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {17,
         {Dlg(1634, 1613), Belt(TypeOf(kFillContainer)), Belt(TypeOf(kFillContainer)), Belt(TypeOf(kFillContainer)),
          Intro(120), Pause(true), Seat(TypeOf(kFillOrder), 100)},
         1635, 1636, belt, none, nullptr, 0, 0, {OnGrab(18)}},
        {18, {Blink(kFillStation)}, 1637, 1638, none, {kFillStation}, nullptr, 0, 0,
         {On(E::kEventFillEnd, Go, 19), On(E::kEventFillStart, Exit)}},
        {19, {}, 1639, 1640, {kFillStation}, {"customer"}, nullptr, RC, 0, {Delivered(ExitGo, 20, 80)}},
        {20, {Seat(TypeOf(kFillOrder), 0), Seat(TypeOf(kFillOrder), 0), Intro(30)}, 1641, 1642, belt,
         {kFillStation}, nullptr, Seated, 0, {On(E::kEventFillStart, Go, 21)}},
        {21, {}, 1643, 1644, belt, none, nullptr, 0, 0, {OnGrab(22)}},
        {22, {}, 1645, 1646, none, {kFillStation}, nullptr, 0, 0, {On(E::kEventFillStart, Go, 23)}},
        {23, {}, 1647, 1648, none, none, nullptr, RC | Left, 0, {Delivered(Go, 24)}},
        {24, {}, 1649, 1650, {kFillStation}, none, nullptr, 0, 0, {OnGrab(25)}},
        {25, {}, 1651, 1652, none, {kFillStation}, nullptr, 0, 0, {OnHand(26)}},
        {26, {}, 1653, 1654, {kFillStation}, none, nullptr, RC | NoClicks | Left, 0, {Delivered(ExitGo, 27, 80)}},
        {27, {FillDlg(1655, 1808, 1615), After(83, 10, true)}, -1, -1, none, none, nullptr, 0, 0, {}},

        // Lesson 3: the oven.
        {28, {ChooseFoods(SteakRaw, SteakGrilled, ChickenRaw, ChickenGrilled), AfterStart(29)}, -1, -1, none, none,
         nullptr, 0, 0, {}},
        {29,
         {Pause(false), Dlg(1656, 1613), Belt(TypeOf(PlateEntree)), Belt(TypeOf(kRaw)), Intro(120),
          Seat(DishOf(PlateEntree, kCooked), 100), Pause(true)},
         1657, -1, belt, none, nullptr, BeltRaw | RC | Pickup, 0, {}},
        {30, {Blink("oven2")}, 1659, -1, none, {"oven2"}, nullptr, RC | Drop, 100, {}},
        {31, {}, 1661, -1, {"oven2"}, none, nullptr, Pickup, 0, {}},
        {32, {}, 1663, -1, none, belt, nullptr, Pickup, 0, {}},
        {33, {}, 1665, -1, none, {"customer"}, nullptr, RC | Drop, 0, {}},
        {34, {Intro(120), Belt(TypeOf(kRaw))}, 1667, -1, belt, {"oven2"}, nullptr, RC | NoClicks | Drop | Left, 100,
         {}},
        {35, {}, 1669, -1, {"oven2"}, none, nullptr, Pickup, 0, {}},
        {36, {Blink("trash")}, 1671, -1, none, {"trash"}, nullptr, Gone, 100, {}},
        {37, {Dlg(1673, 1615), After(83, 10, true)}, -1, -1, none, none, nullptr, 0, 0, {}},

        // Lesson 4: the toaster.
        {38, {ChooseFoods(WaffleRaw, Waffle, Bread, Toast), AfterStart(39)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {39,
         {Pause(false), Dlg(1674, 1613), Belt(TypeOf(PlateEntree)), Belt(TypeOf(kRaw)), Intro(120),
          Seat(DishOf(PlateEntree, kCooked), 100), Pause(true)},
         1675, -1, belt, none, nullptr, BeltRaw | RC | Pickup, 0, {}},
        {40, {Blink("toaster")}, 1677, -1, none, {"toaster"}, nullptr, RC | Drop, 100, {}},
        {41, {}, 1679, -1, {"toaster", "belt"}, {"customer", "belt", "toaster"}, nullptr, RC | Deliver, 0, {}},
        {42,
         {Belt(TypeOf(PlateEntree)), Belt(TypeOf(kRaw)), Belt(TypeOf(kRaw)), Intro(120),
          Seat(DishOf(PlateEntree, kCooked, kCooked), 100)},
         1681, -1, belt, none, nullptr, BeltRaw | Pickup | Seated, 0, {}},
        // Put back on a free stretch of the belt and taken again from there: the next step
        // puts it in the toaster from the hand.
        {43, {}, 1683, -1, belt, belt, nullptr, Place | BeltRaw | Pickup, 0, {}},
        {44, {Blink("toaster")}, 1685, -1, none, {"toaster"}, nullptr, RC | Drop, 0, {}},
        {45,
         {Belt(TypeOf(PlateEntree)), Belt(TypeOf(kRaw)), Belt(TypeOf(kRaw)), Intro(120),
          Seat(DishOf(PlateEntree, kCooked, kCooked), 50)},
         1687, -1, belt, belt, nullptr, BeltRaw, 0, {Hand(DishExactly, 2, 46)}},
        {46, {Blink("toaster")}, 1689, -1, {"toaster"}, {"toaster"}, nullptr, Pickup, 0, {}},
        // One slice comes out of the toaster at a time while the order wants two on a plate:
        // the plate on the belt takes the slice and the toaster the plate for the second.
        {47, {}, 1691, -1, {"toaster", "belt"}, {"customer", "toaster", "belt"}, nullptr, RC | Deliver, 100, {}},
        {48, {}, 1693, -1, {"toaster", "belt"}, {"customer", "toaster", "belt"}, nullptr, RC | Deliver, 100, {}},
        {49,
         {Belt(TypeOf(PlateEntree)), Belt(TypeOf(kRaw)), Intro(120), Seat(DishOf(PlateEntree, kCooked), 50)},
         1695, -1, belt, belt, nullptr, BeltRaw | RC | NoClicks | Drop | Left, 100, {}},
        {50, {}, 1697, -1, {"toaster", "belt"}, {"customer", "toaster", "belt"}, nullptr, RC | Deliver, 100, {}},
        {51, {Dlg(1699, 1615), After(83, 10, true)}, -1, -1, none, none, nullptr, 0, 0, {}},

        // Lesson 5: delivering with the right mouse button.
        {52, {AfterStart(53)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {53,
         {Pause(false), Dlg(1700, 1613), Belt(SandwichOf("bc")), Belt(SandwichOf("bc")), Belt(SandwichOf("bc")),
          Intro(120), Seat(SandwichOf("bc"), 100), Pause(true)},
         1701, -1, belt, none, nullptr, 0, 0, {OnHand(54)}},
        {54, {}, 1702, -1, belt, none, nullptr, RC | Left | Seated, 0, {Delivered(ExitGo, 55, 80)}},
        {55, {Seat(SandwichOf("bc"), 0), Seat(SandwichOf("bc"), 0), Intro(0)}, 1703, -1, belt, none, nullptr,
         RC | Left | Seated, 0, {{E::kEventDelivered, NthDelivery, 2, ExitGo, 56, 80}}},
        {56, {Dlg(1704, 1615), After(83, 10, true), S(Op_RightClickDone, true)}, -1, -1, none, none, nullptr, 0, 0,
         {}},

        // Lesson 6: dragging the serving robot.
        {57, {AfterStart(58)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {58,
         {After(59, 150, true), Dlg(1705, 1613), Seat(TypeOf(LargeCola), 100), AddToOrder(TypeOf(LargeFries)),
          AddToOrder(SandwichOf("b")), AddToOrder(SandwichOf("bc")), Belt(TypeOf(BottomBun)), Belt(TypeOf(TopBun)),
          Belt(TypeOf(BeefPatty)), Belt(TypeOf(LargeDrinkCont)), Belt(TypeOf(BeefPatty)), Belt(TypeOf(TopBun)),
          Belt(TypeOf(LargeSideCont)), Belt(TypeOf(Cheese)), Belt(TypeOf(BottomBun)), Pause(true)},
         -1, -1, none, none, nullptr, 0, 0, {}},
        {59, {Blink("tipmeter"), S(Op_TipMeterOn, true, 20)}, 1706, -1, {"tipmeter"}, none, nullptr, 0, 0,
         {OnHand(60)}},
        {60, {}, 1707, -1, none, {"customer"}, nullptr, 0, 0,
         {On(E::kEventCustomerLeft, Go, 61), On(E::kEventHand, Exit)}},
        {61, {Dlg(1708, 1615), After(83, 10, true)}, -1, -1, none, none, nullptr, 0, 0, {}},

        // Lesson 7: clicking the serving robot.
        {62, {S(Op_TipMeterOff, false), S(Op_Goto, false, 63)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {63,
         {After(64, 150, true), Dlg(1709, 1613), Seat(SandwichOf("bcl"), 100, 1, TypeOf(LargeCola)),
          Seat(SandwichOf("kla"), 100, 1, TypeOf(LargeFries)),
          Seat(SandwichOf("bcbcl"), 100, 1, TypeOf(LargeVanillaSundae)), Belt(TypeOf(LargeCola)),
          Belt(TypeOf(LargeVanillaSundae)), Belt(TypeOf(LargeFries)), Pause(true)},
         -1, -1, none, none, nullptr, 0, 0, {}},
        {64, {Blink("tipmeter"), S(Op_TipMeterOn, true, 20)}, 1710, -1, none, none, "tipmeter", Click | NoRobot, 0,
         {}},
        {65, {}, -1, -1, none, none, nullptr, Deliver, 0, {}},
        {66, {}, -1, -1, none, none, nullptr, Deliver, 0, {}},
        {67, {}, -1, -1, none, none, nullptr, Deliver, 40, {}},
        {68, {}, 1711, -1, belt, {"customer"}, nullptr, RC | Deliver, 0, {}},
        {69, {}, -1, -1, belt, {"customer"}, nullptr, RC | Deliver, 0, {}},
        {70, {}, -1, -1, belt, {"customer"}, nullptr, RC | Deliver, 80, {}},
        {71, {Dlg(1712, 1615, -1), After(83, 10, true)}, -1, -1, none, none, nullptr, 0, 0, {}},

        // Lesson 8: the treat tray.
        {72, {AfterStart(73)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {73, {Blink("samples", 70), Dlg(1713, 1613), Seat(SandwichOf("b"), 10), S(Op_Patience, true, 3000, 800, 2500),
              Intro(70)},
         1714, -1, {"samples"}, none, nullptr, 0, 0, {OnHand(74)}},
        {74, {}, 1715, -1, none, {"customer"}, nullptr, 0, 0, {OnHand(75)}},
        {75, {Blink("samples")}, 1716, -1, none, {"samples"}, nullptr, RC, 0, {OnHand(76)}},
        {76, {}, 1717, -1, {"samples"}, {"customer"}, nullptr, 0, 0, {Hand(TrayGave, 0, 77)}},
        {77, {}, 1718, -1, none, none, nullptr, RC | Left, 0, {OnHand(78)}},
        {78, {Belt(SandwichOf("b")), Intro(100)}, 1719, -1, belt, {"customer"}, nullptr, RC, 0,
         {Delivered(ExitGo, 79, 80)}},
        {79, {Dlg(1720, 1615), After(80, 10, true)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {80, {S(Op_AddTreats, true, 3), S(Op_Goto, true, 83)}, -1, -1, none, none, nullptr, 0, 0, {}},

        // The robot hint.
        {81, {AfterStart(82)}, -1, -1, none, none, nullptr, 0, 0, {}},
        {82, {S(Op_RobotBanner, true)}, -1, -1, none, none, nullptr, 0, 0,
         {On(E::kEventRobotBack, HintDone, 83, 30)}},
    };
    // clang-format on
    return rows;
}

const Row* FindRow(int state) {
    static const std::vector<Row> kScript = BuildScript();
    for (const Row& row : kScript) {
        if (row.mState == state)
            return &row;
    }
    return nullptr;
}

} // namespace

namespace {

// Makes the item a step names, with the lesson's own types in place of the roles.
SmartPtr<Item> MakeItem(const ScriptItem& wanted, const TutorialMgr2& mgr) {
    auto resolve = [&mgr](int type) -> ItemType {
        switch (type) {
        case kRaw:
            return mgr.mRawType;
        case kCooked:
            return mgr.mCookedType;
        case kFillContainer:
            return mgr.mFillContainerType;
        case kFillOrder:
            return mgr.mFillOrderType;
        default:
            return ItemType(type);
        }
    };
    switch (wanted.mKind) {
    case ScriptItem::Type:
        return SmartPtr<Item>(new Item(resolve(wanted.mTypes[0])));
    case ScriptItem::Dish:
        return CreateFromIngredients(resolve(wanted.mTypes[0]), resolve(wanted.mTypes[1]), resolve(wanted.mTypes[2]),
                                     resolve(wanted.mTypes[3]), resolve(wanted.mTypes[4]));
    case ScriptItem::Sandwich:
        return SmartPtr<Item>(CreateSandwich(wanted.mCode).get());
    case ScriptItem::None:
        break;
    }
    return SmartPtr<Item>();
}

} // namespace

void TutorialMgr2::RunScriptEntry(bool reenter) {
    const StateType state = mState;
    const Row* row = FindRow(state);
    if (row == nullptr)
        return;

    auto station = [this](const char* id) -> std::string {
        if (id == nullptr)
            return kInvalidStation;
        return std::string(id) == kFillStation ? mFillStation : std::string(id);
    };
    std::string* grabs[] = {&mGrab1, &mGrab2};
    std::string* drops[] = {&mDrop1, &mDrop2, &mDrop3};
    for (size_t i = 0; i < row->mGrab.size() && i < 2; ++i)
        *grabs[i] = station(row->mGrab[i]);
    for (size_t i = 0; i < row->mDrop.size() && i < 3; ++i)
        *drops[i] = station(row->mDrop[i]);
    mClick = station(row->mClick);
    const unsigned perms = row->mPerms;
    mAllowRightClickDeliver = (perms & RC) != 0;
    mAllowNonRightClick = (perms & NoClicks) == 0;
    mAllowRobotHilite = (perms & NoRobot) == 0;
    mAllowBeltPlace = (perms & Place) != 0;
    mWaitSeated = (perms & Seated) != 0;
    mPickupAdvances = (perms & Pickup) != 0;
    mDropAdvances = (perms & Drop) != 0;
    mDeliverAdvances = (perms & Deliver) != 0;
    mGoneAdvances = (perms & Gone) != 0;
    mClickAdvances = (perms & Click) != 0;
    mAdvanceDelay = row->mDelay;

    // The lesson's foods and machine come first: the texts and the belt depend on them.
    SmartPtr<Customer> lastCustomer;
    for (const Step& step : row->mEntry) {
        if (step.mOp == Op_ChooseFill)
            ChooseFillMachine();
        else if (step.mOp == Op_ChooseFoods) {
            const int* types = step.mItem.mTypes;
            mRawType = ItemType(types[mVariant >= 1 ? 2 : 0]);
            mCookedType = ItemType(types[mVariant >= 1 ? 3 : 1]);
        }
    }
    if ((perms & BeltRaw) != 0)
        mBeltItemType = mRawType;

    if (row->mText >= 0 && mBubble != nullptr) {
        mBubble->mJustification = (perms & Left) != 0 ? -1 : 0;
        const int text = !mHasCola && row->mTextNoCola >= 0 ? row->mTextNoCola : row->mText;
        InitTextMaybeMac(text);
    }

    for (const Step& step : row->mEntry) {
        if (step.mOnce && reenter)
            continue;
        switch (step.mOp) {
        case Op_Dialog:
            DoIntroDialog(step.mA, step.mB, step.mC);
            break;
        case Op_FillDialog:
            DoIntroDialog(mHasCola ? step.mA : step.mC, step.mB, 0);
            break;
        case Op_Intro:
            if (mBubble != nullptr)
                mBubble->DoIntro(step.mA);
            break;
        case Op_After:
            SetStateDelay(step.mA, step.mB < 0 ? StartDelay() : step.mB);
            break;
        case Op_Goto:
            SetState(step.mA, false);
            break;
        case Op_Blink:
            DoAttentionBlink(station(step.mStation), step.mA);
            break;
        case Op_Pause:
            if (mBoard != nullptr && mBoard->mFrittoTron != nullptr)
                mBoard->mFrittoTron->PauseItemGen(2);
            break;
        case Op_Belt:
            AddItem(MakeItem(step.mItem, *this));
            break;
        case Op_Customer: {
            SmartPtr<Item> order = MakeItem(step.mItem, *this);
            SmartPtr<Item> second = MakeItem(step.mItem2, *this);
            if (step.mB == 1) {
                AddIngredientsOf(order);
            } else if (step.mB == 2) {
                AddItem(order);
                order = SmartPtr<Item>(order->Duplicate());
            }
            lastCustomer = AddCustomer(order, step.mA, second);
            break;
        }
        case Op_AddToOrder:
            if (lastCustomer != nullptr)
                lastCustomer->AddItem(MakeItem(step.mItem, *this), false);
            break;
        case Op_Patience:
            if (lastCustomer != nullptr) {
                lastCustomer->SetAngerTime(step.mA, step.mB);
                lastCustomer->mStartWait = step.mC;
            }
            break;
        case Op_TipMeterOn:
            if (mBoard != nullptr && mBoard->mTipMeter != nullptr) {
                mBoard->mTipMeter->DelayActivate(step.mA);
                mBoard->mTipMeter->SetSkipCountdown(true);
            }
            break;
        case Op_TipMeterOff:
            if (mBoard != nullptr && mBoard->mTipMeter != nullptr)
                mTipMeterWasFull = mBoard->mTipMeter->ImmediateDeactivate();
            break;
        case Op_AddTreats:
            if (mBoard != nullptr && mBoard->mTreatStation != nullptr)
                mBoard->mTreatStation->AddTreat(nullptr, step.mA);
            break;
        case Op_RightClickDone:
            if (mProfile != nullptr)
                mProfile->SetNeedRightClickTut(false);
            break;
        case Op_RobotBanner:
            if (mBoard != nullptr && mBoard->mParticleMgr != nullptr) {
                FBExit* exit = new FBExit(mBoard, StrLookup(mBannerStrId), true);
                // The meter shows the robot leaving a moment after the level appears.
                exit->mAge = -10;
                mBoard->mParticleMgr->AddParticle(exit);
            }
            break;
        case Op_ChooseFill:
        case Op_ChooseFoods:
            break;
        }
        // A step that moved the lesson on ends this state's entry.
        if (mState != state)
            return;
    }
}

int TutorialMgr2::UpcomingText() {
    StateType state = mPendingState != kStateNone ? mPendingState : mState;
    for (; state > kStateWaitForBoard && state < kStateRobotHint; ++state) {
        const Row* row = FindRow(state);
        if (row == nullptr)
            break;
        if (row->mText >= 0)
            return GetAltStrId(!mHasCola && row->mTextNoCola >= 0 ? row->mTextNoCola : row->mText);
    }
    return -1;
}

void TutorialMgr2::ChooseFillMachine() {
    mHasCola = GetStationById("cola") != nullptr;
    if (gMachineColaTest == 1)
        mHasCola = true;
    else if (gMachineColaTest == 2)
        mHasCola = false;
    mFillContainerType = mHasCola ? LargeDrinkCont : LargeSideCont;
    mFillOrderType = mHasCola ? LargeCola : LargeFries;
    mFillStation = mHasCola ? "cola" : "fries";
}

void TutorialMgr2::ApplyHandRule() { ApplyEventRule(kEventHand); }

void TutorialMgr2::ApplyEventRule(ScriptEvent event) {
    const Row* row = FindRow(mState);
    if (row == nullptr)
        return;
    Item* hand = mBoard != nullptr ? mBoard->mDragItem.get() : nullptr;
    for (const Rule& rule : row->mRules) {
        if (rule.mEvent != event)
            continue;
        bool holds = true;
        switch (rule.mCond) {
        case Any:
            break;
        case HasItem:
            holds = hand != nullptr;
            break;
        case DishAtLeast:
        case DishExactly: {
            if (hand == nullptr || !hand->IsComplex()) {
                holds = false;
                break;
            }
            const int total = static_cast<ComplexItem*>(hand)->mItemCounter.mTotal;
            holds = rule.mCond == DishAtLeast ? total >= rule.mN : total == rule.mN;
            break;
        }
        case TrayGave: {
            if (hand == nullptr || hand->mType != ItemType_Sampler) {
                holds = false;
                break;
            }
            const int treats = static_cast<SamplerItem*>(hand)->mNumItems;
            if (mTrayTakenTreats < 0)
                mTrayTakenTreats = treats;
            holds = treats < mTrayTakenTreats;
            break;
        }
        case NthDelivery:
            holds = mDeliverCount == rule.mN;
            break;
        }
        if (!holds)
            continue;
        switch (rule.mAct) {
        case Go:
            SetStateDelay(rule.mTarget, rule.mAfter);
            break;
        case Exit:
            ExitBubble();
            break;
        case ExitGo:
            ExitBubble();
            SetStateDelay(rule.mTarget, rule.mAfter);
            break;
        case HintDone:
            RobotHintDone();
            SetStateDelay(rule.mTarget, rule.mAfter);
            break;
        }
        return;
    }
}

} // namespace Tolo
