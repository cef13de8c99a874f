#include "game/app/MyProfileMgr.h"

#include "game/app/MyProfileUserDialog.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/EditWidget.h"
#include "ui/profiles/ProfileNameDialog.h"

namespace Tolo {

namespace {
constexpr int kListVersion = 1;
} // namespace

MyProfileMgr::MyProfileMgr(ToloAppBase* app, Profile* (*factory)()) : ProfileMgr(app, factory) {}

MyProfileMgr::~MyProfileMgr() = default;

void MyProfileMgr::SyncStateHook(DataSync&) {}

int MyProfileMgr::GetVersion() { return kListVersion; }

ProfileNameDialog* MyProfileMgr::CreateNameDialog(bool rename) {
    ProfileNameDialog* dialog = ProfileMgr::CreateNameDialog(rename);
    dialog->mWidth = rename ? kRenameDialogWidth : kNameDialogWidth;
    dialog->mHeight = kNameDialogHeight;
    dialog->mEditWidget->AddWidthCheckFont(FONT_LABEL, kMaxNamePixels);
    return dialog;
}

ProfileUserDialog* MyProfileMgr::CreateUserDialog() { return new MyProfileUserDialog(this); }

} // namespace Tolo
