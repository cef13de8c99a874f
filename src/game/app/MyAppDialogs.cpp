// The application's openers of the options dialog and of the jukebox and help pages.
#include "game/app/MyApp.h"

#include "game/app/DialogIds.h"
#include "game/app/MySimpleOptionsDialog.h"
#include "game/items/InterfaceHelpers.h"
#include "game/screens/HelpDialog.h"
#include "game/screens/JukeboxDialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kScreenCentreX = 400;
constexpr int kPagesTop = 20;
} // namespace

void MyApp::DoOptionsDialog() {
    const int mode = GetCurBoard() != nullptr ? GetCurGameMode() : -1;
    auto* dialog = new MySimpleOptionsDialog(DialogIds::kOptionsDialog, mode);
    // Integer halving toward zero, as the layout numbers were made with it.
    dialog->Resize(kScreenCentreX - dialog->mWidth / 2, (mHeight - dialog->mHeight) / 2, dialog->mWidth,
                   dialog->mHeight);
    dialog->ScrollOn();
    AddDialog(DialogIds::kOptionsDialog, dialog);
}

void MyApp::DoJukeboxDialog() {
    auto* dialog = new JukeboxDialog(this);
    // The jukebox covers the options it opens over: smaller, it would leave their rows and
    // their OK showing round it, two OK buttons at once.
    int width = dialog->mWidth;
    int height = dialog->mHeight;
    if (Dialog* under = GetDialog(DialogIds::kOptionsDialog)) {
        width = std::max(width, under->mWidth);
        height = std::max(height, under->mY + under->mHeight - kPagesTop);
    }
    dialog->Resize(kScreenCentreX - width / 2, kPagesTop, width, height);
    dialog->ScrollOn();
    AddDialog(dialog);
    mWidgetManager->SetFocus(dialog);
}

void MyApp::DoHelpDialog() {
    auto* dialog = new HelpDialog();
    dialog->Resize(kScreenCentreX - dialog->mWidth / 2, kPagesTop, dialog->mWidth, dialog->mHeight);
    dialog->ScrollOn();
    AddDialog(dialog);
}

} // namespace Tolo
