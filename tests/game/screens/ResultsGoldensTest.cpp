// The results screen drawn with the sample content through the widget manager's drawing pass,
// against golden pictures a person has looked at: the finished tally after a perfect, an
// expert, a missed-goal and a lost day, a Challenge medal, a Relax badge, the trophy panel and
// dialog, the badge flying in and a star popping.
#include "ResultsTestSupport.h"
#include "../GoldenPicture.h"

#include "TestDataDir.h"
#include "game/app/ParticleMgr.h"
#include "game/items/DrawingHelpers.h"
#include "game/levels/TrophyMgr.h"
#include "game/screens/TrophyDialog.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace Tolo;

namespace {

class ResultsGoldensTest : public test::ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = std::string(TOLO_CONTENT_DIR) + "/";
        ResourceManager* manager = mApp->mResourceManager;
        ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();
        for (const char* group : {"Init", "LoadingThread"}) {
            ASSERT_TRUE(manager->LoadResources(group)) << manager->GetErrorText();
            ASSERT_TRUE(ExtractResourcesByName(manager, group)) << group;
        }
        SOUND_NEW_MACHINE = kSalesSound;
        SOUND_HAPPY_POWERUP = kBadgeSound;
        MakeSmallCharacterImages();
        DialogSkin* skin = new DialogSkin();
        skin->DefInit();
        skin->mControlFont.Set(FONT_LABEL, false);
        DialogSkin::mDefSkin = skin;
        mScreenImage = std::make_unique<MemoryImage>();
        mScreenImage->Create(800, 600);
        mApp->mWidgetManager->mScreenImage = mScreenImage.get();
        ASSERT_TRUE(mApp->mTrophyMgr->InitTrophies()) << mApp->mTrophyMgr->mError;
    }
    void TearDown() override {
        mApp->mWidgetManager->RemoveAllWidgets(false);
        mApp->ProcessSafeDeleteList();
        delete mScreen;
        mScreen = nullptr;
        mApp->mTrophyMgr->mNewTrophies.clear();
        mApp->mTrophyMgr->DeleteTrophyImages();
        mApp->mWidgetManager->mScreenImage = nullptr;
        mScreenImage.reset();
        mApp->mResourceManager->DeleteResources("");
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            // Only the picture and font slots: a sound's global is a number.
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                *GetImageRefById(id) = nullptr;
            else if (gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = nullptr;
        }
        gToloWorkingDir = mSavedWorkingDir;
        gDebugCheckTrophies = false;
        ResultsFixture::TearDown();
    }

    // Customers of several kinds with the stars given.
    Finished Day(const std::vector<int>& stars) {
        Finished f;
        f.mStars = stars;
        f.mFood = 640;
        f.mTips = 85;
        f.mGoal = 600;
        return f;
    }

    Board* WithKinds(Board* board) {
        int kind = 0;
        for (const SmartPtr<Customer>& customer : board->mDoneCustomers)
            customer->mType = (kind++ * 7) % 21;
        return board;
    }

    void Finish() {
        mScreen->MouseDown(400, 300, 1);
        for (int i = 0; i < 30; ++i)
            Step();
    }

    void MatchesGolden(const std::string& name) {
        mApp->mWidgetManager->MarkAllDirty();
        mApp->mWidgetManager->DrawScreen();
        test::ExpectMatchesGolden(*mScreenImage, TRect<int>(0, 0, 800, 600),
                                  std::string(TOLO_TEST_DATA_DIR) + "/game/screens/" + name + ".png", name);
    }

    std::string mSavedWorkingDir;
    std::unique_ptr<MemoryImage> mScreenImage;
};

TEST_F(ResultsGoldensTest, APerfectDay) {
    PlayLevel(4);
    Open(WithKinds(MakeBoard(Day(Stars(9, 5)))));
    Finish();
    MatchesGolden("results-perfect");
}

TEST_F(ResultsGoldensTest, AnExpertDayWithBonusMoney) {
    PlayLevel(20);
    Finished f = Day({5, 5, 5, 4, 4, 5, 5, 4, 5, 5, 5, 5});
    f.mBonus = 60;
    Open(WithKinds(MakeBoard(f)));
    Finish();
    MatchesGolden("results-expert");
}

// The bonus line's coin stands beside its own label only: every pixel it draws lay on the
// totals box's plain paper before, never on the ink of the lines above and below it.
TEST_F(ResultsGoldensTest, TheBonusCoinCoversNoOtherLine) {
    PlayLevel(20);
    Finished f = Day({5, 5, 5, 4, 4, 5, 5, 4, 5, 5, 5, 5});
    f.mBonus = 60;
    Open(WithKinds(MakeBoard(f)));
    Finish();
    auto draw = [&]() {
        mApp->mWidgetManager->MarkAllDirty();
        mApp->mWidgetManager->DrawScreen();
        const std::uint32_t* bits = mScreenImage->GetBits();
        return std::vector<std::uint32_t>(bits, bits + 800 * 600);
    };
    // The first frame still places the top signs by the title's default width; from the
    // second on, every frame is the same.
    draw();
    const std::vector<std::uint32_t> withCoin = draw();
    // The same strip of cels with nothing in them: every line keeps its place.
    Image* coin = IMAGE_POWERUP_MONEY;
    ASSERT_NE(nullptr, coin);
    MemoryImage blank;
    blank.Create(coin->mWidth, coin->mHeight);
    blank.mCelRows = coin->mCelRows;
    blank.mCelCols = coin->mCelCols;
    IMAGE_POWERUP_MONEY = &blank;
    const std::vector<std::uint32_t> withoutCoin = draw();
    IMAGE_POWERUP_MONEY = coin;
    std::vector<std::uint32_t> under;
    for (size_t i = 0; i < withCoin.size(); ++i)
        if ((withCoin[i] & 0xFFFFFFu) != (withoutCoin[i] & 0xFFFFFFu))
            under.push_back(withoutCoin[i] & 0xFFFFFFu);
    ASSERT_FALSE(under.empty()) << "the coin was not drawn";
    std::sort(under.begin(), under.end());
    const auto paper = std::max_element(under.begin(), under.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::count(under.begin(), under.end(), a) < std::count(under.begin(), under.end(), b);
    });
    const auto inked = std::count_if(under.begin(), under.end(), [&](std::uint32_t c) { return c != *paper; });
    EXPECT_EQ(0, inked) << "of " << under.size() << " coin pixels, these lay on something other than the paper";
}

TEST_F(ResultsGoldensTest, AMissedGoal) {
    PlayLevel(7);
    Finished f = Day({5, 3, 2, 0, 4, 1, 3});
    f.mGoal = 2000;
    Open(WithKinds(MakeBoard(f)));
    Finish();
    MatchesGolden("results-missed");
}

TEST_F(ResultsGoldensTest, ALostDay) {
    PlayLevel(7);
    Finished f = Day({4, 0, 0, 2, 0});
    f.mWon = false;
    f.mGoal = 2000;
    Open(WithKinds(MakeBoard(f)));
    Finish();
    MatchesGolden("results-lost");
}

// The worst cases of the service box: a perfect day whose row runs as long as the box allows
// (the badge and its money beside the rows, not over them), a won day with every row filled,
// and a lost day nobody was served on (the rating line still shows its five places).
TEST_F(ResultsGoldensTest, APerfectDayWithAFullRow) {
    PlayLevel(4);
    Open(WithKinds(MakeBoard(Day(Stars(24, 5)))));
    Finish();
    MatchesGolden("results-perfect-full-row");
}

TEST_F(ResultsGoldensTest, AWonDayWithEveryRow) {
    PlayLevel(7);
    Open(WithKinds(MakeBoard(Day({5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0}))));
    Finish();
    MatchesGolden("results-every-row");
}

TEST_F(ResultsGoldensTest, ALostDayServedByNobody) {
    PlayLevel(7);
    Finished f = Day(Stars(6, 0));
    f.mWon = false;
    f.mGoal = 2000;
    f.mFood = 0;
    f.mTips = 0;
    Open(WithKinds(MakeBoard(f)));
    Finish();
    MatchesGolden("results-lost-nobody");
}

TEST_F(ResultsGoldensTest, AChallengeMedal) {
    PlayLevel(0);
    mProfile->mModeState.mOption = 3;
    Finished f = Day({5, 4, 4, 3, 5, 5});
    f.mMode = GameMode_Challenge;
    f.mStage = 2;
    f.mRound = 1;
    Board* board = WithKinds(MakeBoard(f));
    board->mMoney = board->mLevelSettings->mMedalScore[0] + 10;
    Open(board);
    Finish();
    MatchesGolden("results-challenge");
}

TEST_F(ResultsGoldensTest, ARelaxBadge) {
    PlayLevel(0);
    mProfile->mModeState.mOption = 1;
    mProfile->mRelaxMoney[0] = 6000;
    Finished f = Day(Stars(6, 5));
    f.mMode = GameMode_Relax;
    f.mStage = 3;
    Open(WithKinds(MakeBoard(f)));
    Finish();
    MatchesGolden("results-relax");
}

TEST_F(ResultsGoldensTest, TheTrophyPanel) {
    PlayLevel(4);
    Open(WithKinds(MakeBoard(Day(Stars(5, 4)))));
    gDebugCheckTrophies = true;
    mScreen->Reset();
    Finish();
    ASSERT_EQ(EndLevelScreen::STATE_DONE, mScreen->mState);
    MatchesGolden("results-trophy-panel");
}

TEST_F(ResultsGoldensTest, TheTrophyDialog) {
    for (int n : {1, 6}) {
        SCOPED_TRACE(n);
        PlayLevel(4);
        Open(WithKinds(MakeBoard(Day(Stars(5, 4)))));
        gDebugCheckTrophies = true;
        mScreen->Reset();
        Finish();
        TrophyMgr* trophies = mApp->mTrophyMgr;
        trophies->mNewTrophies.assign(trophies->mTrophies.begin(), trophies->mTrophies.begin() + n);
        mScreen->ButtonDepress(EndLevelScreen::kTipButtonId);
        Ticks(40);
        MatchesGolden(n == 1 ? "results-trophy-dialog-1" : "results-trophy-dialog-6");
        mApp->KillDialog(TrophyDialog::kDialogId);
        Ticks(1);
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

TEST_F(ResultsGoldensTest, TheBadgeFlyingIn) {
    PlayLevel(4);
    Open(WithKinds(MakeBoard(Day(Stars(9, 5)))));
    while (mScreen->mState != EndLevelScreen::STATE_BADGE)
        Step();
    for (int i = 0; i < 10; ++i)
        Step();
    MatchesGolden("results-badge-age10");
}

TEST_F(ResultsGoldensTest, AStarPopping) {
    PlayLevel(4);
    Open(WithKinds(MakeBoard(Day(Stars(9, 5)))));
    while (!(mScreen->mState == EndLevelScreen::STATE_SERVICE && mScreen->mSubState == 4))
        Step();
    for (int i = 0; i < 6; ++i)
        Step();
    MatchesGolden("results-star-popping");
}

} // namespace
