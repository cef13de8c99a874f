#include "ui/controls/PopupList.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/UtilFont.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {
constexpr int kScrollbarWidth = 16;
// The popup keeps this far from every edge of the screen.
constexpr int kScreenMargin = 4;
// The list's own border above and below its lines.
constexpr int kListBorders = 8;
const Color kTitleFill(64, 64, 160);

// Keeps [position, position + size) inside [margin, limit - margin), the far edge first.
int KeepInside(int position, int size, int limit) {
    if (position + size > limit - kScreenMargin)
        position = limit - kScreenMargin - size;
    return std::max(position, kScreenMargin);
}
} // namespace

PopupList::PopupList(int id, ListListener* listener, Font* font) : mId(id), mListener(listener) {
    Font* listFont = font != nullptr ? font : ZorvLibGetUtilFont();
    mList = new ListWidget(0, listFont, this);
    mScrollbar = new ScrollbarWidget(0, mList);
    mList->mScrollbar = mScrollbar;

    mList->SetColor(0, Color(255, 255, 255));
    mList->SetColor(1, Color(0, 0, 0));
    mList->SetColor(2, Color(0, 0, 0));
    mList->SetColor(3, Color(255, 255, 255));
    mList->SetColor(4, Color(0, 0, 128));
    mList->SetColor(5, Color(255, 255, 255));
    // The line under the mouse shows as the choice it would make.
    mList->mHiliteLikeSelect = true;

    mScrollbar->SetInvisIfNoScroll(true);
    AddWidget(mList);
    AddWidget(mScrollbar);
}

PopupList::~PopupList() {
    if (IsManagersPopup())
        mManager->RemovePopupCommandWidget();
    RemoveAllWidgets(true, false);
}

bool PopupList::IsManagersPopup() { return mManager != nullptr && mManager->mPopupCommandWidget == this; }

void PopupList::Open(WidgetManager* manager, int x, int y, int width, int maxHeight, TRect<int>* avoid) {
    if (manager == nullptr)
        return;
    // One drop-down at a time: an open one, this or another, closes first. Left open, another
    // popup would stay on the screen with nothing able to close it.
    if (manager->mPopupCommandWidget != nullptr)
        manager->RemovePopupCommandWidget();

    mIsOpen = true;
    const int titleHeight = mTitle.empty() ? 0 : mTitleHeight;
    const int height = std::min(titleHeight + mList->GetLineCount() * mList->GetItemHeight() + kListBorders, maxHeight);

    // A bar that hides itself because everything fits gives the list its width on a second pass.
    int barWidth = kScrollbarWidth;
    mScrollbar->mVisible = true;
    for (int pass = 0; pass < 2; ++pass) {
        if (!mScrollbar->mVisible)
            barWidth = 0;
        mList->Resize(0, titleHeight, width - barWidth, height - titleHeight);
        if (barWidth > 0)
            mScrollbar->ResizeScrollbar(mList->mX + mList->mWidth, mList->mY, barWidth, mList->mHeight);
        if (mScrollbar->mVisible)
            break;
    }

    x = KeepInside(x, width, manager->mWidth);
    y = KeepInside(y, height, manager->mHeight);

    if (avoid != nullptr) {
        const TRect<int> overlap = TRect<int>(x, y, width, height).Intersection(*avoid);
        if (overlap.mWidth > 0 && overlap.mHeight > 0) {
            // Moved once, off the longer side of the overlap, and not kept inside again.
            if (overlap.mWidth > overlap.mHeight) {
                y = avoid->mY - height;
                if (y < kScreenMargin)
                    y = avoid->mY + avoid->mHeight;
            } else {
                x = avoid->mX - width;
                if (x < kScreenMargin)
                    x = avoid->mX + avoid->mWidth;
            }
        }
    }

    Resize(x, y, width, height);
    manager->SetPopupCommandWidget(this);
    manager->SetFocus(this);
}

void PopupList::Close() {
    if (IsManagersPopup())
        mManager->RemovePopupCommandWidget();
}

void PopupList::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (!mIsOpen)
        return;
    mIsOpen = false;
    if (mFocusOnClose != nullptr)
        manager->SetFocus(mFocusOnClose);
    if (mListener != nullptr)
        mListener->ListClosed(mId);
}

void PopupList::LostFocus() {
    Widget::LostFocus();
    Close();
}

void PopupList::KeyDown(KeyCode key) {
    if (key == KEYCODE_ESCAPE)
        Close();
}

void PopupList::MouseWheel(int delta) { mList->MouseWheel(delta); }

void PopupList::ListClicked(int, int line, int clickCount) {
    // Closed first: the owner hears ListClosed before the choice and may delete the popup
    // there (through the application's safe delete, as it is still on the call stack).
    Close();
    if (mListener != nullptr)
        mListener->ListClicked(mId, line, clickCount);
}

void PopupList::Draw(Graphics* g) {
    if (mTitle.empty())
        return;
    g->SetColor(kTitleFill);
    g->FillRect(0, 0, mWidth, mTitleHeight);
    g->SetColor(Color::Black);
    g->DrawRect(0, 0, mWidth - 1, mTitleHeight - 1);
    Font* font = mList->mFont;
    if (font == nullptr)
        return;
    Graphics text(*g);
    text.SetFont(font);
    text.SetColor(Color::White);
    text.DrawString(mTitle, (mWidth - font->StringWidth(mTitle)) / 2, (mTitleHeight + font->GetAscent()) / 2);
}

void PopupList::Clear() { mList->RemoveAll(); }

int PopupList::AddLine(const std::string& text, bool sorted) { return mList->AddLine(text, sorted); }

void PopupList::SetLine(int line, const std::string& text) {
    if (line >= 0 && line < mList->GetLineCount())
        mList->SetLine(line, text);
}

void PopupList::SetLineInt(int line, int value) { mList->SetLineInt(line, value); }

int PopupList::GetLineInt(int line) { return mList->GetLineInt(line); }

void PopupList::SetNumLines(int count) { mList->SetNumLines(count); }

void PopupList::SetSelect(int line) { mList->SetSelect(line); }

void PopupList::SetTitle(const std::string& title) { mTitle = title; }

} // namespace Tolo
