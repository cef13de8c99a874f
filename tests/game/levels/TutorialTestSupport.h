// The tutorial on the game's own application and board, over the generated item file: the
// board is shown (in the widget manager) unless a test says otherwise, has customer slots,
// the stations a lesson names, and the player's hand is set the way the kitchen sets it.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "core/Localizer.h"
#include "game/app/BubbleText.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/SamplerItem.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Tolo {
namespace test {

class TutorialWorld : public ::testing::Test {
protected:
    // The game data as start-up reads it: strings, item file, dish prototypes and the menu
    // catalogue the lesson choice looks items up in.
    static void SetUpTestSuite() {
        const std::string content = TOLO_CONTENT_DIR;
        CommonInit();
        LoadGeneratedStrings();
        sCoords = std::make_unique<CoordParser>();
        ASSERT_TRUE(sCoords->Parse(content + "/levels/Coords.xml")) << sCoords->GetError();
        gCoordParser = sCoords.get();
        gItemInfo = sCoords->mItemInfo;
        gItemCombiner.Init();
        sComplexItems = std::make_unique<LevelParser>();
        sComplexItems->mRecordConfig = true;
        ASSERT_TRUE(sComplexItems->Parse(content + "/levels/ComplexItems.xml")) << sComplexItems->GetError();
        gItemChooser.Init(nullptr, sComplexItems.get());
    }
    static void TearDownTestSuite() {
        CommonShutdown();
        sComplexItems.reset();
        gItemInfo = nullptr;
        gCoordParser = nullptr;
        sCoords.reset();
        gLocalizer.Clear();
    }
    static void LoadGeneratedStrings() {
        gLocalizer.Clear();
        StrSetDefines("mac");
        ASSERT_TRUE(StrLoadData(std::string(TOLO_CONTENT_DIR) + "/properties/strings.xml"));
    }

    void SetUp() override {
        mSavedFolder = std::filesystem::current_path();
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        // The application starts with an item file of its own, not read yet.
        gCoordParser = sCoords.get();
        gItemInfo = sCoords->mItemInfo;
        DialogSkin::mDefSkin = new DialogSkin();
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
        gDoNewMachineBlink = false;
        gStringsReloaded = false;
        mBoard = std::make_unique<Board>(mApp.get());
        mBoard->mProfile = mProfile;
        mBoard->mLevelSettings->mMode = GameMode_Adventure;
        mBoard->GenerateCustomerSlots(3);
        Show();
    }
    void TearDown() override {
        // The lessons' dialogs go the way the game's loop lets them go.
        while (!mApp->mDialogList.empty())
            mApp->KillDialog(mApp->mDialogList.back()->mId);
        mApp->ProcessSafeDeleteList();
        Hide();
        mBoard.reset();
        mApp.reset();
        gMachineColaTest = 0;
        gStringsReloaded = false;
        gDoNewMachineBlink = false;
        if (mOwnStrings)
            LoadGeneratedStrings();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        std::filesystem::current_path(mSavedFolder);
    }

    void Show() {
        if (mBoard->mManager == nullptr)
            mApp->mWidgetManager->AddWidget(mBoard.get());
    }
    void Hide() {
        if (mBoard != nullptr && mBoard->mManager != nullptr)
            mApp->mWidgetManager->RemoveWidget(mBoard.get());
    }

    TutorialMgr2* Tut() { return mBoard->mTutorialMgr; }

    // A station of the board under the id, as the layout reader would place it.
    Station* AddStation(const std::string& id) {
        SmartPtr<Station> station(new Station());
        station->mId = id;
        mBoard->mStations.push_back(station);
        return station.get();
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tut()->Update();
    }

    // The hand's changes as the kitchen reports them.
    void Hand(Item* item) {
        mBoard->mDragItem = item;
        Tut()->NotifyDragItemChange();
    }
    void HandItem(ItemType type) { Hand(SmartPtr<Item>(new Item(type))); }
    void HandEmpty() { Hand(nullptr); }
    // A plate with the first n-1 of eggs and bacon: a dish of n ingredients in all.
    void HandDish(int n) {
        const ItemType parts[] = {EggFried, Bacon, EggFried};
        ItemType types[5] = {PlateEntree, ItemType_None, ItemType_None, ItemType_None, ItemType_None};
        for (int i = 1; i < n && i < 4; ++i)
            types[i] = parts[i - 1];
        SmartPtr<Item> dish = CreateFromIngredients(types[0], types[1], types[2], types[3], types[4]);
        ASSERT_TRUE(dish != nullptr);
        if (n > 1) {
            ASSERT_TRUE(dish->IsComplex());
            ASSERT_EQ(n, static_cast<ComplexItem*>(dish.get())->mItemCounter.mTotal);
        }
        Hand(dish);
    }
    void HandTray(int treats) {
        SmartPtr<SamplerItem> tray(new SamplerItem(nullptr));
        tray->IncNumItems(treats);
        Hand(tray.get());
    }
    void Deliver() { Tut()->NotifyItemDelivered(nullptr, false); }

    // Writes a string table (name, parameters, text per id from 0) and loads it.
    struct TestString {
        std::string mName;
        std::string mAttributes;
        std::string mText;
    };
    void LoadStrings(const std::vector<TestString>& strings) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tutorial_strings_" + std::to_string(::getpid()) + ".xml");
        {
            std::ofstream out(path, std::ios::binary);
            for (const TestString& s : strings)
                out << "<String id=\"" << s.mName << "\" " << s.mAttributes << ">" << s.mText << "</String>\n";
        }
        StrSetDefines("");
        gLocalizer.Clear();
        mOwnStrings = true;
        ASSERT_TRUE(StrLoadData(path.string()));
        std::filesystem::remove(path);
    }

    std::filesystem::path mSavedFolder;
    std::unique_ptr<MyApp> mApp;
    FrittoProfile* mProfile = nullptr; // the profile manager's
    std::unique_ptr<Board> mBoard;
    bool mOwnStrings = false;

    static inline std::unique_ptr<CoordParser> sCoords;
    static inline std::unique_ptr<LevelParser> sComplexItems;
};

} // namespace test
} // namespace Tolo
