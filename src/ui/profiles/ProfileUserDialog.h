// The player list: the players' names, sorted without regard to case, with Rename, Delete and
// Create New Player above OK and Cancel. Its own three buttons call the profile manager.
#pragma once

#include <string>

#include "ui/dialogs/ListDialog.h"

namespace Tolo {

class DialogButton;
class ProfileMgr;

class ProfileUserDialog : public ListDialog {
public:
    enum { ID_RENAME = 0, ID_DELETE = 1, ID_CREATE = 2 };
    // The rows of Rename and Delete, and of Create New Player, stand this far apart.
    static constexpr int kRowGap = 10;

    explicit ProfileUserDialog(ProfileMgr* manager);
    ~ProfileUserDialog() override;

    using ListDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    void ButtonDepress(int id) override;

    // The selected line's text, or an empty string.
    std::string GetName();
    // Adds a line in sorted position and selects it.
    void AddSelName(const std::string& name);
    // Removes the selected line and selects the one below, else the one above; returns the
    // newly selected text, or an empty string when nothing is left to select.
    std::string DeleteSelName();
    // Puts the selected line, renamed, back in sorted position and selects it.
    void ChangeSelName(const std::string& name);

    ProfileMgr* mProfileMgr;
    DialogButton* mRenameButton;
    DialogButton* mDeleteButton;
    DialogButton* mCreateButton;

private:
    void SelectAndShow(int line);
};

} // namespace Tolo
