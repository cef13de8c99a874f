// Picking a choice: the buttons, the random pick, the recipe explanation and its answers.
#include "game/screens/ItemChooseDialog.h"

#include "core/MTRand.h"
#include "game/app/DialogIds.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/TutorialFlag.h"
#include "game/screens/ItemChooseButton.h"
#include "game/screens/TutorialDialog.h"
#include "resources/ResourceCatalogue.h"
#include "ui/widgets/WidgetManager.h"

#include <vector>

namespace Tolo {

namespace {

constexpr int kStrNoticeHeader = 140;
constexpr int kStrNoticeText = 141;
constexpr int kStrOk = 0;
// Levels this early never stop for a recipe.
constexpr int kLastLevelWithoutRecipes = 3;
constexpr int kLastDebugLevel = 200;
constexpr int kRecipeScrollTime = 19;
// The recipe-book notice was seen.
constexpr TutorialFlag kRecipeNoticeSeen = static_cast<TutorialFlag>(4096);

} // namespace

void ItemChooseDialog::ButtonDepress(int id) {
    // All presses, page arrows included, are ignored while the random pick runs.
    if (mRandomCounter != 0)
        return;
    if (id == kNextPageId || id == kPrevPageId) {
        // Paging wraps: with seven choices the last page is 2, so Next from 2 goes to 0 and
        // Previous from 0 goes to 2.
        const int lastPage = mChoices.empty() ? 0 : (static_cast<int>(mChoices.size()) - 1) / kNumButtons;
        mPage += id == kNextPageId ? 1 : -1;
        if (mPage > lastPage)
            mPage = 0;
        if (mPage < 0)
            mPage = lastPage;
        RefreshDebugHeader();
        InitButtons();
        return;
    }
    // Ids outside the three choice buttons, such as the footer's, go straight to the listener.
    if (id < 0 || id >= kNumButtons) {
        ReportToListener(id);
        return;
    }
    const ItemChooseInfo* info = mButtons[id]->mInfo;
    if (info == nullptr)
        return;
    // The pick is only stored here; the profile records it in FinishPick or in the debug paths
    // below.
    mPickedChoice = info->mId;
    mReportedButton = id;
    if (CheatEnabled()) {
        // Holding Control with cheats on opens the recipe for browsing only, and no pick is made.
        if (mManager != nullptr && mManager->mKeyState[KEYCODE_CONTROL]) {
            DoTutorialDialog(info, true);
            return;
        }
        // In a debug list the pick is recorded at the play level and reported at once.
        if (mDebugHeader && mDebugPickRecords) {
            if (mProfile != nullptr)
                mProfile->ChooseItem(mPickedChoice, mProfile->mPlayLevel);
            ReportToListener(id);
            return;
        }
        if (mDebugLevel >= 0) {
            if (mProfile != nullptr)
                mProfile->ChooseItem(mPickedChoice, mDebugLevel);
            // With a debug level set, the pick is recorded at that level and the next level with
            // choices is sought; only past level 200 is the listener told.
            do {
                ++mDebugLevel;
                SyncDebugLevelWithTimeOfDay();
            } while (mDebugLevel <= kLastDebugLevel && !InitChoices());
            if (mDebugLevel > kLastDebugLevel)
                ReportToListener(id);
            return;
        }
    }
    const int playLevel = mProfile != nullptr ? mProfile->mPlayLevel : 0;
    // Past level 3, a choice flagged to show its recipe waits for the recipe dialog's answer
    // before counting; otherwise it counts now.
    if (playLevel > kLastLevelWithoutRecipes && info->mShowRecipe && DoTutorialDialog(info, false))
        return;
    FinishPick();
}

void ItemChooseDialog::FinishPick() {
    if (mProfile != nullptr) {
        mProfile->ChooseItem(mPickedChoice, mProfile->mPlayLevel);
        // The player may quit from the intro before the next save point.
        mProfile->SaveIfDirty();
    }
    ReportToListener(mReportedButton);
}

void ItemChooseDialog::DoRandomPick() {
    if (mDoingRandom)
        return;
    PlaySound(SOUND_SLOTSTART);
    // The start sound plays even when there is nothing to pick.
    if (mChoices.empty())
        return;
    mDoingRandom = true;
    // This first selection is overwritten by each highlight move, so the final pick is the last
    // button DoRandomCycle lights.
    mRandomSelection = Rand() % static_cast<int>(mChoices.size());
    // Keeps the button rows where they stand during any resize while the pick runs.
    mKeepButtonRows = true;
    mRandomCounter = 1;
}

void ItemChooseDialog::DoRandomCycle() {
    std::vector<int> candidates;
    // Only buttons holding a choice are candidates, and the lit one is skipped so each move
    // changes the highlight; when no candidate is left, button 0 is lit.
    const int n = std::min<int>(static_cast<int>(mChoices.size()), kNumButtons);
    for (int i = 0; i < n; ++i) {
        if (mButtons[i]->mHighlight != ItemChooseButton::kSelected)
            candidates.push_back(i);
    }
    const int pick = candidates.empty() ? 0 : candidates[Rand() % static_cast<int>(candidates.size())];
    for (int i = 0; i < kNumButtons; ++i)
        mButtons[i]->mHighlight = i == pick ? ItemChooseButton::kSelected : ItemChooseButton::kNotSelected;
    mRandomSelection = pick;
    // The beep's pitch rises with the button index: 0, 2 or 4.
    PlaySoundPitch(SOUND_SLOTBEEP, 2.0 * pick);
    MarkDirty();
}

void ItemChooseDialog::FinishRandomCycle() {
    for (int i = 0; i < kNumButtons; ++i) {
        ItemChooseButton* button = mButtons[i];
        // The chosen button stays lit, and the others that hold a choice fade out.
        if (i == mRandomSelection) {
            button->mHighlight = ItemChooseButton::kSelected;
        } else if (button->mInfo != nullptr) {
            button->mHighlight = ItemChooseButton::kNotSelected;
            button->FadeOut(kFadeTicks);
        }
    }
}

bool ItemChooseDialog::DoTutorialDialog(const ItemChooseInfo* info, bool browse) {
    if (info == nullptr)
        return false;
    mBrowsingRecipe = browse;
    auto* recipe = new TutorialDialog(!mDoingRandom);
    recipe->InitFromInfo(*info);
    // Centred on an 800 by 600 screen at the size InitFromInfo gave it.
    recipe->Resize((800 - recipe->mWidth) / 2, (600 - recipe->mHeight) / 2, recipe->mWidth, recipe->mHeight);
    // The recipe's answers come back through DialogButtonDepress.
    recipe->mDialogListener = this;
    mApp->AddDialog(TutorialDialog::kDialogId, recipe);
    if (mManager != nullptr)
        mManager->SetFocus(recipe);
    // A real pick hides the choices and zooms the recipe in; browsing leaves the choices shown.
    if (!browse) {
        ShowChoices(false);
        recipe->ZoomOn();
        PlaySound(SOUND_RIGHTCLICK_COMPLETE);
    }
    return true;
}

void ItemChooseDialog::CloseAnswered(int dialogId) {
    // Closing waits out any running transition, and focus returns here only while this dialog is
    // still the registered item-choice dialog.
    mApp->KillDialogInTransition(dialogId);
    if (mManager != nullptr && mApp->GetDialog(kDialogId) == this)
        mManager->SetFocus(this);
}

void ItemChooseDialog::DialogButtonDepress(int dialogId, int buttonId) {
    // Only answers from the recipe book and the recipe notice are handled.
    if (dialogId != DialogIds::kRecipeBookDialog && dialogId != DialogIds::kRecipeNoticeDialog)
        return;
    Dialog* answered = mApp->GetDialog(dialogId);
    // A browsed recipe just closes, and no pick is made.
    if (mBrowsingRecipe) {
        CloseAnswered(dialogId);
        return;
    }
    // Any answer to the notice marks it seen, so it appears only once.
    if (dialogId == DialogIds::kRecipeNoticeDialog && mProfile != nullptr)
        mProfile->AddTutorialFlag(kRecipeNoticeSeen);
    if (buttonId == ID_OK) {
        const bool noticeSeen = mProfile == nullptr || mProfile->HasDoneTutorial(kRecipeNoticeSeen);
        // On the first OK to a recipe, the recipe closes and the notice opens centred over where
        // the recipe stood, or over the whole window; the pick then waits for the notice's answer.
        if (dialogId == DialogIds::kRecipeBookDialog && !noticeSeen) {
            const Dialog* recipe = answered;
            const TRect<int> around = recipe != nullptr
                                          ? TRect<int>(recipe->mX, recipe->mY, recipe->mWidth, recipe->mHeight)
                                          : TRect<int>(0, 0, mApp->mWidth, mApp->mHeight);
            CloseAnswered(dialogId);
            Dialog* notice = mApp->DoDialog(DialogIds::kRecipeNoticeDialog, true, StrLookup(kStrNoticeHeader),
                                            StrLookup(kStrNoticeText), StrLookup(kStrOk), BUTTONS_FOOTER);
            if (notice != nullptr) {
                const int h = notice->GetPreferredHeight(notice->mWidth);
                notice->Resize(around.mX + (around.mWidth - notice->mWidth) / 2, around.mY + (around.mHeight - h) / 2,
                               notice->mWidth, h);
                notice->mDialogListener = this;
            }
            return;
        }
        auto* simple = dynamic_cast<SimpleDialog*>(answered);
        // When customers follow, the answered dialog slides off horizontally over 19 ticks instead
        // of closing at once.
        if (mCustomersFollow && simple != nullptr) {
            simple->ScrollOffHorz(-1);
            simple->SetScrollTime(kRecipeScrollTime);
        } else {
            CloseAnswered(dialogId);
        }
        FinishPick();
        return;
    }
    // Any other answer zooms the dialog away and brings the choices back: a cancelled recipe lets
    // the player choose again, while an answer to the notice still counts the pick.
    if (auto* simple = dynamic_cast<SimpleDialog*>(answered))
        simple->ZoomOff();
    ShowChoices(true);
    if (dialogId == DialogIds::kRecipeNoticeDialog)
        FinishPick();
}

} // namespace Tolo
