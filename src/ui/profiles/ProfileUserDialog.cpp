/*
 * A list dialog of player names that adds Rename, Delete and Create New Player buttons in two rows
 * above OK and Cancel, and hands their presses to the profile manager with the selected name. The
 * list sorts lines without regard to case through the compare set in the constructor. AddSelName,
 * DeleteSelName and ChangeSelName edit the list in place. Each leaves a selected line scrolled
 * into view, or no selection once the list is empty.
 */
#include "ui/profiles/ProfileUserDialog.h"

#include "core/ToloCommon.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/profiles/ProfileMgr.h"

namespace Tolo {

namespace {
constexpr int kDefaultSize = 350;
// Room below the list for the two rows of buttons.
constexpr int kListBottomSpace = 140;
} // namespace

ProfileUserDialog::ProfileUserDialog(ProfileMgr* manager)
    : ListDialog(0, true, ProfileMgr::mStrings[ProfileMgr::kStrListHeader], "", "", BUTTONS_OK_CANCEL),
      mProfileMgr(manager), mRenameButton(mSkin->CreateDialogButton(
                                ID_RENAME, this, ProfileMgr::mStrings[ProfileMgr::kStrRenameButton].c_str(), nullptr)),
      mDeleteButton(mSkin->CreateDialogButton(ID_DELETE, this,
                                              ProfileMgr::mStrings[ProfileMgr::kStrDeleteButton].c_str(), nullptr)),
      mCreateButton(mSkin->CreateDialogButton(ID_CREATE, this,
                                              ProfileMgr::mStrings[ProfileMgr::kStrCreateButton].c_str(), nullptr)) {
    mListBottomSpace = kListBottomSpace;
    // With stricmp as the compare, AddLine(name, true) puts each name in its case-blind sorted
    // place.
    if (mListWidget != nullptr)
        mListWidget->mStringCompare = stricmp;
    // Sizes already set by the base constructor are kept; only zero is replaced by 350.
    if (mWidth == 0)
        mWidth = kDefaultSize;
    if (mHeight == 0)
        mHeight = kDefaultSize;
    mYesButton->mLabel = DIALOG_OK_STRING;
    mNoButton->mLabel = DIALOG_CANCEL_STRING;
    AddWidget(mRenameButton);
    AddWidget(mDeleteButton);
    AddWidget(mCreateButton);
}

ProfileUserDialog::~ProfileUserDialog() {
    RemoveWidget(mRenameButton);
    RemoveWidget(mDeleteButton);
    RemoveWidget(mCreateButton);
    delete mRenameButton;
    delete mDeleteButton;
    delete mCreateButton;
}

void ProfileUserDialog::Resize(int x, int y, int width, int height) {
    ListDialog::Resize(x, y, width, height);
    // OK and Cancel stand in window coordinates, the three buttons in the dialog's own.
    const int okX = mYesButton->mX;
    const int okY = mYesButton->mY;
    const int okWidth = mYesButton->mWidth;
    const int okHeight = mYesButton->mHeight;
    const int cancelX = mNoButton->mX;
    const int cancelWidth = mNoButton->mWidth;
    // For example, with OK at window y 300, height 30 and the dialog at y 100, Rename and Delete
    // sit at 300 - 100 - 40 = 160 in dialog coordinates. Create sits one more row up at 120.
    const int row = okY - y - (okHeight + kRowGap);
    mRenameButton->Resize(okX - x, row, okWidth, okHeight);
    mDeleteButton->Resize(cancelX - x, row, okWidth, okHeight);
    // Create New Player spans from OK's left edge to Cancel's right edge, so it covers the width
    // of both.
    mCreateButton->Resize(okX - x, row - (okHeight + kRowGap), cancelX + cancelWidth - okX, okHeight);
}

// The preferred height is always the current height, so the layout never changes it.
int ProfileUserDialog::GetPreferredHeight(int) { return mHeight; }

void ProfileUserDialog::ButtonDepress(int id) {
    switch (id) {
    case ID_RENAME:
        mProfileMgr->DoRenameProfileDialog(GetName());
        break;
    case ID_DELETE:
        mProfileMgr->DoConfirmDeleteProfileDialog(GetName());
        break;
    case ID_CREATE:
        mProfileMgr->DoCreateProfileDialog(false, nullptr);
        break;
    default:
        ListDialog::ButtonDepress(id);
        break;
    }
}

std::string ProfileUserDialog::GetName() { return GetSelItem(); }

void ProfileUserDialog::SelectAndShow(int line) {
    mListWidget->SetSelect(line);
    EnsureSelectionVisible();
}

void ProfileUserDialog::AddSelName(const std::string& name) {
    if (mListWidget == nullptr)
        return;
    const int line = mListWidget->AddLine(name, true);
    CheckShowScrollbar();
    SelectAndShow(line);
}

std::string ProfileUserDialog::DeleteSelName() {
    if (mListWidget == nullptr)
        return std::string();
    int line = mListWidget->mSelectIdx;
    if (line < 0 || line >= mListWidget->GetLineCount())
        return std::string();
    mListWidget->RemoveLine(line);
    // Removing the last line moves the selection up one. Removing the only line leaves -1, which
    // the branch below handles.
    if (line >= mListWidget->GetLineCount())
        --line;
    if (line < 0) {
        // Nothing is left to select; the removed line's number must not stay selected.
        mListWidget->SetSelect(-1);
        CheckShowScrollbar();
        return std::string();
    }
    CheckShowScrollbar();
    SelectAndShow(line);
    return mListWidget->mLines[line];
}

void ProfileUserDialog::ChangeSelName(const std::string& name) {
    if (mListWidget == nullptr)
        return;
    const int line = mListWidget->mSelectIdx;
    if (line < 0 || line >= mListWidget->GetLineCount())
        return;
    mListWidget->RemoveLine(line);
    // The line is removed and added again, so a new name that sorts elsewhere moves. The selection
    // follows the index AddLine returns.
    SelectAndShow(mListWidget->AddLine(name, true));
}

} // namespace Tolo
