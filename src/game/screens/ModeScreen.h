// The start screen of the two endless modes: the Challenge stage panels with their best scores
// and medals, or the Relax choice of restaurant, meal and variant with the Relax totals and badge.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "game/app/Flicker.h"
#include "game/levels/RelaxBadgeInfo.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

#include <string>

namespace Tolo {

class ButtonWidget;
class FrittoProfile;
class Graphics;
class LevelSettings;
class MyApp;
class SimpleCheckbox;
class SoundMgr;

class ModeScreen : public Widget, public ButtonListener, public ListListener, public CheckboxListener {
public:
    static constexpr int kNumStages = 8;
    static constexpr int kNumOptions = 4;
    static constexpr int kNumLights = 2;
    enum {
        kMenuButtonId = 25,
        kPlayButtonId = 26,
        kFirstRestaurantId = 100,
        kFirstOptionId = 200,
    };

    ModeScreen(MyApp* app, bool challenge);
    ~ModeScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;
    void ButtonDepress(int id) override;
    void CheckboxChecked(int id, bool checked) override;

    void InitButtons();
    void InitChallenge();
    void InitRelax();
    void InitRelaxTrophy();
    void DoPlay(int stage);
    void EnforceRadioButtons(SimpleCheckbox** group, int count, int index, bool checked);
    int GetSelRadioButton(SimpleCheckbox** group, int count);
    void DrawChallenge(Graphics* g);
    void DrawInfo(Graphics* g, int stage);
    void DrawRelax(Graphics* g);
    void DrawTrophyInfo(Graphics* g);

    Flicker mLights[kNumLights];
    MyApp* mApp;
    FrittoProfile* mProfile;
    SoundMgr* mSoundMgr = nullptr;
    bool mChallenge;
    int mOpenStage = -1;
    SmartPtr<RelaxBadgeInfo> mRelaxBadge;
    ButtonWidget* mStageButtons[kNumStages] = {};
    ButtonWidget* mMenuButton = nullptr;
    ButtonWidget* mPlayButton = nullptr;
    SimpleCheckbox* mCheckOption = nullptr;
    SimpleCheckbox* mRestaurantRadios[kNumStages] = {};
    SimpleCheckbox* mOptionRadios[kNumOptions] = {};
    LevelSettings* mLevels[kNumStages] = {};

private:
    // The panel under the mouse, -1 when none (debug keys).
    int StageUnderMouse();
    void DoCheatKey(char c);
};

// The panel of Challenge stage i (0..7): two rows of four.
TRect<int> GetMenuRect(int i);
SimpleCheckbox* CreateRadio(const std::string& label, int id, CheckboxListener* listener);

// Stands in for the Relax money total when 0 or more (debug keys).
extern int gDebugMoney;

} // namespace Tolo
