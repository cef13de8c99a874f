// The dialogs the board opens around play, what their buttons do, the menu button and the
// hint checks after an Adventure level.
#include "game/kitchen/Board.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "game/app/DialogIds.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "game/screens/CustomerIntroDialog.h"
#include "game/screens/ItemChooseDialog.h"
#include "game/screens/ModeIntroDialog.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ListWidget.h"
#include "ui/dialogs/ListDialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdio>

namespace Tolo {

namespace {

// Button id that DialogButtonDepress reads as the OK answer; any other id counts as not OK.
constexpr int kOkButton = 1000;
// The board's size, used to centre the dialogs horizontally and to bound the mode introduction
// vertically.
constexpr int kBoardWidth = 800;
constexpr int kBoardHeight = 600;
// The mode introduction stays near the top: higher up in Challenge, where the medals follow.
constexpr int kChallengeIntroMaxY = 20;
// Cap used for every mode other than Challenge, not for Relax alone.
constexpr int kRelaxIntroMaxY = 100;
// DoCustomerDialog accepts kinds 0 through this value and opens nothing outside that range.
constexpr int kLastIntroKind = 20;
constexpr int kCustomerIntroY = 80;
constexpr int kItemChooseY = 20;
constexpr int kLevelDialogWidth = 500;
constexpr int kLevelDialogHeight = 400;
constexpr int kLevelDialogY = 100;
// Customers of these portraits: the annoying one, the annoying one in his shirt, the one
// who wants a treat for his dog.
constexpr int kAnnoyingPortrait = 329;
constexpr int kDogBagPortrait = 331;
constexpr int kShirtedPortrait = 332;
// A hint is not needed once this many were served right.
constexpr int kServedRightEnough = 3;

} // namespace

// Every board dialog answers to the board and slides in from above.
static void OpenBoardDialog(Board* board, SimpleDialog* dialog, bool focus) {
    // Makes the board the listener, so button presses arrive in Board::DialogButtonDepress, which
    // routes them by dialog id.
    dialog->mDialogListener = board;
    dialog->ScrollOn();
    // Registered under the dialog's own id; the Finish methods look the dialog up and kill it by
    // that id.
    board->mApp->AddDialog(dialog->mId, dialog);
    if (focus && board->mApp->mWidgetManager != nullptr)
        board->mApp->mWidgetManager->SetFocus(dialog);
}

void Board::DoModeDialog() {
    // The shown flag lives in the profile's mode state, so the introduction is not repeated on the
    // next level or after a reset.
    if (mApp == nullptr || mProfile == nullptr || mProfile->mModeState.mIntroShown)
        return;
    // Set before the dialog is built, so a second call while it is open adds no second copy.
    mProfile->mModeState.mIntroShown = true;
    auto* dialog = new ModeIntroDialog(*mLevelSettings);
    const int maxY = mLevelSettings->mMode == GameMode_Challenge ? kChallengeIntroMaxY : kRelaxIntroMaxY;
    // Centred vertically but no lower than maxY and no higher than 0: a 300-high dialog gives (600
    // - 300) / 2 = 150, capped to 20 in Challenge and 100 otherwise; a dialog taller than the
    // board gives a negative centre, clamped to 0.
    const int y = std::max(0, std::min((kBoardHeight - dialog->mHeight) / 2, maxY));
    dialog->Resize((kBoardWidth - dialog->mWidth) / 2, y, dialog->mWidth, dialog->mHeight);
    // The player reads it while the kitchen waits; the keys stay with the board.
    OpenBoardDialog(this, dialog, false);
}

void Board::DoCustomerDialog(int kind) {
    if (mApp == nullptr || kind < 0 || kind > kLastIntroKind)
        return;
    auto* dialog = new CustomerIntroDialog(kind);
    dialog->Resize((kBoardWidth - dialog->mWidth) / 2, kCustomerIntroY, dialog->mWidth, dialog->mHeight);
    OpenBoardDialog(this, dialog, true);
}

bool Board::DoItemChooseDialog(bool history, bool all) {
    if (mApp == nullptr)
        return false;
    auto* dialog = new ItemChooseDialog(mApp);
    if (history)
        dialog->DoHistory();
    if (all)
        dialog->DoAllChoices(gDebugForceItem);
    // With neither mode adding a choice there is nothing to pick, so the dialog is deleted here,
    // never registered, and the caller gets false.
    if (!dialog->HasButtons()) {
        delete dialog;
        return false;
    }
    // Height fitted to the buttons at the dialog's current width, so the dialog grows with the
    // number of choices.
    const int height = dialog->GetPreferredHeight(dialog->mWidth);
    dialog->Resize((kBoardWidth - dialog->mWidth) / 2, kItemChooseY, dialog->mWidth, height);
    OpenBoardDialog(this, dialog, true);
    mApp->ClearUpdateBacklog(false);
    return true;
}

void Board::DoLevelDialog() {
#if !defined(TOLO_DEVELOPER_TOOLS)
    // The shipped program has no level picker.
    return;
#else
    if (mApp == nullptr || mLevelParser == nullptr)
        return;
    mApp->SetCursorToArrow(false);
    // Created with kLevelPickerDialog as its id, which DialogButtonDepress and FinishLevelDialog
    // rely on.
    auto* dialog =
        new ListDialog(DialogIds::kLevelPickerDialog, true, "Select Level", "", "", Dialog::BUTTONS_OK_CANCEL);
    dialog->SetHeaderFont(FONT_SMALL);
    ListWidget* list = dialog->mListWidget;
    const std::vector<LevelSettings>& levels = mLevelParser->GetLevels();
    for (int index = 0; index < static_cast<int>(levels.size()); ++index) {
        const LevelSettings& level = levels[static_cast<size_t>(index)];
        // Only levels of the current mode are listed, so line positions differ from level indexes;
        // the index is stored with each line below and read back by FinishLevelDialog.
        if (level.mMode != mLevelSettings->mMode)
            continue;
        char text[512];
        // For the fifth level of the parser's list, stage 1, level 5 of that stage, the line reads
        // " 5. 1-05 - " followed by the level's id; the number shown is the index plus one.
        std::snprintf(text, sizeof(text), "%2d. %d-%02d - %s", index + 1, level.mStage, level.mLevelInStage,
                      level.mId.c_str());
        const int line = list->AddLine(text, false);
        list->SetLineInt(line, index);
        // Preselects the level being played; EnsureSelectionVisible below scrolls to it.
        if (index == mLevelIndex)
            list->SetSelect(line);
    }
    dialog->Resize((kBoardWidth - kLevelDialogWidth) / 2, kLevelDialogY, kLevelDialogWidth, kLevelDialogHeight);
    dialog->EnsureSelectionVisible();
    // Focus goes to the list rather than the dialog, so the keys move the selection at once.
    OpenBoardDialog(this, dialog, false);
    if (mApp->mWidgetManager != nullptr)
        mApp->mWidgetManager->SetFocus(list);
#endif
}

void Board::DialogButtonDepress(int dialogId, int buttonId) {
    // The level picker and results dialog get this as their answer; the trophy dialog is always
    // taken as OK, and the begin-level and item dialogs ignore it.
    const bool ok = buttonId == kOkButton;
    switch (dialogId) {
    case DialogIds::kLevelPickerDialog:
        FinishLevelDialog(ok);
        return;
    case DialogIds::kResultsDialog:
        FinishEndLevelDialog(ok);
        return;
    case DialogIds::kBeginLevelDialog:
        FinishBeginLevelDialog();
        return;
    case DialogIds::kItemChooseDialog:
        FinishItemChooseDialog();
        return;
    case DialogIds::kTrophyDialog:
        FinishEndLevelDialog(true);
        return;
    // Any other dialog is simply closed and the board takes the keyboard back.
    default:
        if (mApp != nullptr)
            mApp->KillDialog(dialogId);
        if (mManager != nullptr)
            mManager->SetFocus(this);
        return;
    }
}

void Board::FinishLevelDialog(bool ok) {
    if (mApp == nullptr)
        return;
    // The selection is read before KillDialog, since the dialog is gone afterwards.
    auto* dialog = dynamic_cast<ListDialog*>(mApp->GetDialog(DialogIds::kLevelPickerDialog));
    int index = -1;
    if (dialog != nullptr && dialog->mListWidget->mSelectIdx >= 0)
        index = dialog->mListWidget->GetLineInt(dialog->mListWidget->mSelectIdx);
    mApp->KillDialog(DialogIds::kLevelPickerDialog);
    // With no line chosen there is no level to go to.
    if (ok && index >= 0) {
        mLevelIndex = index;
        if (mProfile != nullptr) {
            // The profile's play level only moves when the index lies inside the parser's list,
            // while mLevelIndex takes it regardless; the profile is marked dirty either way.
            if (mLevelParser != nullptr && index < static_cast<int>(mLevelParser->GetLevels().size()))
                mProfile->mPlayLevel = index;
            mProfile->mDirty = true;
        }
        // Reset runs after mLevelIndex is set, so it sees the new level.
        Reset();
    }
    if (mManager != nullptr)
        mManager->SetFocus(this);
}

void Board::FinishItemChooseDialog() {
    if (mApp == nullptr)
        return;
    auto* dialog = dynamic_cast<ItemChooseDialog*>(mApp->GetDialog(DialogIds::kItemChooseDialog));
    // A missing dialog counts as no choice.
    const int chosen = dialog != nullptr ? dialog->mPickedChoice : -1;
    mApp->KillDialog(DialogIds::kItemChooseDialog);
    if (mManager != nullptr)
        mManager->SetFocus(this);
    // A choice forces that item and restarts the board; closing without one sets the forced item
    // back to -1.
    if (chosen >= 0) {
        gDebugForceItem = chosen;
        Reset();
    } else {
        gDebugForceItem = -1;
    }
}

void Board::FinishBeginLevelDialog() {
    if (mApp != nullptr)
        mApp->KillDialog(DialogIds::kBeginLevelDialog);
    if (mManager != nullptr)
        mManager->SetFocus(this);
}

void Board::ButtonDepress(int id) {
    if (id != kMenuButtonId)
        return;
    // The filling sounds stop before the options dialog opens over the board.
    StopFillingSounds();
    if (mApp != nullptr)
        mApp->DoOptionsDialog();
}

void Board::LostFocus() {
    // The base class handles the focus change first; the board then stops the same sounds the menu
    // button stops.
    Widget::LostFocus();
    StopFillingSounds();
}

void Board::DebugClearDialogs() {
    if (mApp == nullptr)
        return;
    // Closes the newest dialog first and works back.
    while (!mApp->mDialogList.empty()) {
        const size_t before = mApp->mDialogList.size();
        mApp->KillDialog(mApp->mDialogList.back()->mId);
        // A dialog registered under another id than its own cannot be closed by its id.
        if (mApp->mDialogList.size() == before)
            mApp->KillDialog(mApp->mDialogList.back());
        // If neither kill removed a dialog, the loop stops here rather than spinning forever on
        // one that will not close.
        if (mApp->mDialogList.size() == before)
            break;
    }
}

bool Board::IsTutorial2Active() { return mTutorialMgr != nullptr && mTutorialMgr->IsActive(); }

void Board::CheckCustomerTutorial(int servedRight, int seen, bool& flag) {
    // Fewer than two seen leaves the flag as it is.
    if (seen < 2)
        return;
    // Needed while fewer than three were served right and fewer than half of those seen: seen 6,
    // servedRight 2 gives 2 < 3 and 2 < 3, needed; seen 5, servedRight 2 gives 2 < 2, false, not
    // needed.
    const bool needed = servedRight < kServedRightEnough && servedRight < seen / 2;
    // The profile is marked dirty only when the flag actually changes.
    if (needed == flag)
        return;
    flag = needed;
    if (mProfile != nullptr)
        mProfile->mDirty = true;
}

void Board::CheckShirtlessTutorial(bool& flag) {
    int seen = 0;
    int servedRight = 0;
    for (const SmartPtr<Customer>& customer : mDoneCustomers) {
        const int portrait = customer->GetImageId();
        // Both portraits count as seen, but only the shirted one counts as served right.
        if (portrait == kAnnoyingPortrait || portrait == kShirtedPortrait)
            seen++;
        if (portrait == kShirtedPortrait)
            servedRight++;
    }
    CheckCustomerTutorial(servedRight, seen, flag);
}

void Board::CheckDogBagTutorial(bool& flag) {
    int seen = 0;
    int servedRight = 0;
    for (const SmartPtr<Customer>& customer : mDoneCustomers) {
        if (customer->GetImageId() != kDogBagPortrait)
            continue;
        seen++;
        // A dog-bag customer counts as served right when GotBiscuit reports true.
        if (customer->GotBiscuit())
            servedRight++;
    }
    CheckCustomerTutorial(servedRight, seen, flag);
}

} // namespace Tolo
