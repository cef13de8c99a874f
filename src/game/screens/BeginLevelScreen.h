// The level intro before each story level: the day, its goal and the record so far, the
// customers who will come with one of them explained, and the choice of a new menu item;
// it holds the level's Board until the player starts it.
#pragma once

#include "game/app/DialogIds.h"
#include "game/screens/LevelScreen.h"

#include <vector>

namespace Tolo {

class BeginLevelCharWidget;
class CustomerIntroDialog;
class ItemChooseDialog;
class WidgetMover;

class BeginLevelScreen : public LevelScreen {
public:
    // Button ids.
    static constexpr int kPlayId = 0;
    static constexpr int kBackId = 1;
    static constexpr int kChoiceId = 2;
    static constexpr int kCustomersId = 3;
    static constexpr int kRandomId = 4;
    static constexpr int kReplayDialogId = DialogIds::kReplayDialog;
    static constexpr int kSlideTicks = 20;
    static constexpr int kPanelWidth = 595;
    static constexpr int kPanelMinHeight = 225;

    explicit BeginLevelScreen(MyApp* app);
    ~BeginLevelScreen() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    void KeyChar(char c) override;
    void InitButtons() override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;

    void InitBoard();
    void InitCustomers();
    void RemoveCustomers();
    // Builds the item choice when the level offers one; true when it does.
    bool DoItemChooseDialog(bool show);
    void ShowItemChooseDialog();
    void CheckDoItemChooseDialog();
    void KillItemChooseDialog();
    void DoSlideDialogOn();
    void DoSlideDialogOff();
    void DoRandomPick();
    void SlideDialog();
    void SlideCustomers();
    void PositionSlideDialog();
    void PositionSlideCustomers();
    void DetermineButtonVisibility();
    void SetHideCustomerInfo(bool hide);
    void DrawCustomerInfo(Graphics* g);
    void NotifyMouseDownChar(BeginLevelCharWidget* widget);
    void NotifyMouseOverChar(BeginLevelCharWidget*) {}

    // False when a choice on the newest level leads straight into the level.
    bool NeedShowCharacters();
    bool NeedShowMenu() const { return mHasItemChoice; }
    bool IsSliding() const { return mDialogDir != 0 || mCustomerDir != 0; }
    bool IsDoingRandom();
    int GetSlideCustomersTime() const { return kSlideTicks; }
    int GetSlideDialogTime() const { return kSlideTicks; }
    // The open item-choice dialog; null when none is open.
    ItemChooseDialog* GetShownItemDialog();

    ButtonWidget* mRandomButton;
    ButtonWidget* mCustomersButton;
    CustomerIntroDialog* mCustomerIntro;
    std::vector<BeginLevelCharWidget*> mCharWidgets;
    ItemChooseDialog* mItemDialog = nullptr; // built, not yet shown; owned
    bool mItemDialogShown = false;
    bool mHasItemChoice = false;
    bool mOnMaxLevel = false;
    bool mItemChosen = false;
    bool mShownAtStart = false;
    bool mUpdated = false;
    bool mButtonsReady = false;
    int mDialogSlide = kSlideTicks;
    int mDialogDir = 0;
    int mCustomerSlide = kSlideTicks;
    int mCustomerDir = 0;
    int mCustomerOffset = 0;
    int mButtonRowY = 0;
    int mButtonRowHiddenY = 0;
    int mIntroHeight = 0;
    bool mHideCustomerInfo = false;
    WidgetMover* mMover;
    bool mNoNewMarks = false;
};

} // namespace Tolo
