// The generated kitchen layouts through the real layout reader on a board: each one parses,
// and the stations the level set-up and the tutorial look up by id are there.
#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/Station.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LayoutParser.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Tolo;

namespace {

// Every machine kind under the station id the level set-up activates it by.
const std::vector<std::pair<std::string, int>> kMachineIds = {
    {"milkshake", 2},   {"hotfudge", 3},     {"toaster", 4},    {"oven1", 5},      {"oven2", 5},
    {"pot1", 6},        {"pot2", 6},         {"cola", 7},       {"orange", 8},     {"lemonlime", 9},
    {"coffee", 10},     {"oj", 11},          {"milk", 12},      {"fries", 13},     {"onionrings", 14},
    {"curlyfries", 15}, {"flakes", 16},      {"fruityos", 17},  {"oatmeal", 18},   {"chickensoup", 19},
    {"potatosoup", 20}, {"tomatosoup", 21},  {"vanilla", 22},   {"chocolate", 23}, {"strawberry", 24},
    {"ketchup", 25},    {"mustard", 26},     {"ranch", 27},     {"syrup", 28},     {"whipcream", 29},
    {"gravy", 30},
};

class SampleLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedFolder = std::filesystem::current_path();
        // The reader names files under "levels/", as the game does from its resource folder.
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        DialogSkin::mDefSkin = new DialogSkin();
        mApp->mProfileMgr->mCurProfile = new FrittoProfile();
        mBoard = std::make_unique<Board>(mApp.get());
        mParser = std::make_unique<LayoutParser>(mBoard.get());
        CommonInit();
    }
    void TearDown() override {
        mParser.reset();
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        std::filesystem::current_path(mSavedFolder);
    }

    // A new empty board and reader, for another layout.
    void NewBoard() {
        mParser.reset();
        mBoard = std::make_unique<Board>(mApp.get());
        mParser = std::make_unique<LayoutParser>(mBoard.get());
    }
    // tips: whether the kitchen is one a tip meter or treat tray can have been picked for
    // (the first days' kitchens show neither).
    void ParseLayout(const std::string& name, bool tips = true) {
        ASSERT_TRUE(mParser->Parse("levels/" + name)) << mParser->GetError();
        EXPECT_TRUE(mBoard->mBelt);
        EXPECT_TRUE(mBoard->mFrittoTron);
        EXPECT_TRUE(mBoard->mTrashCan);
        EXPECT_NE(nullptr, mParser->GetStationById("workstation"));
        EXPECT_EQ(tips, static_cast<bool>(mBoard->mTipMeter));
        EXPECT_EQ(tips, static_cast<bool>(mBoard->mTreatStation));
        for (const char* id : {"tipmeter", "samples"})
            EXPECT_EQ(tips, mParser->GetStationById(id) != nullptr) << id;
    }
    void ExpectMachine(const std::string& id, int type) {
        Station* station = mParser->GetStationById(id);
        ASSERT_NE(nullptr, station) << id;
        EXPECT_EQ(type, static_cast<int>(station->mMachineType)) << id;
        EXPECT_GE(station->mX, 0) << id;
        EXPECT_LT(station->mX, 800) << id;
        EXPECT_GE(station->mY, 0) << id;
        EXPECT_LT(station->mY, 600) << id;
    }
    int MachineType(const std::string& id) const {
        for (const auto& entry : kMachineIds)
            if (entry.first == id)
                return entry.second;
        return -1;
    }

    std::filesystem::path mSavedFolder;
    std::unique_ptr<MyApp> mApp;
    std::unique_ptr<Board> mBoard;
    std::unique_ptr<LayoutParser> mParser;
};

} // namespace

// The story's forced first items need these machines at their meals; no tip meter or treat
// tray can have been picked on the first days.
TEST_F(SampleLayouts, TheMealLayoutsHoldTheirMachines) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> meals = {
        {"Layout_Breakfast.xml", {"toaster"}},
        {"Layout_Lunch.xml", {"cola", "fries"}},
        {"Layout_Dinner.xml", {"oven1", "oven2", "pot1", "pot2"}},
    };
    for (const auto& meal : meals) {
        SCOPED_TRACE(meal.first);
        NewBoard();
        ParseLayout(meal.first, false);
        for (const std::string& id : meal.second)
            ExpectMachine(id, MachineType(id));
    }
}

// The last kitchen of each meal, which the Challenge and Relax levels play too, holds the
// machines of every item of that meal; between them they hold every machine kind.
TEST_F(SampleLayouts, TheFullKitchensOfTheMealsHoldEveryMachineKind) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> meals = {
        {"Layout_Stage4_Breakfast.xml",
         {"toaster", "hotfudge", "oj", "milk", "coffee", "fruityos", "flakes", "oatmeal", "syrup", "whipcream"}},
        {"Layout_Stage6_Lunch.xml",
         {"cola", "orange", "lemonlime", "fries", "onionrings", "curlyfries", "vanilla", "chocolate", "strawberry",
          "hotfudge", "milkshake", "ketchup", "mustard", "ranch"}},
        {"Layout_Stage6_Dinner.xml",
         {"oven1", "oven2", "pot1", "pot2", "chickensoup", "potatosoup", "tomatosoup", "whipcream", "gravy"}},
    };
    std::set<std::string> held;
    for (const auto& meal : meals) {
        SCOPED_TRACE(meal.first);
        NewBoard();
        ParseLayout(meal.first);
        for (const std::string& id : meal.second) {
            ExpectMachine(id, MachineType(id));
            held.insert(id);
        }
    }
    for (const auto& entry : kMachineIds)
        EXPECT_EQ(1u, held.count(entry.first)) << entry.first;
}

// As a meal's kitchen grows from stage to stage, every machine it had stays where it was.
TEST_F(SampleLayouts, AGrowingKitchenKeepsItsMachinesInPlace) {
    const std::vector<std::vector<std::string>> meals = {
        {"Layout_Stage1_Breakfast.xml", "Layout_Stage3_Breakfast.xml", "Layout_Stage4_Breakfast.xml"},
        {"Layout_Stage1_Lunch.xml", "Layout_Stage2_Lunch.xml", "Layout_Stage6_Lunch.xml"},
        {"Layout_Stage1_Dinner.xml", "Layout_Stage2_Dinner.xml", "Layout_Stage4_Dinner.xml", "Layout_Stage6_Dinner.xml"},
    };
    for (const auto& stages : meals) {
        std::map<std::string, std::pair<int, int>> before;
        for (const std::string& name : stages) {
            SCOPED_TRACE(name);
            NewBoard();
            ParseLayout(name);
            std::map<std::string, std::pair<int, int>> now;
            for (const SmartPtr<Station>& station : mBoard->mStations) {
                if (!station->mId.empty())
                    now[station->mId] = {station->mX, station->mY};
            }
            for (const auto& [id, place] : before) {
                ASSERT_EQ(1u, now.count(id)) << id;
                EXPECT_EQ(place, now[id]) << id;
            }
            EXPECT_GT(now.size(), before.size());
            before = now;
        }
    }
}

// A level's active list holds only its menu's machines; the dispensers, named with "_", and
// the id-less trash can stay whatever the list says.
TEST_F(SampleLayouts, DispensersAndTheTrashStayOutsideTheActiveList) {
    mParser->SetActiveId("nothing");
    mParser->InsertActive("workstation");
    ASSERT_TRUE(mParser->Parse("levels/Layout_Stage1_Dinner.xml")) << mParser->GetError();
    EXPECT_NE(nullptr, mParser->GetStationById("workstation"));
    EXPECT_NE(nullptr, mParser->GetStationById("_bowls"));
    EXPECT_TRUE(mBoard->mTrashCan);
    EXPECT_EQ(nullptr, mParser->GetStationById("oven1"));
    EXPECT_EQ(nullptr, mParser->GetStationById("tipmeter"));
    EXPECT_FALSE(mBoard->mTipMeter);
}

// The first Test level's kitchen: one cola machine at the builders' default fill time.
TEST_F(SampleLayouts, TheTestLayoutHoldsOneColaMachine) {
    ASSERT_TRUE(mParser->Parse("levels/Layout_Test.xml")) << mParser->GetError();
    EXPECT_TRUE(mBoard->mBelt);
    EXPECT_TRUE(mBoard->mTrashCan);
    ExpectMachine("cola", 7);
    const auto* cola = dynamic_cast<FillingStation*>(mParser->GetStationById("cola"));
    ASSERT_NE(cola, nullptr);
    EXPECT_EQ(cola->mDefFillTime, 200);
    EXPECT_EQ(cola->mDoneSoundLead, 40);
}

// The oven lesson lets the player right-click raw meat only into "oven2" and then take it out
// of "oven2" alone: the dinner kitchen must send a right-clicked steak there, not into the
// oven listed first, or the lesson waits for a pick-up that can never happen.
TEST_F(SampleLayouts, TheDinnerKitchenSendsARightClickedSteakToTheOvenTheLessonNames) {
    // Whether an item may be right-clicked at all is in the item coordinates.
    ASSERT_TRUE(mApp->mCoordParser->Parse("levels/Coords.xml")) << mApp->mCoordParser->GetError();
    gItemInfo = mApp->mCoordParser->mItemInfo;
    ParseLayout("Layout_Dinner.xml", false);
    for (ItemType raw : {SteakRaw, ChickenRaw}) {
        SCOPED_TRACE(GetItemTypeName(raw));
        SmartPtr<Item> meat(new Item(raw));
        mBoard->SetDragItem(meat.get());
        ASSERT_TRUE(mBoard->CheckRightClickDrop(meat.get(), false));
        ASSERT_TRUE(mBoard->mRightClickStation);
        EXPECT_EQ("oven2", mBoard->mRightClickStation->mId);
        mBoard->SetDragItem(nullptr);
    }
    gItemInfo = nullptr;
}
