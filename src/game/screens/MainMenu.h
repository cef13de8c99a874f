// The title screen: the diner with its neon signs, the hanging menu board with the seven
// choices, the player's name, the locks of closed modes and the player's ribbons; it opens
// directly or with the board dropping in.
#pragma once

#include "core/SmartPtr.h"
#include "game/app/FrittoProfile.h"
#include "game/app/Flicker.h"
#include "game/screens/TypingCheck.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

#include <string>

namespace Tolo {

class ButtonWidget;
class FrittoProfile;
class Graphics;
class MemoryImage;
class MyApp;
class SimpleLabelButton;
class SoundMgr;

class MainMenu : public Widget, public ButtonListener, public DialogListener {
public:
    static constexpr int kNumMenuButtons = 6;
    static constexpr int kNumLights = 3;
    static constexpr int kIntroEndFrame = 60;

    explicit MainMenu(MyApp* app);
    ~MainMenu() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;

    void DoIntro();
    // The trophy dialog with the player's story money as its rank score (a debug key).
    void DoTrophyDialog();
    // Every item choice of the catalogue, or the player's past picks (a debug key); nothing
    // opens when there is nothing to list.
    void DoItemChooseDialog(bool history);
    void CheckShowModeUnlockedDialog();
    void SyncCurProfile();
    void CreateTextButtons();
    void DeleteTextButtons();
    void SetButtonVisibility(bool visible);
    void CreateBackgroundImage();
    void CreateMenuImage();
    void DrawMenuStuff(Graphics* g);
    void DrawLights(Graphics* g, int mode);
    void DrawFlags(Graphics* g);
    void DrawFlag(int n, Graphics* g, int x, int y);
    void DrawIntro(Graphics* g);
    void UpdateIntro();
    void EndIntro();
    void UpdateFlags();
    void DoShowModeScreen(bool challenge);
    void DoShowExpertMapScreen();
    // The debug keys' handler (the debug keys on only).
    void DoCheatKey(char c);

    MyApp* mApp;
    SoundMgr* mSoundMgr = nullptr;
    MemoryImage* mBackgroundImage = nullptr;
    MemoryImage* mMenuImage = nullptr;
    int mIntroFrame = 0;
    int mFlagFrame = -1;
    TypingCheck mTypingCheck;
    ButtonWidget* mMenuButtons[kNumMenuButtons] = {};
    ButtonWidget* mQuitButton = nullptr;
    SimpleLabelButton* mPlayerButton = nullptr;
    bool mModesLocked = true;
    bool mExpertLocked = true;
    int mRibbonCount = 0;
    SmartPtr<FrittoProfile> mProfile;
    int mCheatDigitState = 0;
    int mCheatDigitTimer = 0;
    bool mShowLevelText = false;
    std::string mLevelText;
    Flicker mLights[kNumLights];

private:
    // The stage of the level jump in progress (debug keys).
    int mCheatStage = 0;
    int mCheatDigit = 0;
};

// One of the menu board's text buttons: its top at y, centred on the board; y moves down by
// one button.
ButtonWidget* CreateMainMenuButton(int id, ButtonListener* listener, int& y, int stringId);

// Overrides the ribbon count when non-zero (debug).
extern int gDebugRibbonNum;

} // namespace Tolo
