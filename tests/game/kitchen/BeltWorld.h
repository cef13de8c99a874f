// The level-play world with a belt and its robot, as the layout reader links them: the belt
// path has a first curve of 10 points (the robot's arm) and a straight run of 600 points at
// y 100 after it.
#pragma once

#include "LevelPlayWorld.h"

#include "core/MTRand.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/FrittoTron.h"
#include "game/levels/ItemChooser.h"

namespace Tolo {
namespace test {

class BeltWorld : public LevelPlayWorld {
protected:
    static constexpr int kArmPoints = 10;
    static constexpr int kBeltPoints = 600;
    static constexpr float kBeltY = 100.0f;

    void SetUp() override {
        LevelPlayWorld::SetUp();
        auto* robot = new FrittoTron(mBoard.get());
        mBoard->mFrittoTron = SmartPtr<FrittoTron>(robot);
        mBoard->mStations.push_back(mBoard->mFrittoTron);
        auto* belt = new ConveyorBelt();
        mBoard->mBelt = SmartPtr<ConveyorBelt>(belt);
        for (int i = 0; i < kArmPoints; i++)
            belt->mPath.mPoints.push_back(ToloVector2(static_cast<float>(i - kArmPoints), 0.0f));
        for (int i = 0; i < kBeltPoints; i++)
            belt->mPath.mPoints.push_back(ToloVector2(static_cast<float>(i), kBeltY));
        belt->mPath.mCurveStarts = {0, kArmPoints};
        mBoard->mStations.push_back(mBoard->mBelt);
        robot->SetBelt(belt);
        mRobot = robot;
        mBelt = belt;
    }
    void TearDown() override {
        gItemChooser = ItemChooser();
        LevelPlayWorld::TearDown();
    }

    // An item on the belt at the position, in position order.
    Item* PutOnBelt(ItemType type, int pos) {
        SmartPtr<Item> item(new Item(type));
        item->SetPos(static_cast<float>(pos), kBeltY);
        item->mSlot = pos;
        auto at = mBelt->mBeltItems.begin();
        while (at != mBelt->mBeltItems.end() && (*at)->mSlot < pos)
            ++at;
        mBelt->mBeltItems.insert(at, item);
        mBelt->mDrawList.push_back(item.get());
        return item.get();
    }
    // The type the robot took into its hand on its next try; ItemType_None when nothing.
    ItemType NextChoice() {
        mRobot->mCarried = SmartPtr<Item>();
        mRobot->GenerateItemFromCustomers();
        return mRobot->mCarried ? mRobot->mCarried->mType : ItemType_None;
    }

    FrittoTron* mRobot = nullptr;
    ConveyorBelt* mBelt = nullptr;
};

} // namespace test
} // namespace Tolo
