/*
 * Builds and lays out the item-choice dialog. The constructor makes the two page buttons and three
 * ItemChooseButtons, then InitChoices asks gItemChooser for the choices of the next level and
 * hands one page of them to the buttons. Resize stacks the buttons in fixed rows and places the
 * page and footer buttons. Draw paints only the header: with the background it fills black and
 * writes mHeader, while embedded it writes a plain header line. Update refreshes the choices after
 * a string reload and drives the random pick's timed steps through mRandomCounter.
 */
#include "game/screens/ItemChooseDialog.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "game/screens/ItemChooseButton.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kStrHeader = 449;
constexpr int kStrEmbeddedHeader = 450;
constexpr int kStrNextPage = 4;
constexpr int kStrPrevPage = 5;
constexpr int kStrButton = 1;
constexpr int kButtonX = 60;
constexpr int kFirstButtonY = 50;
constexpr int kButtonPitch = 140;
constexpr int kButtonHeight = 100;
constexpr int kOwnButtonMinWidth = 165;
constexpr int kOwnButtonMaxWidth = 1000;
const Color kEmbeddedHeaderColor(0xDC, 0xDC, 0xDB);
const Color kDebugHeaderColor(0xFF, 0x00, 0xFF);

} // namespace

ItemChooseDialog::ItemChooseDialog(MyApp* app)
    : SimpleDialog(kDialogId, true, StrLookup(kStrHeader), std::string(), StrLookup(kStrButton), BUTTONS_FOOTER),
      mApp(app), mProfile(app->GetCurProfile()) {
    mWidth = kWidth;
    DialogSkin* skin = mSkin;
    mNextPageButton = skin->CreateDialogButton(kNextPageId, this, StrLookup(kStrNextPage).c_str(), nullptr);
    mPrevPageButton = skin->CreateDialogButton(kPrevPageId, this, StrLookup(kStrPrevPage).c_str(), nullptr);
    AddWidget(mNextPageButton);
    AddWidget(mPrevPageButton);
    for (int i = 0; i < kNumButtons; ++i) {
        mButtons[i] = new ItemChooseButton(i, this);
        AddWidget(mButtons[i]);
    }
    // The choices are filled before the dialog has a manager, so CenterOnWindow is skipped here.
    InitChoices();
}

ItemChooseDialog::~ItemChooseDialog() { RemoveAllWidgets(true); }

int ItemChooseDialog::ChoiceLevel() const {
    // A debug level of 0 or more overrides the profile's play level; -1 means none is set.
    if (mDebugLevel >= 0)
        return mDebugLevel;
    return mProfile != nullptr ? mProfile->mPlayLevel : 0;
}

bool ItemChooseDialog::InitChoices() {
    const int level = ChoiceLevel();
    if (mDebugLevel >= 0) {
        int stage = 0;
        int inStage = 0;
        if (LevelParser* parser = mApp->GetLevelParser())
            parser->GetStageAndLevelFromLevelNum(mDebugLevel, stage, inStage);
        // The debug header shows the stage and the level within it as the level parser gives them;
        // with no parser both read 0.
        mHeader = "Choose Item (Level " + std::to_string(stage) + "-" + std::to_string(inStage) + ")";
        MarkDirty();
    }
    mChoices.clear();
    if (mProfile != nullptr)
        gItemChooser.GetChoices(mProfile, mChoices, level + 1);
    mNextPageButton->SetVisible(false);
    mPrevPageButton->SetVisible(false);
    mPage = 0;
    InitButtons();
    mApp->ClearUpdateBacklog(false);
    if (!mChoices.empty() && mManager != nullptr)
        CenterOnWindow();
    // False when there are no choices, which the debug search keys use to skip levels.
    return !mChoices.empty();
}

void ItemChooseDialog::CenterOnWindow() {
    // Centres within 800 pixels across and, by the preferred height, within 600 down; the width
    // and height passed are the current ones.
    Resize(400 - mWidth / 2, 300 - GetPreferredHeight(mWidth) / 2, mWidth, mHeight);
}

void ItemChooseDialog::InitButtons() {
    for (int i = 0; i < kNumButtons; ++i) {
        // Page p shows choices 3p to 3p+2, and a button past the end gets null and hides: five
        // choices on page 1 fill two buttons and hide the third.
        const size_t index = static_cast<size_t>(mPage * kNumButtons + i);
        mButtons[i]->Init(index < mChoices.size() ? &mChoices[index] : nullptr);
    }
    MarkDirty();
}

void ItemChooseDialog::SetDrawBackground(bool on) {
    // Modal state, background and footer button all follow the one flag, so the embedded look also
    // ignores clicks outside its buttons.
    mIsModal = on;
    mDrawBackground = on;
    if (mYesButton != nullptr)
        mYesButton->SetVisible(on);
}

void ItemChooseDialog::ShowChoices(bool show) {
    for (ItemChooseButton* button : mButtons) {
        // Buttons with no choice stay hidden instead of fading in.
        if (button->mInfo == nullptr)
            continue;
        if (show)
            button->FadeIn(kFadeTicks);
        else
            button->FadeOut(kFadeTicks);
    }
}

int ItemChooseDialog::GetPreferredHeight(int) {
    const int cel = IMAGE_ITEM_BUTTON != nullptr ? IMAGE_ITEM_BUTTON->GetCelHeight() : 0;
    const int n = static_cast<int>(mChoices.size());
    // Each row costs the cel height plus 20, and more than one page adds 35 for the page buttons:
    // two choices with a 100-high cel give 360, a long list gives 515.
    if (n > kNumButtons)
        return (cel + 20) * kNumButtons + 155;
    return (cel + 20) * n + 120;
}

void ItemChooseDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    int rowY = kFirstButtonY;
    for (ItemChooseButton* button : mButtons) {
        // During the random pick the rows stay where they are, whatever the new size.
        if (mKeepButtonRows)
            rowY = button->mY;
        // Rows start at y 50, 140 apart, each 100 high and inset 60 from both sides.
        button->Resize(kButtonX, rowY, width - 2 * kButtonX, kButtonHeight);
        rowY += kButtonPitch;
    }
    // Next sits 150 from the right edge and 70 above the bottom; Previous takes its size and top
    // and is placed beside it with a 30-pixel gap.
    mNextPageButton->Resize(width - 150, height - 70, 120, mNextPageButton->mHeight);
    mPrevPageButton->Layout(LF_SAME_WIDTH | LF_SAME_HEIGHT | LF_SET_LEFT | LF_ALIGN_TOP, mNextPageButton, 30);
    if (mYesButton != nullptr) {
        // The footer button is its label width plus 50, held between 165 and 1000, and centred
        // across the dialog's width from x.
        const int own = std::clamp(mYesButton->GetLabelWidth() + 50, kOwnButtonMinWidth, kOwnButtonMaxWidth);
        mYesButton->Resize(x + (width - own) / 2, mYesButton->mY, own, mYesButton->mHeight);
    }
}

void ItemChooseDialog::Draw(Graphics* g) {
    // The header is placed above the first row of buttons, so it moves with them.
    const int headerY = mButtons[0]->mY;
    if (mDrawBackground) {
        g->SetColor(Color(0, 0, 0));
        g->FillRect(0, 0, mWidth, mHeight);
        if (mHeaderFont != nullptr)
            g->SetFont(mHeaderFont);
        g->SetColor(kDebugHeaderColor);
        WriteCenteredLine(g, headerY - 40, mHeader);
        return;
    }
    if (FONT_MEDIUM == nullptr)
        return;
    g->SetFont(FONT_MEDIUM);
    g->SetColor(kEmbeddedHeaderColor);
    WriteCenteredLine(g, headerY - 35, StrLookup(kStrEmbeddedHeader));
}

void ItemChooseDialog::DrawOverlay(Graphics*) {}

void ItemChooseDialog::MouseDown(int x, int y, int button, int clickCount) {
    // When embedded, clicks between the buttons are ignored, and IsPointVisible below lets such
    // points fall through.
    if (mDrawBackground)
        SimpleDialog::MouseDown(x, y, button, clickCount);
}

bool ItemChooseDialog::IsPointVisible(int x, int y) {
    if (mDrawBackground)
        return true;
    for (ItemChooseButton* button : mButtons) {
        // Only visible buttons count, so hidden and faded-out buttons let clicks pass.
        if (button->mVisible && button->GetRect().Contains(x, y))
            return true;
    }
    return false;
}

void ItemChooseDialog::Update() {
    SimpleDialog::Update();
    // After a string reload, each choice is replaced by the catalogue's entry with the same id so
    // names and descriptions pick up the reloaded strings, and then the buttons are rebuilt.
    if (gStringsReloaded) {
        for (ItemChooseInfo& choice : mChoices) {
            if (const ItemChooseInfo* fresh = gItemChooser.GetInfoById(choice.mId))
                choice = *fresh;
        }
        gItemChooser.SetShownWords(mChoices);
        InitButtons();
    }
    if (mRandomCounter == 0)
        return;
    // The counter steps once per update from 1: every 15th tick up to 90 moves the highlight, six
    // moves in all; 105 settles the pick and fades the rest; 130 jumps to 2130; and 2280 reports
    // the pick 150 ticks later.
    ++mRandomCounter;
    if (mRandomCounter < 105 && mRandomCounter % 15 == 0) {
        DoRandomCycle();
        // One choice needs no suspense.
        if (mChoices.size() == 1)
            mRandomCounter = 104;
    } else if (mRandomCounter == 105) {
        FinishRandomCycle();
    } else if (mRandomCounter == 130) {
        mRandomCounter = 2130;
    } else if (mRandomCounter >= 2280) {
        mRandomCounter = 0;
        // The counter is cleared first because ButtonDepress ignores presses while it runs.
        ButtonDepress(mRandomSelection);
    }
}

void ItemChooseDialog::ReportToListener(int buttonId) {
    // Passes this dialog's id and the button id to the listener, if one is set.
    if (mDialogListener != nullptr)
        mDialogListener->DialogButtonDepress(kDialogId, buttonId);
}

} // namespace Tolo
