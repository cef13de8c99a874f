#include "game/app/MyApp.h"

namespace Tolo {

bool gStringsReloaded = false;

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
    mPauseMusicOnMute = true;

    mScreenSlots = {&mBeginLevelScreen.mWidget, &mBoard.mWidget,      &mCreditsScreen.mWidget,
                    &mEndLevelScreen.mWidget,   &mFameScreen.mWidget, &mLoadingScreen.mWidget,
                    &mMainMenu.mWidget,         &mMapScreen.mWidget,  &mModeScreen.mWidget,
                    &mStoryScreen.mWidget};

    // OUTLINE: creates the long-lived managers, in the order profile manager (with the game
    // profile's factory), high scores, the Game, GameExp and ComplexItems level parsers, the
    // coordinate parser, the story parser and trophies; then the ComplexItems parser keeps
    // everything it parses in parse order.
}

MyApp::~MyApp() {
    // Shutting down here, not in the base's destructor, lets the game's shut-down hook run
    // while the game's part of the object still exists; after Shutdown this does nothing.
    Shutdown();
    // The loading thread runs this class's LoadingThreadProc.
    WaitForLoadingThread();
    // OUTLINE: deletes the managers in the order profile manager, high scores, the three
    // level parsers (Game, GameExp, ComplexItems), coordinate parser, story parser, trophies.
}

FrittoProfile* MyApp::GetCurProfile() {
    // OUTLINE: the profile manager's current profile.
    return nullptr;
}

LevelParser* MyApp::GetLevelParser() {
    // OUTLINE: the expert level list when the current profile plays the expert story, else
    // the normal one.
    return nullptr;
}

} // namespace Tolo
