// The hooks through which the base's start-up, main loop and shut-down reach the game.
#include "game/app/MyApp.h"

#include "app/platform/Platform.h"
#include "game/app/HighScoreMgr.h"
#include "game/items/StringLookups.h"
#include "ui/profiles/Profile.h"
#include "ui/profiles/ProfileMgr.h"

namespace Tolo {

void MyApp::UpdateFrames() {
    ToloAppBase::UpdateFrames();
    // OUTLINE: when the music interface reports a finished song, mCurSong no longer plays
    // and is not the loading song, the next playlist song starts.
    // Screens see the flag set during exactly the one update in which the strings changed.
    gStringsReloaded = false;
}

namespace {

// Names a new player when there is none.
constexpr int kStrDefaultPlayerName = 645;
constexpr int kMaxPlayerNameChars = 30;

} // namespace

void MyApp::InitHook() {
    ToloAppBase::InitHook();
    Profile::InitProfileDir("users/", false);
    Profile::mMaxChars = kMaxPlayerNameChars;
    // OUTLINE: the loading song and the playlist songs, the resource manifest, the "Init" and
    // "LoadingScreen" groups, the cursor images.
    mProfileMgr->Load(StrLookup(kStrDefaultPlayerName));
    // OUTLINE: the mix and shuffled music.
    // The high-score file lies in the profile folder.
    mHighScoreMgr->Load();
    // OUTLINE: then the loading screen.
}

void MyApp::ShutdownHook() {
    ToloAppBase::ShutdownHook();
    SavePlayerData();
    // OUTLINE: removes the screens and the transition, destroys the dialog skin, frees every
    // resource group, the grey and diner images, then the game's common shut-down.
}

void MyApp::LoadingThreadProc() {
    ToloAppBase::LoadingThreadProc();
    // OUTLINE: loads "LoadingThread", "Map" and, when localised, "Localization" with
    // progress counts, stopping on shut-down or an error; then the small character images
    // and the game's dialog skin.
}

Dialog* MyApp::NewDialog(int id, bool modal, const std::string& title, const std::string& header,
                         const std::string& footer, int buttonMode) {
    // OUTLINE: the game's simple dialog, at least 500 wide, centred at y = 100, with sparkles.
    return ToloAppBase::NewDialog(id, modal, title, header, footer, buttonMode);
}

void MyApp::PreDisplayHook() {
    if (!mIsWindowed)
        mPlatform->ShowCursor(false);
}

void MyApp::AutoDemoHook() {}

bool MyApp::FilterDumpInfo(MemoryImage*) { return true; }

void MyApp::DoParseCmdLine() { ToloAppBase::DoParseCmdLine(); }

void MyApp::HandleCmdLineParam(const std::string& name, const std::string& value) {
    if (name == "-timeload") {
        // OUTLINE: also starts the timing of the load.
        mTimeLoad = true;
        return;
    }
    if (name == "-playdlg") {
        // OUTLINE: asks for a demo file and plays it; cancelling ends the program.
        return;
    }
    ToloAppBase::HandleCmdLineParam(name, value);
}

bool MyApp::ChangeDirHook(const char*) { return false; }

void MyApp::DialogButtonDepress(int dialogId, int buttonId) {
    // OUTLINE: the options dialog's game buttons (main menu, help, restart, mode screen);
    // every other button closes its dialog, and closing the trophy dialog gives the main
    // menu the focus.
    ToloAppBase::DialogButtonDepress(dialogId, buttonId);
}

void MyApp::GotFocus() {
    ToloAppBase::GotFocus();
    // OUTLINE: marks the shown board dirty.
}

void MyApp::LostFocus() {
    ToloAppBase::LostFocus();
    // OUTLINE: marks the shown board dirty.
}

bool MyApp::DebugKeyDown(int key) {
    // OUTLINE: the game's debug keys.
    return ToloAppBase::DebugKeyDown(key);
}

void MyApp::InitPropertiesHook() {
    ToloAppBase::InitPropertiesHook();
    // OUTLINE: the game's common start-up, "properties/params.xml", the song order, the
    // application-data folder, the strings, then Coords.xml, ComplexItems.xml, Game.xml and
    // GameExp.xml each until it parses, and the properties FullScreen, FullScreenBlackBars,
    // Localize, LoadingMusic, Cheat and DebugOn.
}

void MyApp::FinishLoadingScreen() {
    mWaitForVSync = false;
    mYieldMainThread = false;
    // OUTLINE: shows the main menu with its intro; with "-timeload" the profiler key then
    // shows the timing of the load.
}

} // namespace Tolo
