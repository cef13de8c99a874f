// The game's application object: the one ToloAppBase of the game, which owns the screens
// and the board, runs the game's start-up and shut-down and switches between the screens.
#pragma once

#include "app/ToloAppBase.h"
#include "game/app/ScreenSlot.h"

#include <string>
#include <vector>

namespace Tolo {

class Board;
class FrittoProfile;
class HighScoreMgr;
class LevelParser;
class ProfileMgr;
class CoordParser;
class TransitionScreen;
class BeginLevelScreen;
class CreditsScreen;
class EndLevelScreen;
class FameScreen;
class LoadingScreen;
class MainMenu;
class MapScreen;
class ModeScreen;
class StoryScreen;
class StoryParser;
class TrophyMgr;

class MyApp : public ToloAppBase {
public:
    MyApp();
    ~MyApp() override;

    // Hooks of the base, in the order of the base's slots.
    void UpdateFrames() override;
    void InitHook() override;
    // Reads the settings; from then on the notices are kept on disk until the player closes
    // them, the settings' own first, before anything else can end the start.
    void ReadFromRegistry() override;
    void ShutdownHook() override;
    void LoadingThreadProc() override;
    Dialog* NewDialog(int id, bool modal, const std::string& title, const std::string& header,
                      const std::string& footer, int buttonMode) override;
    void PreDisplayHook() override;
    void AutoDemoHook() override;
    bool FilterDumpInfo(MemoryImage* image) override;
    void DoParseCmdLine() override;
    void HandleCmdLineParam(const std::string& name, const std::string& value) override;
    bool ChangeDirHook(const char* dir) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;
    void GotFocus() override;
    void LostFocus() override;
    bool DebugKeyDown(int key) override;
    void InitPropertiesHook() override;

    // The loading screen calls this once, when loading has finished.
    virtual void FinishLoadingScreen();

    // The current player; null when there is none.
    FrittoProfile* GetCurProfile();
    // The level list of the story the current player plays.
    LevelParser* GetLevelParser();
    // Saves what shut-down saves: the players and the high scores.
    void SavePlayerData();
    // The saves of a game that ends: those refused are kept to be told at the next start.
    void SavePlayerDataAtTheEnd();
    // Adds what start-up found wrong with the high scores to the notices the main menu shows.
    void TellDamagedSaves();
    // Adds what the settings store found wrong with its file to those notices.
    void TellSettingsDamage();
    // Tells, with the notices of start-up, a data folder the game cannot save in (read-only,
    // or a disk too full for a save), so the player knows before he plays.
    void TellUnwritableFolders();
    // The short tune that opens a stage's play.
    void SetCurMusicFlourish(int stage);

    // Loads the string table and what is made from it: trophies, the framework's texts, the
    // story file; again on the string reload key.
    void LoadStrings();
    // Reads the resource list again and reloads the kitchen's sounds and pictures from disk;
    // what fails to load is listed in one message and replaced by silence or a blank picture.
    void ReloadResources();

    // Screen changes. A request stores its arguments and starts a transition, which calls
    // the matching do-show member while the window is covered.
    bool ShowStoryScreen(int story, bool flag);
    void ShowModeScreen(bool challenge);
    void ShowMainMenu();
    void ShowFameScreen();
    void ShowCreditsScreen(bool flag);
    // Null makes a new board; a board handed back is shown again as it is.
    void ShowBoard(Board* board);
    void ShowBeginLevelScreen();
    // The map, or the story chapter that is due first.
    void ShowMapScreen(bool showStory, int appearIndex);
    void ShowEndLevelScreen(bool won, int award);
    void ShowLoadingScreen();
    void DoShowStoryScreen();
    void DoShowMapScreen();
    void DoShowFameScreen();
    void DoShowCreditsScreen();
    void DoShowBoard();
    void DoShowEndLevelScreen();
    void DoShowBeginLevelScreen();
    void DoShowModeScreen();
    void DoShowMainMenu();
    void DoDoShowMainMenu(bool intro);
    void DoTransition(void (MyApp::*fn)(), bool sound);
    void KillTransitionScreen();
    void KillWidgets();
    void KillDialogInTransition(int dialogId);
    void SyncScreenFlagsForTransition();
    void SetCursorToArrow(bool unused);
    // The options dialog, over the menus or the running board.
    void DoOptionsDialog();

    // Music.
    void ReadSongOrder();
    void PlayMusic(int song, bool advance);
    void PlayMainMusic();
    void ShuffleMusic();
    void SetShuffleSongs(bool on);
    void SyncMixWithProfile();
    void PlayLoadingMusic();
    void StopAllMusic();
    bool IsPlayingMainMusic() const;
    void PauseMusic();
    void ResumeMusic();
    void StartMusicFlourish();
    void DebugJumpMusicToEnd();
    // The last end request, kept for the results screen's banner (and the harness).
    bool mEndLevelWon = false;
    int mEndLevelAward = -1; // -1: no level has ended

    // The players; owned, and makes FrittoProfiles.
    ProfileMgr* mProfileMgr = nullptr;
    // The installation's high-score tables; owned.
    HighScoreMgr* mHighScoreMgr = nullptr;

    // The long-lived readers, owned; deleted in the destructor in a fixed order.
    CoordParser* mCoordParser = nullptr;       // "levels/Coords.xml"
    LevelParser* mLevelParser = nullptr;       // "levels/Game.xml": the normal story and the modes
    LevelParser* mExpertLevelParser = nullptr; // "levels/GameExp.xml": the expert story
    LevelParser* mComplexItemParser = nullptr; // "levels/ComplexItems.xml"
    TrophyMgr* mTrophyMgr = nullptr;           // the trophies and badges; built from the strings
    StoryParser* mStoryParser = nullptr;       // "properties/story.xml"

    // Music.
    int mCurSong = -1;
    int mCurFlourish = -1;
    bool mMusicPaused = false;
    std::vector<int> mPlaylist;
    std::vector<int> mSongs;
    std::vector<int> mSongOrder;
    bool mShuffleSongs = false;
    int mPlaylistPos = 0;
    // Properties key "LoadingMusic".
    bool mLoadingMusic = false;

    // Arguments of a requested screen change, kept until its transition switches.
    int mMapAppearIndex = -1;
    int mStoryNum = 0;
    bool mStoryFlag = false;
    Board* mNextBoard = nullptr; // not owned while stored

    // The screens, one shown at a time; mBoard is the level being played (null when none).
    ScreenSlot<BeginLevelScreen> mBeginLevelScreen;
    ScreenSlot<Board> mBoard;
    ScreenSlot<CreditsScreen> mCreditsScreen;
    ScreenSlot<EndLevelScreen> mEndLevelScreen;
    ScreenSlot<FameScreen> mFameScreen;
    ScreenSlot<LoadingScreen> mLoadingScreen;
    ScreenSlot<MainMenu> mMainMenu;
    ScreenSlot<MapScreen> mMapScreen;
    ScreenSlot<ModeScreen> mModeScreen;
    ScreenSlot<StoryScreen> mStoryScreen;
    // The running transition; null when none runs.
    TransitionScreen* mTransitionScreen = nullptr;
    // The ten slots above, in that order.
    std::vector<Widget**> mScreenSlots;
    bool mModeScreenChallenge = false;
    // Set by the "-timeload" option.
    bool mTimeLoad = false;

    // The jukebox and help pages the options dialog opens; each centred horizontally and
    // scrolled in.
    void DoJukeboxDialog();
    void DoHelpDialog();
};

// The string table was reloaded during this update; cleared at the end of each update.
extern bool gStringsReloaded;
// 1 on this platform: the string table's "mac" define, the pause and right-click keys and
// the options dialog without its 3D box.
extern int gMacBuild;
// The "Localization" resource group is loaded (properties "Localize").
extern bool gLocalize;

} // namespace Tolo
