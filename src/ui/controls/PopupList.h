// The drop-down list: a list with a scroll bar under an optional title bar, opened over
// everything as the widget manager's popup and closed by a choice, Escape, losing the focus
// or a press elsewhere. It sizes itself to its lines, stays on the screen and steps out of
// the way of the control it drops down from.
#pragma once

#include <string>

#include "core/TRect.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class Font;
class ListWidget;
class ScrollbarWidget;

class PopupList : public Widget, public ListListener {
public:
    // Without a font the list takes the utility font, which may not exist on this platform;
    // callers pass one.
    PopupList(int id, ListListener* listener, Font* font);
    ~PopupList() override;

    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void LostFocus() override;
    void KeyDown(KeyCode key) override;
    void MouseWheel(int delta) override;
    void ListClicked(int id, int line, int clickCount) override;

    // avoid, when given, is the rectangle the popup must not cover (the control it belongs to).
    void Open(WidgetManager* manager, int x, int y, int width, int maxHeight, TRect<int>* avoid);
    void Close();
    void Clear();
    int AddLine(const std::string& text, bool sorted);
    void SetLine(int line, const std::string& text);
    void SetLineInt(int line, int value);
    int GetLineInt(int line);
    void SetNumLines(int count);
    void SetSelect(int line);
    void SetTitle(const std::string& title);

    ListWidget* mList;
    int mId;
    ListListener* mListener; // not owned; may be null
    ScrollbarWidget* mScrollbar;
    Widget* mFocusOnClose = nullptr;
    bool mIsOpen = false;
    std::string mTitle;
    int mTitleHeight = 20;

private:
    bool IsManagersPopup();
};

} // namespace Tolo
