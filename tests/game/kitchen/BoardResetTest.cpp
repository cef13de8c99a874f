// The board's level start on the game's own application over the generated content: the
// level built through the level list, its settings copied, the demo marked, with and
// without a player, and a level that cannot be built.
#include "../levels/CatalogueTestSupport.h"

#include "app/platform/ScriptedPlatform.h"
#include "core/MTRand.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelParser.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace Tolo;

namespace {

class BoardResetTest : public test::CatalogueFixture {
protected:
    void SetUp() override {
        mSavedFolder = std::filesystem::current_path();
        // The level set-up reads "levels/..." from the resource folder, as the game does.
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        DialogSkin::mDefSkin = new DialogSkin();
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
        ASSERT_TRUE(mApp->mLevelParser->ParseLevels("levels/Game.xml")) << mApp->mLevelParser->GetError();
        mBoard = std::make_unique<Board>(mApp.get());
        mSavedWaitMin = CustomerSlot::mWaitMin;
        SRand(1);
    }
    void TearDown() override {
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        std::filesystem::current_path(mSavedFolder);
        CustomerSlot::mWaitMin = mSavedWaitMin;
        Item::mGenLevel = -1;
        Item::mDoingGenLevel = false;
        gDoNewMachineBlink = false;
    }

    ScriptedPlatform& Scripted() { return *static_cast<ScriptedPlatform*>(mApp->mPlatform); }

    std::filesystem::path mSavedFolder;
    std::unique_ptr<MyApp> mApp;
    FrittoProfile* mProfile = nullptr; // the profile manager's
    std::unique_ptr<Board> mBoard;
    int mSavedWaitMin = 0;
};

TEST_F(BoardResetTest, TheBoardBuildsThePlayLevelAndCopiesItsSettings) {
    const LevelSettings& second = *mApp->mLevelParser->GetLevelByIndex(1);
    mProfile->mPlayLevel = 1;
    // The second level's customers order what the player chose before it (a cola).
    mProfile->mStoryItemChoices = {0, 52};
    mApp->mRecordingDemoBuffer = true;
    mApp->mDemoMarkers.clear();
    mBoard->Reset();
    mApp->mRecordingDemoBuffer = false;

    EXPECT_TRUE(mBoard->mRunning);
    EXPECT_EQ(1, mBoard->mLevelIndex);
    EXPECT_EQ(second.mId, mBoard->mLevelId);
    EXPECT_EQ(second.mId, mBoard->mLevelSettings->mId);
    EXPECT_EQ(second.mLayoutFile, mBoard->mLevelSettings->mLayoutFile);
    EXPECT_EQ(mBoard->mLevelSettings, gLevelSettings);
    EXPECT_FALSE(mBoard->mStations.empty());
    EXPECT_FALSE(mBoard->mCustomerQueue.empty());
    EXPECT_EQ(static_cast<int>(mBoard->mCustomerQueue.size()), mBoard->mTotalCustomers);
    EXPECT_EQ(static_cast<size_t>(second.mCustomerSlots), mBoard->mCustomerSlots.size());
    EXPECT_EQ(second.mSlotWaitMin, CustomerSlot::mWaitMin);
    EXPECT_EQ(Board::kFirstArrivalDelay, mBoard->mArrivalCountdown);
    ASSERT_EQ(1u, mApp->mDemoMarkers.size());
    EXPECT_EQ(" 2. 1-02 - " + second.mId, mApp->mDemoMarkers.back().first);

    // A second Reset starts the level afresh.
    mBoard->mCustomerQueue.clear();
    mBoard->Reset();
    EXPECT_FALSE(mBoard->mCustomerQueue.empty());
}

TEST_F(BoardResetTest, WithoutAPlayerTheFirstLevelIsBuilt) {
    mApp->mProfileMgr->mCurProfile = nullptr;
    mBoard->Reset();
    EXPECT_TRUE(mBoard->mRunning);
    EXPECT_EQ(nullptr, mBoard->mProfile);
    EXPECT_EQ(0, mBoard->mLevelIndex);
    EXPECT_EQ(mApp->mLevelParser->GetLevelByIndex(0)->mId, mBoard->mLevelId);
    EXPECT_FALSE(mBoard->mCustomerQueue.empty());
}

TEST_F(BoardResetTest, ALevelThatCannotBeBuiltEndsTheProgramWhenThePlayerGivesUp) {
    mProfile->mPlayLevel = 100000;
    // The scripted platform answers Cancel when nothing else is queued; the player may retry
    // first, and the same level fails again.
    Scripted().mMessageBoxAnswers.push_back(4);
    EXPECT_EXIT(mBoard->Reset(), ::testing::ExitedWithCode(ToloAppBase::kFatalExitCode), "");
}

} // namespace
