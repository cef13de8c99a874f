/*
 * Adds a one-line edit field from the skin as a child of the dialog and gives it focus when the
 * dialog joins a manager. Each Resize places the field kEditGap above the first button. OK, or
 * Return in the field, writes the text to the settings store under the prefixed key before the
 * base dialog handles the button, and SetRegKey reads it back. DoDialog opens the prompt, waits
 * for a result in a nested loop, and takes the text only if the dialog still exists and the result
 * was OK.
 */
#include "ui/dialogs/SimpleInputDialog.h"

#include "app/ToloAppBase.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/EditWidget.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

const char* const SimpleInputDialog::kRegKeyPrefix = "SimpleInputDialog_";

namespace {
// Room the field adds to the preferred height.
constexpr int kEditRoom = 40;
// Extra height for a third button's row, added on top of the button height.
constexpr int kThirdButtonRowExtra = 16;
constexpr int kPromptWidth = 300;
constexpr int kPromptTop = 50;
} // namespace

SimpleInputDialog::SimpleInputDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                                     const std::string& footer, int buttonMode)
    : SimpleDialog(id, isModal, header, lines, footer, buttonMode), mEdit(mSkin->CreateEdit(0, this)) {
    AddWidget(mEdit);
}

// Removing the field first means the dialog no longer lists it as a child when it is deleted.
SimpleInputDialog::~SimpleInputDialog() {
    RemoveWidget(mEdit);
    delete mEdit;
}

void SimpleInputDialog::AddedToManager(WidgetManager* manager) {
    SimpleDialog::AddedToManager(manager);
    manager->SetFocus(mEdit);
}

void SimpleInputDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    // Without a first button the field has no row to stand on; it stays where it was.
    if (mYesButton == nullptr)
        return;
    const int editX = mBackInsets.mLeft + mContentInsets.mLeft;
    // The button's y is in screen terms, so the dialog's y comes off. Example: button at 280,
    // dialog at 50, field 20 high gives 230 - 20 - 24 = 186.
    const int editY = (mYesButton->mY - y) - mEdit->mHeight - kEditGap;
    const int editWidth = width - mContentInsets.mRight - mBackInsets.mRight - editX;
    mEdit->Resize(editX, editY, editWidth, mEdit->mHeight);
}

int SimpleInputDialog::GetPreferredHeight(int width) {
    int height = Dialog::GetPreferredHeight(width) + kEditRoom;
    if (mThirdButton != nullptr)
        height += mButtonHeight + kThirdButtonRowExtra;
    return height;
}

// Routing through ButtonDepress makes Return save the text exactly as OK does.
void SimpleInputDialog::EditWidgetText(int, const std::string&) { ButtonDepress(ID_OK); }

void SimpleInputDialog::ButtonDepress(int id) {
    // Only OK with a key set stores the text; Cancel leaves the remembered value as it was.
    if (id == ID_OK && !mRegKey.empty() && gToloAppBase != nullptr)
        gToloAppBase->RegistryWriteString(mRegKey, mEdit->mText);
    Dialog::ButtonDepress(id);
}

void SimpleInputDialog::SetRegKey(const std::string& key) {
    // A key "Name" is stored as "SimpleInputDialog_Name".
    mRegKey = kRegKeyPrefix + key;
    std::string remembered;
    // If nothing is stored yet, the field stays as it was.
    if (gToloAppBase != nullptr && gToloAppBase->RegistryReadString(mRegKey, &remembered)) {
        mEdit->SetText(remembered, true);
        mEdit->HiliteText();
    }
}

std::string SimpleInputDialog::GetInputText() { return mEdit->mText; }

bool SimpleInputDialog::DoDialog(std::string& output, const std::string& header, const std::string& lines,
                                 int linesAlign, const std::string& key) {
    ToloAppBase* app = gToloAppBase;
    if (app == nullptr)
        return false;
    WidgetManager* manager = app->mWidgetManager;
    // A bookmark, not a plain pointer: the nested loop may remove and delete the widget.
    manager->PushFocusBookmark();

    SimpleInputDialog* dialog = new SimpleInputDialog(kDialogId, true, header, lines, "", BUTTONS_OK_CANCEL);
    dialog->mLinesAlign = linesAlign;
    const int height = dialog->GetPreferredHeight(kPromptWidth);
    // Centred horizontally at a fixed top, kPromptWidth wide and as tall as the layout asks.
    dialog->Resize((app->mWidth - kPromptWidth) / 2, kPromptTop, kPromptWidth, height);
    if (!key.empty())
        dialog->SetRegKey(key);
    app->AddDialog(dialog);

    DialogDeletionWatch watch(dialog);
    const int result = dialog->WaitForResult(false);
    // Someone else may have closed the prompt meanwhile: its text is gone with it, and its id
    // may already belong to another dialog.
    bool confirmed = false;
    if (!watch.Deleted()) {
        confirmed = result == ID_OK;
        if (confirmed)
            output = dialog->GetInputText();
        if (app->GetDialog(dialog->mId) == dialog)
            app->KillDialog(dialog);
    }

    // A null result means no widget to refocus, and focus is left alone.
    if (Widget* focus = manager->PopFocusBookmark())
        manager->SetFocus(focus);
    return confirmed;
}

} // namespace Tolo
