// The level intro's item choice: opening it, sliding it in over the portraits and out again,
// and the drawing of the customer area.
#include "game/screens/BeginLevelScreen.h"

#include "core/Ramps.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/WidgetMover.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/screens/BeginLevelCharWidget.h"
#include "game/screens/CustomerIntroDialog.h"
#include "game/screens/ItemChooseDialog.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kStrCustomersHeading = 476;
constexpr int kStrCustomersHint = 477;
constexpr int kStrReplayHeader = 478;
constexpr int kStrReplayText = 479;
constexpr int kStrReplayYes = 566;
constexpr int kStrReplayNo = 1;
// The dialog's top edge never goes above this y.
constexpr int kDialogMinY = 80;
constexpr int kButtonMoveTicks = 20;
const Color kCustomerTextColor(0xDC, 0xDC, 0xDB);

} // namespace

// Only story 0 offers the choice. A dialog with no buttons has nothing to choose, so it is
// discarded and the result is false. A successful build replaces any dialog built earlier.
bool BeginLevelScreen::DoItemChooseDialog(bool show) {
    if (mProfile == nullptr || mProfile->mCurStory != 0)
        return false;
    mProfile->mModeChoicesActive = false;
    auto* dialog = new ItemChooseDialog(mApp);
    dialog->mCustomersFollow = NeedShowCharacters();
    if (!dialog->HasButtons()) {
        delete dialog;
        return false;
    }
    delete mItemDialog;
    mItemDialog = dialog;
    dialog->SetDrawBackground(false);
    if (show)
        ShowItemChooseDialog();
    return true;
}

void BeginLevelScreen::ShowItemChooseDialog() {
    if (mItemDialog == nullptr)
        return;
    ItemChooseDialog* dialog = mItemDialog;
    // Ownership passes to the app, which holds it under kDialogId from here on.
    mItemDialog = nullptr;
    dialog->mDialogListener = this;
    const int height = dialog->GetPreferredHeight(dialog->mWidth);
    // The dialog is centred on y 300 but kept below kDialogMinY. Example: height 300 gives y 150,
    // while height 500 would give 50 and is raised to 80.
    dialog->Resize((mWidth - dialog->mWidth) / 2, std::max(kDialogMinY, 300 - height / 2), dialog->mWidth, height);
    mApp->ClearUpdateBacklog(false);
    mApp->AddDialog(ItemChooseDialog::kDialogId, dialog);
    mApp->mWidgetManager->SetFocus(dialog);
    mItemDialogShown = true;
    // Before the first Update the dialog simply appears in place, with no slide; only Play is
    // hidden.
    if (!mUpdated) {
        mRightButton->SetVisible(false);
        return;
    }
    DoSlideDialogOn();
}

void BeginLevelScreen::KillItemChooseDialog() {
    if (mApp->GetDialog(ItemChooseDialog::kDialogId) != nullptr)
        mApp->KillDialog(ItemChooseDialog::kDialogId);
    mItemDialogShown = false;
}

void BeginLevelScreen::CheckDoItemChooseDialog() {
    if (mProfile == nullptr)
        return;
    // The newest level opens the choice directly.
    if (mProfile->mPlayLevel == mProfile->GetCurMaxLevel()) {
        DoItemChooseDialog(true);
        return;
    }
    // Replaying an older level: a choice there restarts the story from it, so ask first.
    Dialog* dialog = mApp->DoDialog(kReplayDialogId, true, StrLookup(kStrReplayHeader), StrLookup(kStrReplayText),
                                    std::string(), Dialog::BUTTONS_OK_CANCEL);
    if (dialog == nullptr)
        return;
    if (dialog->mYesButton != nullptr)
        dialog->mYesButton->mLabel = StrLookup(kStrReplayYes);
    if (dialog->mNoButton != nullptr)
        dialog->mNoButton->mLabel = StrLookup(kStrReplayNo);
    // The question sits 20 above the middle button.
    dialog->Resize(dialog->mX, mMiddleButton->mY - dialog->mHeight - 20, dialog->mWidth, dialog->mHeight);
    if (auto* simple = dynamic_cast<SimpleDialog*>(dialog))
        simple->ZoomOn();
    PlaySound(SOUND_RIGHTCLICK_COMPLETE);
    // Its answer comes back to DialogButtonDepress under kReplayDialogId.
    dialog->mDialogListener = this;
}

void BeginLevelScreen::DoSlideDialogOn() {
    Dialog* dialog = mApp->GetDialog(ItemChooseDialog::kDialogId);
    if (dialog == nullptr)
        return;
    // The dialog takes no mouse input while it moves; SlideDialog gives it back when the dialog
    // arrives.
    dialog->mFlagsMod.mRemoveFlags |= WF_ALLOW_MOUSE;
    // The dialog comes in while the portraits leave; both counters run 20 ticks down to 0.
    mDialogDir = 1;
    mCustomerDir = -1;
    mDialogSlide = kSlideTicks;
    mCustomerSlide = kSlideTicks;
    PositionSlideDialog();
    PositionSlideCustomers();
    mRandomButton->SetDisabled(false);
    // Choice and Play drop out of sight while Random and Customers rise into the visible row, each
    // move lasting 20 ticks.
    mMover->AddWidget(mMiddleButton, mMiddleButton->mX, mButtonRowHiddenY, kButtonMoveTicks, 0);
    mMover->AddWidget(mRightButton, mRightButton->mX, mButtonRowHiddenY, kButtonMoveTicks, 0);
    mMover->AddWidget(mRandomButton, mRandomButton->mX, mButtonRowY, kButtonMoveTicks, 20);
    mMover->AddWidget(mCustomersButton, mCustomersButton->mX, mButtonRowY, kButtonMoveTicks, 30);
}

void BeginLevelScreen::DoSlideDialogOff() {
    Dialog* dialog = mApp->GetDialog(ItemChooseDialog::kDialogId);
    if (dialog == nullptr)
        return;
    dialog->mFlagsMod.mRemoveFlags |= WF_ALLOW_MOUSE;
    mDialogDir = -1;
    mCustomerDir = 1;
    mDialogSlide = kSlideTicks;
    mCustomerSlide = kSlideTicks;
    // The customer info is shown again so the returning portraits are visible.
    SetHideCustomerInfo(false);
    PositionSlideDialog();
    PositionSlideCustomers();
    mMover->AddWidget(mMiddleButton, mMiddleButton->mX, mButtonRowY, kButtonMoveTicks, 20);
    mMover->AddWidget(mRightButton, mRightButton->mX, mButtonRowY, kButtonMoveTicks, 30);
    mMover->AddWidget(mRandomButton, mRandomButton->mX, mButtonRowHiddenY, kButtonMoveTicks, 0);
    mMover->AddWidget(mCustomersButton, mCustomersButton->mX, mButtonRowHiddenY, kButtonMoveTicks, 0);
}

void BeginLevelScreen::DoRandomPick() {
    ItemChooseDialog* dialog = GetShownItemDialog();
    if (dialog == nullptr)
        return;
    dialog->DoRandomPick();
    // Random is disabled and both lower buttons leave, so nothing can interrupt the pick;
    // ButtonDepress also checks IsDoingRandom.
    mRandomButton->SetDisabled(true);
    mMover->AddWidget(mRandomButton, mRandomButton->mX, mButtonRowHiddenY, kButtonMoveTicks, 0);
    mMover->AddWidget(mCustomersButton, mCustomersButton->mX, mButtonRowHiddenY, kButtonMoveTicks, 0);
}

void BeginLevelScreen::PositionSlideDialog() {
    Dialog* dialog = mApp->GetDialog(ItemChooseDialog::kDialogId);
    if (dialog == nullptr)
        return;
    const int centre = (mWidth - dialog->mWidth) / 2;
    // As the counter falls from 20 to 0, an arriving dialog moves from the right edge to the
    // centre, and a leaving one moves from the centre to just past the left edge.
    const int x = mDialogDir >= 0 ? LinearCombine(mDialogSlide, centre, mWidth, kSlideTicks)
                                  : LinearCombine(mDialogSlide, -dialog->mWidth, centre, kSlideTicks);
    dialog->Resize(x, dialog->mY, dialog->mWidth, dialog->mHeight);
}

void BeginLevelScreen::PositionSlideCustomers() {
    // Leaving portraits end a whole screen width to the left, and returning ones come in from the
    // right; at rest the offset is 0.
    if (mCustomerDir > 0)
        mCustomerOffset = LinearCombine(mCustomerSlide, 0, mWidth, kSlideTicks);
    else if (mCustomerDir < 0)
        mCustomerOffset = LinearCombine(mCustomerSlide, -mWidth, 0, kSlideTicks);
    else
        mCustomerOffset = 0;
    for (BeginLevelCharWidget* widget : mCharWidgets)
        widget->Move(widget->mBaseX + mCustomerOffset, widget->mY);
}

void BeginLevelScreen::SlideDialog() {
    --mDialogSlide;
    PositionSlideDialog();
    MarkDirty();
    if (mDialogSlide > 0)
        return;
    if (mDialogDir < 0) {
        // The Board is missing after an item was picked; it is rebuilt here, after the end state
        // has been drawn.
        if (mBoard == nullptr) {
            // Building the Board takes a while; the screen shows its end state meanwhile.
            mApp->DrawDirtyStuff();
            InitBoard();
        }
        KillItemChooseDialog();
        mRightButton->SetVisible(true);
    } else if (Dialog* dialog = mApp->GetDialog(ItemChooseDialog::kDialogId)) {
        dialog->mFlagsMod.mRemoveFlags &= ~WF_ALLOW_MOUSE;
    }
    mDialogDir = 0;
}

void BeginLevelScreen::SlideCustomers() {
    --mCustomerSlide;
    PositionSlideCustomers();
    MarkDirty();
    if (mCustomerSlide > 0)
        return;
    mCustomerDir = 0;
    // The Customers button is only decided once the portraits have settled, because on the newest
    // level it depends on mItemChosen.
    DetermineButtonVisibility();
}

void BeginLevelScreen::Update() {
    LevelScreen::Update();
    // From now on ShowItemChooseDialog slides the dialog in rather than placing it.
    mUpdated = true;
    mMover->Update();
    if (mDialogDir != 0)
        SlideDialog();
    // Returning portraits wait for the dialog to leave; leaving ones go with it.
    if (mCustomerDir != 0 && (mDialogDir == 0 || mCustomerDir < 0))
        SlideCustomers();
}

void BeginLevelScreen::Draw(Graphics* g) {
    DeferOverlay(0);
    DrawBackground(g);
    DrawCustomerInfo(g);
    DrawDayTitle(g);
}

void BeginLevelScreen::DrawCustomerInfo(Graphics* g) {
    // The top signs stay in place through the item choice and its slides: the record is known
    // at once and the goal sign says when its value comes, so neither stands blank.
    DrawDayGoal(g, 255);
    DrawPrevRecord(g);
    // While the dialog sits open, the customer area is not drawn; during slides it is drawn
    // shifted by the portraits' offset.
    if (mItemDialogShown && !IsSliding())
        return;
    if (mHideCustomerInfo)
        return;
    Graphics area(*g);
    // The shift moves the heading, the panel and the hint together with the portraits.
    area.Translate(mCustomerOffset, 0);
    // The heading sits 24 above the first row, or at 140 when there are no portraits.
    const int headingY = mCharWidgets.empty() ? 140 : mCharWidgets.front()->mY - 24;
    if (FONT_TITLE_MEDIUM != nullptr)
        area.SetFont(FONT_TITLE_MEDIUM);
    area.SetColor(kCustomerTextColor);
    DrawCenteredString(&area, StrLookup(kStrCustomersHeading), mWidth / 2, headingY);
    if (mCharWidgets.empty())
        return;
    const BeginLevelCharWidget* last = mCharWidgets.back();
    const int lastBottom = last->mY + last->mHeight;
    Image* backdrop = GetPortraitBackdrop();
    mCustomerIntro->SetPortraitBackdrop(
        backdrop, backdrop != nullptr ? TRect<int>(0, 0, backdrop->mWidth, backdrop->mHeight) : TRect<int>());
    // The panel's height is measured once into a throwaway Graphics and kept until mIntroHeight is
    // reset to 0.
    if (mIntroHeight == 0) {
        Graphics measure;
        mIntroHeight = mCustomerIntro->DrawBeginLevel(&measure, 0, 0, kPanelWidth, kPanelMinHeight);
    }
    // The panel is centred 35 below the last row, and the hint is drawn 20 below that row, between
    // the two.
    mCustomerIntro->DrawBeginLevel(&area, (mWidth - kPanelWidth) / 2, lastBottom + 35, kPanelWidth, mIntroHeight);
    if (FONT_SMALL != nullptr)
        area.SetFont(FONT_SMALL);
    area.SetColor(kCustomerTextColor);
    DrawCenteredString(&area, StrLookup(kStrCustomersHint), mWidth / 2, lastBottom + 20);
}

} // namespace Tolo
