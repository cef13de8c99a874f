/*
 * Builds its children from the skin and the class-wide texts, and loads the volumes, window mode
 * and 3D state from the application. Resize lays the children out around the OK button. Slider
 * moves change the volume at once. A sound-effect change arms a one-tick countdown that Update
 * turns into one test sound once the mouse button is up. Checkbox choices the machine cannot
 * honour are reverted or warned about in a message dialog. This dialog borrows that message's
 * listener and hands it back in ReleaseMessage. OK applies the screen mode and closes the dialog;
 * other buttons go to its listener.
 */
#include "ui/dialogs/SimpleOptionsDialog.h"

#include <algorithm>
#include <initializer_list>

#include "app/ToloAppBase.h"
#include "core/Localizer.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabel.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

// Defaults, in the order of the STR_ enum, which indexes them; InitStrings overwrites them from
// the localizer.
std::string SimpleOptionsDialog::mStrings[kNumStrings] = {
    "Options",
    "Back to Main Menu",
    "Help",
    "Credits",
    "Full Screen",
    "3D Acceleration",
    "Music Volume",
    "Sound Effects",
    "No Windowed Mode",
    "Windowed mode is only available if your desktop is running in either 16 bit or 32 bit color mode and if the "
    "desktop resolution allows the whole window to fit on screen.",
    "Not Supported",
    "Hardware Acceleration cannot be enabled on this computer.\nYour video card does not meet the minimum "
    "requirements for this game.",
    "Warning",
    "Your video card may not fully support this feature.\nIf you experience slower performance, please disable "
    "Hardware Acceleration.",
};

namespace {
constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 240;
// Space between stacked buttons, and between the help and credits buttons.
constexpr int kButtonGap = 10;
constexpr int kSliderIndent = 80;
constexpr int kMusicSliderTop = 50;
constexpr int kSliderGap = 10;
// A slider's caption ends this far above the slider's bottom.
constexpr int kLabelRise = 8;
constexpr int kCheckboxGap = 20;
} // namespace

// Example: ids 100 to 113 copy 14 texts to slots 0 to 13. A longer range is cut at 14, and a last
// id below the first copies nothing.
void SimpleOptionsDialog::InitStrings(const Localizer& localizer, int firstId, int lastId) {
    const int count = std::min(lastId - firstId + 1, kNumStrings);
    for (int i = 0; i < count; ++i)
        mStrings[i] = localizer.GetString(firstId + i);
}

SimpleOptionsDialog::SimpleOptionsDialog(int id, bool showBackButton)
    : SimpleDialog(id, true, mStrings[STR_HEADER], "", DIALOG_OK_STRING, BUTTONS_FOOTER),
      mBlackBarsAtOpen(gToloAppBase != nullptr && gToloAppBase->mBlackBars) {
    mBackButton = mSkin->CreateDialogButton(BACK_BUTTON_ID, this, mStrings[STR_BACK].c_str(), nullptr);
    mHelpButton = mSkin->CreateDialogButton(HELP_BUTTON_ID, this, mStrings[STR_HELP].c_str(), nullptr);
    mCreditsButton = mSkin->CreateDialogButton(CREDITS_BUTTON_ID, this, mStrings[STR_CREDITS].c_str(), nullptr);
    mFullScreenCheckbox = mSkin->CreateCheckbox(mStrings[STR_FULL_SCREEN], FULL_SCREEN_CHECKBOX_ID, this);
    m3DCheckbox = mSkin->CreateCheckbox(mStrings[STR_3D], HARDWARE_CHECKBOX_ID, this);
    mMusicVolumeSlider = mSkin->CreateSlider(MUSIC_VOLUME_SLIDER_ID, this);
    mSfxVolumeSlider = mSkin->CreateSlider(SFX_VOLUME_SLIDER_ID, this);
    mMusicVolumeLabel = mSkin->CreateLabel(mStrings[STR_MUSIC_VOLUME], nullptr);
    mSfxVolumeLabel = mSkin->CreateLabel(mStrings[STR_SFX_VOLUME], nullptr);
    for (Widget* child :
         std::initializer_list<Widget*>{mBackButton, mHelpButton, mCreditsButton, mFullScreenCheckbox, m3DCheckbox,
                                        mMusicVolumeSlider, mSfxVolumeSlider, mMusicVolumeLabel, mSfxVolumeLabel})
        AddWidget(child);

    // Without an application the sliders and boxes keep the skin's initial values.
    if (ToloAppBase* app = gToloAppBase) {
        mMusicVolumeSlider->SetValue(app->mMusicVolume);
        mSfxVolumeSlider->SetValue(app->mSfxVolume);
        mFullScreenCheckbox->SetChecked(!app->mIsWindowed, false);
        m3DCheckbox->SetChecked(app->Is3DAccelerated(), false);
    }

    // Default size, used only when the base constructor left a dimension at 0.
    if (mWidth == 0)
        mWidth = kDefaultWidth;
    if (mHeight == 0)
        mHeight = kDefaultHeight;

    // Hiding the back button drops one button row plus its gap from the height, using the OK
    // button's height as a row's. A back button of height 30 removes 40.
    if (!showBackButton) {
        mBackButton->SetVisible(false);
        mHeight -= mYesButton->mHeight + kButtonGap;
    }
    // Help and credits always start hidden; Resize still lays them out.
    mCreditsButton->SetVisible(false);
    mHelpButton->SetVisible(false);
}

SimpleOptionsDialog::~SimpleOptionsDialog() {
    // Handing back a still-open message first keeps that message from reporting to this dialog
    // after it is gone.
    ReleaseMessage();
    RemoveAllWidgets(true);
}

void SimpleOptionsDialog::RemovedFromManager(WidgetManager* manager) {
    SimpleDialog::RemovedFromManager(manager);
    ReleaseMessage();
}

// The earlier listener is restored only if the message still exists and still reports here. If
// something else has taken it over since, it is left alone. Either way the watch and pointer are
// dropped.
void SimpleOptionsDialog::ReleaseMessage() {
    if (mMessageWatch == nullptr)
        return;
    if (!mMessageWatch->Deleted() && mMessage->mDialogListener == static_cast<DialogListener*>(this))
        mMessage->mDialogListener = mMessageListenerBefore;
    mMessageWatch.reset();
    mMessage = nullptr;
}

void SimpleOptionsDialog::Update() {
    SimpleDialog::Update();
    // The sound is held back while the slider may still be dragged.
    if (mTestSoundTicks <= 0 || (mManager != nullptr && mManager->IsLeftButtonDown()))
        return;
    // SliderVal sets the countdown to 1, so the first update with the button up brings it to 0 and
    // plays the sound once. A sound id of -1, the default, plays nothing.
    if (--mTestSoundTicks == 0 && mTestSoundId >= 0 && gToloAppBase != nullptr)
        gToloAppBase->PlaySample(mTestSoundId);
}

void SimpleOptionsDialog::Draw(Graphics* g) { SimpleDialog::Draw(g); }

void SimpleOptionsDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    // The OK button is a widget of the manager: measured against it, the dialog's position
    // comes off.
    mBackButton->Layout(LF_SAME_WIDTH | LF_SAME_HEIGHT | LF_ABOVE | LF_ALIGN_LEFT, mYesButton, -mX, -kButtonGap - mY);
    // Help and credits share the back button's width, with the gap between them.
    const int half = mBackButton->mWidth / 2;
    if (mBackButton->mVisible)
        mHelpButton->Layout(LF_SET_WIDTH | LF_ABOVE | LF_ALIGN_LEFT, mBackButton, 0, -kButtonGap,
                            half - kButtonGap / 2);
    else
        mHelpButton->Layout(LF_SET_WIDTH | LF_ALIGN_LEFT | LF_ALIGN_TOP, mBackButton, 0, 0, half - kButtonGap / 2);
    mCreditsButton->Layout(LF_SAME_WIDTH | LF_SAME_HEIGHT | LF_RIGHT_OF | LF_ALIGN_TOP, mHelpButton, kButtonGap);

    // The music slider starts kSliderIndent right of the back button's left edge and stretches
    // rightward; the sound slider copies its size one gap below.
    mMusicVolumeSlider->Layout(LF_SET_TOP | LF_ALIGN_LEFT | LF_GROW_TO_RIGHT, mBackButton, kSliderIndent,
                               kMusicSliderTop);
    mSfxVolumeSlider->Layout(LF_SAME_WIDTH | LF_SAME_HEIGHT | LF_BELOW | LF_ALIGN_LEFT, mMusicVolumeSlider, 0,
                             kSliderGap);
    // Horizontal and vertical placement are set by separate calls: each label lines up with the
    // back button's left edge and ends kLabelRise above its slider's bottom.
    mMusicVolumeLabel->Layout(LF_ALIGN_LEFT, mBackButton);
    mMusicVolumeLabel->Layout(LF_ALIGN_BOTTOM, mMusicVolumeSlider, 0, -kLabelRise);
    mSfxVolumeLabel->Layout(LF_ALIGN_LEFT, mMusicVolumeLabel);
    mSfxVolumeLabel->Layout(LF_ALIGN_BOTTOM, mSfxVolumeSlider, 0, -kLabelRise);

    mFullScreenCheckbox->Layout(LF_BELOW, mSfxVolumeSlider, 0, kCheckboxGap);
    mFullScreenCheckbox->Layout(LF_ALIGN_LEFT, mBackButton);
    // The 3D box sits on the full-screen box's row, half the back button's width to its right.
    m3DCheckbox->Layout(LF_ALIGN_LEFT | LF_ALIGN_TOP, mFullScreenCheckbox, half);
}

// Ignores the width and returns the current height, so the base layout keeps the size the
// constructor set.
int SimpleOptionsDialog::GetPreferredHeight(int) { return mHeight; }

void SimpleOptionsDialog::SliderVal(int id, double value) {
    ToloAppBase* app = gToloAppBase;
    if (app == nullptr)
        return;
    if (id == MUSIC_VOLUME_SLIDER_ID) {
        app->SetMusicVolume(value);
    } else if (id == SFX_VOLUME_SLIDER_ID) {
        app->SetSfxVolume(value);
        // Only the sound-effect slider arms the test sound.
        mTestSoundTicks = 1;
    }
}

// Needs the application, so it is only called after CheckboxChecked has checked for one. If no
// message opens, nothing is borrowed. Otherwise any earlier message is handed back first, so only
// the newest is tracked, and its buttons then report to DialogButtonDepress here.
void SimpleOptionsDialog::ShowMessage(int headerIndex, int linesIndex) {
    Dialog* message = gToloAppBase->DoDialog(kMessageDialogId, true, mStrings[headerIndex], mStrings[linesIndex],
                                             DIALOG_OK_STRING, BUTTONS_FOOTER);
    if (message == nullptr)
        return;
    ReleaseMessage();
    mMessage = message;
    mMessageWatch = std::make_unique<DialogDeletionWatch>(message);
    mMessageListenerBefore = message->mDialogListener;
    message->mDialogListener = this;
}

void SimpleOptionsDialog::CheckboxChecked(int id, bool checked) {
    ToloAppBase* app = gToloAppBase;
    if (app == nullptr)
        return;
    // The box is re-checked with checked true, which matches none of the branches, so that call
    // cannot start another refusal.
    if (id == FULL_SCREEN_CHECKBOX_ID && !checked && app->mForceFullscreen) {
        ShowMessage(STR_NO_WINDOWED_HEADER, STR_NO_WINDOWED_TEXT);
        mFullScreenCheckbox->SetChecked(true, true);
    } else if (id == HARDWARE_CHECKBOX_ID && checked && !app->Is3DAccelerationSupported()) {
        m3DCheckbox->SetChecked(false, true);
        ShowMessage(STR_NO_3D_HEADER, STR_NO_3D_TEXT);
    } else if (id == HARDWARE_CHECKBOX_ID && checked && !app->Is3DAccelerationRecommended()) {
        ShowMessage(STR_3D_WARNING_HEADER, STR_3D_WARNING_TEXT);
    }
}

// Any button of a borrowed message closes that message by its id.
void SimpleOptionsDialog::DialogButtonDepress(int dialogId, int) {
    if (gToloAppBase != nullptr)
        gToloAppBase->KillDialog(dialogId);
}

void SimpleOptionsDialog::ButtonDepress(int id) {
    // Back, help and credits go to the listener under this dialog's id; with no listener they do
    // nothing.
    if (id != ID_OK) {
        if (mDialogListener != nullptr)
            mDialogListener->DialogButtonDepress(mId, id);
        return;
    }
    ToloAppBase* app = gToloAppBase;
    if (app == nullptr)
        return;
    const bool fullScreen = mFullScreenCheckbox->IsChecked();
    const bool want3D = m3DCheckbox->IsChecked();
    // Only a changed black-bars choice in full screen with 3D needs the window rebuilt.
    const bool force = mBlackBarsAtOpen != app->mBlackBars && fullScreen && want3D;
    app->SwitchScreenMode(!fullScreen, want3D, force);
    // The mode is switched before the dialog is killed.
    app->KillDialog(mId);
}

} // namespace Tolo
