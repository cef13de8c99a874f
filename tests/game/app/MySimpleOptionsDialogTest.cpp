// The game's options dialog: which controls show from the menus and in each game mode, its
// height and width, the black-bars box, the layout of its sliders, boxes and button column,
// its one sparkle, and what its controls do on the real application.
#include "GameDialogHarness.h"

#include "core/ToloRegistry.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyDialogSkinInst.h"
#include "game/app/MySimpleOptionsDialog.h"
#include "game/screens/JukeboxDialog.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabel.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

constexpr int kOptions = 5;

class MySimpleOptionsDialogTest : public GameDialogHarness {
protected:
    // The ids of the controls shown; OK counts as 1000.
    static std::set<int> Shown(MySimpleOptionsDialog& d) {
        std::set<int> shown;
        const std::pair<Widget*, int> controls[] = {
            {d.mBackButton, 0},      {d.mFullScreenCheckbox, 1}, {d.m3DCheckbox, 2},    {d.mMusicVolumeSlider, 3},
            {d.mSfxVolumeSlider, 4}, {d.mHelpButton, 5},         {d.mCreditsButton, 6}, {d.mRecipeBookButton, 7},
            {d.mJukeboxButton, 8},   {d.mBlackBarsCheckbox, 11}, {d.mYesButton, 1000},
        };
        for (const auto& [widget, id] : controls) {
            if (widget != nullptr && widget->mVisible)
                shown.insert(id);
        }
        if (d.mGameButton != nullptr && d.mGameButton->mVisible)
            shown.insert(d.mGameButton->mId);
        return shown;
    }

    MySimpleOptionsDialog* Open() {
        App()->DoOptionsDialog();
        SettleScrolling();
        return dynamic_cast<MySimpleOptionsDialog*>(mApp->GetDialog(kOptions));
    }
};

TEST_F(MySimpleOptionsDialogTest, ControlsAndHeightFollowTheGameModeAndTheBuild) {
    struct Case {
        int mode;
        int mac;
        int height;
        std::set<int> shown;
    };
    const Case cases[] = {
        {-1, 0, 500, {1, 2, 3, 4, 5, 7, 8, 1000}},      {-1, 1, 440, {1, 3, 4, 5, 7, 8, 1000}},
        {0, 0, 580, {0, 1, 2, 3, 4, 5, 7, 8, 9, 1000}}, {1, 0, 580, {0, 1, 2, 3, 4, 5, 7, 8, 10, 1000}},
        {2, 1, 520, {0, 1, 3, 4, 5, 7, 8, 10, 1000}},   {3, 0, 580, {0, 1, 2, 3, 4, 5, 7, 8, 9, 1000}},
    };
    for (const Case& c : cases) {
        gMacBuild = c.mac;
        MySimpleOptionsDialog dialog(kOptions, c.mode);
        EXPECT_EQ(dialog.mHeight, c.height) << "mode " << c.mode << " mac " << c.mac;
        EXPECT_EQ(Shown(dialog), c.shown) << "mode " << c.mode << " mac " << c.mac;
        EXPECT_EQ(dialog.mWidth, 365) << "short labels leave the least width";
        EXPECT_EQ(dialog.mTestSoundId, SOUND_POWERUP);
    }
}

TEST_F(MySimpleOptionsDialogTest, TheBlackBarsBoxShowsOnlyForFullScreenWith3DOutsideTheMacBuild) {
    for (int mac : {0, 1}) {
        gMacBuild = mac;
        mApp->mBlackBars = true;
        MySimpleOptionsDialog dialog(kOptions, -1);
        EXPECT_FALSE(dialog.mBlackBarsCheckbox->mVisible) << "windowed at the start";
        dialog.mFullScreenCheckbox->SetChecked(true, false);
        dialog.m3DCheckbox->SetChecked(true, false);
        dialog.CheckboxChecked(1, true);
        EXPECT_EQ(dialog.mBlackBarsCheckbox->mVisible, mac == 0) << "mac " << mac;
        EXPECT_TRUE(dialog.mBlackBarsCheckbox->IsChecked()) << "as the stored setting";

        dialog.mBlackBarsCheckbox->SetChecked(false, true);
        EXPECT_FALSE(mApp->mBlackBars);

        // Leaving full screen hides the box at once; coming back shows the stored choice.
        dialog.mFullScreenCheckbox->SetChecked(false, false);
        dialog.CheckboxChecked(1, false);
        EXPECT_FALSE(dialog.mBlackBarsCheckbox->mVisible);
        dialog.mFullScreenCheckbox->SetChecked(true, false);
        dialog.CheckboxChecked(1, true);
        EXPECT_EQ(dialog.mBlackBarsCheckbox->mVisible, mac == 0);
        EXPECT_FALSE(dialog.mBlackBarsCheckbox->IsChecked());
    }
}

TEST_F(MySimpleOptionsDialogTest, LongLabelsWidenTheDialog) {
    struct Case {
        std::string recipeBook;
        std::string blackBars;
        int width;
    };
    // Labels are 8 pixels a character; insets 48 + 48; each button keeps 50 beside its label.
    const Case cases[] = {
        {"Recipes", "Bars", 365},
        // Help and the recipe book share a row: 2 x (240 + 50) + 96.
        {std::string(30, 'r'), "Bars", 676},
        // The box: 20 + 5 + 480, + 96.
        {"Recipes", std::string(60, 'b'), 601},
    };
    for (const Case& c : cases) {
        LoadStrings({{631, {c.recipeBook, ""}}, {635, {c.blackBars, ""}}});
        MySimpleOptionsDialog dialog(kOptions, -1);
        EXPECT_EQ(dialog.mWidth, c.width) << c.recipeBook << " / " << c.blackBars;
    }
}

TEST_F(MySimpleOptionsDialogTest, TheWidestLabelCountsOnlyButtonsThatExistAndShow) {
    std::unique_ptr<DialogButton> a(mSkin->CreateDialogButton(1, nullptr, "abc", nullptr));
    std::unique_ptr<DialogButton> b(mSkin->CreateDialogButton(2, nullptr, "abcdef", nullptr));
    std::unique_ptr<DialogButton> c(mSkin->CreateDialogButton(3, nullptr, "abcdefghij", nullptr));
    EXPECT_EQ(MySimpleOptionsDialog::GetMaxButtonWidth(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(MySimpleOptionsDialog::GetMaxButtonWidth(a.get(), b.get(), c.get()), 80);
    c->SetVisible(false);
    EXPECT_EQ(MySimpleOptionsDialog::GetMaxButtonWidth(a.get(), nullptr, c.get()), 24);
    a->SetVisible(false);
    EXPECT_EQ(MySimpleOptionsDialog::GetMaxButtonWidth(a.get(), c.get()), 0);
}

// The check boxes shown stand 5 apart at x 66, centred (to a pixel) in the band between the
// second slider's bottom and the top of the buttons' column: no hidden box leaves a gap.
void ExpectBoxesCentredInTheBand(const MySimpleOptionsDialog& d) {
    std::vector<const Checkbox*> shown;
    for (const Checkbox* box : {d.m3DCheckbox, d.mFullScreenCheckbox, static_cast<Checkbox*>(d.mBlackBarsCheckbox)}) {
        EXPECT_EQ(box->mX, 66);
        if (box->mVisible)
            shown.push_back(box);
    }
    ASSERT_FALSE(shown.empty());
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->mY, shown[i - 1]->mY + shown[i - 1]->mHeight + 5);
    const int above = shown.front()->mY - (d.mSfxVolumeSlider->mY + d.mSfxVolumeSlider->mHeight);
    const int below = d.mHelpButton->mY - (shown.back()->mY + shown.back()->mHeight);
    EXPECT_GE(above, 0);
    EXPECT_NEAR(above, below, 1);
}

// From the menu, 365 x 500: centred at x 400 - 182 = 218, y 50. Boxes are 20 high, buttons
// 30; OK's top stands 80 above the bottom, the column 35 a step above it. The second slider
// stands under the first one's knob (16 high) and its own label, at least 30 below it.
TEST_F(MySimpleOptionsDialogTest, OpenedFromTheMenuItIsCentredAndLaidOut) {
    MySimpleOptionsDialog* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetRect(), TRect<int>(218, 50, 365, 500));
    EXPECT_EQ(d->mMusicVolumeSlider->GetRect(), TRect<int>(48, 125, 269, 16));
    const int sfxTop = 125 + std::max(30, 16 + d->mSfxVolumeLabel->mHeight + 4);
    EXPECT_EQ(d->mSfxVolumeSlider->GetRect(), TRect<int>(48, sfxTop, 269, 16));
    for (auto [label, slider] : {std::pair<SimpleLabel*, Slider*>{d->mMusicVolumeLabel, d->mMusicVolumeSlider},
                                 std::pair<SimpleLabel*, Slider*>{d->mSfxVolumeLabel, d->mSfxVolumeSlider}}) {
        EXPECT_EQ(label->mX, (365 - label->mWidth) / 2);
        EXPECT_EQ(label->mY + label->mHeight, slider->mY);
    }
    EXPECT_GT(d->mSfxVolumeLabel->mY, d->mMusicVolumeSlider->mY + d->mMusicVolumeSlider->mHeight);
    ExpectBoxesCentredInTheBand(*d);
    EXPECT_EQ(d->mYesButton->GetRect(), TRect<int>(218 + 48, 50 + 420, 269, 30));
    EXPECT_EQ(d->mJukeboxButton->GetRect(), TRect<int>(48, 385, 269, 30));
    EXPECT_EQ(d->mHelpButton->GetRect(), TRect<int>(48, 350, 134, 30));
    EXPECT_EQ(d->mRecipeBookButton->GetRect(), TRect<int>(48 + 134, 350, 134, 30));

    auto* inst = dynamic_cast<MyDialogSkinInst*>(d->mSkinInst.get());
    ASSERT_NE(inst, nullptr);
    ASSERT_EQ(inst->mSparkles.size(), 1u);
    EXPECT_EQ(inst->mSparkles[0].mX, 365 - 60);
    EXPECT_EQ(inst->mSparkles[0].mY, d->mFullScreenCheckbox->mY);
    EXPECT_EQ(inst->mSparkles[0].mCel, 4);
    inst->MakeSparkles();
    EXPECT_EQ(inst->mSparkles.size(), 1u) << "no random sparkles";
}

TEST_F(MySimpleOptionsDialogTest, InAGameTheColumnHoldsTheMenuAndGameButtons) {
    for (int mac : {0, 1}) {
        gMacBuild = mac;
        MySimpleOptionsDialog d(kOptions, 0);
        d.Resize(100, 10, d.mWidth, d.mHeight);
        const int okTop = d.mHeight - 80;
        EXPECT_EQ(d.mYesButton->mY, 10 + okTop);
        EXPECT_EQ(d.mBackButton->mY, okTop - 35);
        EXPECT_EQ(d.mGameButton->mY, okTop - 70);
        EXPECT_EQ(d.mJukeboxButton->mY, okTop - 105);
        EXPECT_EQ(d.mHelpButton->mY, okTop - 140);
        EXPECT_EQ(d.mRecipeBookButton->mY, okTop - 140);
        // Without the 3D box the others close up, centred in the band as before.
        EXPECT_EQ(d.m3DCheckbox->mVisible, !mac);
        ExpectBoxesCentredInTheBand(d);
    }
}

TEST_F(MySimpleOptionsDialogTest, TheSlidersSetTheVolumes) {
    MySimpleOptionsDialog* d = Open();
    ASSERT_NE(d, nullptr);
    // A press at a slider's left end takes it to 0, at its right end to 1.
    for (Slider* slider : {d->mMusicVolumeSlider, d->mSfxVolumeSlider}) {
        for (int end : {0, 1}) {
            const int x = d->mX + slider->mX + (end == 0 ? 1 : slider->mWidth - 2);
            const int y = d->mY + slider->mY + slider->mHeight / 2;
            mManager->MouseMove(x, y);
            mManager->MouseDown(x, y, 1);
            mManager->MouseUp(x, y, 1);
            const double volume = slider == d->mMusicVolumeSlider ? mApp->mMusicVolume : mApp->mSfxVolume;
            EXPECT_NEAR(volume, end, 0.02) << (slider == d->mMusicVolumeSlider ? "music" : "effects");
        }
    }
}

TEST_F(MySimpleOptionsDialogTest, TheJukeboxButtonOpensTheJukeboxOverTheOptions) {
    MySimpleOptionsDialog* d = Open();
    ASSERT_NE(d, nullptr);
    ClickChild(d, d->mJukeboxButton);
    auto* jukebox = dynamic_cast<JukeboxDialog*>(mApp->GetDialog(19));
    ASSERT_NE(jukebox, nullptr);
    EXPECT_EQ(mApp->GetDialog(kOptions), d) << "the options stay open under it";
    EXPECT_EQ(mApp->mDialogList.back()->mId, 19);
    // Come to rest, it covers them whole, their OK (a widget of the manager) included: no
    // second OK shows.
    SettleScrolling();
    ASSERT_FALSE(jukebox->IsScrolling());
    const TRect<int> over = jukebox->GetRect();
    for (const TRect<int>& under : {d->GetRect(), d->mYesButton->GetRect()}) {
        EXPECT_LE(over.mX, under.mX);
        EXPECT_LE(over.mY, under.mY);
        EXPECT_GE(over.mX + over.mWidth, under.mX + under.mWidth);
        EXPECT_GE(over.mY + over.mHeight, under.mY + under.mHeight);
    }
}

TEST_F(MySimpleOptionsDialogTest, TheRecipeBookNeedsAPlayer) {
    MySimpleOptionsDialog* d = Open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(App()->GetCurProfile(), nullptr);
    ClickChild(d, d->mRecipeBookButton);
    EXPECT_EQ(mApp->mDialogList.size(), 1u);
}

// Closing the options saves the player's changed settings at once: a crash afterwards loses
// nothing.
TEST_F(MySimpleOptionsDialogTest, OkClosesTheDialogAndSavesTheChangedPlayer) {
    RegistryFileOpen(mFolder + "registry.bin");
    ProfileMgr* players = App()->mProfileMgr;
    players->SetCurProfile(players->CreateProfile("Ann"));
    FrittoProfile* ann = App()->GetCurProfile();
    ASSERT_NE(ann, nullptr);
    MySimpleOptionsDialog* d = Open();
    ASSERT_NE(d, nullptr);
    ann->SetShuffleSongs(!ann->mShuffleSongs);
    ASSERT_TRUE(ann->mDirty);
    Click(d->mYesButton);
    mApp->ProcessSafeDeleteList();
    EXPECT_EQ(mApp->GetDialog(kOptions), nullptr);
    EXPECT_FALSE(ann->mDirty);

    FrittoProfile reread;
    reread.mId = ann->mId;
    reread.mName = ann->mName;
    reread.LoadDetails();
    EXPECT_EQ(reread.mShuffleSongs, ann->mShuffleSongs);
    RegistryFileReset();
}

} // namespace
