// A kitchen for the hand's and the machines' tests: the game's application on the scripted
// platform with a sound manager that writes down every play, item pictures that are 20 x 10
// blocks centred on the item's position (first row see-through; a large cola's is 240 x 40),
// a small item file, the item combiner, and a running board in the widget manager.
#pragma once

#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/FillingStation.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/StationBuilders.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Tolo {
namespace test {

// Plays as "ID" strings; fill-sound instances kept for their volume and state.
class RecordingSounds : public SoundManager {
public:
    class Instance : public SoundInstance {
    public:
        Instance(RecordingSounds* owner, unsigned id) : mOwner(owner), mId(id) {}
        void Release() override { mReleased = true; }
        void SetBaseVolume(double) override {}
        void SetBasePan(int) override {}
        void AdjustPitch(double) override {}
        void SetVolume(double volume) override { mVolume = volume; }
        void SetPan(int) override {}
        bool Play(bool looping, bool autoRelease) override {
            mPlaying = true;
            mLooping = looping;
            mAutoRelease = autoRelease;
            mPlayCount++;
            mOwner->mPlays.push_back(static_cast<int>(mId));
            return true;
        }
        void Stop(bool kill) override {
            mPlaying = false;
            mKilled = kill;
        }
        bool IsPlaying() override { return mPlaying; }
        bool IsReleased() override { return mReleased; }
        double GetVolume() override { return mVolume; }
        void SetAutoRelease(bool autoRelease) override { mAutoRelease = autoRelease; }
        bool IsAutoRelease() override { return mAutoRelease; }
        unsigned long GetPosition() override { return 0; }
        void SetPosition(unsigned long) override {}

        RecordingSounds* mOwner;
        unsigned mId;
        bool mPlaying = false, mLooping = false, mAutoRelease = false, mReleased = false, mKilled = false;
        int mPlayCount = 0;
        double mVolume = 1.0;
    };

    SoundInstance* GetSoundInstance(unsigned id) override {
        if (mRefuse)
            return nullptr;
        mInstances.push_back(std::make_unique<Instance>(this, id));
        return mInstances.back().get();
    }
    int Count(int id) const { return static_cast<int>(std::count(mPlays.begin(), mPlays.end(), id)); }

    std::vector<int> mPlays; // sound ids in play order
    std::vector<std::unique_ptr<Instance>> mInstances;
    bool mRefuse = false;
};

inline Platform* MakeKitchenPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

class KitchenFixture : public ::testing::Test {
protected:
    // Sound ids the tests tell apart.
    static constexpr int kError = 901, kPickup = 902, kRightClick = 903, kFill = 904, kDone = 905, kDrop = 906,
                         kRuleDone = 907;

    void SetUp() override {
        mFolder = ::testing::TempDir() + "kitchen_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        ::mkdir(mFolder.c_str(), 0755);
        ToloAppBase::SetPlatformFactory(&MakeKitchenPlatform);
        mApp = std::make_unique<MyApp>();
        delete mApp->mSoundManager;
        mSounds = new RecordingSounds();
        mApp->mSoundManager = mSounds; // the application deletes it
        mApp->mHasFocus = true;
        CommonInit();
        SOUND_ERROR = kError;
        SOUND_PICKUP = kPickup;
        SOUND_RIGHTCLICK_COMPLETE = kRightClick;
        InstallPictures();
        ReadItemFile();
        gItemCombiner.Init();

        DialogSkin::mDefSkin = new DialogSkin(); // the board's menu button is a skin button
        mBoard = new Board(mApp.get());
        mBoard->Resize(0, 0, 800, 600);
        mApp->mWidgetManager->AddWidget(mBoard);
        mApp->mBoard = mBoard;
        mBoard->mRunning = true;
    }

    // Between the board's going and the app's: what a test made for the board's stations goes
    // after them, and pictures the app knows go before it.
    virtual void BoardGone() {}

    void TearDown() override {
        mApp->mBoard = nullptr;
        mApp->mWidgetManager->RemoveWidget(mBoard);
        delete mBoard;
        mBoard = nullptr;
        BoardGone();
        DialogSkin::mDefSkin = nullptr;
        gItemCombiner.Destroy();
        gCoordParser = nullptr;
        gItemInfo = nullptr;
        mParser.reset();
        mApp->mResourceManager->DeleteResources("");
        mApp->CleanSharedImages();
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        std::remove(mManifest.c_str());
        ::rmdir(mFolder.c_str());
        Station::mIsRightClickDrop = false;
    }

    // A machine of the kind as the builders make it, at the point, on the board.
    FillingStation* AddMachine(MachineType type, int x, int y) {
        SmartPtr<Station> station = CreateMachine(type);
        auto* machine = dynamic_cast<FillingStation*>(station.get());
        EXPECT_NE(machine, nullptr);
        machine->SetPos(x, y);
        mBoard->mStations.push_back(station);
        return machine;
    }

    // A plain machine with one rule, its own sounds and no pictures.
    FillingStation* AddPlainMachine(ItemType from, ItemType to, int x, int y) {
        auto* machine = new FillingStation();
        machine->mMachineType = static_cast<MachineType>(7);
        machine->AddType(from, to);
        machine->SetPos(x, y);
        mBoard->mStations.push_back(SmartPtr<Station>(machine));
        return machine;
    }

    static SmartPtr<Item> Make(ItemType type, float x = 0.0f, float y = 0.0f) {
        SmartPtr<Item> item(new Item(type));
        item->SetPos(x, y);
        return item;
    }

    // The pointer moves through the widget manager, as the player's mouse does.
    void MoveTo(int x, int y) { mApp->mWidgetManager->MouseMove(x, y); }
    void Click(int x, int y, bool right = false) {
        mApp->mWidgetManager->MouseDown(x, y, right ? -1 : 1);
        mApp->mWidgetManager->MouseUp(x, y, right ? -1 : 1);
    }
    // The hand takes the item as if the player held it at the pointer.
    void Hold(const SmartPtr<Item>& item) {
        mBoard->SetDragItem(item.get());
        mBoard->mDragOffsetX = 0;
        mBoard->mDragOffsetY = 0;
        mBoard->MoveItem(mApp->mWidgetManager->mLastMouseX, mApp->mWidgetManager->mLastMouseY);
    }
    // Every station's tick, then the hand's hilite pass.
    void Tick() {
        mBoard->UpdateRightClickDrop();
        for (const SmartPtr<Station>& station : mBoard->mStations)
            station->Update();
        mBoard->CalcHilite();
    }

    // Item types a fixture adds to the block pictures, set in its constructor.
    std::vector<ItemType> mExtraPictureTypes;

    std::string mFolder;
    std::string mManifest;
    std::unique_ptr<MyApp> mApp;
    RecordingSounds* mSounds = nullptr;
    std::unique_ptr<CoordParser> mParser;
    Board* mBoard = nullptr;

private:
    // A block whose first row has alpha 32 (no pixel hit there) and the rest alpha 33.
    static MemoryImage* MakeBlock(int width, int height) {
        auto* block = new MemoryImage();
        block->Create(width, height);
        std::uint32_t* bits = block->GetBits();
        std::fill(bits, bits + width * height, 0x21FFFFFFu);
        std::fill(bits, bits + width, 0x20FFFFFFu);
        block->BitsChanged();
        return block;
    }
    static bool IsLarge(ItemType type) { return type == LargeCola; }

    std::vector<ItemType> PictureTypes() const {
        std::vector<ItemType> types = {SmallDrinkCont, LargeDrinkCont, SmallSideCont, SmallCola, LargeCola,
                                       SmallFries,     Ketchup,        Glass,         MilkGlass};
        types.insert(types.end(), mExtraPictureTypes.begin(), mExtraPictureTypes.end());
        return types;
    }

    void InstallPictures() {
        mManifest = mFolder + "resources.xml";
        {
            std::ofstream out(mManifest, std::ios::binary);
            out << "<ResourceManifest><Resources id=\"Test\">";
            for (ItemType type : PictureTypes())
                out << "<Image id=\"" << GetStringIdById(gItemImageIds[type]) << "\" path=\"!program\"/>";
            out << "</Resources></ResourceManifest>";
        }
        const std::string saved = gToloWorkingDir;
        gToloWorkingDir.clear();
        ASSERT_TRUE(mApp->mResourceManager->ParseResourcesFile(mManifest)) << mApp->mResourceManager->GetErrorText();
        gToloWorkingDir = saved;
        for (ItemType type : PictureTypes())
            ReplaceImageById(mApp->mResourceManager, gItemImageIds[type],
                             IsLarge(type) ? MakeBlock(240, 40) : MakeBlock(20, 10));
    }

    void ReadItemFile() {
        std::string coords;
        for (ItemType type : PictureTypes())
            coords += std::string("<Item type=\"") + GetItemTypeName(type) +
                      (IsLarge(type) ? "\" ox=\"120\" oy=\"20\" />\n" : "\" ox=\"10\" oy=\"5\" />\n");
        const std::string path = mFolder + "Coords.xml";
        std::ofstream(path, std::ios::binary) << coords;
        mParser = std::make_unique<CoordParser>();
        ASSERT_TRUE(mParser->Parse(path)) << mParser->GetError();
        std::remove(path.c_str());
        gCoordParser = mParser.get();
        gItemInfo = mParser->mItemInfo;
    }
};

} // namespace test
} // namespace Tolo
