// The screen switching the level screens call.
#include "game/app/MyApp.h"

#include "game/screens/BeginLevelScreen.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

void MyApp::ShowBoard(Board* board) {
    mNextBoard = board;
    // OUTLINE: the transition to DoShowBoard comes with the screen switching.
}

void MyApp::ShowMapScreen(bool, int) {
    // OUTLINE: the continue-story rule and the transition come with the screen switching.
}

void MyApp::DoShowBeginLevelScreen() {
    // OUTLINE: removes the other screens and skips the intro of the story's first level.
    BeginLevelScreen* screen = new BeginLevelScreen(this);
    screen->Resize(0, 0, mWidth, mHeight);
    mBeginLevelScreen = screen;
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
}

void MyApp::KillDialogInTransition(int dialogId) {
    // OUTLINE: with a transition running the dialog is handed to it, closed at its switch.
    if (Dialog* dialog = GetDialog(dialogId))
        KillDialog(dialog);
}

} // namespace Tolo
