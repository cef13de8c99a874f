// The choice of a new menu item before a story level: up to three offered choices as large
// buttons, a slot-machine random pick, the recipe explanation of a dish before the choice
// counts, and debug lists of every choice and of past picks.
#pragma once

#include "game/app/DialogIds.h"
#include "game/levels/ItemChooseInfo.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/Listeners.h"

#include <vector>

namespace Tolo {

class ButtonWidget;
class FrittoProfile;
class ItemChooseButton;
class MyApp;

class ItemChooseDialog : public SimpleDialog, public DialogListener {
public:
    static constexpr int kDialogId = DialogIds::kItemChooseDialog;
    static constexpr int kNumButtons = 3;
    static constexpr int kNextPageId = 10;
    static constexpr int kPrevPageId = 11;
    static constexpr int kWidth = 605;
    static constexpr int kFadeTicks = 20;

    explicit ItemChooseDialog(MyApp* app);
    ~ItemChooseDialog() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    using SimpleDialog::DrawOverlay;
    void DrawOverlay(Graphics* g) override;
    void KeyChar(char c) override;
    using SimpleDialog::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;
    bool IsPointVisible(int x, int y) override;
    int GetPreferredHeight(int width) override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;

    // Fills the choices for the play level (or the debug level); false when there are none.
    bool InitChoices();
    void InitButtons();
    bool HasButtons() const { return !mChoices.empty(); }
    // Off: the embedded look, not modal, without a background or a button of its own.
    void SetDrawBackground(bool on);
    void ShowChoices(bool show);
    void DoRandomPick();
    void DoRandomCycle();
    void FinishRandomCycle();
    // Opens the recipe explanation of a choice; false when none opened.
    bool DoTutorialDialog(const ItemChooseInfo* info, bool browse);
    // Stores the pick and tells the listener.
    void FinishPick();
    bool IsRandomRunning() const { return mRandomCounter != 0; }

    // Debug lists.
    void DoAllChoices(int forcedId);
    void DoHistory();
    void SyncDebugLevelWithTimeOfDay();

    MyApp* mApp;
    FrittoProfile* mProfile;
    std::vector<ItemChooseInfo> mChoices;
    ItemChooseButton* mButtons[kNumButtons];
    ButtonWidget* mNextPageButton;
    ButtonWidget* mPrevPageButton;
    int mPage = 0;
    int mPickedChoice = -1;
    int mReportedButton = -1;
    bool mBrowsingRecipe = false;
    bool mDrawBackground = true;
    bool mCustomersFollow = false;
    int mRandomCounter = 0;
    int mRandomSelection = 0;
    bool mDoingRandom = false;
    bool mKeepButtonRows = false;
    int mDebugLevel = -1;
    bool mDebugHeader = false;
    bool mDebugPickRecords = false;
    int mDebugTimeOfDay = -1;

private:
    // The level the choices are for: the debug level, or the play level.
    int ChoiceLevel() const;
    void RefreshDebugHeader();
    void CenterOnWindow();
    void ReportToListener(int buttonId);
    // The recipe dialogs close through the application, deferred while a transition runs.
    void CloseAnswered(int dialogId);
};

} // namespace Tolo
