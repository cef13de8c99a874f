// The text list: one line per row, each with its own colour, integer and optional background,
// a hilite that follows the mouse, a selection set by the owner, sorting, and an optional
// scroll bar whose range it keeps. Lists can be chained side by side as the columns of one
// table, sharing their line count, hilite, selection and line colours.
#pragma once

#include <string>
#include <vector>

#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class Font;
class ScrollbarWidget;

class ListWidget : public Widget, public ScrollListener {
public:
    typedef int (*StringCompare)(const char*, const char*);

    ListWidget(int id, Font* font, ListListener* listener);
    ~ListWidget() override;

    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void OrderInManagerChanged() override;
    void SetColor(int index, const Color& color) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseWheel(int delta) override;

    // Out-of-range lines give an empty key and an empty text.
    virtual std::string GetSortKey(int line);
    virtual void Sort(bool ascending);
    virtual std::string GetStringAt(int line);
    // Returns the index the line went to.
    virtual int AddLine(const std::string& text, bool sorted);
    virtual void SetLine(int line, const std::string& text);
    virtual int GetLineCount();
    virtual int GetLineIdx(const std::string& text);
    virtual void SetColor(const std::string& text, const Color& color);
    virtual void SetLineColor(int line, const Color& color);
    virtual void RemoveLine(int line);
    virtual void RemoveAll();
    virtual int GetOptimalWidth();
    virtual int GetOptimalHeight();
    void ScrollPosition(int id, double value) override;
    virtual void SetSelect(int line);

    int GetItemHeight();
    void SetHilite(int line, bool notify);
    int GetLineInt(int line);
    void SetLineInt(int line, int value);
    void SetNumLines(int count);

    int mId;
    Font* mFont;                           // not owned
    ScrollbarWidget* mScrollbar = nullptr; // not owned
    int mJustify = 0;                      // 0 left, 1 centred, anything else right
    StringCompare mStringCompare;
    std::vector<std::string> mLines;
    std::vector<Color> mLineColors;
    std::vector<int> mLineInts;
    std::vector<int> mLineBackgrounds; // 0xAARRGGBB; an alpha byte of 0 reads as opaque
    double mPosition = 0.0;
    double mPageSize = 0.0;
    int mHiliteIdx = -1;
    int mSelectIdx = -1;
    ListListener* mListener; // not owned; may be null
    ListWidget* mPrevColumn = nullptr;
    ListWidget* mNextColumn = nullptr;
    bool mNextKeyFirst = false;
    bool mDrawOutline = true;
    bool mDrawBackground = true;
    int mSortKeyWidth = 0;
    int mItemHeight; // -1: the font's height
    bool mHiliteLikeSelect = false;
    bool mFingerOnHilite = true;
    bool mTrackHover = true;
    bool mUseLineBackgrounds = false;

private:
    // The first column of the chain and then every next one.
    std::vector<ListWidget*> Chain();
    bool HasLine(int line) const { return line >= 0 && line < static_cast<int>(mLines.size()); }
    // Lines can be measured, hit and drawn only with a font and a positive line height.
    bool CanShowLines();
    void SetAppCursor(int number);
};

// Background, outline, new-line text, hilited text, selection fill and selected text.
extern int gInitialListWidgetColors[6][3];

} // namespace Tolo
