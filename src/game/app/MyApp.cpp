#include "game/app/MyApp.h"

#include "game/app/FrittoProfile.h"
#include "game/app/HighScoreMgr.h"
#include "game/app/MyProfileMgr.h"
#include "game/app/StoryParser.h"
#include "game/levels/CoordParser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/TrophyMgr.h"
#include "ui/profiles/FailedSaves.h"
#include "ui/profiles/ProfileMgr.h"

namespace Tolo {

bool gStringsReloaded = false;
int gMacBuild = 0;
bool gLocalize = false;

namespace {

// FrittoProfile::mCurStory of the expert story.
constexpr int kExpertStory = 1;

} // namespace

MyApp::MyApp() {
    mProductName = "FrittoRuza2";
    mWindowTitle = "Fritto Ruza 2";
    mCompanyFullName = "Karvo Games";
    mRegistryKey = "Karvo\\FrittoRuza2";
    mDemoFilePrefix = "demos/FrittoRuza2-";
    // The base named its demo file after its own prefix.
    mDemoFileName = mDemoFilePrefix + ".dmo";
    mWidth = 800;
    mHeight = 600;
    mDefault3D = true;
    mSoftwareOverSoftwareOpenGL = true;
    mPauseMusicOnMute = true;

    mScreenSlots = {&mBeginLevelScreen.mWidget, &mBoard.mWidget,      &mCreditsScreen.mWidget,
                    &mEndLevelScreen.mWidget,   &mFameScreen.mWidget, &mLoadingScreen.mWidget,
                    &mMainMenu.mWidget,         &mMapScreen.mWidget,  &mModeScreen.mWidget,
                    &mStoryScreen.mWidget};

    mProfileMgr = new MyProfileMgr(this, &FrittoProfile::Factory);
    mHighScoreMgr = new HighScoreMgr(this);
    mLevelParser = new LevelParser();
    mExpertLevelParser = new LevelParser();
    mComplexItemParser = new LevelParser();
    mCoordParser = new CoordParser();
    gCoordParser = mCoordParser;
    mStoryParser = new StoryParser();
    // The trophies take the level list in use now: the normal one, as no player is chosen yet.
    mTrophyMgr = new TrophyMgr(this);
    // The menu catalogue finds its sample dishes among every item and flair this parser read.
    mComplexItemParser->mRecordConfig = true;
}

MyApp::~MyApp() {
    // Shutting down here, not in the base's destructor, lets the game's shut-down hook run
    // while the game's part of the object still exists; after Shutdown this does nothing.
    Shutdown();
    // The loading thread runs this class's LoadingThreadProc.
    WaitForLoadingThread();
    // Screens and dialogs the shut-down took away (the transition among them) wait on the
    // deletion list; nothing runs a widget's handler any more, so they go now, while their
    // destructors can still reach all of the game.
    DeleteQueuedWidgets();
    // Nothing may reach the coordinate parser or its records through the globals once
    // deleting starts.
    if (gCoordParser == mCoordParser)
        gCoordParser = nullptr;
    if (gItemInfo == mCoordParser->mItemInfo)
        gItemInfo = nullptr;
    delete mProfileMgr;
    mProfileMgr = nullptr;
    delete mHighScoreMgr;
    mHighScoreMgr = nullptr;
    delete mLevelParser;
    mLevelParser = nullptr;
    delete mExpertLevelParser;
    mExpertLevelParser = nullptr;
    delete mComplexItemParser;
    mComplexItemParser = nullptr;
    delete mCoordParser;
    mCoordParser = nullptr;
    delete mStoryParser;
    mStoryParser = nullptr;
    delete mTrophyMgr;
    mTrophyMgr = nullptr;
}

FrittoProfile* MyApp::GetCurProfile() {
    return mProfileMgr != nullptr ? static_cast<FrittoProfile*>(mProfileMgr->mCurProfile.get()) : nullptr;
}

LevelParser* MyApp::GetLevelParser() {
    const FrittoProfile* profile = GetCurProfile();
    if (profile != nullptr && profile->mCurStory == kExpertStory)
        return mExpertLevelParser;
    return mLevelParser;
}

void MyApp::SavePlayerData() {
    if (mProfileMgr != nullptr)
        mProfileMgr->Save();
    if (mHighScoreMgr != nullptr)
        mHighScoreMgr->SaveIfDirty();
}

void MyApp::SavePlayerDataAtTheEnd() {
    FailedSaves::GameEnding();
    SavePlayerData();
    // No dialog shows any more: what was refused now is kept with the notices not yet closed,
    // for the next start.
    if (mProfileMgr != nullptr) {
        for (ProfileNotice& notice : FailedSaves::Take())
            mProfileMgr->AddNotice(std::move(notice));
    }
}


} // namespace Tolo
