#include "game/app/MySimpleOptionsDialog.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/MyDialogSkinInst.h"
#include "game/items/StringLookups.h"
#include "game/levels/GameMode.h"
#include "game/screens/TutorialDialog.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabel.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace Tolo {

namespace {
constexpr int kStrRecipeBook = 631;
constexpr int kStrJukebox = 632;
constexpr int kStrRestart = 633;
constexpr int kStrModeScreen = 634;
constexpr int kStrBlackBars = 635;
// Room a button's label leaves beside it.
constexpr int kButtonRoom = 50;
constexpr int kMusicSliderTop = 125;
constexpr int kSliderGap = 30;
// Between a slider's knob and the next slider's label.
constexpr int kSliderLabelGap = 4;
constexpr int kBoxLeft = 66;
constexpr int kBoxTop = 230;
constexpr int kBoxGap = 5;
// The OK button's top stands this far above the dialog's bottom.
constexpr int kOkRise = 80;
constexpr int kButtonGap = 5;
constexpr int kSparkleEdge = 60;
constexpr int kSparkleCel = 4;
constexpr int kRecipeBookTop = 20;

MyApp* GameApp() { return dynamic_cast<MyApp*>(gToloAppBase); }
} // namespace

MySimpleOptionsDialog::MySimpleOptionsDialog(int id, int gameMode) : SimpleOptionsDialog(id, gameMode >= 0) {
    const bool inGame = gameMode >= 0;
    mWidth = std::max(mWidth, kMinWidth);
    mHeight = inGame ? kGameHeight : kMenuHeight;
    if (gMacBuild) {
        mHeight -= kMacHeightCut;
        m3DCheckbox->SetVisible(false);
    }
    mTestSoundId = SOUND_POWERUP;
    mHelpButton->SetVisible(true);

    mRecipeBookButton =
        mSkin->CreateDialogButton(RECIPE_BOOK_BUTTON_ID, this, StrLookup(kStrRecipeBook).c_str(), nullptr);
    mJukeboxButton = mSkin->CreateDialogButton(JUKEBOX_BUTTON_ID, this, StrLookup(kStrJukebox).c_str(), nullptr);
    mBlackBarsCheckbox = mSkin->CreateCheckbox(StrLookup(kStrBlackBars), BLACK_BARS_CHECKBOX_ID, this);
    SyncBlackBarsCheckbox();

    if (inGame) {
        const bool modeRun = gameMode == GameMode_Challenge || gameMode == GameMode_Relax;
        mGameButton =
            modeRun ? mSkin->CreateDialogButton(MODE_SCREEN_BUTTON_ID, this, StrLookup(kStrModeScreen).c_str(), nullptr)
                    : mSkin->CreateDialogButton(RESTART_BUTTON_ID, this, StrLookup(kStrRestart).c_str(), nullptr);
        AddWidget(mGameButton);
    }
    AddWidget(mRecipeBookButton);
    AddWidget(mJukeboxButton);
    AddWidget(mBlackBarsCheckbox);

    int needed;
    if (mRecipeBookButton->mVisible)
        needed = std::max(GetMaxButtonWidth(mYesButton, mBackButton) + kButtonRoom,
                          2 * (GetMaxButtonWidth(mHelpButton, mRecipeBookButton) + kButtonRoom));
    else
        needed = GetMaxButtonWidth(mYesButton, mHelpButton, mBackButton) + kButtonRoom;
    needed = std::max(needed, mBlackBarsCheckbox->mWidth) + mContentInsets.mLeft + mContentInsets.mRight;
    if (needed > mWidth)
        mWidth = needed;

    // The dialog gets the one sparkle its layout places, no random ones.
    if (auto* inst = dynamic_cast<MyDialogSkinInst*>(mSkinInst.get()))
        inst->DontAddSparkles();
}

MySimpleOptionsDialog::~MySimpleOptionsDialog() {
    // The base deletes every child; ours are among them.
}

int MySimpleOptionsDialog::GetMaxButtonWidth(ButtonWidget* a, ButtonWidget* b, ButtonWidget* c) {
    int widest = 0;
    for (ButtonWidget* button : {a, b, c}) {
        if (button != nullptr && button->mVisible)
            widest = std::max(widest, button->GetLabelWidth());
    }
    return widest;
}

void MySimpleOptionsDialog::SyncBlackBarsCheckbox() {
    ToloAppBase* app = gToloAppBase;
    mBlackBarsCheckbox->SetChecked(app != nullptr && app->mBlackBars, false);
    // Black bars only matter in full screen with 3D, and that build offers no 3D choice.
    mBlackBarsCheckbox->SetVisible(mFullScreenCheckbox->IsChecked() && m3DCheckbox->IsChecked() && !gMacBuild);
}

void MySimpleOptionsDialog::RemovedFromManager(WidgetManager* manager) {
    SimpleOptionsDialog::RemovedFromManager(manager);
    // Volumes and choices made from here reach the player's file now, not only at the next
    // level end or shut-down.
    if (MyApp* app = GameApp()) {
        if (FrittoProfile* profile = app->GetCurProfile())
            profile->SaveIfDirty();
    }
}

void MySimpleOptionsDialog::Draw(Graphics* g) { SimpleDialog::Draw(g); }

void MySimpleOptionsDialog::Resize(int x, int y, int width, int height) {
    SimpleOptionsDialog::Resize(x, y, width, height);
    const int left = mContentInsets.mLeft;
    const int right = mContentInsets.mRight;
    const int contentWidth = width - left - right;

    // The second slider stands under the first one's knob and its own label, however tall the
    // knob is drawn.
    const int sliderGap =
        std::max(kSliderGap, mMusicVolumeSlider->mHeight + mSfxVolumeLabel->mHeight + kSliderLabelGap);
    mMusicVolumeSlider->Resize(left, kMusicSliderTop, contentWidth, mMusicVolumeSlider->mHeight);
    mSfxVolumeSlider->Resize(left, kMusicSliderTop + sliderGap, contentWidth, mMusicVolumeSlider->mHeight);
    for (auto [label, slider] : {std::pair<SimpleLabel*, Slider*>{mMusicVolumeLabel, mMusicVolumeSlider},
                                 std::pair<SimpleLabel*, Slider*>{mSfxVolumeLabel, mSfxVolumeSlider}})
        label->Move((width - label->mWidth) / 2, slider->mY - label->mHeight);

    // OK is a widget of the manager; the column above it belongs to the dialog.
    const int buttonX = (left + right) / 2;
    const int okTop = height - kOkRise;
    const int okHeight = mYesButton->mHeight;
    mYesButton->Resize(x + buttonX, y + okTop, contentWidth, okHeight);
    int top = okTop;
    for (ButtonWidget* button : {static_cast<ButtonWidget*>(mBackButton), static_cast<ButtonWidget*>(mGameButton),
                                 static_cast<ButtonWidget*>(mJukeboxButton), static_cast<ButtonWidget*>(mHelpButton)}) {
        if (button == nullptr || (button == mBackButton && !button->mVisible))
            continue;
        top -= okHeight + kButtonGap;
        button->Resize(buttonX, top, contentWidth, okHeight);
    }
    if (mRecipeBookButton->mVisible) {
        const int half = contentWidth / 2;
        mHelpButton->Resize(buttonX, mHelpButton->mY, half, okHeight);
        mRecipeBookButton->Resize(buttonX + half, mHelpButton->mY, half, okHeight);
    }
    PlaceCheckboxes(mSfxVolumeSlider->mY + mSfxVolumeSlider->mHeight, top);

    auto* inst = dynamic_cast<MyDialogSkinInst*>(mSkinInst.get());
    if (inst != nullptr && inst->mSparkles.empty())
        inst->AddSparkle(width - kSparkleEdge, mFullScreenCheckbox->mY, kSparkleCel);
}

void MySimpleOptionsDialog::PlaceCheckboxes(int bandTop, int bandBottom) {
    // The boxes shown (3D is hidden where it cannot be offered, black bars unless they apply)
    // stand centred in the band between the sliders and the buttons, so a hidden box leaves
    // no empty row; from kBoxTop down when that band is too short for them.
    std::vector<Checkbox*> shown;
    for (Checkbox* box : {m3DCheckbox, mFullScreenCheckbox, static_cast<Checkbox*>(mBlackBarsCheckbox)}) {
        if (box->mVisible)
            shown.push_back(box);
    }
    int height = 0;
    for (Checkbox* box : shown)
        height += box->mHeight + (height > 0 ? kBoxGap : 0);
    int y = bandBottom - bandTop >= height ? bandTop + (bandBottom - bandTop - height) / 2 : kBoxTop;
    for (Checkbox* box : {m3DCheckbox, mFullScreenCheckbox, static_cast<Checkbox*>(mBlackBarsCheckbox)}) {
        box->Move(kBoxLeft, y);
        if (box->mVisible)
            y += box->mHeight + kBoxGap;
    }
}

void MySimpleOptionsDialog::ButtonDepress(int id) {
    if (id == RECIPE_BOOK_BUTTON_ID) {
        MyApp* app = GameApp();
        if (app == nullptr || app->GetCurProfile() == nullptr)
            return;
        auto* book = new TutorialDialog(false);
        book->SetShowRecipes(app->GetCurProfile());
        book->Resize((app->mWidth - book->mWidth) / 2, kRecipeBookTop, book->mWidth, book->mHeight);
        app->AddDialog(TutorialDialog::kDialogId, book);
        if (mManager != nullptr)
            mManager->SetFocus(book);
        book->ScrollOn();
        return;
    }
    if (id == JUKEBOX_BUTTON_ID) {
        if (MyApp* app = GameApp())
            app->DoJukeboxDialog();
        return;
    }
    SimpleOptionsDialog::ButtonDepress(id);
}

void MySimpleOptionsDialog::CheckboxChecked(int id, bool checked) {
    SimpleOptionsDialog::CheckboxChecked(id, checked);
    if (id == BLACK_BARS_CHECKBOX_ID) {
        if (gToloAppBase != nullptr)
            gToloAppBase->mBlackBars = checked;
        return;
    }
    SyncBlackBarsCheckbox();
    // The black-bars box comes and goes with full screen: the boxes shown stand anew.
    PlaceCheckboxes(mSfxVolumeSlider->mY + mSfxVolumeSlider->mHeight, mHelpButton->mY);
}

} // namespace Tolo
