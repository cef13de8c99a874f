// The game's player list: makes the game's profiles and sizes the name and player-list
// dialogs for the game's skin.
#pragma once

#include "ui/profiles/ProfileMgr.h"

namespace Tolo {

class MyProfileMgr : public ProfileMgr {
public:
    static constexpr int kRenameDialogWidth = 530;
    static constexpr int kNameDialogWidth = 450;
    static constexpr int kNameDialogHeight = 260;
    // A name may be no wider than this in the label font, however few its characters.
    static constexpr int kMaxNamePixels = 250;

    MyProfileMgr(ToloAppBase* app, Profile* (*factory)());
    ~MyProfileMgr() override;

    // The list file carries nothing beyond the framework's records.
    void SyncStateHook(DataSync& sync) override;
    int GetVersion() override;
    ProfileNameDialog* CreateNameDialog(bool rename) override;
    ProfileUserDialog* CreateUserDialog() override;
};

} // namespace Tolo
