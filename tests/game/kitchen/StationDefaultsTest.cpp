/*
 * Checks the starting values that station constructors set, the toaster's static type mapping, how
 * a new customer's wait and look come out, how anger time becomes patience thresholds, and the
 * defaults of filling machines, dispensers and belts. Each test builds its own stations through
 * SmartPtr, so nothing carries over between tests except static values such as
 * CustomerSlot::mWaitMin and the belt spacing. The belt check depends on call order, because a
 * later belt's construction changes what an earlier belt reports.
 */
#include "core/MTRand.h"
#include "core/SmartPtr.h"
#include "game/kitchen/BoilingPot.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/Oven.h"
#include "game/kitchen/SandwichStation.h"
#include "game/kitchen/Toaster.h"
#include "game/kitchen/TrashCan.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace Tolo;

// Each case makes a fresh station through a factory lambda, so every constructor runs once per
// case. Cases expecting an empty id are kinds whose constructor leaves the id unset.
TEST(StationDefaultsTest, EachKindStartsWithItsIdMachineTypeAndRightClickFlag) {
    struct Case {
        const char* mName;
        std::function<Station*()> mMake;
        std::string mId;
        int mMachineType;
        bool mRightClickDrop;
    };
    const Case cases[] = {
        {"customer", [] { return new Customer(); }, "customer", 1, false},
        {"belt", [] { return new ConveyorBelt(); }, "belt", 0, false},
        {"trash", [] { return new TrashCan(nullptr); }, "trash", 0, false},
        {"robot", [] { return new FrittoTron(nullptr); }, "frittotron", 0, false},
        {"toaster", [] { return new Toaster(); }, "", 4, true},
        {"oven", [] { return new Oven(true); }, "", 5, true},
        {"pot", [] { return new BoilingPot(); }, "", 6, true},
        {"table", [] { return new SandwichStation(); }, "", 0, false},
        {"dispenser", [] { return new GenStation(BottomBun); }, "", 0, false},
        {"machine", [] { return new FillingStation(); }, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SmartPtr<Station> station(c.mMake());
        EXPECT_EQ(c.mId, station->mId);
        EXPECT_EQ(c.mMachineType, station->mMachineType);
        EXPECT_EQ(c.mRightClickDrop, station->mAllowRightClickDrop);
        // Every kind, whatever its id or machine type, starts with Station::kNoPos as its old x
        // position.
        EXPECT_EQ(Station::kNoPos, station->mOldPosX);
    }
}

// GetNewType is static, so no toaster instance is needed. Only the four raw types change; toast,
// hash brown and any other value all give 153.
TEST(StationDefaultsTest, ToasterToastsFourRawTypesAndNothingElse) {
    // The item type values as player files number them.
    const struct {
        int mFrom, mTo;
    } cases[] = {
        {38, 137},  // bread to toast
        {39, 40},   // raw hash brown to hash brown
        {41, 138},  // raw waffle to waffle
        {55, 139},  // raw English muffin to English muffin
        {137, 153}, // toast does not toast again
        {40, 153},
        {0, 153},
        {153, 153},
        {263, 153},
    };
    // The int is cast to ItemType so the table can use the numbers that player files use.
    for (const auto& c : cases)
        EXPECT_EQ(c.mTo, Toaster::GetNewType(static_cast<ItemType>(c.mFrom))) << "type " << c.mFrom;
}

TEST(StationDefaultsTest, NewCustomerWaitsWithAGraceAndLooksLikeOneOfTheFirstThreeKinds) {
    // A fixed seed makes the 60 constructions draw the same types on every run, so the set check
    // below is stable.
    SRand(1234);
    std::set<int> types;
    for (int i = 0; i < 60; i++) {
        SmartPtr<Customer> customer(new Customer());
        EXPECT_EQ(150, customer->mLeaveDelay);
        EXPECT_EQ(-300, customer->mStartWait);
        // The image id is the type plus a fixed offset of 311, so the three kinds give 311, 312
        // and 313.
        EXPECT_EQ(customer->mType + 311, customer->GetImageId());
        types.insert(customer->mType);
    }
    // Over 60 customers, each of the three types appears and no other value does.
    EXPECT_EQ((std::set<int>{0, 1, 2}), types);
}

TEST(StationDefaultsTest, AngerTimeSplitsTheTotalIntoFifthsBeforeMultiplying) {
    SmartPtr<Customer> customer(new Customer());
    customer->SetAngerTime(1003, 700);
    // 1003 / 5 = 200, so the thresholds step by 200 and never reach the total.
    const int expected[] = {200, 400, 600, 800, 1000};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(expected[i], customer->mPatience[i]) << "threshold " << i;
    EXPECT_EQ(700, customer->mItemPatienceBonus);
    // A new customer has nothing ordered yet, so the unique and duplicate counts are zero at each
    // index asked.
    EXPECT_EQ(0, customer->GetNumUniqueItems(0));
    EXPECT_EQ(0, customer->GetNumDupsByIndex(0, 0));
    EXPECT_EQ(0, customer->GetNumDupsByIndex(0, 2));
}

TEST(StationDefaultsTest, MachineTimesAndSpacingStartAtTheirDefaults) {
    // Read as a static value, without any slot instance.
    EXPECT_EQ(300, CustomerSlot::mWaitMin);

    SmartPtr<FillingStation> machine(new FillingStation());
    EXPECT_EQ(200, machine->mDefFillTime);
    EXPECT_EQ(200, machine->mFillTime);
    EXPECT_EQ(20, machine->mDoneSoundLead);
    EXPECT_TRUE(machine->mShadowIsShadow);
    EXPECT_TRUE(machine->mStreamStopsEarly);
    EXPECT_TRUE(machine->mFillInfoMap.empty());

    SmartPtr<GenStation> dispenser(new GenStation(Cheese));
    EXPECT_EQ(Cheese, dispenser->mGenType);
    EXPECT_EQ(200, dispenser->mGenTime);
    // AddItemPos appends in call order, so the second call lands at index 1 with its negative x
    // kept as given.
    dispenser->AddItemPos(5, 6);
    dispenser->AddItemPos(-7, 8);
    ASSERT_EQ(2u, dispenser->mPlaces.size());
    EXPECT_EQ(-7, dispenser->mPlaces[1].mX);
    EXPECT_EQ(8, dispenser->mPlaces[1].mY);

    // The spacing is shared by every belt, and each new belt starts again from 50.
    SmartPtr<ConveyorBelt> first(new ConveyorBelt());
    first->SetItemSpacing(30);
    EXPECT_EQ(30, first->GetItemSpacing());
    SmartPtr<ConveyorBelt> second(new ConveyorBelt());
    EXPECT_EQ(50, first->GetItemSpacing());
    EXPECT_EQ(50, second->GetItemSpacing());
}
