// The game's options dialog: the framework's volumes, screen-mode boxes and OK, with the
// recipe book, jukebox and help buttons, the running game's restart or back-to-modes button
// and a black-bars box for full screen, laid out for the game's skin.
#pragma once

#include "ui/dialogs/SimpleOptionsDialog.h"

namespace Tolo {

class ButtonWidget;
class SimpleCheckbox;

class MySimpleOptionsDialog : public SimpleOptionsDialog {
public:
    enum {
        RECIPE_BOOK_BUTTON_ID = 7,
        JUKEBOX_BUTTON_ID = 8,
        RESTART_BUTTON_ID = 9,
        MODE_SCREEN_BUTTON_ID = 10,
        BLACK_BARS_CHECKBOX_ID = 11,
    };
    static constexpr int kMinWidth = 365;
    static constexpr int kGameHeight = 580;
    static constexpr int kMenuHeight = 500;
    // The build without the 3D box is this much lower.
    static constexpr int kMacHeightCut = 60;

    // gameMode: the running board's game mode, or -1 when no board is shown.
    MySimpleOptionsDialog(int id, int gameMode);
    ~MySimpleOptionsDialog() override;

    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    using SimpleOptionsDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    void ButtonDepress(int id) override;
    void CheckboxChecked(int id, bool checked) override;

    // The widest label among the buttons given that exist and are shown; 0 when none is.
    static int GetMaxButtonWidth(ButtonWidget* a, ButtonWidget* b, ButtonWidget* c = nullptr);

    DialogButton* mRecipeBookButton;
    DialogButton* mJukeboxButton;
    // The restart or back-to-modes button of a running game; null from the menus.
    DialogButton* mGameButton = nullptr;
    SimpleCheckbox* mBlackBarsCheckbox;

private:
    void SyncBlackBarsCheckbox();
    // Stacks the check boxes shown, centred between the band's top and bottom.
    void PlaceCheckboxes(int bandTop, int bandBottom);
};

} // namespace Tolo
