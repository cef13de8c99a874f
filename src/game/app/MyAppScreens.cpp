// Screen switching: the show requests, the transition that covers the window, and the
// do-show members that replace the screen while it is covered.
#include "game/app/MyApp.h"

#include "game/app/FrittoProfile.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/BeginLevelScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/EndLevelScreen.h"
#include "game/screens/FameScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapScreen.h"
#include "game/screens/ModeScreen.h"
#include "game/screens/StoryScreen.h"
#include "game/screens/TransitionScreen_Buns.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/SimpleOptionsDialog.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetFlags.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {

constexpr int kLastStory = 8;
constexpr int kLevelsPerChapter = 15;
constexpr int kNormalStory = 0;
// While a transition runs the screens neither update nor take the mouse.
constexpr int kFrozenFlags = 17;
// The award values index the sound table in ShowEndLevelScreen, so their order must match it.
enum { kAwardNone, kAwardLevelUp, kAwardExpert, kAwardPerfect, kAwardRoundWon };
enum { kModeAdventure, kModeChallenge, kModeRelax };

// A missing board or missing settings count as adventure mode.
int BoardMode(Board* board) {
    return board != nullptr && board->mLevelSettings != nullptr ? board->mLevelSettings->mMode : kModeAdventure;
}

} // namespace

// Only one transition exists at a time: the old one is destroyed before the new one takes the
// member to call once the window is covered. Freezing the screens right after adding it keeps them
// still while it runs.
void MyApp::DoTransition(void (MyApp::*fn)(), bool sound) {
    KillTransitionScreen();
    mTransitionScreen = new TransitionScreen_Buns(this, fn, sound);
    mTransitionScreen->Resize(0, 0, mWidth, mHeight);
    mWidgetManager->AddWidget(mTransitionScreen);
    SyncScreenFlagsForTransition();
    ClearUpdateBacklog(false);
}

void MyApp::SyncScreenFlagsForTransition() {
    const int flags = mTransitionScreen != nullptr ? kFrozenFlags : 0;
    // Every screen slot gets the same flags, and 0 lifts the freeze, so this is called after both
    // creating and killing the transition.
    for (Widget** slot : mScreenSlots) {
        if (*slot != nullptr)
            (*slot)->mFlagsMod.mRemoveFlags = flags;
    }
}

void MyApp::KillTransitionScreen() {
    if (mTransitionScreen == nullptr)
        return;
    TransitionScreen* transition = mTransitionScreen;
    // The pointer is cleared before the flags are synced, so the sync sees no transition and
    // unfreezes the screens.
    mTransitionScreen = nullptr;
    mWidgetManager->RemoveWidget(transition);
    SafeDeleteWidget(transition);
    SyncScreenFlagsForTransition();
}

void MyApp::KillWidgets() {
    for (Widget** slot : mScreenSlots) {
        Widget* screen = *slot;
        if (screen == nullptr)
            continue;
        *slot = nullptr;
        mWidgetManager->RemoveWidget(screen);
        SafeDeleteWidget(screen);
    }
}

void MyApp::KillDialogInTransition(int dialogId) {
    Dialog* dialog = GetDialog(dialogId);
    if (dialog == nullptr)
        return;
    // While a transition runs, the dialog is handed to it rather than closed at once.
    if (mTransitionScreen != nullptr)
        mTransitionScreen->AddKillDialog(dialog);
    else
        KillDialog(dialog);
}

void MyApp::SetCursorToArrow(bool) { SetCursor(0); }

bool MyApp::ShowStoryScreen(int story, bool flag) {
    // Stories outside 0..8 return false and start no transition.
    if (story < 0 || story > kLastStory)
        return false;
    mStoryNum = story;
    mStoryFlag = flag;
    DoTransition(&MyApp::DoShowStoryScreen, true);
    return true;
}

void MyApp::ShowModeScreen(bool challenge) {
    mModeScreenChallenge = challenge;
    DoTransition(&MyApp::DoShowModeScreen, true);
}

void MyApp::ShowMainMenu() { DoTransition(&MyApp::DoShowMainMenu, true); }

void MyApp::ShowFameScreen() { DoTransition(&MyApp::DoShowFameScreen, true); }

void MyApp::ShowCreditsScreen(bool flag) {
    mStoryFlag = flag;
    DoTransition(&MyApp::DoShowCreditsScreen, true);
}

void MyApp::ShowBoard(Board* board) {
    // A level is always played for somebody.
    if (GetCurProfile() == nullptr)
        return;
    mNextBoard = board;
    DoTransition(&MyApp::DoShowBoard, true);
}

void MyApp::ShowBeginLevelScreen() { DoTransition(&MyApp::DoShowBeginLevelScreen, true); }

void MyApp::ShowMapScreen(bool showStory, int appearIndex) {
    FrittoProfile* profile = GetCurProfile();
    // A player on the normal story with no level beaten yet sees story 0 instead of the map,
    // whatever showStory says.
    if (profile != nullptr && profile->mCurStory == kNormalStory && profile->GetMaxLevel() < 1) {
        mStoryNum = 0;
        mStoryFlag = false;
        DoTransition(&MyApp::DoShowStoryScreen, true);
        return;
    }
    if (!showStory || profile == nullptr || !profile->GetShowStory()) {
        mMapAppearIndex = appearIndex;
        DoTransition(&MyApp::DoShowMapScreen, true);
        return;
    }
    // The story shown follows the chapter of the highest level: for example, 47 / 15 gives story
    // 3. A chapter past 8 returns with no transition.
    const int chapter = profile->GetCurMaxLevel() / kLevelsPerChapter;
    if (chapter > kLastStory)
        return;
    mStoryNum = chapter;
    mStoryFlag = false;
    DoTransition(&MyApp::DoShowStoryScreen, true);
}

void MyApp::ShowEndLevelScreen(bool won, int award) {
    // The award is stored as passed, before the mode rules below change the local copy.
    mEndLevelWon = won;
    mEndLevelAward = award;
    if (mBoard == nullptr)
        return;
    const int mode = BoardMode(mBoard);
    bool banner = false;
    // Wins in challenge and relax show the round-won banner, except a relax win with a perfect
    // award, which keeps its own banner. For example, a challenge win with award 0 becomes 4 and
    // plays the level-complete sound.
    if ((mode == kModeChallenge || mode == kModeRelax) && won && !(mode == kModeRelax && award == kAwardPerfect)) {
        award = kAwardRoundWon;
        banner = true;
    } else {
        banner = award > kAwardNone;
    }
    if (award == kAwardNone) {
        // With no award, the win or fail sound plays first, then the music pauses; with an award,
        // the pause comes before the sound.
        PlaySound(won ? SOUND_LEVELCOMPLETE : SOUND_LEVELFAIL);
        PauseMusic();
    } else {
        PauseMusic();
        // Slot 0 is never played, because of the range check below.
        const int sounds[] = {0, SOUND_LEVELCOMPLETE, SOUND_EXPERTBADGE, SOUND_PERFECT, SOUND_LEVELCOMPLETE};
        if (award >= kAwardLevelUp && award <= kAwardRoundWon)
            PlaySound(sounds[award]);
    }
    // The sound flag is false here because the end sound was played just above.
    DoTransition(&MyApp::DoShowEndLevelScreen, false);
    if (banner)
        mTransitionScreen->SetBannerType(award);
}

void MyApp::ShowLoadingScreen() {
    // The loading screen goes up at once, with no transition and without killing other screens.
    auto* screen = new LoadingScreen(this);
    mLoadingScreen = screen;
    screen->Resize(0, 0, mWidth, mHeight);
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
}

void MyApp::DoShowStoryScreen() {
    KillWidgets();
    auto* screen = new StoryScreen(this, mStoryNum, mStoryFlag);
    screen->Resize(0, 0, mWidth, mHeight);
    mStoryScreen = screen;
    mWidgetManager->AddWidget(screen);
}

void MyApp::DoShowMapScreen() {
    KillWidgets();
    auto* screen = new MapScreen(this);
    mMapScreen = screen;
    screen->Resize(0, 0, mWidth, mHeight);
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
    // Appear indexes 1..8 animate that story on the map, and 0 passes -1. Any other value shows
    // the map with no appearing.
    if (mMapAppearIndex >= 1 && mMapAppearIndex <= kLastStory)
        screen->DoAppear(mMapAppearIndex);
    else if (mMapAppearIndex == 0)
        screen->DoAppear(-1);
}

void MyApp::DoShowFameScreen() {
    KillWidgets();
    auto* screen = new FameScreen(this);
    screen->Resize(0, 0, mWidth, mHeight);
    mFameScreen = screen;
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
}

void MyApp::DoShowCreditsScreen() {
    KillWidgets();
    auto* screen = new CreditsScreen(this);
    screen->Resize(0, 0, mWidth, mHeight);
    mCreditsScreen = screen;
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
    // The credits song plays only when the credits were asked for with a false flag.
    if (!mStoryFlag)
        PlayMusic(10, false);
}

void MyApp::DoShowBoard() {
    // A level is always played for somebody.
    if (GetCurProfile() == nullptr) {
        mNextBoard = nullptr;
        return;
    }
    KillWidgets();
    Board* board = mNextBoard;
    // A board handed in through ShowBoard is reused as it is; only a newly made board is reset.
    const bool isNew = board == nullptr;
    mNextBoard = nullptr;
    if (isNew)
        board = new Board(this);
    mBoard = board;
    // The level about to be played has not ended, whatever the last one did.
    mEndLevelAward = -1;
    mEndLevelWon = false;
    board->Resize(0, 0, mWidth, mHeight);
    mWidgetManager->AddWidget(board);
    mWidgetManager->SetFocus(board);
    if (isNew)
        board->Reset();
}

void MyApp::DoShowEndLevelScreen() {
    // The results screen takes the board over: it must not go with the other screens.
    Board* board = mBoard;
    // The board is detached and removed before KillWidgets so it survives the cleanup. Without a
    // board, the main menu is shown instead.
    mBoard = nullptr;
    if (board != nullptr)
        mWidgetManager->RemoveWidget(board);
    KillWidgets();
    if (board == nullptr) {
        DoDoShowMainMenu(false);
        return;
    }
    // The results screen owns the board from here.
    auto* screen = new EndLevelScreen(this, board);
    screen->Resize(0, 0, mWidth, mHeight);
    mEndLevelScreen = screen;
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
}

void MyApp::DoShowBeginLevelScreen() {
    FrittoProfile* profile = GetCurProfile();
    // On the normal story, a player on their top level whose mPlayLevel is below 1 goes straight
    // to the board, without the intro screen.
    if (profile != nullptr && profile->mCurStory == kNormalStory && profile->IsOnMaxLevel() &&
        profile->mPlayLevel < 1) {
        DoShowBoard();
        return;
    }
    KillWidgets();
    auto* screen = new BeginLevelScreen(this);
    screen->Resize(0, 0, mWidth, mHeight);
    mBeginLevelScreen = screen;
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
}

void MyApp::DoShowModeScreen() {
    if (FrittoProfile* profile = GetCurProfile())
        profile->mCurStory = kNormalStory;
    KillWidgets();
    SetCurMusicFlourish(-1);
    auto* screen = new ModeScreen(this, mModeScreenChallenge);
    screen->Resize(0, 0, mWidth, mHeight);
    mModeScreen = screen;
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
}

void MyApp::DoShowMainMenu() { DoDoShowMainMenu(false); }

void MyApp::DoDoShowMainMenu(bool intro) {
    KillWidgets();
    SetCurMusicFlourish(-1);
    auto* menu = new MainMenu(this);
    mMainMenu = menu;
    menu->Resize(0, 0, mWidth, mHeight);
    // The intro is started before the menu is added to the widget manager.
    if (intro)
        menu->DoIntro();
    mWidgetManager->AddWidget(menu);
    mWidgetManager->SetFocus(menu);
    // With no profile, the create-profile dialog opens; otherwise the menu checks whether to
    // announce an unlocked mode.
    if (mProfileMgr->mCurProfile == nullptr)
        mProfileMgr->DoCreateProfileDialog(false, "");
    else
        menu->CheckShowModeUnlockedDialog();
    // What start-up found wrong with the saved progress, over whatever else opened.
    mProfileMgr->ShowNotices();
}

} // namespace Tolo
