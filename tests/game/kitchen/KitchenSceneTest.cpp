// A kitchen drawn with the generated art, layer over layer, compared with golden pictures a
// person has looked at: machines filling, customers with their orders and star bars, the
// interface bar, and the pause veil.
#include "../GoldenPicture.h"
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"
#include "TestDataDir.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/FillingStation.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/StationBuilders.h"
#include "game/items/InterfaceHelpers.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Compares the screen with tests/data/game/kitchen/<name>.png. With TOLO_UPDATE_GOLDEN set
// the picture is rewritten instead, once a person has looked at it (TOLO_SCENE_DIR set to a
// folder also writes it there).
void MatchesGolden(MemoryImage& screen, const std::string& name) {
    ExpectMatchesGolden(screen, TRect<int>(0, 0, screen.mWidth, screen.mHeight),
                        std::string(TOLO_TEST_DATA_DIR) + "/game/kitchen/" + name + ".png", name);
}

class KitchenSceneTest : public GeneratedArtWorld {
protected:
    KitchenSceneTest() : GeneratedArtWorld(true) {}

    void SetUp() override {
        GeneratedArtWorld::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(IMAGE_SPEECHBUBBLE_PERFECT, nullptr);
        ASSERT_NE(FONT_SMALL, nullptr);
        DialogSkin::mDefSkin = new DialogSkin();
        mBoard = std::make_unique<Board>(mApp.get());
        // No display is opened here: the cached picture is a plain software image.
        delete mBoard->mBackgroundImage;
        auto* background = new MemoryImage();
        background->Create(800, 600);
        mBoard->mBackgroundImage = background;
        mApp->mHasFocus = true;
    }

    void TearDown() override {
        mBoard.reset();
        DialogSkin::mDefSkin = nullptr;
        DeleteDinerImages();
        gLevelTime = 0;
        GeneratedArtWorld::TearDown();
    }

    // A machine of the type moved from its design place to (x, y) as a layout moves it,
    // filling an item of the source type.
    FillingStation* AddMachine(int machineType, int x, int y, ItemType source, int p, int T) {
        SmartPtr<Station> station = CreateMachine(static_cast<MachineType>(machineType));
        auto* machine = dynamic_cast<FillingStation*>(station.get());
        EXPECT_NE(machine, nullptr) << machineType;
        if (machine == nullptr)
            return nullptr;
        machine->SetPos(x, y);
        machine->TranslateFromOldPos();
        if (source != ItemType_None) {
            machine->mHeldItem = SmartPtr<Item>(new Item(source));
            machine->mHeldItem->SetPos(static_cast<float>(machine->mX), static_cast<float>(machine->mY));
            const auto rule = machine->mFillInfoMap.find(source);
            EXPECT_NE(rule, machine->mFillInfoMap.end()) << machineType;
            machine->mCurFillInfo = rule != machine->mFillInfoMap.end() ? &rule->second : nullptr;
            machine->mFillCount = p;
            machine->mFillTime = T;
        }
        mBoard->mStations.push_back(station);
        return machine;
    }

    // A customer of the kind seated in the slot, waiting wait ticks, ordering the items.
    Customer* Seat(int slot, int type, int wait, std::initializer_list<ItemType> items) {
        auto* customer = new Customer();
        customer->mType = type;
        customer->SetAngerTime(4000, 800);
        customer->mAngryThreshold = 2400;
        for (ItemType type : items)
            customer->AddToItemInfo(customer->mItems, SmartPtr<Item>(new Item(type)).get(), true, false);
        customer->CalcAnimInfo();
        customer->ArrangeItems();
        CustomerSlot& seat = mBoard->mCustomerSlots[static_cast<size_t>(slot)];
        customer->mX = seat.mSeatX;
        customer->mY = seat.mSeatY;
        customer->mWalkTimer = 0;
        customer->mAge = 300;
        customer->mWait = wait;
        customer->mBoard = mBoard.get();
        seat.mCustomer = SmartPtr<Customer>(customer);
        return customer;
    }

    void Kitchen(const char* room = "room_stage1.png", int specialDraw = 0, const char* scenery1 = "",
                 const char* scenery2 = "") {
        LevelSettings& level = *mBoard->mLevelSettings;
        level.mRoomImage = room;
        level.mSpecialDraw = specialDraw;
        level.mCloudImage1 = scenery1;
        level.mCloudImage2 = scenery2;
        level.mEarningGoal = 400;
        mBoard->mEarningGoal = 400;
        mBoard->mDisplayMoney = 150;
        mBoard->mWaitingCustomers = 3;
        // Where the story's lunch kitchen stands them: the cola on the shelf above the belt,
        // the fries and the ketchup on the counter.
        AddMachine(7, 503, 104, static_cast<ItemType>(19), 70, 200);   // a cola rising in a small cup
        AddMachine(13, 128, 378, static_cast<ItemType>(21), 170, 200); // fries dropping into a carton
        AddMachine(25, 242, 378, ItemType_None, 0, 0);                 // ketchup, idle
        mBoard->GenerateCustomerSlots(3);
        Seat(0, 0, 500, {SmallCola});
        Seat(1, 9, 2600, {SmallFries, SmallCola, SmallCola});
        Customer* annoyed = Seat(2, 4, 1200, {SmallCola, SmallFries});
        annoyed->mAnnoyedTime = 150;
        mBoard->CreateBackgroundImage();
        gLevelTime = 300;
    }

    std::unique_ptr<Board> mBoard;
};

} // namespace

TEST_F(KitchenSceneTest, AKitchenAtWork) {
    Kitchen();
    Canvas screen;
    mBoard->Draw(screen.g());
    MatchesGolden(screen.mImage, "scene-at-work");
}

TEST_F(KitchenSceneTest, APausedKitchenIsVeiled) {
    Kitchen();
    mBoard->mPaused = true;
    Canvas screen;
    mBoard->Draw(screen.g());
    MatchesGolden(screen.mImage, "scene-paused");
}

TEST_F(KitchenSceneTest, CloudsDriftOverTheRoom) {
    Kitchen("room_stage3.png", 1, "scenery_cloud1.png", "scenery_cloud2.png");
    Canvas screen;
    mBoard->Draw(screen.g());
    MatchesGolden(screen.mImage, "scene-clouds");
}

TEST_F(KitchenSceneTest, BoatsSailBehindTheWindowFrame) {
    Kitchen("room_stage2.png", 2, "scenery_frame.png", "scenery_boat.png");
    Canvas screen;
    mBoard->Draw(screen.g());
    MatchesGolden(screen.mImage, "scene-boats");
}
