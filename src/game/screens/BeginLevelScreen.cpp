/*
 * Runs the level intro. On joining the manager it decides whether the level offers an item choice.
 * The newest level shows that choice at once, before any Board exists; a replay builds the Board
 * and its customer portraits straight away. The portraits are one widget for each distinct
 * customer kind in the Board's queue, set out in one or two centred rows, and clicking one
 * explains it in the intro panel. Button and dialog answers switch between playing, the map, the
 * item choice and its slides, and all of them are ignored while a slide runs.
 */
#include "game/screens/BeginLevelScreen.h"

#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/WidgetMover.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/screens/BeginLevelCharWidget.h"
#include "game/screens/CharacterSort.h"
#include "game/screens/CustomerIntroDialog.h"
#include "game/screens/ItemChooseDialog.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cctype>

namespace Tolo {

namespace {

constexpr int kStrPlay = 451;
constexpr int kStrBack = 452;
constexpr int kStrChoice = 453;
constexpr int kStrCustomers = 454;
constexpr int kStrRandom = 455;
constexpr int kButtonPadding = 45;
// The hidden button row sits this far below the visible one; InitButtons and the slides move
// buttons between the two rows.
constexpr int kHiddenRowDrop = 100;
// On the newest level below this the choice leads straight into the level, except on the
// levels that introduce new customers.
constexpr int kFirstLevelShowingCharacters = 15;
// These two kinds get their own click sounds in NotifyMouseDownChar: the dog bag kind plays the
// mad dog sound and the mimic kind plays none.
constexpr int kMimicKind = 16;
constexpr int kDogBagKind = 20;
// These are the ASCII control codes that KeyChar receives for Ctrl+Q and Ctrl+R.
constexpr char kCtrlQ = 17;
constexpr char kCtrlR = 18;

} // namespace

BeginLevelScreen::BeginLevelScreen(MyApp* app) : LevelScreen(app) {
    mShowLevelName = true;
    mLeftButton->mId = kBackId;
    mMiddleButton->mId = kChoiceId;
    mRightButton->mId = kPlayId;
    mRandomButton = CreateOvalButton(kRandomId, this, std::string());
    mCustomersButton = CreateOvalButton(kCustomersId, this, std::string());
    AddWidget(mRandomButton);
    AddWidget(mCustomersButton);
    mCustomerIntro = new CustomerIntroDialog(0);
    mMover = new WidgetMover();
    mButtonsReady = true;
    CalcTitle();
}

BeginLevelScreen::~BeginLevelScreen() {
    delete mMover;
    delete mCustomerIntro;
    delete mItemDialog;
}

void BeginLevelScreen::AddedToManager(WidgetManager* manager) {
    // The base places the buttons before the row positions below are known.
    mButtonsReady = false;
    LevelScreen::AddedToManager(manager);
    mButtonsReady = true;
    // The row positions are read from the left button only after the base has placed it.
    mButtonRowY = mLeftButton->mY;
    mButtonRowHiddenY = mButtonRowY + kHiddenRowDrop;
    // With no profile, the screen behaves as if it were on the newest level.
    mOnMaxLevel = mProfile == nullptr || mProfile->IsOnMaxLevel();

    // Passing false only builds the dialog and keeps it in mItemDialog without showing it.
    if (DoItemChooseDialog(false)) {
        mHasItemChoice = true;
        if (mOnMaxLevel) {
            // The newest level asks for the choice first; its Board comes after it.
            ShowItemChooseDialog();
            mShownAtStart = true;
            // No Board is built here; SlideDialog builds it once the dialog has slid away and
            // mBoard is still null.
            InitButtons();
            return;
        }
        // Replaying: the middle button offers the choice later.
        delete mItemDialog;
        mItemDialog = nullptr;
    } else {
        // Without a choice, the middle button has nothing to offer.
        mMiddleButton->SetVisible(false);
    }
    InitBoard();
    InitButtons();
}

void BeginLevelScreen::RemovedFromManager(WidgetManager* manager) {
    LevelScreen::RemovedFromManager(manager);
    KillItemChooseDialog();
}

void BeginLevelScreen::InitButtons() {
    if (!mButtonsReady)
        return;
    mLeftButton->mLabel = StrLookup(kStrBack);
    mRightButton->mLabel = StrLookup(kStrPlay);
    mMiddleButton->mLabel = StrLookup(kStrChoice);
    mMiddleButton->mId = kChoiceId;
    LevelScreen::InitButtons();

    mRandomButton->mLabel = StrLookup(kStrRandom);
    mCustomersButton->mLabel = StrLookup(kStrCustomers);
    const int randomWidth = mRandomButton->GetLabelWidth() + kButtonPadding;
    const int customersWidth = mCustomersButton->GetLabelWidth() + kButtonPadding;
    // While the dialog is open, Choice and Play drop to the hidden row and Random and Customers
    // take the visible row; otherwise the rows are swapped. Example: a label 80 wide gives a
    // button 125 wide.
    const int upper = mItemDialogShown ? mButtonRowHiddenY : mButtonRowY;
    const int lower = mItemDialogShown ? mButtonRowY : mButtonRowHiddenY;
    mMiddleButton->Move(mMiddleButton->mX, upper);
    mRightButton->Move(mRightButton->mX, upper);
    // Random is centred under the middle button, and Customers is aligned to the right edge of the
    // right button.
    mRandomButton->Resize(mMiddleButton->mX + (mMiddleButton->mWidth - randomWidth) / 2, lower, randomWidth,
                          mRandomButton->mHeight);
    mCustomersButton->Resize(mRightButton->mX + mRightButton->mWidth - customersWidth, lower, customersWidth,
                             mCustomersButton->mHeight);
    DetermineButtonVisibility();
}

void BeginLevelScreen::DetermineButtonVisibility() {
    // On the newest level the player must choose before going back to the customers.
    mCustomersButton->SetVisible(!mOnMaxLevel || mItemChosen);
}

// Example: on newest level 7 the result is false (7 < 15 and not 6, 9 or 12), so a choice goes
// straight into the level. Level 9, or any replayed level, gives true.
bool BeginLevelScreen::NeedShowCharacters() {
    const int level = mProfile != nullptr ? mProfile->mPlayLevel : 0;
    const bool introducesCustomers = level == 6 || level == 9 || level == 12;
    return !(mOnMaxLevel && level < kFirstLevelShowingCharacters && !introducesCustomers);
}

ItemChooseDialog* BeginLevelScreen::GetShownItemDialog() {
    if (!mItemDialogShown)
        return nullptr;
    // The cast yields null if the dialog under that id is not an ItemChooseDialog.
    return dynamic_cast<ItemChooseDialog*>(mApp->GetDialog(ItemChooseDialog::kDialogId));
}

bool BeginLevelScreen::IsDoingRandom() {
    ItemChooseDialog* dialog = GetShownItemDialog();
    return dialog != nullptr && dialog->IsRandomRunning();
}

void BeginLevelScreen::InitBoard() {
    delete mBoard;
    mBoard = new Board(mApp);
    mBoard->Reset();
    InitCustomers();
    mApp->ClearUpdateBacklog(false);
}

void BeginLevelScreen::RemoveCustomers() {
    // The intro's link to a portrait is cleared as well, so it never points at a deleted widget.
    for (BeginLevelCharWidget* widget : mCharWidgets) {
        RemoveWidget(widget);
        delete widget;
    }
    mCharWidgets.clear();
    mCustomerIntro->SetCharWidget(nullptr);
}

void BeginLevelScreen::InitCustomers() {
    RemoveCustomers();
    if (mBoard == nullptr)
        return;
    // Kinds are kept once each, in queue order, and then ordered by CharacterSort.
    std::vector<int> kinds;
    for (const SmartPtr<Customer>& customer : mBoard->mCustomerQueue) {
        if (std::find(kinds.begin(), kinds.end(), customer->mType) == kinds.end())
            kinds.push_back(customer->mType);
    }
    std::sort(kinds.begin(), kinds.end(), CharacterSort());

    const int n = static_cast<int>(kinds.size());
    // Example: 7 kinds make one row of 7, with step 74 and rowX = (mWidth - 506) / 2. 13 kinds
    // make rows of 7 and 6, with the second row shifted 37 to the right. More than 20 kinds
    // narrows the gap to 8.
    const int perRow = n <= 10 ? n : (n + 1) / 2;
    const int gap = n <= 20 ? 12 : 8;
    const int step = BeginLevelCharWidget::kWidth + gap;
    const int rowX = (mWidth - (perRow * BeginLevelCharWidget::kWidth + gap * (perRow - 1))) / 2;
    int x = rowX;
    // A single row starts at y 158; two rows start higher, at 138, to make room.
    int y = n <= 10 ? 158 : 138;
    BeginLevelCharWidget* firstNew = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % perRow == 0) {
            // Each new row starts kWidth (62) below the one before it.
            y += BeginLevelCharWidget::kWidth;
            // An odd count leaves the second row one short, so it is centred under the first.
            x = rowX + (n % 2 != 0 ? step / 2 : 0);
        }
        auto* widget = new BeginLevelCharWidget(this, kinds[i]);
        widget->mBaseX = x;
        // mBaseX keeps the resting position; the widget itself is placed at the current slide
        // offset.
        widget->Resize(x + mCustomerOffset, y, BeginLevelCharWidget::kWidth, BeginLevelCharWidget::kHeight);
        widget->mVisible = !mHideCustomerInfo;
        // A kind counts as new when the profile shows none served, unless the N cheat has switched
        // the marks off.
        if (!mNoNewMarks && mProfile != nullptr && mProfile->GetCustomersServed(kinds[i], true) == 0) {
            widget->mIsNew = true;
            if (firstNew == nullptr)
                firstNew = widget;
        }
        mCharWidgets.push_back(widget);
        AddWidget(widget);
        x += step;
    }
    // The panel opens on the first new kind. If there is none, it opens on a random kind; with no
    // customers it shows nothing.
    if (firstNew != nullptr)
        mCustomerIntro->SetCharWidget(firstNew);
    else if (n > 0)
        mCustomerIntro->SetCharWidget(mCharWidgets[Rand() % n]);
    // Zero makes DrawCustomerInfo measure the panel again for the new selection.
    mIntroHeight = 0;
    MarkDirty();
}

void BeginLevelScreen::NotifyMouseDownChar(BeginLevelCharWidget* widget) {
    // Clicks are ignored while the portraits or the dialog slide.
    if (IsSliding())
        return;
    if (widget->mKind == kDogBagKind)
        PlaySound(SOUND_DOG_MAD);
    else if (widget->mKind != kMimicKind)
        PlaySound(SOUND_BUTTON_CLICK);
    mIntroHeight = 0;
    mCustomerIntro->SetCharWidget(widget);
    MarkDirty();
}

void BeginLevelScreen::SetHideCustomerInfo(bool hide) {
    mHideCustomerInfo = hide;
    for (BeginLevelCharWidget* widget : mCharWidgets)
        widget->SetVisible(!hide);
    MarkDirty();
}

void BeginLevelScreen::ButtonDepress(int id) {
    // Buttons are ignored during a slide and while the random pick runs in the dialog.
    if (IsSliding() || IsDoingRandom())
        return;
    switch (id) {
    case kPlayId:
        if (mBoard != nullptr)
            ShowBoard();
        break;
    case kBackId:
        mApp->ShowMapScreen(true, -1);
        break;
    case kChoiceId:
        CheckDoItemChooseDialog();
        break;
    case kCustomersId:
        // Customers and Random act only while the choice dialog is open.
        if (GetShownItemDialog() != nullptr)
            DoSlideDialogOff();
        break;
    case kRandomId:
        if (GetShownItemDialog() != nullptr)
            DoRandomPick();
        break;
    default:
        break;
    }
}

void BeginLevelScreen::DialogButtonDepress(int dialogId, int buttonId) {
    if (IsSliding())
        return;
    if (dialogId == ItemChooseDialog::kDialogId) {
        if (buttonId == Dialog::ID_OK) {
            // From the choice that opened with the screen, OK leads back to the map; otherwise it
            // only closes the dialog.
            if (mShownAtStart)
                mApp->ShowMapScreen(true, -1);
            else
                KillItemChooseDialog();
        } else {
            // Any other button picks an item. On a replayed level that resets progress back to
            // this level.
            if (mProfile != nullptr && mProfile->mPlayLevel < mProfile->GetCurMaxLevel())
                mProfile->ResetProgressToPlayLevel();
            if (!NeedShowCharacters()) {
                mApp->ShowBoard(nullptr);
            } else {
                // The chosen item changes the level, so its Board is built again after the slide.
                if (mOwnsBoard)
                    delete mBoard;
                mBoard = nullptr;
                DoSlideDialogOff();
                mItemChosen = true;
            }
        }
        // The start flag only applies to the first answer.
        mShownAtStart = false;
        return;
    }
    // On the replay question, OK opens the item choice and any other answer shows the customers
    // again.
    if (dialogId == kReplayDialogId) {
        mApp->KillDialog(kReplayDialogId);
        if (buttonId == Dialog::ID_OK)
            DoItemChooseDialog(true);
        else
            SetHideCustomerInfo(false);
    }
}

void BeginLevelScreen::KeyChar(char c) {
    // All keys below are cheats. Uppercase N is tested before lower-casing, which would otherwise
    // turn it into the 'n' case.
    if (!CheatEnabled())
        return;
    if (c == 'N') {
        mNoNewMarks = !mNoNewMarks;
        InitCustomers();
        return;
    }
    if ((c == kCtrlR || c == kCtrlQ) && mProfile != nullptr) {
        // Ctrl+R zeroes every served count, so every kind is marked new. Ctrl+Q raises zero counts
        // to 1, so no kind is new.
        for (int& served : mProfile->mCustomersServed) {
            if (c == kCtrlR)
                served = 0;
            else if (served == 0)
                served = 1;
        }
        InitCustomers();
        return;
    }
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == 'c') {
        // Rebuilding also draws a new random portrait for the panel when no kind is new.
        InitCustomers();
    } else if (key == 'n' && mManager != nullptr) {
        // The mouse position is turned into screen coordinates so it can be tested against the
        // portrait rectangles.
        const int x = mManager->mLastMouseX - mX;
        const int y = mManager->mLastMouseY - mY;
        for (BeginLevelCharWidget* widget : mCharWidgets) {
            if (widget->GetRect().Contains(x, y)) {
                widget->mIsNew = !widget->mIsNew;
                mIntroHeight = 0;
                MarkDirty();
            }
        }
    }
}

} // namespace Tolo
