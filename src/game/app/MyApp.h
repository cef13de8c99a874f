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
class TrophyMgr;

class MyApp : public ToloAppBase {
public:
    MyApp();
    ~MyApp() override;

    // Hooks of the base, in the order of the base's slots.
    void UpdateFrames() override;
    void InitHook() override;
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
    void FinishLoadingScreen();

    // The current player; null when there is none.
    FrittoProfile* GetCurProfile();
    // The level list of the story the current player plays.
    LevelParser* GetLevelParser();
    // Saves what shut-down saves: the players and the high scores.
    void SavePlayerData();
    // The short tune that opens a stage's play.
    void SetCurMusicFlourish(int stage);

    // Screen switching used by the level screens.
    // Shows the level with this Board, or with a new one when null.
    void ShowBoard(Board* board);
    // The map, or a story chapter that is due.
    void ShowMapScreen(bool showStory, int appearIndex);
    void DoShowBeginLevelScreen();
    // Closes the dialog now, or at the switch of a running transition.
    void KillDialogInTransition(int dialogId);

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
};

// The string table was reloaded during this update; cleared at the end of each update.
extern bool gStringsReloaded;

} // namespace Tolo
