// The game's look for every dialog: its images, fonts, colours and insets, the controls
// dialogs create dressed in them, and a MyDialogSkinInst for each new dialog.
#pragma once

#include "ui/dialogs/DialogSkin.h"

namespace Tolo {

class MyDialogSkin : public DialogSkin {
public:
    // Takes the loaded images, fonts and sound; none of them is owned.
    MyDialogSkin();
    ~MyDialogSkin() override;

    using DialogSkin::CreateDialogButton;
    DialogButton* CreateDialogButton(int id, ButtonListener* listener, const char* label, Font* font) override;
    SimpleCheckbox* CreateCheckbox(const std::string& label, int id, CheckboxListener* listener) override;
    SimpleLabel* CreateLabel(const std::string& text, Font* font) override;
    ListWidget* CreateListBox(int id, ListListener* listener) override;
    ScrollbarWidget* CreateScrollbar(int id, ScrollListener* listener) override;
    void DialogInit(SimpleDialog* dialog) override;
    void DialogSetMinWidth(SimpleDialog* dialog) override;
};

} // namespace Tolo
