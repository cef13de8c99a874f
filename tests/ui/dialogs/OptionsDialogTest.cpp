// The options dialog on the headless harness: its texts, controls and layout, the refusals and
// warnings of choices the machine cannot honour, volumes and the test sound, OK and the other
// buttons, and a message dialog that outlives it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../app/SettingsTestSupport.h"
#include "DialogHarness.h"
#include "GoldenScene.h"
#include "core/Localizer.h"
#include "graphics/NativeDisplay.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/SimpleOptionsDialog.h"
#include "ui/dialogs/controls/SimpleLabel.h"

namespace Tolo {
namespace {

// The application's screen, sound and 3D answers are scripted, and every call is printed.
class ScriptedOptionsApp : public ToloAppBase {
public:
    using ToloAppBase::PlaySample;
    using ToloAppBase::SwitchScreenMode;

    void SwitchScreenMode(bool windowed, bool want3D, bool force) override {
        Print("SwitchScreenMode windowed " + std::to_string(windowed) + " 3d " + std::to_string(want3D) + " force " +
              std::to_string(force));
    }
    void PlaySample(int id) override { Print("PlaySample " + std::to_string(id)); }
    void SetMusicVolume(double volume) override {
        std::ostringstream out;
        out << "SetMusicVolume " << volume;
        Print(out.str());
    }
    void SetSfxVolume(double volume) override {
        std::ostringstream out;
        out << "SetSfxVolume " << volume;
        Print(out.str());
    }
    bool Is3DAccelerated() override { return m3DOn; }
    void DialogButtonDepress(int dialogId, int buttonId) override {
        Print("DialogButtonDepress " + std::to_string(dialogId) + " " + std::to_string(buttonId));
        ToloAppBase::DialogButtonDepress(dialogId, buttonId);
    }
    void ButtonDepress(int id) override { Print("ButtonDepress " + std::to_string(id)); }

    void Print(const std::string& call) { mCalls.push_back(call); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(mCalls);
        return out;
    }

    std::vector<std::string> mCalls;
    bool m3DOn = false;
};

// The video card's answers on 3D.
class ScriptedDisplay : public NativeDisplay {
public:
    bool Is3DSupported() override { return mSupported; }
    bool Is3DRecommended() override { return mRecommended; }
    bool mSupported = true;
    bool mRecommended = true;
};

using Calls = std::vector<std::string>;

const char* const kDefaultTexts[SimpleOptionsDialog::kNumStrings] = {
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

class OptionsDialogTest : public test::DialogHarness {
protected:
    std::unique_ptr<ToloAppBase> MakeApp() override { return std::make_unique<ScriptedOptionsApp>(); }
    void SetUp() override {
        DialogHarness::SetUp();
        mScripted = static_cast<ScriptedOptionsApp*>(mApp.get());
        mApp->mDisplay = &mDisplay;
        // A 10 x 20 thumb on a track of three 10 x 10 cells, so the sliders can be dragged.
        mSkin->mSliderTrackImage.Set(test::SolidImage(30, 10, Color(120, 120, 120)), true);
        mSkin->mSliderThumbImage.Set(test::SolidImage(10, 20, Color(230, 230, 230)), true);
        for (int i = 0; i < SimpleOptionsDialog::kNumStrings; ++i)
            mSavedStrings[i] = SimpleOptionsDialog::mStrings[i];
    }
    void TearDown() override {
        // The display is the test's, not the platform's to delete.
        mApp->mDisplay = nullptr;
        DialogHarness::TearDown();
        for (int i = 0; i < SimpleOptionsDialog::kNumStrings; ++i)
            SimpleOptionsDialog::mStrings[i] = mSavedStrings[i];
    }

    // Registered as dialog 5 at (200, 100) in its own size.
    SimpleOptionsDialog* Open(bool backButton) {
        auto* dialog = new SimpleOptionsDialog(5, backButton);
        dialog->Resize(200, 100, dialog->mWidth, dialog->mHeight);
        mApp->AddDialog(dialog);
        return dialog;
    }
    // A left click on a child of the dialog, a few pixels inside its top-left corner.
    void ClickChild(Dialog* dialog, Widget* child) {
        const int x = dialog->mX + child->mX + 5;
        const int y = dialog->mY + child->mY + 5;
        mManager->MouseMove(x, y);
        mManager->MouseDown(x, y, 1);
        mManager->MouseUp(x, y, 1);
    }

    ScriptedOptionsApp* mScripted = nullptr;
    ScriptedDisplay mDisplay;
    std::string mSavedStrings[SimpleOptionsDialog::kNumStrings];
};

TEST_F(OptionsDialogTest, InitStringsCopiesAtMostFourteenTexts) {
    for (int i = 0; i < SimpleOptionsDialog::kNumStrings; ++i)
        EXPECT_EQ(kDefaultTexts[i], SimpleOptionsDialog::mStrings[i]) << i;

    // A table of 700 strings "s0" .. "s699", numbered in file order.
    testing::ScratchFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = folder.Path() + "strings.xml";
    {
        std::ofstream out(path);
        for (int i = 0; i < 700; ++i)
            out << "<String id=\"!\">s" << i << "</String>\n";
    }
    Localizer localizer;
    ASSERT_TRUE(localizer.Parse(path));

    struct Case {
        int first, last;
        int copied; // texts 0 .. copied - 1 become "s" + (first + i); the rest keep the defaults
    };
    for (const Case& c :
         {Case{617, 650, 14}, Case{617, 630, 14}, Case{617, 620, 4}, Case{630, 617, 0}, Case{617, 617, 1}}) {
        for (int i = 0; i < SimpleOptionsDialog::kNumStrings; ++i)
            SimpleOptionsDialog::mStrings[i] = kDefaultTexts[i];
        SimpleOptionsDialog::InitStrings(localizer, c.first, c.last);
        for (int i = 0; i < SimpleOptionsDialog::kNumStrings; ++i) {
            const std::string expected = i < c.copied ? "s" + std::to_string(c.first + i) : kDefaultTexts[i];
            EXPECT_EQ(expected, SimpleOptionsDialog::mStrings[i]) << c.first << ".." << c.last << " text " << i;
        }
    }
}

TEST_F(OptionsDialogTest, ControlsComeFromTheSkinWithTheApplicationsSettings) {
    mApp->mMusicVolume = 0.25;
    mApp->mSfxVolume = 0.5;
    mApp->mIsWindowed = false;
    mScripted->m3DOn = true;
    mApp->mBlackBars = false;
    SimpleOptionsDialog::mStrings[SimpleOptionsDialog::STR_HEADER] = "Settings";
    SimpleOptionsDialog dialog(5, true);
    EXPECT_TRUE(mScripted->Take().empty()) << "setting up tells nobody";

    EXPECT_EQ("Settings", dialog.mHeader);
    EXPECT_EQ("", dialog.mLines);
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(Dialog::BUTTONS_FOOTER, dialog.mButtonMode);
    ASSERT_NE(nullptr, dialog.mYesButton);
    EXPECT_EQ("Ok", dialog.mYesButton->mLabel);
    EXPECT_EQ(nullptr, dialog.mNoButton);
    EXPECT_EQ(400, dialog.mWidth);
    EXPECT_EQ(240, dialog.mHeight);
    EXPECT_EQ(240, dialog.GetPreferredHeight(123));
    EXPECT_FALSE(dialog.mBlackBarsAtOpen);
    EXPECT_EQ(-1, dialog.mTestSoundId);
    EXPECT_EQ(0, dialog.mTestSoundTicks);

    struct ButtonCase {
        DialogButton* button;
        int id;
        const char* label;
        bool visible;
    };
    for (const ButtonCase& c :
         {ButtonCase{dialog.mBackButton, 0, "Back to Main Menu", true},
          ButtonCase{dialog.mHelpButton, 5, "Help", false}, ButtonCase{dialog.mCreditsButton, 6, "Credits", false}}) {
        EXPECT_EQ(c.id, c.button->mId);
        EXPECT_EQ(c.label, c.button->mLabel);
        EXPECT_EQ(c.visible, c.button->mVisible) << c.label;
        EXPECT_EQ(static_cast<ButtonListener*>(&dialog), c.button->mListener);
        // Sized by the skin's sheet.
        EXPECT_EQ(100, c.button->mWidth);
        EXPECT_EQ(30, c.button->mHeight);
    }
    EXPECT_EQ(1, dialog.mFullScreenCheckbox->mId);
    EXPECT_TRUE(dialog.mFullScreenCheckbox->IsChecked());
    EXPECT_EQ(2, dialog.m3DCheckbox->mId);
    EXPECT_TRUE(dialog.m3DCheckbox->IsChecked());
    EXPECT_EQ(static_cast<CheckboxListener*>(&dialog), dialog.m3DCheckbox->mListener);
    EXPECT_EQ(3, dialog.mMusicVolumeSlider->mId);
    EXPECT_EQ(0.25, dialog.mMusicVolumeSlider->mValue);
    EXPECT_EQ(4, dialog.mSfxVolumeSlider->mId);
    EXPECT_EQ(0.5, dialog.mSfxVolumeSlider->mValue);
    EXPECT_EQ(static_cast<SliderListener*>(&dialog), dialog.mSfxVolumeSlider->mListener);
    EXPECT_EQ("Music Volume", dialog.mMusicVolumeLabel->mLabel);
    EXPECT_EQ(mSkin->mControlFont.Get(), dialog.mMusicVolumeLabel->mFont);
    EXPECT_EQ("Sound Effects", dialog.mSfxVolumeLabel->mLabel);

    const std::vector<Widget*> expectedOrder = {
        dialog.mBackButton,         dialog.mHelpButton,       dialog.mCreditsButton,
        dialog.mFullScreenCheckbox, dialog.m3DCheckbox,       dialog.mMusicVolumeSlider,
        dialog.mSfxVolumeSlider,    dialog.mMusicVolumeLabel, dialog.mSfxVolumeLabel};
    EXPECT_EQ(expectedOrder, std::vector<Widget*>(dialog.mChildren.begin(), dialog.mChildren.end()));

    mApp->mIsWindowed = true;
    mScripted->m3DOn = false;
    SimpleOptionsDialog windowed(6, true);
    EXPECT_FALSE(windowed.mFullScreenCheckbox->IsChecked());
    EXPECT_FALSE(windowed.m3DCheckbox->IsChecked());
}

TEST_F(OptionsDialogTest, LayoutFollowsTheOkButtonWithAndWithoutTheBackButton) {
    // At (200, 100), 400 wide: the OK button spans the content, x 224, 352 wide, 30 high, its
    // top 24 + 30 above the dialog's bottom; the back button is as large, 10 above it. With
    // the back button OK is at y 286 and the back button at 286 - 30 - 10 - 100 = 146; without
    // it the dialog is 30 + 10 shorter, so both are 40 higher and help takes the back
    // button's place. Either way help is at 106 and the rest hangs from fixed offsets.
    struct Case {
        bool back;
        int height;
        int backY;
    };
    for (const Case& c : {Case{true, 240, 146}, Case{false, 200, 106}}) {
        SimpleOptionsDialog* dialog = Open(c.back);
        EXPECT_EQ(c.height, dialog->mHeight);
        EXPECT_EQ(c.back, dialog->mBackButton->mVisible);
        EXPECT_EQ(TRect<int>(224, 100 + c.height - 54, 352, 30), dialog->mYesButton->GetRect());
        // Half the back button's width is 176: help 171 wide, credits 10 to its right; the
        // sliders from 80 right of the back button's left edge to its right edge, 50 and
        // 80 down; labels 8 above the sliders' bottoms; the boxes 20 below the sound slider.
        const std::pair<Widget*, TRect<int>> placed[] = {
            {dialog->mBackButton, {24, c.backY, 352, 30}},  {dialog->mHelpButton, {24, 106, 171, 30}},
            {dialog->mCreditsButton, {205, 106, 171, 30}},  {dialog->mMusicVolumeSlider, {104, 50, 272, 20}},
            {dialog->mSfxVolumeSlider, {104, 80, 272, 20}}, {dialog->mMusicVolumeLabel, {24, 48, 96, 14}},
            {dialog->mSfxVolumeLabel, {24, 78, 104, 14}},   {dialog->mFullScreenCheckbox, {24, 120, 110, 17}},
            {dialog->m3DCheckbox, {200, 120, 142, 17}},
        };
        for (size_t i = 0; i < sizeof(placed) / sizeof(placed[0]); ++i)
            EXPECT_EQ(placed[i].second, placed[i].first->GetRect()) << "back " << c.back << " widget " << i;
        mApp->KillDialog(5);
        mApp->ProcessSafeDeleteList();
    }
}

TEST_F(OptionsDialogTest, RefusalsAndWarningsOpenMessageDialog1000) {
    enum Action { kUncheckFullScreen, kCheck3D };
    struct Case {
        const char* name;
        bool forceFullscreen, supported, recommended;
        Action action;
        const char* header; // of the message dialog; null: none opens
        const char* lines;
        bool fullScreenAfter, accelAfter;
    };
    const Case cases[] = {
        {"cannot run windowed", true, true, true, kUncheckFullScreen, "No Windowed Mode", kDefaultTexts[9], true,
         false},
        {"windowed allowed", false, true, true, kUncheckFullScreen, nullptr, nullptr, false, false},
        {"3D unsupported", false, false, false, kCheck3D, "Not Supported", kDefaultTexts[11], true, false},
        {"3D not recommended", false, true, false, kCheck3D, "Warning", kDefaultTexts[13], true, true},
        {"3D recommended", false, true, true, kCheck3D, nullptr, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mApp->mIsWindowed = false;
        mScripted->m3DOn = false;
        mApp->mForceFullscreen = c.forceFullscreen;
        mDisplay.mSupported = c.supported;
        mDisplay.mRecommended = c.recommended;
        SimpleOptionsDialog* dialog = Open(true);
        ClickChild(dialog, c.action == kUncheckFullScreen ? static_cast<Widget*>(dialog->mFullScreenCheckbox)
                                                          : dialog->m3DCheckbox);
        EXPECT_EQ(c.fullScreenAfter, dialog->mFullScreenCheckbox->IsChecked());
        EXPECT_EQ(c.accelAfter, dialog->m3DCheckbox->IsChecked());
        EXPECT_TRUE(mScripted->Take().empty()) << "the choice waits for OK";

        Dialog* message = mApp->GetDialog(SimpleOptionsDialog::kMessageDialogId);
        if (c.header == nullptr) {
            EXPECT_EQ(nullptr, message);
        } else {
            ASSERT_NE(nullptr, message);
            EXPECT_EQ(c.header, message->mHeader);
            EXPECT_EQ(c.lines, message->mLines);
            EXPECT_EQ("Ok", message->mFooter);
            EXPECT_EQ(Dialog::BUTTONS_FOOTER, message->mButtonMode);
            EXPECT_TRUE(message->IsModal());
            EXPECT_EQ(static_cast<DialogListener*>(dialog), message->mDialogListener);
            // Its button closes it through the options dialog, which stays.
            Click(message->mYesButton);
            EXPECT_EQ(nullptr, mApp->GetDialog(SimpleOptionsDialog::kMessageDialogId));
            EXPECT_EQ(dialog, mApp->GetDialog(5));
            EXPECT_TRUE(mScripted->Take().empty());
        }
        mApp->KillDialog(5);
        mApp->ProcessSafeDeleteList();
    }
}

TEST_F(OptionsDialogTest, OkSwitchesTheScreenModeAndCloses) {
    struct Case {
        bool fullScreen, accel, blackBarsChanged;
        const char* call;
    };
    const Case cases[] = {
        {true, true, true, "SwitchScreenMode windowed 0 3d 1 force 1"},
        {true, true, false, "SwitchScreenMode windowed 0 3d 1 force 0"},
        {true, false, true, "SwitchScreenMode windowed 0 3d 0 force 0"},
        {false, true, true, "SwitchScreenMode windowed 1 3d 1 force 0"},
        {false, false, false, "SwitchScreenMode windowed 1 3d 0 force 0"},
    };
    for (const Case& c : cases) {
        mApp->mBlackBars = true;
        SimpleOptionsDialog* dialog = Open(true);
        dialog->mFullScreenCheckbox->SetChecked(c.fullScreen, false);
        dialog->m3DCheckbox->SetChecked(c.accel, false);
        mApp->mBlackBars = !c.blackBarsChanged;
        DialogDeletionWatch watch(dialog);
        Click(dialog->mYesButton);
        // Only the switch: the result is not stored and no listener hears of OK.
        EXPECT_EQ(Calls{c.call}, mScripted->Take());
        EXPECT_EQ(nullptr, mApp->GetDialog(5));
        EXPECT_EQ(nullptr, dialog->mManager);
        mApp->ProcessSafeDeleteList();
        EXPECT_TRUE(watch.Deleted());
        EXPECT_EQ(Dialog::kNoResult, watch.ResultAtDeletion());
    }
}

TEST_F(OptionsDialogTest, OtherButtonsGoToTheListenerAndTheDialogStays) {
    SimpleOptionsDialog* dialog = Open(true);
    ClickChild(dialog, dialog->mBackButton);
    EXPECT_EQ(Calls{"DialogButtonDepress 5 0"}, mScripted->Take());
    for (int id : {5, 6, 9}) {
        dialog->ButtonDepress(id);
        EXPECT_EQ(Calls{"DialogButtonDepress 5 " + std::to_string(id)}, mScripted->Take());
    }
    EXPECT_EQ(dialog, mApp->GetDialog(5));
    EXPECT_EQ(Dialog::kNoResult, dialog->mResult);

    dialog->mDialogListener = nullptr;
    dialog->ButtonDepress(0);
    EXPECT_TRUE(mScripted->Take().empty());
    EXPECT_EQ(dialog, mApp->GetDialog(5));
}

TEST_F(OptionsDialogTest, VolumesApplyAtOnceAndTheTestSoundWaitsForTheRelease) {
    mApp->mMusicVolume = 0.0;
    mApp->mSfxVolume = 0.0;
    SimpleOptionsDialog* dialog = Open(true);
    dialog->mTestSoundId = 7;
    Updates(3);
    EXPECT_TRUE(mScripted->Take().empty());

    // The thumbs sit at the sliders' left ends; 131 of 262 pixels of travel is half.
    const int sfxX = 200 + 104 + 5;
    const int sfxY = 100 + 80 + 10;
    mManager->MouseMove(sfxX, sfxY);
    mManager->MouseDown(sfxX, sfxY, 1);
    mManager->MouseDrag(sfxX + 131, sfxY);
    Updates(3);
    EXPECT_EQ(Calls{"SetSfxVolume 0.5"}, mScripted->Take()) << "nothing plays while the button is held";
    mManager->MouseUp(sfxX + 131, sfxY, 1);
    EXPECT_EQ(Calls{"SetSfxVolume 0.5"}, mScripted->Take()) << "reported again on the release";
    Updates(1);
    EXPECT_EQ(Calls{"PlaySample 7"}, mScripted->Take());
    Updates(5);
    EXPECT_TRUE(mScripted->Take().empty()) << "once";

    // The music slider plays nothing.
    const int musicY = 100 + 50 + 10;
    mManager->MouseMove(sfxX, musicY);
    mManager->MouseDown(sfxX, musicY, 1);
    mManager->MouseDrag(sfxX + 262, musicY);
    mManager->MouseUp(sfxX + 262, musicY, 1);
    Updates(3);
    EXPECT_EQ((Calls{"SetMusicVolume 1", "SetMusicVolume 1"}), mScripted->Take());

    // Without a test sound nothing is heard.
    dialog->mTestSoundId = -1;
    dialog->SliderVal(SimpleOptionsDialog::SFX_VOLUME_SLIDER_ID, 0.25);
    Updates(3);
    EXPECT_EQ(Calls{"SetSfxVolume 0.25"}, mScripted->Take());
    EXPECT_EQ(0, dialog->mTestSoundTicks);

    dialog->SliderVal(99, 0.5);
    EXPECT_TRUE(mScripted->Take().empty());
}

TEST_F(OptionsDialogTest, AMessageOutlivingTheDialogReportsToTheApplication) {
    mApp->mIsWindowed = false;
    mApp->mForceFullscreen = true;
    SimpleOptionsDialog* dialog = Open(true);
    ClickChild(dialog, dialog->mFullScreenCheckbox);
    Dialog* message = mApp->GetDialog(SimpleOptionsDialog::kMessageDialogId);
    ASSERT_NE(nullptr, message);
    ASSERT_EQ(static_cast<DialogListener*>(dialog), message->mDialogListener);

    // A screen switch takes the options dialog away first.
    mApp->KillDialog(5);
    mApp->ProcessSafeDeleteList();
    Dialog plain(nullptr, nullptr, 9, false, "", "", "", Dialog::BUTTONS_NONE);
    ASSERT_EQ(plain.mDialogListener, message->mDialogListener) << "the application's own listener";
    Click(message->mYesButton);
    EXPECT_EQ((Calls{"DialogButtonDepress 1000 1000", "ButtonDepress 3000"}), mScripted->Take());
}

TEST_F(OptionsDialogTest, ADialogLeavingAfterItsMessagesLeavesThemAlone) {
    // Two messages in turn, each closed and deleted before the options dialog goes: it must
    // not reach back into either.
    mApp->mIsWindowed = false;
    mApp->mForceFullscreen = true;
    mDisplay.mSupported = false;
    SimpleOptionsDialog* dialog = Open(true);
    const struct {
        Widget* box;
        const char* header;
    } refusals[] = {{dialog->mFullScreenCheckbox, "No Windowed Mode"}, {dialog->m3DCheckbox, "Not Supported"}};
    for (const auto& refusal : refusals) {
        ClickChild(dialog, refusal.box);
        Dialog* message = mApp->GetDialog(SimpleOptionsDialog::kMessageDialogId);
        ASSERT_NE(nullptr, message);
        EXPECT_EQ(refusal.header, message->mHeader);
        Click(message->mYesButton);
        mApp->ProcessSafeDeleteList();
        EXPECT_EQ(nullptr, mApp->GetDialog(SimpleOptionsDialog::kMessageDialogId));
    }
    mApp->KillDialog(5);
    mApp->ProcessSafeDeleteList();
    EXPECT_EQ(0, mApp->GetDialogCount());
}

TEST_F(OptionsDialogTest, SceneWithTheBackButton) {
    // At (200, 100), 400 x 240 on the framed back: the white header "Options", the music and
    // sound sliders with their labels, two plain boxes (full screen checked), the back button
    // and the OK button in the sheet's normal blue.
    mApp->mIsWindowed = false;
    mApp->mMusicVolume = 1.0;
    mApp->mSfxVolume = 0.5;
    Open(true);
    DrawAll();
    test::MatchesGolden(mScreen, "options-dialog");
    // The frame's corner, the fill inside, the back button and the OK button.
    EXPECT_TRUE(Near(200, 100, "250,130,0"));
    EXPECT_TRUE(Near(220, 200, "40,40,90"));
    EXPECT_TRUE(Near(200 + 24 + 2, 100 + 146 + 2, "0,0,200"));
    EXPECT_TRUE(Near(224 + 2, 286 + 2, "0,0,200"));
    // The music thumb at the slider's right end, the sound thumb half way (131 of 262).
    EXPECT_TRUE(Near(200 + 104 + 262 + 5, 100 + 50 + 10, "230,230,230"));
    EXPECT_TRUE(Near(200 + 104 + 131 + 5, 100 + 80 + 10, "230,230,230"));
}

} // namespace
} // namespace Tolo
