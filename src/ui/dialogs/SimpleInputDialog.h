// A modal one-line text prompt with OK and Cancel. With a key, the last confirmed text is kept
// in the settings store and offered, selected, the next time.
#pragma once

#include <string>

#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/Listeners.h"

namespace Tolo {

class EditWidget;

class SimpleInputDialog : public SimpleDialog, public EditListener {
public:
    // The settings-store value of a key is this prefix followed by the key.
    static const char* const kRegKeyPrefix;
    // The field sits this far above the button row.
    static constexpr int kEditGap = 24;

    // The layout needs a first button: button mode 1, 2 or 3.
    SimpleInputDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                      const std::string& footer, int buttonMode);
    ~SimpleInputDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    void ButtonDepress(int id) override;
    // Return in the field confirms like OK.
    void EditWidgetText(int id, const std::string& text) override;

    // Remembers the text under the key and preloads the remembered text, selected.
    void SetRegKey(const std::string& key);
    std::string GetInputText();

    // The id the prompt is opened under.
    static constexpr int kDialogId = 0;
    // Runs the whole prompt; true when confirmed with OK, and only then output takes the text.
    static bool DoDialog(std::string& output, const std::string& header, const std::string& lines, int linesAlign,
                         const std::string& key);

    EditWidget* mEdit;
    std::string mRegKey;
};

} // namespace Tolo
