// A kitchen with a tip meter as the layout reader places it, real machines holding finished
// items, customers seated through the board's slots, and the robot's sounds told apart.
#pragma once

#include "KitchenFixture.h"

#include "game/app/SoundMgr.h"
#include "game/kitchen/TipMeter.h"

#include <initializer_list>

namespace Tolo {
namespace test {

class TipMeterKitchen : public KitchenFixture {
protected:
    static constexpr int kBeep = 911, kBeep2 = 912, kBeep3 = 913, kActivated = 914;

    void SetUp() override {
        KitchenFixture::SetUp();
        SOUND_FRITTOBOT_BEEP = kBeep;
        SOUND_FRITTOBOT_BEEP2 = kBeep2;
        SOUND_FRITTOBOT_BEEP3 = kBeep3;
        SOUND_FRITTOBOT_ACTIVATED = kActivated;
        mBoard->GenerateCustomerSlots(2);
        mBoard->mArrivalCountdown = 0;
        mMeter = new TipMeter(mBoard);
        mMeter->mOldPosX = mMeter->mLastPosX = 20;
        mMeter->mOldPosY = mMeter->mLastPosY = 270;
        mMeter->SetPos(20, 270);
        mBoard->mTipMeter = SmartPtr<TipMeter>(mMeter);
        mBoard->mStations.push_back(SmartPtr<Station>(mMeter));
    }
    void TearDown() override {
        IMAGE_FRITTOBOT_20_BUTTON = nullptr;
        delete mButton;
        KitchenFixture::TearDown();
    }

    // A 50 x 30 button of three cels, as the art has it.
    void InstallButton() {
        mButton = new MemoryImage();
        mButton->Create(50, 90);
        mButton->mCelRows = 3;
        IMAGE_FRITTOBOT_20_BUTTON = mButton;
    }
    // The meter full and the robot risen and waiting, as after a release.
    void RobotReady(bool is20) {
        mMeter->SetIs20(is20);
        mMeter->Activate(true);
    }
    Customer* Seat(int slot, std::initializer_list<ItemType> order) {
        auto* customer = new Customer();
        for (ItemType type : order)
            customer->AddItem(SmartPtr<Item>(new Item(type)), false);
        mBoard->mCustomerSlots[static_cast<size_t>(slot)].AddCustomer(customer);
        customer->mWalkTimer = 0;
        customer->mArrived = true;
        return customer;
    }
    Customer* Queue(std::initializer_list<ItemType> order) {
        auto* customer = new Customer();
        for (ItemType type : order)
            customer->AddItem(SmartPtr<Item>(new Item(type)), false);
        mBoard->mCustomerQueue.push_back(SmartPtr<Customer>(customer));
        return customer;
    }
    // A machine holding a finished item of the type at the point.
    FillingStation* Holding(ItemType type, int x, int y) {
        FillingStation* machine = AddPlainMachine(SmallDrinkCont, type, x, y);
        EXPECT_TRUE(machine->DropItem(Make(type).get(), false, nullptr));
        return machine;
    }
    // One tick of the meter and of the board's queued sounds.
    void MeterTick(int n = 1) {
        for (int i = 0; i < n; i++) {
            mApp->mUpdateCount++;
            mBoard->mSoundMgr->Update();
            mMeter->Update();
        }
    }

    TipMeter* mMeter = nullptr; // the board's
    MemoryImage* mButton = nullptr;
};

} // namespace test
} // namespace Tolo
