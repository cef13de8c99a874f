// The hooks through which the base's start-up, main loop and shut-down reach the game.
#include "game/app/MyApp.h"

#include "app/audio/MusicInterface.h"
#include "app/platform/Platform.h"
#include "core/ToloCommon.h"
#include "core/ToloRegistry.h"
#include "game/app/DialogIds.h"
#include "game/app/FrittoProfile.h"
#include "game/app/HighScoreMgr.h"
#include "game/app/MyDialogSkin.h"
#include "game/app/MyDialogSkinInst.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/MainMenu.h"
#include "game/screens/TransitionScreen.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/profiles/PendingNotices.h"
#include "ui/profiles/FailedSaves.h"
#include "ui/profiles/Profile.h"
#include "ui/profiles/ProfileDisk.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/profiles/SettingsNotice.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {

namespace {

// Names a new player when there is none.
constexpr int kStrDefaultPlayerName = 645;
constexpr int kMaxPlayerNameChars = 30;
constexpr int kLoadingSong = 0;
constexpr int kFirstPlaylistSong = 10;
constexpr int kLastPlaylistSong = 20;
constexpr int kSongIdOffset = 9;
// Message box with Retry and Cancel, and the answer Cancel.
constexpr int kRetryCancelBox = 5;
constexpr int kAnswerCancel = 2;
constexpr int kMinDialogWidth = 500;
constexpr int kDialogY = 100;
// The options dialog's game buttons.
constexpr int kOptionsMainMenu = 0;
constexpr int kOptionsHelp = 5;
constexpr int kOptionsRestart = 9;
constexpr int kOptionsModeScreen = 10;
constexpr int kChallengeMode = 1;
// The framework's profiler key.
constexpr int kKeyF2 = 113;

} // namespace

void MyApp::UpdateFrames() {
    ToloAppBase::UpdateFrames();
    if (mMusicInterface != nullptr && mMusicInterface->SongFinished() && !mMusicInterface->IsPlaying(mCurSong) &&
        mCurSong != kLoadingSong)
        PlayMainMusic();
    // Screens see the flag set during exactly the one update in which the strings changed.
    gStringsReloaded = false;
    // A save the disk refused is told at once, over whatever screen is up; the loading screen
    // leaves it to the main menu, with the other notices of start-up.
    if (mLoadingScreen.mWidget == nullptr && mProfileMgr != nullptr && FailedSaves::Pending())
        mProfileMgr->ShowNotices();
}

// Parses one start-up data file until it succeeds; Cancel ends the program.
static void ParseUntilDone(MyApp& app, const std::string& title, const std::function<bool()>& parse,
                           const std::function<std::string()>& error) {
    while (!parse()) {
        if (app.MsgBox(error(), title, kRetryCancelBox) == kAnswerCancel)
            app.DoExit(ToloAppBase::kFatalExitCode);
    }
}

void MyApp::InitPropertiesHook() {
    ToloAppBase::InitPropertiesHook();
    CommonInit();
    // The game cannot run without its parameters; the reader has said why.
    if (!LoadProperties("properties/params.xml", true, false, true))
        DoExit(kFatalExitCode);
    ReadSongOrder();
    DoInitAppDataFolder();
    LoadStrings();

    ParseUntilDone(
        *this, "Coords.xml error", [this] { return mCoordParser->Parse("levels/Coords.xml"); },
        [this] { return mCoordParser->GetError(); });
    gItemInfo = mCoordParser->mItemInfo;
    gItemCombiner.Init();
    ParseUntilDone(
        *this, "ComplexItems.xml error", [this] { return mComplexItemParser->Parse("levels/ComplexItems.xml"); },
        [this] { return mComplexItemParser->GetError(); });
    gItemChooser.Init(this, mComplexItemParser);
    ParseUntilDone(
        *this, "Game.xml error", [this] { return mLevelParser->ParseLevels("levels/Game.xml"); },
        [this] { return mLevelParser->GetError(); });
    ParseUntilDone(
        *this, "GameExp.xml error", [this] { return mExpertLevelParser->ParseLevels("levels/GameExp.xml"); },
        [this] { return mExpertLevelParser->GetError(); });
    mLevelParser->CopyLocationAttribTo(mExpertLevelParser);

    mIsWindowed = !GetBoolean("FullScreen", false);
    mBlackBars = GetBoolean("FullScreenBlackBars", false);
    gLocalize = GetBoolean("Localize", false);
    mLoadingMusic = GetBoolean("LoadingMusic", false);
    gCheatAllowed = GetBoolean("Cheat", false);
    if (gCheatAllowed && GetBoolean("DebugOn", false))
        mDebugKeysEnabled = true;
}

void MyApp::InitHook() {
    ToloAppBase::InitHook();
    Profile::InitProfileDir("users/", false);
    Profile::mMaxChars = kMaxPlayerNameChars;

    mMusicInterface->LoadMusic(kLoadingSong, "music/loading.ogg");
    for (int id = kFirstPlaylistSong; id <= kLastPlaylistSong; ++id) {
        if (mMusicInterface->LoadMusic(id, StrFormat("music/music%d.ogg", id - kSongIdOffset))) {
            mPlaylist.push_back(id);
            mSongs.push_back(id);
        }
    }
    mPlaylistPos = 0;

    LoadResourceManifest();
    if (!mResourceManager->LoadResources("Init") || !ExtractInitResources(mResourceManager))
        ShowResourceError(true);
    if (!mResourceManager->LoadResources("LoadingScreen") || !ExtractLoadingScreenResources(mResourceManager))
        ShowResourceError(true);
    SetCursorImage(0, IMAGE_CURSOR_POINTER);
    SetCursorImage(1, IMAGE_CURSOR_HAND);
    SetCursorImage(3, IMAGE_CURSOR_TEXT);
    SetCursorImage(2, IMAGE_CURSOR_DRAGGING);

    // Before the players load: a folder that takes no save is told once, first, rather than
    // through the first file that could not be saved in it.
    TellUnwritableFolders();
    mProfileMgr->Load(StrLookup(kStrDefaultPlayerName));
    // A player made just now exists only in the list: the next save writes their file too.
    Profile* profile = mProfileMgr->mCurProfile.get();
    if (profile != nullptr && !FileExists(profile->GetDetailPath()))
        profile->mDirty = true;
    SyncMixWithProfile();
    ShuffleMusic();
    // The high-score file lies in the profile folder.
    mHighScoreMgr->Load();
    TellDamagedSaves();
    ShowLoadingScreen();
}

void MyApp::ReadFromRegistry() {
    ToloAppBase::ReadFromRegistry();
    mProfileMgr->KeepNoticesIn(GetAppDataFolder() + PendingNotices::kFileName);
    TellSettingsDamage();
}

void MyApp::TellDamagedSaves() {
    // Shown with the profile notices on the main menu; a replay shows the recording's.
    ProfileNotice scores = mHighScoreMgr->TakeNotice();
    if (!scores.mHeader.empty())
        mProfileMgr->AddNotice(std::move(scores));
}

void MyApp::TellSettingsDamage() {
    const RegistryDamage settings = TakeRegistryDamage();
    if (mPlayingDemoBuffer)
        return;
    if (const std::optional<ProfileNotice> notice = SettingsNotice(this, settings))
        mProfileMgr->Tell(notice->mHeader, notice->mLines);
}

void MyApp::TellUnwritableFolders() {
    // A replay touches no folder; its notices are the recording's.
    if (!mPlayingDemoBuffer) {
        // The data folder holds the settings; the players' folder may have its own rights.
        if (FailedSaves::CheckFolder(this, GetAppDataFolder()))
            FailedSaves::CheckFolder(this, Profile::mProfileDir);
    }
    // Shown with the other notices of start-up, on the main menu.
    for (ProfileNotice& notice : FailedSaves::Take())
        mProfileMgr->mNotices.push_back(std::move(notice));
}

void MyApp::ShutdownHook() {
    ToloAppBase::ShutdownHook();
    SavePlayerDataAtTheEnd();
    KillWidgets();
    KillTransitionScreen();
    // Dialogs still open go with the screens. Left to the base's destructor, they would be
    // deleted after the game's part of the object, which their destructors may call into.
    std::vector<int> openDialogs;
    for (const auto& entry : mDialogMap)
        openDialogs.push_back(entry.first);
    for (int id : openDialogs)
        KillDialog(id);
    DialogSkin::StaticDestroy();
    mResourceManager->DeleteResources("");
    DeleteBWImages();
    DeleteDinerImages();
    CommonShutdown();
}

void MyApp::LoadingThreadProc() {
    ToloAppBase::LoadingThreadProc();
    std::vector<std::string> groups = {"LoadingThread", "Map"};
    if (gLocalize)
        groups.push_back("Localization");
    int total = 0;
    for (const std::string& group : groups)
        total += mResourceManager->GetNumResources(group);
    mNumLoadingThreadTasks = total;

    for (const std::string& group : groups) {
        mResourceManager->StartLoadResources(group);
        while (mResourceManager->LoadNextResource()) {
            ++mCompletedLoadingThreadTasks;
            if (mShutdown)
                return;
        }
        // A failure is told even once the shut-down has begun: the run ends as failed for it.
        if (mShutdown && !mResourceManager->HadError())
            return;
        if (mResourceManager->HadError() || !ExtractResourcesByName(mResourceManager, group.c_str())) {
            // The main loop shows the stored error and shuts down; the run then ends as failed.
            ShowResourceError(false);
            Shutdown();
            return;
        }
    }
    MakeSmallCharacterImages();
    // Installed before mLoaded is set, so every dialog of the game is made with it.
    DialogSkin::mDefSkin = new MyDialogSkin();
}

Dialog* MyApp::NewDialog(int id, bool modal, const std::string& title, const std::string& header,
                         const std::string& footer, int buttonMode) {
    auto* dialog = new SimpleDialog(id, modal, title, header, footer, buttonMode);
    const int width = std::max(dialog->mWidth, kMinDialogWidth);
    const int height = dialog->GetPreferredHeight(width);
    dialog->Resize((mWidth - width) / 2, kDialogY, width, height);
    if (auto* skinInst = dynamic_cast<MyDialogSkinInst*>(dialog->mSkinInst.get()))
        skinInst->MakeSparkles();
    return dialog;
}

void MyApp::PreDisplayHook() {
    if (!mIsWindowed)
        mPlatform->ShowCursor(false);
}

void MyApp::AutoDemoHook() {}

bool MyApp::FilterDumpInfo(MemoryImage*) { return true; }

void MyApp::DoParseCmdLine() { ToloAppBase::DoParseCmdLine(); }

void MyApp::HandleCmdLineParam(const std::string& name, const std::string& value) {
    // This platform hands the game an empty command line; the two game options never come.
    if (name == "-timeload") {
        mTimeLoad = true;
        return;
    }
    if (name == "-playdlg")
        return;
    ToloAppBase::HandleCmdLineParam(name, value);
}

bool MyApp::ChangeDirHook(const char*) { return false; }

void MyApp::DialogButtonDepress(int dialogId, int buttonId) {
    if (dialogId == DialogIds::kOptionsDialog) {
        switch (buttonId) {
        case kOptionsMainMenu:
            DoTransition(&MyApp::DoShowMainMenu, true);
            KillDialogInTransition(DialogIds::kOptionsDialog);
            return;
        case kOptionsHelp:
            DoHelpDialog();
            return;
        case kOptionsRestart:
            if (mBoard != nullptr)
                mBoard->RestartLevel();
            return;
        case kOptionsModeScreen:
            mModeScreenChallenge = mBoard != nullptr && mBoard->mLevelSettings != nullptr &&
                                   mBoard->mLevelSettings->mMode == kChallengeMode;
            DoTransition(&MyApp::DoShowModeScreen, true);
            KillDialogInTransition(DialogIds::kOptionsDialog);
            return;
        default:
            break;
        }
    }
    KillDialog(dialogId, true, true);
    if (dialogId == DialogIds::kTrophyDialog && mMainMenu != nullptr)
        mWidgetManager->SetFocus(mMainMenu);
}

void MyApp::GotFocus() {
    ToloAppBase::GotFocus();
    if (mBoard != nullptr)
        mBoard->MarkDirty();
}

void MyApp::LostFocus() {
    ToloAppBase::LostFocus();
    if (mBoard != nullptr)
        mBoard->MarkDirty();
}

void MyApp::FinishLoadingScreen() {
    mWaitForVSync = false;
    mYieldMainThread = false;
    DoDoShowMainMenu(true);
    if (mTimeLoad)
        DebugKeyDown(kKeyF2);
}

} // namespace Tolo
