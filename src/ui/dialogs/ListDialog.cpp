/*
 * Builds a list box and its scroll bar from the dialog's skin and lays them into the content area
 * below the header. The skin's inner-window frame is drawn around both by an overlay widget added
 * after them. The list reports its clicks to the dialog as its ListListener, and the bar is made
 * with the list as its listener. Because the bar takes width from the list, Resize runs a second
 * layout pass when the first one changes the bar's visibility. The dialog owns all three child
 * widgets and deletes them once they are removed.
 */
#include "ui/dialogs/ListDialog.h"

#include "core/ToloCommon.h"
#include "graphics/Graphics.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/dialogs/controls/SimpleOverlayDraw.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {
constexpr int kDoubleClick = 2;
// Laying the list out may show or hide the scroll bar; the second pass settles it.
constexpr int kMaxLayoutPasses = 2;
} // namespace

ListDialog::ListDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                       const std::string& footer, int buttonMode)
    : SimpleDialog(id, isModal, header, lines, footer, buttonMode), mListWidget(mSkin->CreateListBox(0, this)),
      mScrollbar(mSkin->CreateScrollbar(0, mListWidget)), mOverlayDraw(new SimpleOverlayDraw(this)) {
    // The list and the bar are each checked for null before every use here and below.
    if (mScrollbar != nullptr) {
        mScrollbarWidth = mScrollbar->mWidth;
        mScrollbar->SetInvisIfNoScroll(true);
    }
    if (mListWidget != nullptr) {
        mListWidget->mScrollbar = mScrollbar;
        // The frame image takes the place of the list's own outline.
        if (mSkin->mInnerWindowImage != nullptr)
            mListWidget->mDrawOutline = false;
        AddWidget(mListWidget);
    }
    if (mScrollbar != nullptr)
        AddWidget(mScrollbar);
    // Added last so that the frame lies over the list and its scroll bar.
    AddWidget(mOverlayDraw);
}

ListDialog::~ListDialog() {
    // The children are removed before they are deleted, so the dialog no longer holds any deleted
    // widget.
    RemoveAllWidgets();
    delete mOverlayDraw;
    delete mScrollbar;
    delete mListWidget;
}

void ListDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    if (mListWidget == nullptr)
        return;
    // For example, a first pass with the bar hidden gives the list full width. If the list then
    // needs scrolling, the bar appears, the loop sees the change and lays out again with the bar's
    // width taken off. At most two passes run, even if the visibility keeps changing.
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        const bool barShown = mScrollbar != nullptr && mScrollbar->mVisible;
        LayoutList(width, height);
        const bool barShownNow = mScrollbar != nullptr && mScrollbar->mVisible;
        if (barShownNow == barShown)
            break;
    }
}

void ListDialog::LayoutList(int width, int height) {
    const int contentWidth = width - mContentInsets.mLeft - mContentInsets.mRight;
    // This centres the content by the average of the insets, not by mLeft. For width 300 with left
    // 10 and right 30, contentWidth is 260 and contentX is 20.
    const int contentX = (width - contentWidth) / 2;
    // Without a header font the header takes no room.
    const int headerHeight = mHeaderFont != nullptr ? mHeaderFont->GetHeight() : 0;
    const int top = mContentInsets.mTop + headerHeight + mHeaderSpacing;
    // This is the room left above mListBottomSpace (100 by default); for example, height 400 with
    // top 60 leaves 240.
    const int available = height - mListBottomSpace - top;

    const int barWidth = mScrollbar != nullptr && mScrollbar->mVisible ? mScrollbarWidth : 0;
    const int listX = contentX + mListInsets.mLeft;
    const int listY = top + mListInsets.mTop;
    // mListInsets shifts the list by left and top and grows it by right and bottom. The bar's
    // width is taken off only while the bar is visible.
    const int listWidth = contentWidth - barWidth + mListInsets.mRight - mListInsets.mLeft;
    const int listHeight = available + mListInsets.mBottom - mListInsets.mTop;
    mListWidget->Resize(listX, listY, listWidth, listHeight);
    if (barWidth > 0)
        mScrollbar->ResizeScrollbar(listX + listWidth, listY, barWidth, listHeight);
}

// Calls Resize on the current rectangle, since the visibility check lives there.
void ListDialog::CheckShowScrollbar() { Resize(mX, mY, mWidth, mHeight); }

void ListDialog::SetPosition(double value) {
    if (mScrollbar != nullptr)
        mScrollbar->SetValue(value);
}

void ListDialog::EnsureSelectionVisible() {
    if (mListWidget == nullptr || mScrollbar == nullptr || mListWidget->mSelectIdx < 0)
        return;
    // Puts the selection half a page from the top: index 20 with a page size of 10 sets the value
    // to 15.
    mScrollbar->SetValue(mListWidget->mSelectIdx - 0.5 * mListWidget->mPageSize);
}

bool ListDialog::SetSelect(const std::string& text) {
    if (mListWidget == nullptr)
        return false;
    const int count = static_cast<int>(mListWidget->mLines.size());
    for (int line = 0; line < count; ++line) {
        // Compares without case; the first matching line wins and the rest are not checked.
        if (stricmp(mListWidget->mLines[line].c_str(), text.c_str()) == 0) {
            mListWidget->SetSelect(line);
            EnsureSelectionVisible();
            return true;
        }
    }
    return false;
}

std::string ListDialog::GetSelItem() {
    if (mListWidget == nullptr)
        return std::string();
    const int line = mListWidget->mSelectIdx;
    // A selection of -1, or one past the last line, gives an empty string.
    if (line < 0 || line >= static_cast<int>(mListWidget->mLines.size()))
        return std::string();
    return mListWidget->mLines[line];
}

void ListDialog::ListClicked(int, int line, int clickCount) {
    if (mListWidget != nullptr)
        mListWidget->SetSelect(line);
    // A double click selects the line and then acts like releasing OK (id 1000).
    if (clickCount == kDoubleClick)
        ButtonDepress(ID_OK);
}

void ListDialog::DrawOverlay(Graphics* g) {
    Image* frame = mSkin->mInnerWindowImage;
    if (frame == nullptr || mListWidget == nullptr)
        return;
    int left = mListWidget->mX;
    int top = mListWidget->mY;
    int right = left + mListWidget->mWidth;
    int bottom = top + mListWidget->mHeight;
    // While the bar shows, the frame reaches the bar's right edge instead of the list's.
    if (mScrollbar != nullptr && mScrollbar->mVisible)
        right = mScrollbar->mX + mScrollbar->mWidth;
    const Insets& insets = mSkin->mInnerWindowInsets;
    // The insets are added as they are, so a frame drawn outside the list needs negative left and
    // top and positive right and bottom.
    left += insets.mLeft;
    top += insets.mTop;
    right += insets.mRight;
    bottom += insets.mBottom;
    g->DrawImageBox(TRect<int>(left, top, right - left, bottom - top), frame);
}

} // namespace Tolo
