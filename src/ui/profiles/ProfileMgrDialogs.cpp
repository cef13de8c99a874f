// The profile manager's side of the profile dialogs: opening them, placing them over one
// another, acting on their buttons and giving the keyboard focus back when they close.
#include "ui/profiles/ProfileMgr.h"

#include "app/ToloAppBase.h"
#include "core/Localizer.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/EditWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/dialogs/Dialog.h"
#include "ui/profiles/ProfileNameDialog.h"
#include "ui/profiles/ProfileUserDialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <iterator>

namespace Tolo {

std::string ProfileMgr::mStrings[kStringCount] = {
    "Delete Player?",
    "Are you sure that you want to delete %s1?",
    "Delete",
    "Rename",
    "Enter Name",
    "Enter your name to create a new player profile for storing saved games.",
    "Name Conflict",
    "The name you entered is already being used.",
    "Please enter your name.",
    "Rename Player",
    "New Player",
    "Select Player",
    "Create New Player",
};

namespace {
constexpr int kNameDialogTop = 100;
// A player list shorter than half the application's width stands at the first top, else at
// the second.
constexpr int kShortListTop = 100;
constexpr int kTallListTop = 20;
// A dialog opened over another stands this far below the other's top.
constexpr int kSecondaryDrop = 40;
} // namespace

std::string ProfileMgr::EscapeCarets(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '^')
            escaped += '^';
    }
    return escaped;
}

void ProfileMgr::InitStrings(const Localizer& localizer, int first, int last) {
    const int count = std::min(last - first + 1, static_cast<int>(kStringCount));
    for (int i = 0; i < count; ++i)
        mStrings[i] = localizer.GetString(first + i);
}

ProfileNameDialog* ProfileMgr::CreateNameDialog(bool rename) { return new ProfileNameDialog(rename); }

ProfileUserDialog* ProfileMgr::CreateUserDialog() { return new ProfileUserDialog(this); }

ProfileUserDialog* ProfileMgr::GetUserDialog() { return dynamic_cast<ProfileUserDialog*>(mApp->GetDialog(DLG_USERS)); }

ProfileNameDialog* ProfileMgr::GetNameDialog(int id) { return dynamic_cast<ProfileNameDialog*>(mApp->GetDialog(id)); }

void ProfileMgr::SaveFocus() {
    if (!mApp->mDialogList.empty())
        return;
    WidgetManager* manager = mApp->mWidgetManager;
    // Our dialogs were closed behind our back last time: that bookmark is stale.
    if (mHoldsFocusBookmark)
        manager->PopFocusBookmark();
    manager->PushFocusBookmark();
    mHoldsFocusBookmark = true;
}

void ProfileMgr::DoProfileDialog() {
    SaveFocus();
    ProfileUserDialog* dialog = CreateUserDialog();
    if (dialog == nullptr)
        return;
    dialog->mId = DLG_USERS;
    const int x = (mApp->mWidth - dialog->mWidth) / 2;
    const int y = dialog->mHeight < mApp->mWidth / 2 ? kShortListTop : kTallListTop;
    dialog->Resize(x, y, dialog->mWidth, dialog->mHeight);
    dialog->mDialogListener = this;
    dialog->ScrollOn();
    mApp->AddDialog(DLG_USERS, dialog);

    if (ListWidget* list = dialog->mListWidget) {
        for (const SmartPtr<Profile>& profile : mProfiles)
            list->AddLine(profile->mName, false);
        std::sort(list->mLines.begin(), list->mLines.end(), StringLessNoCase());
    }
    dialog->CheckShowScrollbar();
    if (mCurProfile != nullptr)
        dialog->SetSelect(mCurProfile->mName);
    mApp->mWidgetManager->SetFocus(dialog->mListWidget != nullptr ? static_cast<Widget*>(dialog->mListWidget) : dialog);
}

void ProfileMgr::DoCreateProfileDialog(bool rename, const char* initialText) {
    SaveFocus();
    ProfileNameDialog* dialog = CreateNameDialog(rename);
    if (dialog == nullptr)
        return;
    dialog->mId = rename ? DLG_RENAME : DLG_CREATE;
    if (initialText != nullptr) {
        EditWidget* edit = dialog->mEditWidget;
        edit->SetText(initialText, true);
        // All of it selected, the caret at the start.
        edit->mCaretPos = 0;
        edit->mHiliteAnchor = static_cast<int>(edit->mText.size());
    }
    dialog->Resize((mApp->mWidth - dialog->mWidth) / 2, kNameDialogTop, dialog->mWidth, dialog->mHeight);
    dialog->mDialogListener = this;
    mApp->AddDialog(dialog->mId, dialog);
}

void ProfileMgr::DoRenameProfileDialog(const std::string& name) {
    mEditProfile = GetProfile(name, false);
    if (mEditProfile == nullptr)
        return;
    DoCreateProfileDialog(true, name.c_str());
}

void ProfileMgr::DoConfirmDeleteProfileDialog(const std::string& name) {
    mEditProfile = GetProfile(name, false);
    if (mEditProfile == nullptr)
        return;
    const std::string lines = Localizer::StringSub(mStrings[kStrDeleteLines], EscapeCarets(name), "", "", "");
    Dialog* dialog =
        mApp->DoDialog(DLG_CONFIRM_DELETE, true, mStrings[kStrDeleteHeader], lines, "", Dialog::BUTTONS_OK_CANCEL);
    if (dialog == nullptr)
        return;
    dialog->mDialogListener = this;
    if (dialog->mYesButton != nullptr)
        dialog->mYesButton->mLabel = mStrings[kStrDeleteButton];
    if (dialog->mNoButton != nullptr)
        dialog->mNoButton->mLabel = DIALOG_CANCEL_STRING;
    PositionSecondaryDialog();
}

void ProfileMgr::DoErrorDialog(const std::string& header, const std::string& lines) {
    Dialog* dialog = mApp->DoDialog(DLG_ERROR, true, header, lines, DIALOG_OK_STRING, Dialog::BUTTONS_FOOTER);
    if (dialog == nullptr)
        return;
    dialog->mDialogListener = this;
    PositionSecondaryDialog();
}

void ProfileMgr::DoNameConflictError() { DoErrorDialog(mStrings[kStrConflictHeader], mStrings[kStrConflictLines]); }

void ProfileMgr::DoCreateUserEmptyError() {
    DoErrorDialog(mStrings[kStrEmptyNameHeader], mStrings[kStrEmptyNameLines]);
}

void ProfileMgr::PositionSecondaryDialog() {
    const std::list<Dialog*>& dialogs = mApp->mDialogList;
    if (dialogs.empty())
        return;
    Dialog* newest = dialogs.back();
    int x = newest->mX;
    int y = newest->mY;
    if (dialogs.size() >= 2) {
        const Dialog* previous = *std::prev(dialogs.end(), 2);
        x = previous->mX + (previous->mWidth - newest->mWidth) / 2;
        y = previous->mY + kSecondaryDrop;
    }
    // Inside the window, where its button can be seen and reached (a notice naming a long path
    // is tall).
    x = std::max(0, std::min(x, mApp->mWidth - newest->mWidth));
    y = std::max(0, std::min(y, mApp->mHeight - newest->mHeight));
    newest->Resize(x, y, newest->mWidth, newest->mHeight);
}

void ProfileMgr::KillDialog(int id) {
    mApp->KillDialog(id);
    WidgetManager* manager = mApp->mWidgetManager;
    if (mApp->mDialogList.empty()) {
        if (mHoldsFocusBookmark) {
            mHoldsFocusBookmark = false;
            // Null when the widget left the manager while our dialogs were open.
            if (Widget* saved = manager->PopFocusBookmark())
                manager->SetFocus(saved);
        }
        return;
    }
    Dialog* top = mApp->mDialogList.back();
    Widget* focus = top;
    if (top->mId == DLG_USERS || top->mId == DLG_CREATE || top->mId == DLG_RENAME) {
        // Another class of dialog under one of our ids takes the focus itself.
        if (ListDialog* list = dynamic_cast<ListDialog*>(top)) {
            if (list->mListWidget != nullptr)
                focus = list->mListWidget;
        } else if (ProfileNameDialog* name = dynamic_cast<ProfileNameDialog*>(top)) {
            focus = name->mEditWidget;
        }
    }
    manager->SetFocus(focus);
}

void ProfileMgr::DialogButtonDepress(int dialogId, int buttonId) {
    const bool ok = buttonId == Dialog::ID_OK;
    switch (dialogId) {
    case DLG_USERS:
        FinishProfileDialog(ok);
        break;
    case DLG_CREATE:
        FinishCreateUserDialog(ok);
        break;
    case DLG_RENAME:
        FinishRenameUserDialog(ok);
        break;
    case DLG_CONFIRM_DELETE:
        FinishConfirmDeleteDialog(ok);
        break;
    case DLG_NOTICE:
        // Closed by the player: the notice is told and need not outlive the run.
        mShownNotice.reset();
        WritePendingNotices();
        KillDialog(dialogId);
        ShowNotices();
        break;
    default:
        KillDialog(dialogId);
        break;
    }
}

void ProfileMgr::FinishProfileDialog(bool ok) {
    ProfileUserDialog* dialog = GetUserDialog();
    if (dialog == nullptr)
        return;
    if (ok) {
        SaveCurProfileIfDirty();
        mCurProfile = GetProfile(dialog->GetName(), true);
    }
    KillDialog(DLG_USERS);
    // The chosen player's file may have been damaged.
    ShowNotices();
}

void ProfileMgr::FinishCreateUserDialog(bool ok) {
    if (!ok) {
        // Without a player the game cannot go on: the dialog stays until one is made.
        if (mCurProfile == nullptr)
            DoCreateUserEmptyError();
        else
            KillDialog(DLG_CREATE);
        return;
    }
    ProfileNameDialog* dialog = GetNameDialog(DLG_CREATE);
    if (dialog == nullptr)
        return;
    const std::string name = dialog->GetName();
    if (name.empty()) {
        DoCreateUserEmptyError();
        return;
    }
    Profile* created = CreateProfile(name);
    if (created == nullptr) {
        DoNameConflictError();
        return;
    }
    KillDialog(DLG_CREATE);
    SaveCurProfileIfDirty();
    mCurProfile = created;
    if (GetUserDialog() != nullptr)
        KillDialog(DLG_USERS);
}

void ProfileMgr::FinishRenameUserDialog(bool ok) {
    if (!ok) {
        KillDialog(DLG_RENAME);
        return;
    }
    ProfileNameDialog* dialog = GetNameDialog(DLG_RENAME);
    if (dialog == nullptr)
        return;
    const std::string name = dialog->GetName();
    // Stored without a name, a player could never be found again.
    if (name.empty()) {
        DoCreateUserEmptyError();
        return;
    }
    // Without loading: the player may be the current one, with progress not yet saved.
    Profile* holder = GetProfile(name, false);
    if (holder != nullptr && holder != mEditProfile) {
        DoNameConflictError();
        return;
    }
    const bool renamed = mEditProfile != nullptr && RenameProfile(mEditProfile, name);
    KillDialog(DLG_RENAME);
    if (!renamed)
        return;
    if (ProfileUserDialog* list = GetUserDialog())
        list->ChangeSelName(name);
}

void ProfileMgr::FinishConfirmDeleteDialog(bool ok) {
    KillDialog(DLG_CONFIRM_DELETE);
    // mEditProfile stays set to the deleted player until the next rename or delete.
    if (!ok || mEditProfile == nullptr)
        return;
    if (!DeleteProfile(mEditProfile))
        return;
    if (ProfileUserDialog* list = GetUserDialog()) {
        const std::string neighbour = list->DeleteSelName();
        if (mCurProfile == nullptr)
            mCurProfile = GetProfile(neighbour, true);
        else
            list->SetSelect(mCurProfile->mName);
    }
    if (mCurProfile == nullptr)
        mCurProfile = GetAnyProfile();
    if (mCurProfile == nullptr)
        DoCreateProfileDialog(false, nullptr);
    // A deletion left behind, or the next player's damaged file.
    ShowNotices();
}

} // namespace Tolo
