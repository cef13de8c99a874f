// The framework's options dialog: full screen and 3D check boxes, music and sound-effect
// volume sliders, optional back, help and credits buttons, and OK. Volumes apply at once;
// the screen mode only on OK. Choices the machine cannot honour are refused or warned about
// in a message dialog.
#pragma once

#include <memory>
#include <string>

#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/Listeners.h"

namespace Tolo {

class Checkbox;
class DialogButton;
class Localizer;
class SimpleLabel;
class Slider;

class SimpleOptionsDialog : public SimpleDialog, public SliderListener, public CheckboxListener, public DialogListener {
public:
    enum {
        BACK_BUTTON_ID = 0,
        FULL_SCREEN_CHECKBOX_ID = 1,
        HARDWARE_CHECKBOX_ID = 2,
        MUSIC_VOLUME_SLIDER_ID = 3,
        SFX_VOLUME_SLIDER_ID = 4,
        HELP_BUTTON_ID = 5,
        CREDITS_BUTTON_ID = 6,
    };
    // Refusals and warnings share this dialog id.
    static constexpr int kMessageDialogId = 1000;
    static constexpr int kNumStrings = 14;
    enum {
        STR_HEADER,
        STR_BACK,
        STR_HELP,
        STR_CREDITS,
        STR_FULL_SCREEN,
        STR_3D,
        STR_MUSIC_VOLUME,
        STR_SFX_VOLUME,
        STR_NO_WINDOWED_HEADER,
        STR_NO_WINDOWED_TEXT,
        STR_NO_3D_HEADER,
        STR_NO_3D_TEXT,
        STR_3D_WARNING_HEADER,
        STR_3D_WARNING_TEXT,
    };

    // Class-wide texts, replaced from the string table at start-up.
    static std::string mStrings[kNumStrings];
    // Copies the texts of ids first .. last into mStrings, at most kNumStrings of them.
    static void InitStrings(const Localizer& localizer, int firstId, int lastId);

    SimpleOptionsDialog(int id, bool showBackButton);
    ~SimpleOptionsDialog() override;

    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    int GetPreferredHeight(int width) override;
    void ButtonDepress(int id) override;
    void SliderVal(int id, double value) override;
    void CheckboxChecked(int id, bool checked) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;

    DialogButton* mBackButton;
    DialogButton* mHelpButton;
    DialogButton* mCreditsButton;
    Checkbox* mFullScreenCheckbox;
    Checkbox* m3DCheckbox;
    Slider* mMusicVolumeSlider;
    Slider* mSfxVolumeSlider;
    SimpleLabel* mMusicVolumeLabel;
    SimpleLabel* mSfxVolumeLabel;
    int mTestSoundId = -1;
    int mTestSoundTicks = 0;
    bool mBlackBarsAtOpen;

private:
    void ShowMessage(int headerIndex, int linesIndex);
    // A message dialog may outlive this one: it then reports to the application instead.
    void ReleaseMessage();

    // The last message dialog opened, while it reports to this one; the watch tells whether
    // it is still there to be handed back.
    Dialog* mMessage = nullptr;
    std::unique_ptr<DialogDeletionWatch> mMessageWatch;
    DialogListener* mMessageListenerBefore = nullptr;
};

} // namespace Tolo
