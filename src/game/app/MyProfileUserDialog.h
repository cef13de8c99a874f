// The game's player list: the framework's list sized for the game's skin, with Rename and
// Delete on one row above OK and Cancel and Create New Player on the row above them.
#pragma once

#include "ui/profiles/ProfileUserDialog.h"

namespace Tolo {

class MyProfileUserDialog : public ProfileUserDialog {
public:
    static constexpr int kMinWidth = 500;
    static constexpr int kHeight = 500;
    static constexpr int kListBottomSpace = 170;
    // Between two rows of buttons.
    static constexpr int kRowGap = 5;

    explicit MyProfileUserDialog(ProfileMgr* manager);
    ~MyProfileUserDialog() override;

    using ProfileUserDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
};

} // namespace Tolo
