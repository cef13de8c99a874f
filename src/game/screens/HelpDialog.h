// The help pages: ten pictures turned with two arrow buttons, loaded page by page from their
// own resource group and freed when the dialog closes.
#pragma once

#include "game/app/DialogIds.h"
#include "ui/dialogs/SimpleDialog.h"

namespace Tolo {

class DialogButton;

class HelpDialog : public SimpleDialog {
public:
    static constexpr int kDialogId = DialogIds::kHelpDialog;
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 520;
    enum { LEFT_ARROW_ID = 0, RIGHT_ARROW_ID = 1 };

    HelpDialog();
    ~HelpDialog() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void ButtonDepress(int id) override;

    // Makes the two arrows, of equal width, and adds them.
    void InitButtons();
    // Turns by step pages, wrapping round at either end.
    void IncPage(int step);
    static int GetNumPages() { return 10; }

    int mPage = 0;
    DialogButton* mLeftButton = nullptr;
    DialogButton* mRightButton = nullptr;
};

} // namespace Tolo
