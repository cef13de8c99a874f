// The generated level lists and item file through the readers the game starts with: the
// story's stages as the map and the mode screen look them up, the expert story in the
// story's diners, and the prices that make orders earn money.
#include "CatalogueTestSupport.h"

#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/MTRand.h"
#include "game/app/MyApp.h"
#include "game/items/ComplexItem.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelParser.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <set>
#include <string>

using namespace Tolo;

namespace {

const std::string kLevelsDir = std::string(TOLO_CONTENT_DIR) + "/levels/";

// The story is 8 stages of 15 levels; the mode screen's Relax levels fill stage 13.
constexpr int kStoryStages = 8;
constexpr int kLevelsPerStage = 15;
constexpr int kStoryLevels = kStoryStages * kLevelsPerStage;
constexpr int kChallengeStage = 12;
constexpr int kChallengeLevels = 8;
constexpr int kRelaxStage = 13;
constexpr int kRelaxLevels = 8;
// Stage 14, which no screen shows, holds the Test levels.
constexpr int kTestStage = 14;
constexpr int kTestLevels = 4;

// "Mode" lists name menu choices, so the catalogue is built first, as at start-up.
class SampleLevels : public Tolo::test::CatalogueFixture {};

TEST_F(SampleLevels, TheNormalListHoldsTheStoryAndTheRelaxLevels) {
    LevelParser levels;
    ASSERT_TRUE(levels.ParseLevels(kLevelsDir + "Game.xml")) << levels.GetError();
    ASSERT_EQ(levels.GetLevels().size(), size_t(kStoryLevels + kChallengeLevels + kRelaxLevels + kTestLevels));
    EXPECT_EQ(levels.GetNumLevelsInStage(kChallengeStage), kChallengeLevels);
    EXPECT_EQ(levels.GetLevelNumForStage(kChallengeStage), kStoryLevels);
    EXPECT_EQ(levels.GetLevelNumForStage(1), 0);
    EXPECT_EQ(levels.GetLastLevelNumInStage(kStoryStages), kStoryLevels - 1);
    EXPECT_EQ(levels.GetNumLevelsInStage(kRelaxStage), kRelaxLevels);
    for (int stage = 1; stage <= kStoryStages; ++stage) {
        EXPECT_EQ(levels.GetLevelNumForStage(stage), (stage - 1) * kLevelsPerStage) << stage;
        EXPECT_EQ(levels.GetNumLevelsInStage(stage), kLevelsPerStage) << stage;
    }

    for (int i = 0; i < kStoryLevels; ++i) {
        const LevelSettings& level = *levels.GetLevelByIndex(i);
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(level.mMode, GameMode_Adventure);
        EXPECT_FALSE(level.mRoomImage.empty());
        // Goals are shares of the level's orders: a positive value would be a sum of money.
        EXPECT_LT(level.mEarningGoal, 0);
        EXPECT_GE(level.mEarningGoal, -100);
        EXPECT_LT(level.mExpertGoal, level.mEarningGoal);
    }
    // Challenge and Relax level k are played in the diner of stage k.
    const int firstChallenge = levels.GetLevelNumForStage(kChallengeStage);
    for (int k = 1; k <= kChallengeLevels; ++k) {
        const LevelSettings& challenge = *levels.GetLevelByIndex(firstChallenge + k - 1);
        EXPECT_EQ(challenge.mMode, GameMode_Challenge) << k;
        EXPECT_EQ(challenge.mRoomImage, levels.GetLevelByIndex(levels.GetLevelNumForStage(k))->mRoomImage) << k;
    }
    const int firstRelax = levels.GetLevelNumForStage(kRelaxStage);
    for (int k = 1; k <= kRelaxLevels; ++k) {
        const LevelSettings& relax = *levels.GetLevelByIndex(firstRelax + k - 1);
        EXPECT_EQ(relax.mMode, GameMode_Relax) << k;
        EXPECT_EQ(relax.mRoomImage, levels.GetLevelByIndex(levels.GetLevelNumForStage(k))->mRoomImage) << k;
    }
    // The first Test level: one seat, no diner picture, its own kitchen and customers.
    EXPECT_EQ(levels.GetNumLevelsInStage(kTestStage), kTestLevels);
    const LevelSettings& test = *levels.GetLevelByIndex(levels.GetLevelNumForStage(kTestStage));
    EXPECT_EQ(test.mMode, GameMode_Test);
    EXPECT_EQ(test.mCustomerSlots, 1);
    EXPECT_TRUE(test.mRoomImage.empty());
    EXPECT_EQ(test.mLayoutFile, "Layout_Test.xml");
    EXPECT_EQ(test.mCustomerFile, "Cust_Test.xml");
    // The second: the same kitchen, offering only the speed power-up, each tick, for 5 s.
    const LevelSettings& speed = *levels.GetLevelByIndex(levels.GetLevelNumForStage(kTestStage) + 1);
    EXPECT_EQ(speed.mMode, GameMode_Test);
    EXPECT_EQ(speed.mLayoutFile, "Layout_Test.xml");
    for (int t = 0; t < Powerup_Count; t++) {
        SCOPED_TRACE("power-up " + std::to_string(t));
        EXPECT_EQ(speed.mPowerupFreq[t], t == Powerup_Speed ? 1 : 0);
        EXPECT_EQ(speed.mPowerupDuration[t], 5);
    }
    EXPECT_EQ(speed.mPowerupLevel[Powerup_Speed], 1000);
}

TEST_F(SampleLevels, EachStoryStageHasADinerOfItsOwn) {
    LevelParser levels;
    ASSERT_TRUE(levels.ParseLevels(kLevelsDir + "Game.xml")) << levels.GetError();
    std::set<ToloString> rooms;
    for (int stage = 1; stage <= kStoryStages; ++stage) {
        const int first = levels.GetLevelNumForStage(stage);
        const ToloString& room = levels.GetLevelByIndex(first)->mRoomImage;
        for (int i = first; i <= levels.GetLastLevelNumInStage(stage); ++i)
            EXPECT_EQ(levels.GetLevelByIndex(i)->mRoomImage, room) << i;
        rooms.insert(room);
    }
    EXPECT_EQ(rooms.size(), size_t(kStoryStages));
}

TEST_F(SampleLevels, TheExpertStoryIsPlayedInTheStorysDiners) {
    LevelParser normal;
    LevelParser expert;
    ASSERT_TRUE(normal.ParseLevels(kLevelsDir + "Game.xml")) << normal.GetError();
    ASSERT_TRUE(expert.ParseLevels(kLevelsDir + "GameExp.xml")) << expert.GetError();
    ASSERT_EQ(expert.GetLevels().size(), size_t(kStoryLevels));
    for (int stage = 1; stage <= kStoryStages; ++stage)
        EXPECT_EQ(expert.GetNumLevelsInStage(stage), kLevelsPerStage) << stage;

    normal.CopyLocationAttribTo(&expert);
    for (int i = 0; i < kStoryLevels; ++i) {
        EXPECT_EQ(expert.GetLevelByIndex(i)->mRoomImage, normal.GetLevelByIndex(i)->mRoomImage) << i;
        EXPECT_EQ(expert.GetLevelByIndex(i)->mMode, GameMode_Adventure) << i;
    }
}

TEST_F(SampleLevels, TheItemFilePricesWhatIsServedAndNotWhatHoldsIt) {
    CommonInit();
    CoordParser coords;
    ASSERT_TRUE(coords.Parse(kLevelsDir + "Coords.xml")) << coords.GetError();

    // Containers, plates, trays and the free treat sample: their contents earn the money.
    const std::set<std::string> unpriced = {"SnackTray",
                                            "SmallDrinkCont",
                                            "LargeDrinkCont",
                                            "SmallSideCont",
                                            "LargeSideCont",
                                            "SmallSundaeCont",
                                            "LargeSundaeCont",
                                            "Treat",
                                            "Glass",
                                            "CoffeeMug",
                                            "Bowl",
                                            "PlateEntreeSmall",
                                            "SnackTrayFront",
                                            "PlateEntreeConveyor",
                                            "PlateEntreeBig"};
    for (const std::string& name : unpriced)
        ASSERT_NE(GetItemTypeByName(name), kNoItemType) << name;

    // Every other plain item, prepared item and variant is sold: of 0-243 and 263, all but the
    // nameless 91 and 153 and the fifteen above.
    int priced = 0;
    for (int type = 0; type < ItemType_Count; ++type) {
        const std::string name = GetItemTypeName(ItemType(type));
        if (name.empty() || (type > 243 && type != 263))
            continue;
        const int price = coords.mItemInfo[type].mPrice;
        if (unpriced.count(name) != 0) {
            EXPECT_EQ(price, 0) << name;
        } else {
            EXPECT_GT(price, 0) << name;
            ++priced;
        }
    }
    EXPECT_EQ(priced, 243 - 15);
    // The slice's breakfast plate: its foods earn, its plate does not.
    EXPECT_GT(coords.mItemInfo[GetItemTypeByName("EggFried")].mPrice, 0);
    EXPECT_EQ(coords.mItemInfo[GetItemTypeByName("PlateEntree")].mPrice, 0);
}

// The game's own app and a board over the generated content, with a player of its own, as
// the level tests set levels up on them; everything global they touch is put back after.
class BoardOverContent {
public:
    BoardOverContent() : mSaved(std::filesystem::current_path()) {
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        DialogSkin::mDefSkin = new DialogSkin();
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
        mBoard = std::make_unique<Board>(mApp.get());
    }
    ~BoardOverContent() {
        mApp->mLevelParser->mBoard = nullptr;
        mApp->mExpertLevelParser->mBoard = nullptr;
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        std::filesystem::current_path(mSaved);
        Item::mGenLevel = -1;
        gDoNewMachineBlink = false;
    }
    BoardOverContent(const BoardOverContent&) = delete;
    BoardOverContent& operator=(const BoardOverContent&) = delete;

    std::filesystem::path mSaved;
    std::unique_ptr<MyApp> mApp;
    FrittoProfile* mProfile = nullptr;
    std::unique_ptr<Board> mBoard;
};

// Every level of both lists set up on a board, as a player who picked from each offer would
// play it on reaching it: each has customers to serve.
TEST_F(SampleLevels, EveryLevelSetsUpWithCustomers) {
    BoardOverContent world;
    {
        MyApp* app = world.mApp.get();
        FrittoProfile* profile = world.mProfile;
        Board& board = *world.mBoard;
        LevelParser* lists[] = {app->mLevelParser, app->mExpertLevelParser};
        ASSERT_TRUE(lists[0]->ParseLevels("levels/Game.xml")) << lists[0]->GetError();
        ASSERT_TRUE(lists[1]->ParseLevels("levels/GameExp.xml")) << lists[1]->GetError();
        for (int story = 0; story < FrittoProfile::kNumStories; ++story) {
            profile->mCurStory = story;
            profile->mModeChoicesActive = false;
            profile->mStoryItemChoices.clear();
            SRand(1);
            gItemChooser.MakeRandomChoices(profile, kStoryLevels - 1);
            LevelParser* levels = lists[story];
            levels->mBoard = &board;
            for (int i = 0; i < static_cast<int>(levels->GetLevels().size()); ++i) {
                SCOPED_TRACE("story " + std::to_string(story) + " level " + std::to_string(i));
                profile->SetCurMaxLevel(std::min(i, kStoryLevels - 1));
                profile->mModeChoicesActive = false;
                SRand(static_cast<unsigned long>(i) + 1);
                ASSERT_TRUE(levels->InitLevel(i)) << levels->GetError();
                EXPECT_FALSE(board.mCustomerQueue.empty());
                EXPECT_FALSE(board.mStations.empty());
            }
        }
    }
}

// The third level brings the oven and the choice of a grilled meat; its kitchen has no pot, so
// its customers may order only what the belt brings ready and what the oven grills: plates of
// the chosen meat, never mashed potatoes or the meat not chosen.
TEST_F(SampleLevels, TheOvenLevelsCustomersOrderOnlyWhatItsKitchenMakes) {
    BoardOverContent world;
    {
        MyApp* app = world.mApp.get();
        FrittoProfile* profile = world.mProfile;
        Board& board = *world.mBoard;
        LevelParser* levels = app->mLevelParser;
        ASSERT_TRUE(levels->ParseLevels("levels/Game.xml")) << levels->GetError();
        levels->mBoard = &board;
        const struct {
            uint8_t mChoice;
            ItemType mMeat;
        } choices[] = {{94, ChickenGrilled}, {95, SteakGrilled}};
        for (const auto& choice : choices) {
            SCOPED_TRACE(GetItemTypeName(choice.mMeat));
            const std::set<ItemType> makeable = {PlateEntreeSmall, Meatloaf, CornCob, choice.mMeat};
            for (unsigned long seed = 1; seed <= 5; ++seed) {
                profile->mModeChoicesActive = false;
                profile->mStoryItemChoices = {0, 52, choice.mChoice};
                profile->SetCurMaxLevel(2);
                SRand(seed);
                ASSERT_TRUE(levels->InitLevel(2)) << levels->GetError();
                ASSERT_FALSE(board.mCustomerQueue.empty());
                bool meatOrdered = false;
                for (const SmartPtr<Customer>& customer : board.mCustomerQueue) {
                    for (const Customer::ItemInfo& line : customer->mItems) {
                        ASSERT_TRUE(line.mItem);
                        std::vector<ItemType> parts = {line.mItem->mType};
                        if (line.mItem->IsComplex()) {
                            parts.clear();
                            for (const SmartPtr<Item>& part : static_cast<ComplexItem&>(*line.mItem).mItems)
                                parts.push_back(part->mType);
                        }
                        for (ItemType part : parts) {
                            EXPECT_EQ(1u, makeable.count(part)) << "seed " << seed << ": " << GetItemTypeName(part);
                            meatOrdered = meatOrdered || part == choice.mMeat;
                        }
                    }
                }
                // The new choice is what the level is about.
                EXPECT_TRUE(meatOrdered) << "seed " << seed;
            }
        }
    }
}

} // namespace
