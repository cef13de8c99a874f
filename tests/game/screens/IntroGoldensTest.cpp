// The level intro drawn with the sample content through the widget manager's drawing pass,
// against golden pictures a person has looked at: the first choice on the newest level, a
// replayed level with its customers, goal and record, and the expert story.
#include "ScreensTestSupport.h"
#include "../GoldenPicture.h"

#include "TestDataDir.h"
#include "game/app/DialogIds.h"
#include "game/items/DrawingHelpers.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/screens/BeginLevelScreen.h"
#include "game/screens/ItemChooseDialog.h"
#include "game/screens/TutorialDialog.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceManager.h"

#include <cstdlib>

using namespace Tolo;

namespace {

class IntroGoldensTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        mSavedWorkingDir = gToloWorkingDir;
        gToloWorkingDir = std::string(TOLO_CONTENT_DIR) + "/";
        ResourceManager* manager = mApp->mResourceManager;
        ASSERT_TRUE(manager->ParseResourcesFile("properties/resources.xml")) << manager->GetErrorText();
        for (const char* group : {"Init", "LoadingThread"}) {
            ASSERT_TRUE(manager->LoadResources(group)) << manager->GetErrorText();
            ASSERT_TRUE(ExtractResourcesByName(manager, group)) << group;
        }
        MakeSmallCharacterImages();
        // The framework's own skin, drawn in code, until the game has its own.
        DialogSkin* skin = new DialogSkin();
        skin->DefInit();
        skin->mControlFont.Set(FONT_LABEL, false);
        DialogSkin::mDefSkin = skin;
        mScreenImage = std::make_unique<MemoryImage>();
        mScreenImage->Create(800, 600);
        mApp->mWidgetManager->mScreenImage = mScreenImage.get();
    }
    void TearDown() override {
        if (mScreen != nullptr) {
            mApp->mWidgetManager->RemoveWidget(mScreen.get());
            mScreen.reset();
        }
        mApp->mWidgetManager->mScreenImage = nullptr;
        mScreenImage.reset();
        mApp->mResourceManager->DeleteResources("");
        // Nothing later may reach the deleted pictures and fonts through their globals.
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
            // Only the picture and font slots: a sound's global is a number.
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                *GetImageRefById(id) = nullptr;
            else if (gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = nullptr;
        }
        gToloWorkingDir = mSavedWorkingDir;
        ScreensFixture::TearDown();
    }

    BeginLevelScreen* Open() {
        mScreen = std::make_unique<BeginLevelScreen>(mApp.get());
        mScreen->Resize(0, 0, 800, 600);
        mApp->mWidgetManager->AddWidget(mScreen.get());
        Ticks(1);
        return mScreen.get();
    }

    void QueueKinds(const std::vector<int>& kinds) {
        for (int kind : kinds) {
            SmartPtr<Customer> customer = new Customer();
            customer->mType = kind;
            mScreen->mBoard->mCustomerQueue.push_back(customer);
        }
        mScreen->InitCustomers();
    }

    // The screen as the manager draws it, against tests/data/game/screens/<name>.png; with
    // TOLO_UPDATE_GOLDEN set the picture is written instead, to be looked at first.
    void MatchesGolden(const std::string& name) {
        mApp->mWidgetManager->MarkAllDirty();
        mApp->mWidgetManager->DrawScreen();
        test::ExpectMatchesGolden(*mScreenImage, TRect<int>(0, 0, 800, 600),
                                  std::string(TOLO_TEST_DATA_DIR) + "/game/screens/" + name + ".png", name);
    }

    std::string mSavedWorkingDir;
    std::unique_ptr<MemoryImage> mScreenImage;
    std::unique_ptr<BeginLevelScreen> mScreen;
};

TEST_F(IntroGoldensTest, TheNewestLevelOpensWithTheChoice) {
    PlayLevel(1, 1);
    Open();
    MatchesGolden("intro-newest-choice");
}

TEST_F(IntroGoldensTest, AReplayedLevelShowsItsCustomersGoalAndRecord) {
    PlayLevel(4, 7);
    mProfile->mStories[0].mLevelMoney = {0, 0, 0, 0, 1250};
    mProfile->mStories[0].mLevelService = {0, 0, 0, 0, 3.6f};
    std::fill(mProfile->mCustomersServed.begin(), mProfile->mCustomersServed.end(), 1);
    // The dog-bag customer is new: the panel explains it with its mark.
    mProfile->mCustomersServed[20] = 0;
    BeginLevelScreen* screen = Open();
    screen->mBoard->mEarningGoal = 900;
    QueueKinds({9, 1, 20, 3, 9, 13});
    MatchesGolden("intro-replay");
}

TEST_F(IntroGoldensTest, AfterAChoiceOnDaySevenTheCustomersComeBack) {
    PlayLevel(6, 6);
    BeginLevelScreen* screen = Open();
    auto* dialog = dynamic_cast<ItemChooseDialog*>(mApp->GetDialog(ItemChooseDialog::kDialogId));
    ASSERT_NE(nullptr, dialog);
    dialog->ButtonDepress(0);
    // The donut comes with its How to Make It card, and the first card with the notice of the
    // recipe book: each answered as a player does.
    Dialog* recipe = mApp->GetDialog(TutorialDialog::kDialogId);
    ASSERT_NE(nullptr, recipe);
    recipe->ButtonDepress(Dialog::ID_OK);
    Ticks(30);
    Dialog* notice = mApp->GetDialog(DialogIds::kRecipeNoticeDialog);
    ASSERT_NE(nullptr, notice);
    notice->ButtonDepress(Dialog::ID_OK);
    // The slides, and the play button's return after them.
    Ticks(60);
    ASSERT_NE(nullptr, screen->mBoard);
    ASSERT_FALSE(screen->IsSliding());
    screen->mBoard->mEarningGoal = 1100;
    QueueKinds({9, 15, 7});
    MatchesGolden("intro-after-choice");
}

TEST_F(IntroGoldensTest, TheExpertStoryHasNoChoice) {
    PlayLevel(2, 2);
    mProfile->mCurStory = 1;
    mProfile->mStories[1].mCurLevel = 2;
    BeginLevelScreen* screen = Open();
    screen->mBoard->mEarningGoal = 1500;
    QueueKinds({2, 5, 11});
    MatchesGolden("intro-expert");
}

// The intro's worst case for its title band and hint: the expert story's longest level name
// (its sports bar's third day) between the placards, and customers of more kinds than one row
// holds, so the hint falls under the second row, over the night's menu board; no record yet.
TEST_F(IntroGoldensTest, TheLongestExpertNameWithTwoRowsOfCustomers) {
    PlayLevel(77, 77);
    mProfile->mCurStory = 1;
    mProfile->mStories[1].mCurLevel = 77;
    BeginLevelScreen* screen = Open();
    screen->mBoard->mEarningGoal = 2500;
    QueueKinds({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    MatchesGolden("intro-expert-longest");
}

} // namespace
