#include "ui/dialogs/Dialog.h"

#include <algorithm>

#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/SysFont.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

std::string DIALOG_YES_STRING = "Yes";
std::string DIALOG_NO_STRING = "No";
std::string DIALOG_OK_STRING = "Ok";
std::string DIALOG_CANCEL_STRING = "Cancel";

int gDialogColors[7][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255},
                           {255, 255, 255}, {80, 80, 80},  {255, 255, 255}};

namespace {
constexpr int kDefaultButtonHeight = 24;
constexpr int kNumDialogColors = 7;
constexpr int kColorHeader = 0;
constexpr int kColorBody = 1;
constexpr int kColorFooter = 2;
constexpr int kColorButtonLabel = 3;
constexpr int kColorButtonLabelHover = 4;
constexpr int kColorFill = 5;
constexpr int kColorOutline = 6;
// The drawn background: frame inset and shadow width, and the shadow's alpha.
constexpr int kFrameInset = 12;
constexpr int kShadowAlpha = 128;
// Space above the footer line and above the buttons.
constexpr int kSectionGap = 8;
// The body text is wrapped this much narrower than the content area.
constexpr int kLinesIndent = 4;
// How far a dragged dialog may go past an edge, and how far inside it the grab point stays.
constexpr int kDragMargin = 8;
constexpr int kCursorArrow = 0;
constexpr int kCursorDragging = 2;
const char* const kDefaultFontFace = "Arial Unicode MS";
constexpr int kHeaderFontSize = 14;
constexpr int kLinesFontSize = 12;

// The application is every dialog's default listener. Its header lies below the widget
// folders, so it cannot name the listener interface as a base; this forwards to it.
class ApplicationDialogListener : public DialogListener {
public:
    void DialogButtonPress(int dialogId, int buttonId) override {
        if (gToloAppBase != nullptr)
            gToloAppBase->DialogButtonPress(dialogId, buttonId);
    }
    void DialogButtonDepress(int dialogId, int buttonId) override {
        if (gToloAppBase != nullptr)
            gToloAppBase->DialogButtonDepress(dialogId, buttonId);
    }
};

ApplicationDialogListener gApplicationDialogListener;
} // namespace

Dialog::Dialog(Image* componentImage, Image* buttonImage, int id, bool isModal, const std::string& header,
               const std::string& lines, const std::string& footer, int buttonMode)
    : mDialogListener(nullptr), mComponentImage(componentImage), mHeader(header), mFooter(footer), mLines(lines),
      mButtonMode(buttonMode), mButtonHeight(kDefaultButtonHeight), mId(id), mIsModal(isModal) {
    if (gToloAppBase != nullptr)
        mDialogListener = &gApplicationDialogListener;

    if (buttonMode == BUTTONS_YES_NO || buttonMode == BUTTONS_OK_CANCEL) {
        mYesButton = new DialogButton(buttonImage, ID_YES, this);
        mYesButton->mLabel = buttonMode == BUTTONS_YES_NO ? DIALOG_YES_STRING : DIALOG_OK_STRING;
        mNoButton = new DialogButton(buttonImage, ID_NO, this);
        mNoButton->mLabel = buttonMode == BUTTONS_YES_NO ? DIALOG_NO_STRING : DIALOG_CANCEL_STRING;
    } else if (buttonMode == BUTTONS_FOOTER) {
        mYesButton = new DialogButton(buttonImage, ID_YES, this);
        mYesButton->mLabel = mFooter;
    }
    if (buttonImage != nullptr)
        mButtonHeight = buttonImage->mHeight;

    // Redrawing a dialog redraws what shows through it.
    mHasTransparentParts = true;
    mTranslucent = true;
    mDrawPriority = 1;

    // Plain buttons are light grey, so their labels turn black, for every later dialog too.
    if (buttonImage == nullptr) {
        for (int entry : {kColorButtonLabel, kColorButtonLabelHover})
            gDialogColors[entry][0] = gDialogColors[entry][1] = gDialogColors[entry][2] = 0;
    }
    // Through SetColor, so the label colours also reach the buttons.
    SetColors(gDialogColors, kNumDialogColors);
}

DialogDeletionWatch::DialogDeletionWatch(Dialog* dialog) : mDialog(dialog), mResultAtDeletion(Dialog::kNoResult) {
    dialog->mDeletionWatches.push_back(this);
}

DialogDeletionWatch::~DialogDeletionWatch() {
    if (mDialog == nullptr)
        return;
    auto& watches = mDialog->mDeletionWatches;
    watches.erase(std::find(watches.begin(), watches.end(), this));
}

Dialog::~Dialog() {
    for (DialogDeletionWatch* watch : mDeletionWatches) {
        watch->mDialog = nullptr;
        watch->mResultAtDeletion = mResult;
    }
    delete mYesButton;
    delete mNoButton;
    delete mHeaderFont;
    delete mLinesFont;
}

void Dialog::AddedToManager(WidgetManager* manager) {
    WidgetContainer::AddedToManager(manager);
    // The buttons are top-level widgets of the manager, not children of the dialog.
    if (mYesButton != nullptr)
        manager->AddWidget(mYesButton);
    if (mNoButton != nullptr)
        manager->AddWidget(mNoButton);
}

void Dialog::RemovedFromManager(WidgetManager* manager) {
    WidgetContainer::RemovedFromManager(manager);
    if (mYesButton != nullptr)
        manager->RemoveWidget(mYesButton);
    if (mNoButton != nullptr)
        manager->RemoveWidget(mNoButton);
}

void Dialog::OrderInManagerChanged() {
    Widget::OrderInManagerChanged();
    if (mManager == nullptr)
        return;
    if (mYesButton != nullptr)
        mManager->PutInfront(mYesButton, this);
    if (mNoButton != nullptr)
        mManager->PutInfront(mNoButton, this);
}

void Dialog::StandInZOrder(int zOrder, int drawPriority) {
    mZOrder = zOrder;
    mDrawPriority = drawPriority;
    for (DialogButton* button : {mYesButton, mNoButton}) {
        if (button != nullptr)
            button->mZOrder = zOrder;
    }
    // The buttons follow the dialog (OrderInManagerChanged).
    if (mManager != nullptr)
        mManager->BringToFront(this);
}

void Dialog::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
    const int buttonIndex = index == kColorButtonLabel ? 0 : index == kColorButtonLabelHover ? 1 : -1;
    if (buttonIndex < 0)
        return;
    if (mYesButton != nullptr)
        mYesButton->SetColor(buttonIndex, color);
    if (mNoButton != nullptr)
        mNoButton->SetColor(buttonIndex, color);
}

void Dialog::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    if (mYesButton == nullptr)
        return;
    // The buttons live in the manager's coordinates, placed from the dialog's new rectangle.
    const int left = mBackInsets.mLeft + mContentInsets.mLeft;
    const int right = mBackInsets.mRight + mContentInsets.mRight;
    const int bottom = mBackInsets.mBottom + mContentInsets.mBottom;
    const int buttonY = y + height - bottom - mButtonHeight;
    if (mNoButton != nullptr) {
        const int buttonWidth = (width - left - right - 2 * mButtonInset - mButtonGap) / 2;
        const int yesX = x + left + mButtonInset;
        mYesButton->Resize(yesX, buttonY, buttonWidth, mButtonHeight);
        mNoButton->Resize(yesX + buttonWidth + mButtonGap, buttonY, buttonWidth, mButtonHeight);
    } else {
        mYesButton->Resize(x + left, buttonY, width - left - right, mButtonHeight);
    }
}

void Dialog::KeyChar(char c) {
    if (mKeyCharTarget != nullptr)
        mKeyCharTarget->KeyChar(c);
}

void Dialog::MouseDown(int x, int y, int clickCount) { Widget::MouseDown(x, y, clickCount); }

void Dialog::MouseDown(int x, int y, int button, int clickCount) {
    // Any single click starts a drag; a double click does not.
    if (clickCount == 1) {
        if (mManager != nullptr && mManager->mApp != nullptr)
            mManager->mApp->SetCursor(kCursorDragging);
        mDragging = true;
        mDragOffsetX = x;
        mDragOffsetY = y;
    }
    Widget::MouseDown(x, y, button, clickCount);
}

void Dialog::MouseUp(int x, int y) { Widget::MouseUp(x, y); }

void Dialog::MouseUp(int x, int y, int clickCount) { Widget::MouseUp(x, y, clickCount); }

void Dialog::MouseUp(int x, int y, int button, int clickCount) {
    if (mDragging) {
        if (mManager != nullptr && mManager->mApp != nullptr)
            mManager->mApp->SetCursor(kCursorArrow);
        mDragging = false;
    }
    Widget::MouseUp(x, y, button, clickCount);
}

void Dialog::MouseDrag(int x, int y) {
    if (!mDragging || mManager == nullptr)
        return;
    const int pointerX = x + mX;
    const int pointerY = y + mY;

    int newX = pointerX - mDragOffsetX;
    if (newX < -kDragMargin)
        newX = -kDragMargin;
    else if (newX + mWidth > mManager->mWidth + kDragMargin)
        newX = mManager->mWidth - mWidth + kDragMargin;
    int newY = pointerY - mDragOffsetY;
    if (newY < -kDragMargin)
        newY = -kDragMargin;
    else if (newY + mHeight > mManager->mHeight + kDragMargin)
        newY = mManager->mHeight - mHeight + kDragMargin;

    // Re-anchoring the grab point lets the dialog follow at once when the pointer comes back.
    mDragOffsetX = pointerX - newX;
    mDragOffsetY = pointerY - newY;
    if (mDragOffsetX < kDragMargin)
        mDragOffsetX = kDragMargin;
    else if (mDragOffsetX > mWidth - kDragMargin - 1)
        mDragOffsetX = mWidth - kDragMargin - 1;
    if (mDragOffsetY < kDragMargin)
        mDragOffsetY = kDragMargin;
    else if (mDragOffsetY > mHeight - kDragMargin - 1)
        mDragOffsetY = mHeight - kDragMargin - 1;

    Move(newX, newY);
}

void Dialog::SetButtonFont(Font* font) {
    if (mYesButton != nullptr)
        mYesButton->SetFont(font);
    if (mNoButton != nullptr)
        mNoButton->SetFont(font);
}

// The copy is made before the old font goes, so a dialog handed its own font keeps a live one.
void Dialog::SetHeaderFont(Font* font) {
    Font* copy = font->Duplicate();
    delete mHeaderFont;
    mHeaderFont = copy;
}

void Dialog::SetLinesFont(Font* font) {
    Font* copy = font->Duplicate();
    delete mLinesFont;
    mLinesFont = copy;
}

void Dialog::EnsureFonts() {
    ToloAppBase* app = gToloAppBase;
    if (mHeaderFont == nullptr)
        mHeaderFont = new SysFont(app, kDefaultFontFace, kHeaderFontSize, 0);
    if (mLinesFont == nullptr)
        mLinesFont = new SysFont(app, kDefaultFontFace, kLinesFontSize, 0);
}

int Dialog::GetPreferredHeight(int width) {
    EnsureFonts();
    const int left = mBackInsets.mLeft + mContentInsets.mLeft;
    const int right = mBackInsets.mRight + mContentInsets.mRight;
    int height = mBackInsets.mTop + mContentInsets.mTop + mBackInsets.mBottom + mContentInsets.mBottom;
    bool placed = false;

    if (!mHeader.empty()) {
        height += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
        placed = true;
    }
    if (!mLines.empty()) {
        if (placed)
            height += mHeaderSpacing;
        const int lineSpacing = mLinesFont->GetLineSpacing() + mLineSpacingExtra;
        // Measured on a context without a destination image.
        Graphics measure;
        measure.SetFont(mLinesFont);
        height += measure.GetWordWrappedHeight(width - left - right - kLinesIndent, mLines, lineSpacing);
        placed = true;
    }
    // In the footer mode the footer is the button's label, not a line of text.
    if (!mFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        if (placed)
            height += kSectionGap;
        height += mHeaderFont->GetLineSpacing();
        placed = true;
    }
    if (mYesButton != nullptr) {
        if (placed)
            height += kSectionGap;
        height += mButtonHeight + kSectionGap;
    }
    return height;
}

void Dialog::Draw(Graphics* g) {
    EnsureFonts();
    if (mShowBack)
        DrawBack(g);
    const int left = mBackInsets.mLeft + mContentInsets.mLeft;
    const int right = mBackInsets.mRight + mContentInsets.mRight;
    int y = mBackInsets.mTop + mContentInsets.mTop;

    if (!mHeader.empty()) {
        const int baseline = y + mHeaderFont->GetAscent() - mHeaderFont->GetAscentPadding();
        g->SetFont(mHeaderFont);
        g->SetColor(GetColor(kColorHeader));
        WriteCenteredLine(g, baseline, mHeader);
        y = baseline + mHeaderFont->GetHeight() - mHeaderFont->GetAscent() + mHeaderSpacing;
    }

    // Runs for an empty body too: the writer's height for it still moves the footer.
    g->SetFont(mLinesFont);
    g->SetColor(GetColor(kColorBody));
    const int lineSpacing = mLinesFont->GetLineSpacing() + mLineSpacingExtra;
    y += WriteWordWrapped(g, TRect<int>(left + kLinesIndent / 2, y, mWidth - left - right - kLinesIndent, 0), mLines,
                          lineSpacing, mLinesAlign);

    if (!mFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        y += kSectionGap + mHeaderFont->GetLineSpacing();
        g->SetFont(mHeaderFont);
        g->SetColor(GetColor(kColorFooter));
        WriteCenteredLine(g, y, mFooter);
    }
    mTextBottom = y;
}

void Dialog::DrawBack(Graphics* g) {
    if (mComponentImage != nullptr) {
        const TRect<int> box(mBackInsets.mLeft, mBackInsets.mTop, mWidth - mBackInsets.mLeft - mBackInsets.mRight,
                             mHeight - mBackInsets.mTop - mBackInsets.mBottom);
        g->DrawImageBox(box, mComponentImage);
        return;
    }
    // The drawn panel ignores the back insets: a frame 12 pixels in, and a shadow of the same
    // width to the right and below.
    const int* outline = gDialogColors[kColorOutline];
    const int* fill = gDialogColors[kColorFill];
    g->SetColor(GetColor(kColorOutline, Color(outline[0], outline[1], outline[2])));
    g->DrawRect(kFrameInset, kFrameInset, mWidth - 2 * kFrameInset - 1, mHeight - 2 * kFrameInset - 1);
    g->SetColor(GetColor(kColorFill, Color(fill[0], fill[1], fill[2])));
    g->FillRect(kFrameInset + 1, kFrameInset + 1, mWidth - 2 * kFrameInset - 2, mHeight - 2 * kFrameInset - 2);
    g->SetColor(Color(0, 0, 0, kShadowAlpha));
    g->FillRect(mWidth - kFrameInset, 2 * kFrameInset, kFrameInset, mHeight - 3 * kFrameInset);
    g->FillRect(2 * kFrameInset, mHeight - kFrameInset, mWidth - 2 * kFrameInset, kFrameInset);
}

bool Dialog::IsModal() { return mIsModal; }

int Dialog::WaitForResult(bool autoKill) {
    ToloAppBase* app = gToloAppBase;
    // A listener that kills the dialog has it deleted inside the step; after that neither this
    // object nor its id (perhaps reused) may be touched.
    DialogDeletionWatch watch(this);
    while (app != nullptr && app->UpdateAppStep(nullptr) && !watch.Deleted() && mManager != nullptr &&
           mResult == kNoResult) {
    }
    if (watch.Deleted())
        return watch.ResultAtDeletion();
    if (autoKill && app != nullptr)
        app->KillDialog(mId);
    return mResult;
}

bool Dialog::IsDialogButtonId(int id) { return id == ID_YES || id == ID_NO || id == ID_FOOTER; }

void Dialog::ButtonPress(int id) {
    // A dialog made without an application object has no listener until its owner sets one.
    if (IsDialogButtonId(id) && mDialogListener != nullptr)
        mDialogListener->DialogButtonPress(mId, id);
}

void Dialog::ButtonDepress(int id) {
    if (!IsDialogButtonId(id))
        return;
    mResult = id;
    if (mDialogListener != nullptr)
        mDialogListener->DialogButtonDepress(mId, id);
}

void Dialog::ButtonDownTick(int) {}

} // namespace Tolo
