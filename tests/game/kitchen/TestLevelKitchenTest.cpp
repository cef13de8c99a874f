// The first Test level's kitchen as the layout reader builds it from the generated layout:
// a large cup put in its cola machine fills for the default 200 ticks, with the done sound
// 40 ticks before the end, and the large cola goes to a customer.
#include "KitchenFixture.h"

#include "game/app/FrittoProfile.h"
#include "game/kitchen/Customer.h"
#include "game/levels/LayoutParser.h"
#include "ui/profiles/ProfileMgr.h"

#include <filesystem>

namespace Tolo {
namespace test {
namespace {

constexpr int kSodaFill = 908, kSodaDone = 909;

class TestLevelKitchen : public KitchenFixture {
protected:
    void SetUp() override {
        mSavedFolder = std::filesystem::current_path();
        KitchenFixture::SetUp();
        // The reader names files under "levels/", as the game does from its resource folder.
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        mApp->mProfileMgr->mCurProfile = new FrittoProfile();
        SOUND_SODA_FILL = kSodaFill;
        SOUND_SODA_FILL_DONE = kSodaDone;
        LayoutParser layout(mBoard);
        ASSERT_TRUE(layout.Parse("levels/Layout_Test.xml")) << layout.GetError();
        mCola = dynamic_cast<FillingStation*>(mBoard->GetStationById("cola"));
        ASSERT_NE(mCola, nullptr);
    }
    void TearDown() override {
        std::filesystem::current_path(mSavedFolder);
        KitchenFixture::TearDown();
    }

    std::filesystem::path mSavedFolder;
    FillingStation* mCola = nullptr;
};

TEST_F(TestLevelKitchen, ALargeCupBecomesALargeColaForTheCustomer) {
    MoveTo(mCola->mX, mCola->mY);
    const SmartPtr<Item> cup = Make(LargeDrinkCont);
    Hold(cup);
    Click(mCola->mX, mCola->mY);
    ASSERT_EQ(mCola->mHeldItem.get(), cup.get());
    EXPECT_FALSE(mBoard->mDragItem);
    EXPECT_EQ(mSounds->Count(kSodaFill), 1) << "the fill sound starts with the drop";

    std::vector<int> doneAt;
    for (int tick = 1; tick <= 199; ++tick) {
        const int before = mSounds->Count(kSodaDone);
        Tick();
        if (mSounds->Count(kSodaDone) > before)
            doneAt.push_back(tick);
    }
    EXPECT_EQ(doneAt, std::vector<int>{160});
    Click(mCola->mX, mCola->mY);
    EXPECT_FALSE(mBoard->mDragItem) << "one tick short of the fill";

    Tick();
    Click(mCola->mX, mCola->mY);
    ASSERT_EQ(mBoard->mDragItem.get(), cup.get());
    EXPECT_EQ(cup->mType, LargeCola);
    EXPECT_FALSE(mCola->mHeldItem);
    EXPECT_EQ(mSounds->Count(kSodaDone), 1);

    mBoard->GenerateCustomerSlots(1);
    auto* customer = new Customer();
    Customer::ItemInfo line;
    line.mItem = Make(LargeCola);
    customer->mItems.push_back(line);
    customer->mWalkTimer = 0;
    mBoard->mCustomerSlots[0].mCustomer = customer;
    Click(mCola->mX, mCola->mY, true);
    EXPECT_FALSE(mBoard->mDragItem);
    EXPECT_EQ(customer->mItems[0].mNumDelivered, 1);
    EXPECT_EQ(mBoard->mRightClickDeliveries, 1);
}

} // namespace
} // namespace test
} // namespace Tolo
