// The world of the level-play tests: the game's application on the scripted platform, whose
// sound card writes down every play, with a player, priced item records and a running board
// with customer slots. Customers are made from real items and seated through the slots.
#pragma once

#include "../app/EffectsTestSupport.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelSettings.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/Profile.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

// Every sound the kitchen plays gets an id of its own, so that plays can be told apart.
inline void NumberKitchenSounds() {
    int* sounds[] = {&SOUND_NEW_MACHINE, &SOUND_GOAL, &SOUND_CUSTOMER_LOST, &SOUND_OLDCHAP_MENU,
                     &SOUND_OLDCHAP_MENU2, &SOUND_NINJAENTER, &SOUND_NINJALEAVE, &SOUND_DOG_MAD,
                     &SOUND_EAT_COOKIE, &SOUND_SHIRT_ON, &SOUND_RIGHTCLICK_COMPLETE, &SOUND_ITEM_DELIVERED,
                     &SOUND_CUSTOMER_FINISHED_HIGH, &SOUND_CUSTOMER_FINISHED_MID, &SOUND_CUSTOMER_FINISHED_LOW,
                     &SOUND_CUSTOMER_ANGRY, &SOUND_NEW_CUSTOMER, &SOUND_CONE_DROP, &SOUND_CONE_LAND,
                     &SOUND_ANNOYING_MAD};
    int id = 1;
    for (int* sound : sounds)
        *sound = id++;
}

class LevelPlayWorld : public ::testing::Test {
protected:
    static constexpr int kColaPrice = 10;
    static constexpr int kFriesPrice = 17;

    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeEffectsPlatform);
        mApp = std::make_unique<MyApp>();
        mSounds = new RecordingSoundManager();
        mApp->mSoundManager = mSounds; // the application deletes it
        mApp->mHasFocus = true;
        mApp->mUpdateCount = 0;
        // The board's menu button is a skin button.
        DialogSkin::mDefSkin = new DialogSkin();
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
        // A finished level saves the player: into a folder of the test's own.
        std::string pattern = ::testing::TempDir() + "levelplay_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        mDir = pattern;
        Profile::InitProfileDir(mDir, true);
        NumberKitchenSounds();
        gItemInfo = mRecords.data();
        mRecords[SmallCola].mPrice = kColaPrice;
        mRecords[SmallFries].mPrice = kFriesPrice;
        mSavedWaitMin = CustomerSlot::mWaitMin;
        mBoard = std::make_unique<Board>(mApp.get());
        mBoard->mProfile = mProfile;
        gLevelSettings = mBoard->mLevelSettings;
        gLevelTime = 0;
        gDoNewMachineBlink = false;
        gCustomerItemHilite = false;
        UseSlots(2);
        // One customer still to come keeps the level from ending on an empty counter.
        mBoard->mTotalCustomers = 1;
        mBoard->mRunning = true;
    }
    void TearDown() override {
        mBoard.reset();
        gLevelSettings = nullptr;
        mApp.reset();
        gItemInfo = nullptr;
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        CustomerSlot::mWaitMin = mSavedWaitMin;
        Profile::mProfileDir.clear();
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }

    LevelSettings& Level() { return *mBoard->mLevelSettings; }
    void UseSlots(int n) {
        mBoard->GenerateCustomerSlots(n);
        mBoard->mArrivalCountdown = 0;
    }
    // A customer of the kind ordering the items; the board owns it once queued or seated.
    Customer* MakeCustomer(std::initializer_list<ItemType> items, int type = 0) {
        auto* customer = new Customer();
        customer->mType = type;
        for (ItemType type : items) {
            // A grouped item only counts; the order keeps the first of its kind.
            const SmartPtr<Item> item(new Item(type));
            customer->AddItem(item, false);
        }
        return customer;
    }
    Customer* Queue(Customer* customer) {
        mBoard->mCustomerQueue.push_back(SmartPtr<Customer>(customer));
        return customer;
    }
    // Seats the customer in the slot through the slot itself.
    Customer* Seat(int slot, Customer* customer) {
        mBoard->mCustomerSlots[static_cast<size_t>(slot)].AddCustomer(customer);
        return customer;
    }
    // The customer seated and done walking in, its wait at the value.
    Customer* SeatWaiting(int slot, Customer* customer, int wait) {
        Seat(slot, customer);
        customer->mWalkTimer = 0;
        customer->mArrived = true;
        customer->mAge = 200;
        customer->mWait = wait;
        return customer;
    }
    // Application updates drive the sound gaps; each tick is one.
    void Tick(int n = 1) {
        for (int i = 0; i < n; i++) {
            mApp->mUpdateCount++;
            mBoard->DoUpdate();
        }
    }
    int Plays(int soundId) const {
        const std::string prefix = "play " + std::to_string(soundId) + " ";
        const std::vector<std::string> plays = mSounds->Plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&prefix](const std::string& line) {
            return line.rfind(prefix, 0) == 0;
        }));
    }

    std::string mDir;
    std::unique_ptr<MyApp> mApp;
    RecordingSoundManager* mSounds = nullptr; // the application's
    FrittoProfile* mProfile = nullptr;        // the profile manager's
    std::vector<ItemInfo> mRecords = std::vector<ItemInfo>(ItemType_Count);
    std::unique_ptr<Board> mBoard;
    int mSavedWaitMin = 0;
};

} // namespace test
} // namespace Tolo
