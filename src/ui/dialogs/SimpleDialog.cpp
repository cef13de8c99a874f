/*
 * A dialog dressed from the program-wide skin. Its buttons, images and fonts come from that skin,
 * which also decorates it through DialogInit and a per-dialog skin instance that is updated, drawn
 * and resized with it. An optional third button is, like the base buttons, a widget of the
 * manager: it follows the dialog into and out of managers and is laid out above or below the
 * yes/no row. Scrolling and zooming advance in Update. An exit ends in FinishExit, or in
 * RemovedFromManager when the dialog is taken out mid-exit, and mExitFinished makes sure the
 * dialog is queued for deletion only once.
 */
#include "ui/dialogs/SimpleDialog.h"

#include "app/ToloAppBase.h"
#include "graphics/Image.h"
#include "graphics/MemoryImage.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {
constexpr int kButtonSheetCells = 3;
const Insets kSimpleContentInsets(24, 10, 24, 24);
constexpr int kSimpleHeaderSpacing = 20;
// The third button sits this far above the first two (or below them).
constexpr int kThirdButtonGap = 10;
// A third button adds its row and the gaps around it to the preferred height.
constexpr int kThirdButtonRowExtra = 16;
} // namespace

SimpleDialog::SimpleDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                           const std::string& footer, int buttonMode)
    : Dialog(nullptr, nullptr, id, isModal, header, lines, footer, BUTTONS_NONE),
      mSkin(DialogSkin::RequireDefSkin("A simple dialog")) {
    // The real mode is set only after the base constructor ran with BUTTONS_NONE, so only
    // SetupBaseButtons makes buttons, and it makes them from the skin.
    mButtonMode = buttonMode;
    mComponentImage = mSkin->mDialogImage;
    SetupBaseButtons();
    if (Image* sheet = mSkin->mButtonImage)
        mButtonHeight = sheet->mHeight / kButtonSheetCells;
    if (mSkin->mHeaderFont != nullptr)
        SetHeaderFont(mSkin->mHeaderFont);
    if (mSkin->mLinesFont != nullptr)
        SetLinesFont(mSkin->mLinesFont);
    mContentInsets = kSimpleContentInsets;
    mHeaderSpacing = kSimpleHeaderSpacing;
    // Called last, so the skin's hook sees the dialog with its fonts, insets and buttons in place.
    mSkin->DialogInit(this);
}

SimpleDialog::~SimpleDialog() {
    // Queued at the end of its exit but deleted by its owner first: the queue must not
    // delete it a second time.
    if (mExitFinished && gToloAppBase != nullptr)
        gToloAppBase->CancelSafeDelete(this);
    delete mThirdButton;
    delete mZoomImage;
}

void SimpleDialog::StaticInit() { DialogSkin::StaticInit(); }

void SimpleDialog::StaticDestroy() { DialogSkin::StaticDestroy(); }

void SimpleDialog::SetupBaseButtons() {
    if (mButtonMode == BUTTONS_YES_NO || mButtonMode == BUTTONS_OK_CANCEL) {
        const bool yesNo = mButtonMode == BUTTONS_YES_NO;
        mYesButton = mSkin->CreateDialogButton(ID_YES, this, nullptr, nullptr);
        // Yes/No and OK/Cancel share ids 1000 and 1001, so only the labels tell the two modes
        // apart.
        mYesButton->mLabel = yesNo ? DIALOG_YES_STRING : DIALOG_OK_STRING;
        mNoButton = mSkin->CreateDialogButton(ID_NO, this, nullptr, nullptr);
        mNoButton->mLabel = yesNo ? DIALOG_NO_STRING : DIALOG_CANCEL_STRING;
    } else if (mButtonMode == BUTTONS_FOOTER) {
        mYesButton = mSkin->CreateDialogButton(ID_YES, this, nullptr, nullptr);
        // Footer mode puts the footer text on a single button.
        mYesButton->mLabel = mFooter;
    }
}

void SimpleDialog::DoThirdButton(const std::string& label, bool below) {
    // The third button needs both base buttons because it is laid out against them; a second call
    // does nothing.
    if (mYesButton == nullptr || mNoButton == nullptr || mThirdButton != nullptr)
        return;
    mThirdButton = mSkin->CreateDialogButton(ID_THIRD, this, label.c_str(), nullptr);
    mThirdButtonBelow = below;
    // If the dialog is already in a manager the button is added now; otherwise AddedToManager adds
    // it later.
    if (mManager != nullptr)
        mManager->AddWidget(mThirdButton);
}

void SimpleDialog::PreventInteraction() {
    // The buttons are widgets of the manager, not children, so each needs its own flag turned off
    // as well.
    mMouseChildren = false;
    for (DialogButton* button : {mYesButton, mNoButton, mThirdButton}) {
        if (button != nullptr)
            button->mMouseTarget = false;
    }
}

void SimpleDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    if (mThirdButton != nullptr)
        manager->AddWidget(mThirdButton);
}

void SimpleDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    if (mThirdButton != nullptr)
        manager->RemoveWidget(mThirdButton);
    // Only updates in a manager advance an exit, so one taken out mid-way would never end,
    // and nothing else owns the dialog since the exit unregistered it: it leaves now, as
    // at the end of its exit.
    if (!mExitFinished && ExitRunning()) {
        mExitFinished = true;
        // The manager's application is preferred, with the global one as a fallback.
        ToloAppBase* app = manager->mApp != nullptr ? manager->mApp : gToloAppBase;
        if (app != nullptr)
            app->SafeDeleteWidget(this);
    }
}

void SimpleDialog::OrderInManagerChanged() {
    Dialog::OrderInManagerChanged();
    if (mManager != nullptr && mThirdButton != nullptr)
        mManager->PutInfront(mThirdButton, this);
}

void SimpleDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    if (mSkinInst != nullptr)
        mSkinInst->Resize(x, y, width, height);
    if (mThirdButton == nullptr)
        return;
    // The button is placed against the yes button with a 10-pixel gap upward, then laid out again
    // against the no button.
    mThirdButton->Layout(LF_SAME_HEIGHT | LF_ABOVE | LF_ALIGN_LEFT, mYesButton, 0, -kThirdButtonGap);
    mThirdButton->Layout(LF_GROW_TO_RIGHT, mNoButton);
    if (mThirdButtonBelow) {
        // For a button below, the rows swap: the third button takes the yes row's y, and both base
        // buttons move up to where it was.
        const int upperY = mThirdButton->mY;
        mThirdButton->Move(mThirdButton->mX, mYesButton->mY);
        mYesButton->Move(mYesButton->mX, upperY);
        mNoButton->Move(mNoButton->mX, upperY);
    }
}

int SimpleDialog::GetPreferredHeight(int width) {
    int height = Dialog::GetPreferredHeight(width);
    if (mThirdButton != nullptr)
        height += mButtonHeight + kThirdButtonRowExtra;
    return height;
}

void SimpleDialog::Update() {
    Dialog::Update();
    if (mSkinInst != nullptr)
        mSkinInst->Update();
    if (mScrollDir != 0)
        UpdateScroll();
    if (mZoomState != 0)
        UpdateZoom();
}

void SimpleDialog::Draw(Graphics* g) {
    // While zooming with a captured image, only the zoom is drawn; the skin instance and the base
    // drawing are skipped.
    if (mZoomState != 0 && mZoomImage != nullptr) {
        DrawZoom(g);
        return;
    }
    if (mSkinInst != nullptr)
        mSkinInst->PreDraw(g);
    Dialog::Draw(g);
    if (mSkinInst != nullptr)
        mSkinInst->Draw(g);
}

ToloAppBase* SimpleDialog::App() {
    if (mManager != nullptr && mManager->mApp != nullptr)
        return mManager->mApp;
    return gToloAppBase;
}

void SimpleDialog::UnregisterForExit() {
    ToloAppBase* app = App();
    // A second exit call must not unregister a newer dialog that took over our id meanwhile.
    if (mManager != nullptr && app != nullptr && app->GetDialog(mId) == this)
        app->KillDialog(mId, false, false);
}

// An exit is running while a removing scroll is moving or while the zoom state is negative.
bool SimpleDialog::ExitRunning() const { return (mRemoveWhenScrolled && mScrollDir != 0) || mZoomState < 0; }

void SimpleDialog::FinishExit() {
    // Runs once, and only while in a manager; leaving a manager mid-exit is handled in
    // RemovedFromManager.
    if (mExitFinished || mManager == nullptr)
        return;
    mExitFinished = true;
    ToloAppBase* app = App();
    // Taken out of the manager before it is queued; the destructor cancels the queued delete if
    // the owner deletes the dialog first.
    mManager->RemoveWidget(this);
    if (app != nullptr)
        app->SafeDeleteWidget(this);
}

} // namespace Tolo
