// The base of everything on the screen: per-widget state (visibility, enabled, focus, pressed
// and hovered flags, colours, hit insets, tab neighbours) and the event handlers the widget
// manager calls. The default handlers do almost nothing, so subclasses override what they need.
#pragma once

#include <string>
#include <vector>

#include "graphics/Color.h"
#include "ui/widgets/Insets.h"
#include "app/platform/KeyCodes.h"
#include "ui/widgets/WidgetContainer.h"

namespace Tolo {

// Placement bits of Widget::Layout, applied from the lowest to the highest.
enum LayoutFlag {
    LF_SAME_WIDTH = 0x1,
    LF_SAME_HEIGHT = 0x2,
    LF_SET_LEFT = 0x10,
    LF_SET_TOP = 0x20,
    LF_SET_WIDTH = 0x40,
    LF_SET_HEIGHT = 0x80,
    LF_ABOVE = 0x100,
    LF_BELOW = 0x200,
    LF_RIGHT_OF = 0x400,
    LF_LEFT_OF = 0x800,
    LF_ALIGN_LEFT = 0x1000,
    LF_ALIGN_RIGHT = 0x2000,
    LF_ALIGN_TOP = 0x4000,
    LF_ALIGN_BOTTOM = 0x8000,
    LF_GROW_TO_RIGHT = 0x10000,
    LF_GROW_TO_LEFT = 0x20000,
    LF_GROW_TO_TOP = 0x40000,
    LF_GROW_TO_BOTTOM = 0x80000,
    LF_CENTER_H = 0x100000,
    LF_CENTER_V = 0x200000
};

class Image;

class Widget : public WidgetContainer {
public:
    Widget();
    ~Widget() override;

    void Update() override;

    virtual void OrderInManagerChanged();
    virtual void SetVisible(bool visible);
    virtual void SetColors(int table[][3], int count);
    virtual void SetColors(int table[][4], int count);
    virtual void SetColor(int index, const Color& color);
    virtual const Color& GetColor(int index);
    virtual Color GetColor(int index, const Color& fallback);
    virtual void SetDisabled(bool disabled);
    virtual void ShowFinger(bool on);
    virtual void Resize(int x, int y, int width, int height);
    virtual void Resize(const TRect<int>& rect);
    virtual void Move(int x, int y);
    virtual bool WantsFocus();
    virtual void DrawOverlay(Graphics* g);
    virtual void DrawOverlay(Graphics* g, int priority);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(char c);
    virtual void KeyDown(KeyCode key);
    virtual void KeyUp(KeyCode key);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int x, int y);
    virtual void MouseDown(int x, int y, int clickCount);
    virtual void MouseDown(int x, int y, int button, int clickCount);
    virtual void MouseUp(int x, int y);
    virtual void MouseUp(int x, int y, int clickCount);
    virtual void MouseUp(int x, int y, int button, int clickCount);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int delta);
    virtual bool IsPointVisible(int x, int y);
    // Text helpers in the context's current font; without a font they measure 0 and draw
    // nothing. y is the baseline; the result covers what was drawn.
    virtual TRect<int> WriteCenteredLine(Graphics* g, int y, const std::string& text);
    // The text over its shadow; color stays set on g.
    virtual TRect<int> WriteCenteredLine(Graphics* g, int y, const std::string& text, Color color, Color shadowColor,
                                         const TPoint<int>& shadowOffset);
    // With the colour codes of mWriteColoredString in effect; returns the width written.
    virtual int WriteString(Graphics* g, const std::string& text, int x, int y, int width = -1, int justification = -1,
                            bool draw = true, int offset = 0, int length = -1);
    // Returns the height used; lineSpacing -1 is the font's own.
    virtual int WriteWordWrapped(Graphics* g, const TRect<int>& rect, const std::string& text, int lineSpacing = -1,
                                 int justification = -1);
    virtual int GetWordWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing = -1);
    virtual int GetNumDigits(int number);
    // A non-negative number from a strip of the ten digit cells 0 to 9, left to right.
    virtual void WriteNumberFromStrip(Graphics* g, int number, int x, int y, Image* strip, int spacing);
    virtual bool Contains(int x, int y);
    virtual TRect<int> GetInsetRect();

    void Layout(int flags, Widget* other, int leftPad = 0, int topPad = 0, int widthPad = 0, int heightPad = 0);
    void DeferOverlay(int priority = 0);
    // Detaches this widget and its subtree from the manager (the first step of removal).
    void WidgetRemovedHelper();

    // Splits the manager's signed click count into a button (0 left, 1 right, 2 middle)
    // and a count.
    static void SplitClickCount(int clickCount, int* button, int* count);

    bool mVisible = true;
    bool mMouseTarget = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mDown = false;
    bool mOver = false;
    bool mHasTransparentParts = false;
    std::vector<Color> mColors;
    Insets mHitInsets;
    bool mShowsFinger = false;
    bool mWantsFocus = false;
    Widget* mPrevTabWidget = nullptr;
    Widget* mNextTabWidget = nullptr;

    static bool mWriteColoredString;
};

} // namespace Tolo
