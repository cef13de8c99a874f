// Setting levels up on a board of the game's own application: the meal each mode defines and
// the layout it plays, the failures the board shows, fixed and random seeds, mimics, the
// stations the player's menu activates and the newest one's blinking, the forced item and
// the endless modes' further customers. The level list, customer file and kitchens are small
// files written for the test; items and the menu catalogue come from the generated content.
#include "CatalogueTestSupport.h"

#include "app/platform/ScriptedPlatform.h"
#include "core/MTRand.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"
#include "game/levels/LevelParser.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Tolo;

namespace {

namespace fs = std::filesystem;

const char* const kLevelList =
    "<DefVals LayoutFileBreakfast=\"Kitchen_B.xml\" LayoutFileLunch=\"Kitchen_L.xml\" "
    "LayoutFileDinner=\"Kitchen_D.xml\" CustomerFile=\"Cust.xml\" CustomerId=\"Day\" CustomerSlots=\"2\" "
    "SlotWaitMin=\"321\" Seed=\"17\" />\n"
    "<Mode id=\"Menu1\">MENU_SODA_LARGE_COLA, MENU_SIDE_LARGE_FRIES</Mode>\n"
    // 0-5: the story.
    "<Level Stage=\"1\" /><Level Stage=\"1\" /><Level Stage=\"1\" />\n"
    "<Level Stage=\"1\" /><Level Stage=\"1\" /><Level Stage=\"1\" />\n"
    // 6: Challenge, 7: Relax, 8: Test.
    "<Level Mode=\"Challenge\" Stage=\"12\" ModeItems=\"Menu1\" />\n"
    "<Level Mode=\"Relax\" Stage=\"13\" CustomerId=\"Relax\" />\n"
    "<Level Mode=\"Test\" Stage=\"14\" />\n"
    // 9-14: levels that cannot be built.
    "<Level Stage=\"15\" CustomerId=\"Nobody\" />\n"
    "<Level Stage=\"15\" CustomerFile=\"../Cust.xml\" />\n"
    "<Level Stage=\"15\" LayoutFile=\"/Kitchen_B.xml\" />\n"
    "<Level Stage=\"15\" LayoutFile=\"NoBelt.xml\" />\n"
    "<Level Stage=\"15\" CustomerFile=\"Missing.xml\" />\n"
    "<Level Stage=\"15\" CustomerId=\"Broken\" />\n"
    // 15: a random seed; 16: BizDude customers only; 17: the same orders for others.
    "<Level Stage=\"16\" Seed=\"0\" CustomerId=\"Even\" />\n"
    "<Level Stage=\"16\" CustomerId=\"Bosses\" />\n"
    "<Level Stage=\"16\" CustomerId=\"Regulars\" />\n";

// Fries are rare, so that forcing them has work to do.
const char* const kCustomers =
    "<CustomerTime id=\"Easy\">1 time 4000 5 800</CustomerTime>\n"
    "<CustomerImage id=\"Looks\">Standard, Cowboy, Surfer, Punk</CustomerImage>\n"
    "<Item id=\"Drinks\">95 LargeCola, 5 LargeFries</Item>\n"
    "<Item id=\"Even\">50 LargeCola, 50 LargeFries</Item>\n"
    // Fries only when forced.
    "<Item id=\"Rare\">100 LargeCola, 0 LargeFries</Item>\n"
    // A count from a pool that nobody gives it.
    "<Item id=\"Pool\" type=\"pickvar\">LargeCola, LargeFries</Item>\n"
    "<Customer id=\"Day\" type=\"shufflelist\" image=\"Looks\" time=\"Easy\">8 Drinks</Customer>\n"
    "<Customer id=\"Relax\" type=\"list\" image=\"Looks\" time=\"Easy\">8 Drinks</Customer>\n"
    "<Customer id=\"Even\" type=\"list\" image=\"Looks\" time=\"Easy\">8 Even</Customer>\n"
    "<Customer id=\"Bosses\" type=\"list\" image=\"BizDude\" time=\"Easy\">8 Rare</Customer>\n"
    "<Customer id=\"Regulars\" type=\"list\" image=\"Standard\" time=\"Easy\">8 Rare</Customer>\n"
    "<Customer id=\"Broken\" type=\"list\" image=\"Looks\" time=\"Easy\">8 Pool</Customer>\n";

// Every machine the menu can ask for here, an oven it never does, and a dispenser that is
// always there.
const char* const kKitchen = "<ConveyorBelt x=\"5\" y=\"6\">belt_main.pth</ConveyorBelt>\n"
                             "<WorkStation id=\"workstation\" x=\"567\" y=\"370\" />\n"
                             "<TrashCan x=\"410\" y=\"69\" />\n"
                             "<SodaMachine id=\"cola\" type=\"cola\" x=\"100\" y=\"200\" />\n"
                             "<SidesMachine id=\"fries\" type=\"fries\" x=\"200\" y=\"200\" />\n"
                             "<Oven id=\"oven1\" x=\"300\" y=\"400\" />\n"
                             "<GenStation id=\"_cups\" type=\"Glass\" x=\"7\" y=\"8\">(0,0)</GenStation>\n";

class LevelSetupTest : public test::CatalogueFixture {
protected:
    void SetUp() override {
        mSavedFolder = fs::current_path();
        mFolder = fs::path(::testing::TempDir()) / ("levelsetup_" + std::to_string(getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder / "levels");
        fs::copy_file(fs::path(TOLO_CONTENT_DIR) / "levels" / "belt_main.pth", mFolder / "levels" / "belt_main.pth");
        Write("Game.xml", kLevelList);
        Write("Cust.xml", kCustomers);
        for (const char* name : {"Kitchen_B.xml", "Kitchen_L.xml", "Kitchen_D.xml"})
            Write(name, kKitchen);
        Write("NoBelt.xml", "<WorkStation id=\"workstation\" x=\"567\" y=\"370\" />\n");
        // The set-up reads "levels/..." from the resource folder, as the game does.
        fs::current_path(mFolder);

        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        DialogSkin::mDefSkin = new DialogSkin();
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
        mBoard = std::make_unique<Board>(mApp.get());
        mLevels = mBoard->mLevelParser;
        ASSERT_TRUE(mLevels->ParseLevels("levels/Game.xml")) << mLevels->GetError();
        mColaId = gItemChooser.GetInfoIdByStrName("MENU_SODA_LARGE_COLA");
        mFriesId = gItemChooser.GetInfoIdByStrName("MENU_SIDE_LARGE_FRIES");
        ASSERT_GE(mColaId, 0);
        ASSERT_GE(mFriesId, 0);
        mSavedWaitMin = CustomerSlot::mWaitMin;
    }

    void TearDown() override {
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        fs::current_path(mSavedFolder);
        fs::remove_all(mFolder);
        CustomerSlot::mWaitMin = mSavedWaitMin;
        Item::mGenLevel = -1;
        Item::mDoingGenLevel = false;
        gDoNewMachineBlink = false;
        gLayoutNewItems.clear();
        gDebugForceItem = -1;
        gForceItem = nullptr;
    }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(mFolder / "levels" / name, std::ios::binary) << text;
    }

    // The player picked the cola for the first level and the fries for the second.
    void PickColaThenFries() {
        mProfile->mStoryItemChoices = {static_cast<uint8_t>(mColaId), static_cast<uint8_t>(mFriesId)};
    }

    std::vector<std::string> Defines() const {
        std::vector<std::string> names;
        for (const std::string& name : mLevels->GetDefines())
            names.push_back(name);
        return names;
    }

    std::vector<std::string> StationIds() const {
        std::vector<std::string> ids;
        for (const SmartPtr<Station>& station : mBoard->mStations)
            ids.push_back(station->mId);
        return ids;
    }

    // What each customer in the queue orders, in queue order.
    std::vector<std::string> Orders() const {
        std::vector<std::string> orders;
        for (const SmartPtr<Customer>& customer : mBoard->mCustomerQueue) {
            std::string text;
            for (int line = 0; line < customer->GetNumUniqueItems(0); ++line)
                text += std::string(GetItemTypeName(customer->GetItemByIndex(line, 0)->mType)) + "x" +
                        std::to_string(customer->GetNumDupsByIndex(line, 0)) + " ";
            orders.push_back(text);
        }
        return orders;
    }

    int CountOrdered(ItemType type) const {
        int count = 0;
        for (const SmartPtr<Customer>& customer : mBoard->mCustomerQueue)
            for (int order = 0; order < 2; ++order)
                for (int line = 0; line < customer->GetNumUniqueItems(order); ++line)
                    if (customer->GetItemByIndex(line, order)->mType == type)
                        count += customer->GetNumDupsByIndex(line, order);
        return count;
    }

    fs::path mSavedFolder;
    fs::path mFolder;
    std::unique_ptr<MyApp> mApp;
    FrittoProfile* mProfile = nullptr; // the profile manager's
    std::unique_ptr<Board> mBoard;
    LevelParser* mLevels = nullptr;
    int mColaId = -1;
    int mFriesId = -1;
    int mSavedWaitMin = 0;
};

TEST_F(LevelSetupTest, EachModeDefinesItsMealAndPlaysItsLayout) {
    const struct {
        const char* mName;
        int mIndex;
        bool mPruneByLayout;
        int mOption;
        bool mAllMeals;
        int mRound;
        int mStory;
        std::vector<std::string> mDefines;
        const char* mLayout;
        int mGenLevel;
    } cases[] = {
        {"Adventure by index", 4, false, 0, false, 0, 0, {"Lunch"}, "Kitchen_L.xml", 5},
        {"Adventure pruned by layout", 4, true, 0, false, 0, 0, {"All"}, "Kitchen_L.xml", 5},
        {"Adventure in the expert story", 3, false, 0, false, 0, 1, {"Breakfast"}, "Kitchen_B.xml", -1},
        {"Challenge meal by round", 6, false, 3, false, 5, 0, {"Dinner"}, "Kitchen_D.xml", 14},
        {"Challenge all meals", 6, false, 3, true, 5, 0, {"All"}, "Kitchen_D.xml", 14},
        {"Challenge negative round", 6, false, 3, false, -4, 0, {"Breakfast"}, "Kitchen_B.xml", 14},
        {"Relax chosen meal", 7, false, 1, false, 0, 0, {"Lunch"}, "Kitchen_L.xml", 14},
        {"Relax unknown meal", 7, false, 7, false, 0, 0, {}, "Kitchen_L.xml", 14},
        {"Test", 8, false, 0, false, 0, 0, {}, "Kitchen_D.xml", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // A set-up changes the record for good: each case starts from the list as read.
        ASSERT_TRUE(mLevels->ParseLevels("levels/Game.xml"));
        mLevels->GetLevelByIndex(c.mIndex)->mPruneByLayout = c.mPruneByLayout;
        mProfile->mCurStory = c.mStory;
        mProfile->mModeState.mOption = c.mOption;
        mProfile->mModeState.mCheckOption = c.mAllMeals;
        mProfile->mModeState.mRound = c.mRound;
        PickColaThenFries();
        ASSERT_TRUE(mLevels->InitLevel(c.mIndex)) << mLevels->GetError();
        EXPECT_EQ(c.mDefines, Defines());
        EXPECT_EQ(c.mLayout, mLevels->mCurLevel->mLayoutFile);
        EXPECT_EQ(c.mGenLevel, Item::mGenLevel);
        EXPECT_FALSE(Item::mDoingGenLevel);
        EXPECT_EQ(c.mAllMeals || c.mPruneByLayout, mLevels->mCurLevel->mPruneByLayout);
        EXPECT_EQ(std::max(c.mRound, 0), mProfile->mModeState.mRound);
        EXPECT_EQ(8u, mBoard->mCustomerQueue.size());
        EXPECT_EQ(2u, mBoard->mCustomerSlots.size());
        EXPECT_EQ(321, CustomerSlot::mWaitMin);
    }
    mProfile->mCurStory = 0;
}

TEST_F(LevelSetupTest, ALevelThatCannotBeBuiltSaysWhy) {
    const struct {
        int mIndex;
        const char* mError; // the start of the parser's error text
    } cases[] = {
        {-1, "Level not found: -1"},
        {18, "Level not found: 18"},
        {9, "Need customers"},
        {10, "Invalid file name: ../Cust.xml"},
        {11, "Invalid file name: /Kitchen_B.xml"},
        {12, "Need <ConveyorBelt> (levels/NoBelt.xml:"},
        {13, "File not found: levels/Missing.xml"},
        // The evaluation's own failure, in its words.
        {14, ""},
    };
    PickColaThenFries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mIndex);
        EXPECT_FALSE(mLevels->InitLevel(c.mIndex));
        EXPECT_EQ(0u, mLevels->GetError().rfind(c.mError, 0)) << mLevels->GetError();
        EXPECT_FALSE(mLevels->GetError().empty());
        // The set-up stays marked as running until one succeeds.
        EXPECT_TRUE(Item::mDoingGenLevel);
    }
    ASSERT_TRUE(mLevels->InitLevel(0)) << mLevels->GetError();
    EXPECT_FALSE(Item::mDoingGenLevel);
}

TEST_F(LevelSetupTest, AFixedSeedRepeatsTheChoicesAndARandomOneDoesNot) {
    PickColaThenFries();
    mProfile->SetCurMaxLevel(5);
    auto sorted = [this] {
        std::vector<std::string> orders = Orders();
        std::sort(orders.begin(), orders.end());
        return orders;
    };
    SRand(1);
    ASSERT_TRUE(mLevels->InitLevel(1)) << mLevels->GetError();
    const std::vector<std::string> fixed = sorted();
    for (unsigned long global : {2ul, 3ul, 4ul}) {
        SRand(global);
        ASSERT_TRUE(mLevels->InitLevel(1));
        EXPECT_EQ(fixed, sorted()) << global;
    }

    SRand(1);
    ASSERT_TRUE(mLevels->InitLevel(15)) << mLevels->GetError();
    const std::vector<std::string> first = Orders();
    bool differs = false;
    for (int attempt = 0; attempt < 10 && !differs; ++attempt) {
        ASSERT_TRUE(mLevels->InitLevel(15));
        differs = Orders() != first;
    }
    EXPECT_TRUE(differs);
}

TEST_F(LevelSetupTest, MimicsCopyTheCustomerBeforeThem) {
    auto customer = [](int kind, ItemType type) {
        SmartPtr<Customer> made = new Customer();
        made->mType = kind;
        if (type != ItemType_None) {
            SmartPtr<Item> item = new Item(type);
            made->AddItem(item.get(), false);
        }
        return made;
    };
    const int mimic = LevelParser::kMimicCustomer;
    std::vector<SmartPtr<Customer>> customers = {customer(mimic, ItemType_None), customer(mimic, ItemType_None),
                                                 customer(3, LargeCola), customer(4, LargeFries),
                                                 customer(mimic, ItemType_None)};
    mLevels->PostParseCustomerVec(customers);
    const std::vector<int> kinds = {3, mimic, mimic, 4, mimic};
    const std::vector<ItemType> orders = {LargeCola, LargeCola, LargeCola, LargeFries, LargeFries};
    for (size_t i = 0; i < customers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kinds[i], customers[i]->mType);
        ASSERT_EQ(1, customers[i]->GetNumUniqueItems(0));
        EXPECT_EQ(orders[i], customers[i]->GetItemByIndex(0, 0)->mType);
    }

    // Only mimics: nothing to copy from, nothing moves; an empty queue is left alone.
    std::vector<SmartPtr<Customer>> alone = {customer(mimic, ItemType_None), customer(mimic, ItemType_None)};
    mLevels->PostParseCustomerVec(alone);
    EXPECT_EQ(0, alone[0]->GetNumUniqueItems(0));
    std::vector<SmartPtr<Customer>> none;
    mLevels->PostParseCustomerVec(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(LevelSetupTest, TheMenuChoosesTheStationsAndTheNewestOnesBlink) {
    PickColaThenFries();
    const std::vector<std::string> built = {"frittotron", "belt", "workstation", "trash", "cola", "fries", "_cups"};
    const struct {
        const char* mName;
        int mCurrent; // the player's current level
        int mStory;
        bool mBlink;
    } cases[] = {
        {"the player's current level", 1, 0, true},
        {"a level played before", 5, 0, false},
        {"the expert story", 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mProfile->mCurStory = c.mStory;
        mProfile->SetCurMaxLevel(c.mCurrent);
        gDoNewMachineBlink = false;
        ASSERT_TRUE(mLevels->InitLevel(1)) << mLevels->GetError();
        // Stations without an id or with a "_" id are always built; the oven is on no menu
        // of the story (the expert story has every choice). The newest pick (the second)
        // brought the fries machine.
        if (c.mStory == 0) {
            EXPECT_EQ(built, StationIds());
            const std::set<std::string, StringLessNoCase> fries = {"fries"};
            EXPECT_EQ(fries, gLayoutNewItems);
        }
        EXPECT_EQ(c.mBlink, gDoNewMachineBlink);
        EXPECT_EQ(c.mBlink, mBoard->GetStationById("fries")->mNewMachineBlink);
        EXPECT_FALSE(mBoard->GetStationById("cola")->mNewMachineBlink);
    }
    mProfile->mCurStory = 0;

    // A Test level without a test number builds every station.
    ASSERT_TRUE(mLevels->InitLevel(8)) << mLevels->GetError();
    EXPECT_NE(nullptr, mBoard->GetStationById("oven1"));
}

TEST_F(LevelSetupTest, TheNewestItemIsOrderedAtLeastThreeTimesOnTheCurrentLevel) {
    PickColaThenFries();
    for (unsigned long global = 1; global <= 5; ++global) {
        SCOPED_TRACE(global);
        SRand(global);
        mProfile->SetCurMaxLevel(1);
        ASSERT_TRUE(mLevels->InitLevel(1)) << mLevels->GetError();
        EXPECT_GE(CountOrdered(LargeFries), 3);
        EXPECT_EQ(8u, mBoard->mCustomerQueue.size());
        // Forcing is over with the set-up.
        EXPECT_EQ(nullptr, gForceItem);
    }
    // Customers of the BizDude kind keep their orders, though their tree could make fries.
    gDebugForceItem = mFriesId;
    ASSERT_TRUE(mLevels->InitLevel(16)) << mLevels->GetError();
    EXPECT_EQ(0, CountOrdered(LargeFries));
    EXPECT_EQ(8, CountOrdered(LargeCola));
    // The same tree for customers of another kind is steered to the fries.
    ASSERT_TRUE(mLevels->InitLevel(17)) << mLevels->GetError();
    EXPECT_GE(CountOrdered(LargeFries), 3);
    gDebugForceItem = -1;

    // A forced donut drops the cheese donut from the menu.
    gItemChooser.ClearItemSet();
    ASSERT_TRUE(gItemChooser.HasItem(Cheese, PruneCategory_Donut));
    gDebugForceItem = gItemChooser.GetInfoIdByStrName("MENU_DONUT_DONUT");
    ASSERT_GE(gDebugForceItem, 0);
    mLevels->CalcForceItem();
    ASSERT_NE(nullptr, gForceItem);
    EXPECT_FALSE(gItemChooser.HasItem(Cheese, PruneCategory_Donut));
}

TEST_F(LevelSetupTest, EndlessModesAskForMoreCustomersFromTheSameTree) {
    // Without a level set up there is no tree: nothing happens.
    EXPECT_FALSE(mLevels->AddMoreCustomersToLevel());
    EXPECT_TRUE(mBoard->mCustomerQueue.empty());

    PickColaThenFries();
    ASSERT_TRUE(mLevels->InitLevel(7)) << mLevels->GetError();
    mBoard->mTotalCustomers = 8;
    const std::vector<std::string> first = Orders();
    mBoard->mPowerupExpired[2] = true;
    ASSERT_TRUE(mLevels->AddMoreCustomersToLevel());
    EXPECT_EQ(16u, mBoard->mCustomerQueue.size());
    EXPECT_EQ(16, mBoard->mTotalCustomers);
    EXPECT_FALSE(mBoard->mPowerupExpired[2]);
    // A fixed seed starts every batch from the same state.
    const std::vector<std::string> all = Orders();
    EXPECT_EQ(first, std::vector<std::string>(all.begin() + 8, all.end()));
}

} // namespace
