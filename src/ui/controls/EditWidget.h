// The one-line text entry: caret, selection, clipboard, one step of undo, sideways scrolling,
// masking and limits in characters and pixels. The owner hears of Return and may refuse raw
// keys, characters, editing keys, typed characters and whole resulting texts.
#pragma once

#include <list>
#include <string>

#include "ui/widgets/Widget.h"

namespace Tolo {

class EditListener;
class Font;

class EditWidget : public Widget {
public:
    struct WidthCheck {
        Font* mFont = nullptr;
        int mMaxWidth = 0;
    };

    EditWidget(int id, EditListener* listener);
    ~EditWidget() override;
    EditWidget(const EditWidget&) = delete;
    EditWidget& operator=(const EditWidget&) = delete;

    void MarkDirty() override;
    using WidgetContainer::MarkDirty;
    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    bool WantsFocus() override;
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char c) override;
    void KeyDown(KeyCode key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    virtual void ProcessKey(KeyCode key, char c);
    virtual void HiliteWord();
    // Keeps copies of both fonts; the caller keeps the ones it passed.
    virtual void SetFont(Font* font, Font* widthCheckFont = nullptr);
    // Selects the whole text with the caret at the end; no limit, filter or undo step.
    virtual void SetText(const std::string& text, bool leftPosToZero = true);
    virtual bool IsPartOfWord(char c);
    virtual int GetCharAt(int x, int y);
    virtual void FocusCursor(bool bigJump);

    void UpdateCaretPos() {}
    void HiliteText();
    void AddWidthCheckFont(Font* font, int maxWidth = -1);
    void ClearWidthCheckFonts();
    const std::string& GetDisplayString();
    void EnforceMaxPixels();

    int mId;
    std::string mText;
    std::string mDisplayText;
    Font* mFont = nullptr;
    std::list<WidthCheck> mWidthChecks;
    EditListener* mListener;
    bool mCaretShown = false;
    bool mDrawSelWithoutFocus = false;
    bool mDoubleClicked = false;
    int mCaretPos = 0;
    int mHiliteAnchor = -1;
    int mBlinkCount = 0;
    int mBlinkDelay = 40;
    int mFirstVisible = 0;
    int mMaxChars = -1;
    int mMaxPixels = -1;
    char mPasswordChar = 0;
    std::string mUndoText;
    int mUndoCaretPos = 0;
    int mUndoHiliteAnchor = 0;
    int mLastEditPos = 0;

private:
    bool HasSelection() const;
    int Length() const { return static_cast<int>(mText.size()); }
    // Owners may shorten the text or lower the limits between calls; positions that then lie
    // past the end would index beyond the text.
    void KeepPositionsInText();
    int Width(const std::string& text);
    bool HeldKey(KeyCode key) const;
    bool AllowChar(char c);
    void SetAppCursor(int number);
    void CopyText(const std::string& text);
};

extern int gEditWidgetColors[5][3];

} // namespace Tolo
