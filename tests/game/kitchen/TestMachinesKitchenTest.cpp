// The Test level with every cooking machine, as the layout reader builds it from the
// generated layout: bread taken from its dispenser toasts in the toaster's right slot, and
// the bread dispenser, whose layout names no time, refills in the default time.
#include "KitchenFixture.h"

#include "game/app/FrittoProfile.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/Toaster.h"
#include "game/levels/LayoutParser.h"
#include "ui/profiles/ProfileMgr.h"

#include <filesystem>

namespace Tolo {
namespace test {
namespace {

class TestMachinesKitchen : public KitchenFixture {
protected:
    // This is set in the constructor so that it is already in place when KitchenFixture::SetUp
    // runs.
    TestMachinesKitchen() { mExtraPictureTypes = {Bread, Toast}; }
    void SetUp() override {
        // The folder is saved before anything else, so TearDown can restore the working folder
        // even when SetUp stops early.
        mSavedFolder = std::filesystem::current_path();
        KitchenFixture::SetUp();
        // The layout path below is relative, so it resolves against the content folder.
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        mApp->mProfileMgr->mCurProfile = new FrittoProfile();
        LayoutParser layout(mBoard);
        ASSERT_TRUE(layout.Parse("levels/Layout_TestMachines.xml")) << layout.GetError();
        // Every station gets InitLevel after the whole layout has been read. The refill test
        // relies on the dispenser's four places being filled at this point.
        for (const SmartPtr<Station>& station : mBoard->mStations)
            station->InitLevel(mBoard);
        mBread = dynamic_cast<GenStation*>(mBoard->GetStationById("_bread"));
        mToaster = dynamic_cast<Toaster*>(mBoard->GetStationById("_toaster"));
        ASSERT_NE(mBread, nullptr);
        ASSERT_NE(mToaster, nullptr);
        // EXPECT is used rather than ASSERT, so a missing machine is reported while the remaining
        // checks still run.
        for (const char* id : {"_oven", "_pot", "_chicken", "_carrots", "workstation"})
            EXPECT_NE(mBoard->GetStationById(id), nullptr) << id;
    }
    void TearDown() override {
        std::filesystem::current_path(mSavedFolder);
        KitchenFixture::TearDown();
    }
    // The player points, the board sees it on its next tick, then the click.
    void PointAndClick(int x, int y) {
        MoveTo(x, y);
        mBoard->CalcHilite();
        Click(x, y);
    }
    void TakeBread(int place) {
        // The bread is clicked at its own position, truncated to whole pixels, and must become the
        // drag item.
        const Item* item = mBread->mPlaces[static_cast<size_t>(place)].mItem.get();
        ASSERT_NE(item, nullptr);
        PointAndClick(static_cast<int>(item->mX), static_cast<int>(item->mY));
        ASSERT_EQ(mBoard->mDragItem.get(), item);
    }
    int Filled() const {
        int n = 0;
        for (const auto& place : mBread->mPlaces)
            n += place.mItem ? 1 : 0;
        return n;
    }

    std::filesystem::path mSavedFolder;
    GenStation* mBread = nullptr;
    Toaster* mToaster = nullptr;
};

TEST_F(TestMachinesKitchen, BreadFromTheDispenserToastsInTheRightSlot) {
    TakeBread(0);
    const SmartPtr<Item> bread = mBoard->mDragItem;
    PointAndClick(mToaster->mX, mToaster->mY);
    // The dropped bread lands in slot 1, the toaster's right slot.
    ASSERT_EQ(mToaster->mSlotItem[1].get(), bread.get());
    EXPECT_FALSE(mBoard->mDragItem);
    for (int tick = 1; tick <= 200; ++tick)
        Tick();
    // After 200 ticks, a click on the bread does not pick it up yet.
    PointAndClick(static_cast<int>(bread->mX), static_cast<int>(bread->mY));
    EXPECT_FALSE(mBoard->mDragItem) << "still toasting";
    for (int tick = 201; tick <= 249; ++tick)
        Tick();
    EXPECT_EQ(bread->mType, Bread);
    // The change to Toast lands on tick 250, and the count in slot 1 then reads 250.
    Tick();
    EXPECT_EQ(bread->mType, Toast);
    EXPECT_EQ(mToaster->mToastCount[1], 250);
}

TEST_F(TestMachinesKitchen, TheBreadDispenserWithoutATimeRefillsInTheDefaultTime) {
    EXPECT_EQ(mBread->mGenTime, -1) << "the reader's value for a missing time";
    EXPECT_EQ(Filled(), 4);
    TakeBread(0);
    // Clearing the drag item empties the hands before the next take and before the button click.
    mBoard->SetDragItem(nullptr);
    TakeBread(1);
    mBoard->SetDragItem(nullptr);
    // The click goes half the button picture's height above the station's point. With no picture
    // loaded, the offset is 0 and the click lands on the point itself.
    const int half = IMAGE_MACHINE_BUTTON_UP != nullptr ? IMAGE_MACHINE_BUTTON_UP->GetHeight() / 2 : 0;
    PointAndClick(mBread->mX, mBread->mY - half);
    ASSERT_EQ(mBread->mGenTimer, 1) << "the button was pressed";
    // Pressing the button leaves every place empty, including the two breads not taken, and starts
    // the timer at 1.
    EXPECT_EQ(Filled(), 0);
    for (int tick = 1; tick <= 198; ++tick)
        Tick();
    EXPECT_EQ(Filled(), 0);
    // With the timer at 1 after the press, all four places refill on the 199th tick and not
    // before.
    Tick();
    EXPECT_EQ(Filled(), 4);
}

} // namespace
} // namespace test
} // namespace Tolo
