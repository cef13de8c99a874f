// The registry of open in-game dialogs by id, and system message boxes bracketed so that
// full screen is left for them and input state is repaired afterwards.
#include "app/ToloAppBase.h"

#include "app/platform/Platform.h"
#include "core/ToloCommon.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>

namespace Tolo {

namespace {

// Dialog buttons 1000 and 1001 reach the application's own button side with these offsets
// added to the dialog id.
constexpr int kDialogButtonYes = 1000;
constexpr int kDialogButtonNo = 1001;
constexpr int kYesButtonIdBase = 2000;
constexpr int kNoButtonIdBase = 3000;

// Message-box flags of the fatal-error box: an error icon and one button.
constexpr unsigned long kFatalErrorBoxFlags = 0x10;

// A dialog without a size is centred at half the window width, its top at a fifth of the height.
constexpr int kDialogWidthDivisor = 2;
constexpr int kDialogTopDivisor = 5;

} // namespace

Dialog* ToloAppBase::NewDialog(int id, bool modal, const std::string& title, const std::string& header,
                               const std::string& footer, int buttonMode) {
    // The framework's own dialog has no component or button image.
    return new Dialog(nullptr, nullptr, id, modal, title, header, footer, buttonMode);
}

Dialog* ToloAppBase::DoDialog(int id, bool modal, const std::string& title, const std::string& header,
                              const std::string& footer, int buttonMode) {
    KillDialog(id);
    Dialog* dialog = NewDialog(id, modal, title, header, footer, buttonMode);
    AddDialog(id, dialog);
    return dialog;
}

Dialog* ToloAppBase::GetDialog(int id) {
    const auto found = mDialogMap.find(id);
    return found != mDialogMap.end() ? found->second : nullptr;
}

void ToloAppBase::AddDialog(int id, Dialog* dialog) {
    KillDialog(id);
    if (dialog == nullptr)
        return;
    if (dialog->mWidth == 0) {
        const int width = mWidth / kDialogWidthDivisor;
        const int height = dialog->GetPreferredHeight(width);
        dialog->Resize((mWidth - width) / 2, mHeight / kDialogTopDivisor, width, height);
    }
    mDialogMap[id] = dialog;
    mDialogList.push_back(dialog);
    mWidgetManager->AddWidget(dialog);
    if (dialog->IsModal()) {
        mWidgetManager->AddBaseModal(dialog);
        ModalOpen();
    }
}

void ToloAppBase::AddDialog(Dialog* dialog) {
    if (dialog != nullptr)
        AddDialog(dialog->mId, dialog);
}

bool ToloAppBase::KillDialog(int id, bool removeWidget, bool deleteWidget) {
    const auto found = mDialogMap.find(id);
    if (found == mDialogMap.end())
        return false;
    Dialog* dialog = found->second;
    mDialogList.erase(std::find(mDialogList.begin(), mDialogList.end(), dialog));
    mDialogMap.erase(found);

    if (removeWidget || deleteWidget)
        mWidgetManager->RemoveWidget(dialog);
    if (dialog->IsModal()) {
        ModalClose();
        mWidgetManager->RemoveBaseModal(dialog);
    }
    if (deleteWidget)
        SafeDeleteWidget(dialog);
    return true;
}

bool ToloAppBase::KillDialog(int id) { return KillDialog(id, true, true); }

bool ToloAppBase::KillDialog(Dialog* dialog) { return dialog != nullptr && KillDialog(dialog->mId); }

int ToloAppBase::GetDialogCount() { return static_cast<int>(mDialogMap.size()); }

void ToloAppBase::ModalOpen() {}

void ToloAppBase::ModalClose() {}

void ToloAppBase::ButtonPress(int) {}

void ToloAppBase::ButtonDepress(int) {}

void ToloAppBase::DialogButtonPress(int dialogId, int buttonId) {
    if (buttonId == kDialogButtonYes)
        ButtonPress(dialogId + kYesButtonIdBase);
    else if (buttonId == kDialogButtonNo)
        ButtonPress(dialogId + kNoButtonIdBase);
}

void ToloAppBase::DialogButtonDepress(int dialogId, int buttonId) {
    if (buttonId == kDialogButtonYes)
        ButtonDepress(dialogId + kYesButtonIdBase);
    else if (buttonId == kDialogButtonNo)
        ButtonDepress(dialogId + kNoButtonIdBase);
}

void ToloAppBase::BeginPopup() {
    if (!mPhysWindowed) {
        mPopupOpen = true;
        mPlatform->BeginPopup();
    }
}

void ToloAppBase::EndPopup() {
    mPlatform->EndPopup();
    if (!mPhysWindowed)
        mPopupOpen = false;
    // The time spent in the box is not made up, and keys released meanwhile were never seen.
    ClearUpdateBacklog(false);
    ClearKeysDown();
    if (mWidgetManager->mHeldButtons != 0) {
        mWidgetManager->DoMouseUps();
        mPlatform->ReleaseCapture();
    }
}

int ToloAppBase::MsgBox(const std::string& text, const std::string& title, int flags) {
    BeginPopup();
    const int result = mPlatform->MessageBoxA(text.c_str(), title.c_str(), static_cast<unsigned long>(flags), true);
    EndPopup();
    return result;
}

int ToloAppBase::MsgBox(const std::wstring& text, const std::wstring& title, int flags) {
    BeginPopup();
    const int result = mPlatform->MessageBoxW(text.c_str(), title.c_str(), static_cast<unsigned long>(flags), true);
    EndPopup();
    return result;
}

void ToloAppBase::Popup(const std::string& text, bool doExit) {
    if (doExit && !IsMainThread()) {
        // The boxes are the main thread's: it shows this one before it carries out the exit.
        PopupOnMainThread(text);
        DoExit(kFatalExitCode);
    }
    BeginPopup();
    // Once the shut-down has begun only the box that ends the run is still shown: it says why
    // the run ends with the fatal status.
    if (!mShutdown || doExit)
        ShowErrorBox(text);
    EndPopup();
    if (doExit)
        DoExit(kFatalExitCode);
}

void ToloAppBase::ShowErrorBox(const std::string& text) {
    const std::string title = GetString("FATAL_ERROR", "FATAL ERROR");
    mPlatform->MessageBoxA(text.c_str(), title.c_str(), kFatalErrorBoxFlags, true);
}

void ToloAppBase::Popup(const std::wstring& text, bool doExit) {
    if (doExit && !IsMainThread()) {
        PopupOnMainThread(WStringToString(text));
        DoExit(kFatalExitCode);
    }
    BeginPopup();
    if (!mShutdown || doExit) {
        const std::wstring title = StringToWString(GetString("FATAL_ERROR", "FATAL ERROR"));
        mPlatform->MessageBoxW(text.c_str(), title.c_str(), kFatalErrorBoxFlags, true);
    }
    EndPopup();
    if (doExit)
        DoExit(kFatalExitCode);
}

} // namespace Tolo
