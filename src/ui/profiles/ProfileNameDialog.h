// The one-line name entry for a new player or a renamed one, with OK and Cancel; Return in
// the field acts as OK.
#pragma once

#include <string>

#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/Listeners.h"

namespace Tolo {

class EditWidget;

class ProfileNameDialog : public SimpleDialog, public EditListener {
public:
    // The field's bottom edge stands this far above the OK button.
    static constexpr int kEditGap = 16;

    explicit ProfileNameDialog(bool rename);
    ~ProfileNameDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    void EditWidgetText(int id, const std::string& text) override;

    // The typed name with leading spaces dropped, runs of spaces shrunk to one and trailing
    // blanks (space, tab, CR, LF) cut; tabs elsewhere are kept.
    std::string GetName();

    EditWidget* mEditWidget;
};

} // namespace Tolo
