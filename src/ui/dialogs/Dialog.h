// The framework's message box and the base of every dialog: a draggable panel with a header,
// a word-wrapped body and a footer, and up to two buttons (ids 1000 and 1001) whose events it
// passes on, tagged with its own id, to its DialogListener.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "ui/widgets/Insets.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class Dialog;
class DialogButton;
class Font;
class Image;

// Tells a caller that runs update steps whether a dialog was deleted meanwhile: a listener
// that kills a dialog gets it deleted within the same step.
class DialogDeletionWatch {
public:
    explicit DialogDeletionWatch(Dialog* dialog);
    ~DialogDeletionWatch();
    DialogDeletionWatch(const DialogDeletionWatch&) = delete;
    DialogDeletionWatch& operator=(const DialogDeletionWatch&) = delete;

    bool Deleted() const { return mDialog == nullptr; }
    // The dialog's result when it was deleted.
    int ResultAtDeletion() const { return mResultAtDeletion; }

private:
    friend class Dialog;
    Dialog* mDialog;
    int mResultAtDeletion;
};

extern std::string DIALOG_YES_STRING;
extern std::string DIALOG_NO_STRING;
extern std::string DIALOG_OK_STRING;
extern std::string DIALOG_CANCEL_STRING;

// Header, body, footer, button label, hovered label, background fill, outline. Shared and
// changed in place: a dialog built without a button image turns entries 3 and 4 black.
extern int gDialogColors[7][3];

class Dialog : public Widget, public ButtonListener {
public:
    enum { ID_YES = 1000, ID_NO = 1001, ID_OK = 1000, ID_CANCEL = 1001, ID_FOOTER = 1002 };
    enum { BUTTONS_NONE = 0, BUTTONS_YES_NO = 1, BUTTONS_OK_CANCEL = 2, BUTTONS_FOOTER = 3 };
    static constexpr int kNoResult = INT_MAX;

    Dialog(Image* componentImage, Image* buttonImage, int id, bool isModal, const std::string& header,
           const std::string& lines, const std::string& footer, int buttonMode);
    ~Dialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
    void OrderInManagerChanged() override;
    void SetColor(int index, const Color& color) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyChar(char c) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    virtual void SetButtonFont(Font* font);
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal();
    // Runs the application's main-loop steps until a button is released, the dialog leaves
    // the widget manager (or is deleted) or the application shuts down; kNoResult in the last
    // cases unless a button was released first.
    virtual int WaitForResult(bool autoKill = false);

    using ButtonListener::ButtonPress;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void ButtonDownTick(int id) override;

    // Moves the dialog, with its buttons (widgets of the manager of their own), into the manager's
    // z-order class zOrder, on top of it, and draws it with drawPriority: widgets of a lower
    // class stay under it, those added after it included.
    void StandInZOrder(int zOrder, int drawPriority);
    // Gives the dialog system fonts where none were set.
    void EnsureFonts();
    // The nine-slice back image, or a drawn frame with a half-transparent shadow.
    void DrawBack(Graphics* g);

    DialogListener* mDialogListener;
    Widget* mKeyCharTarget = nullptr;
    Image* mComponentImage;
    DialogButton* mYesButton = nullptr;
    DialogButton* mNoButton = nullptr;
    std::string mHeader;
    std::string mFooter;
    std::string mLines;
    int mButtonMode;
    Font* mHeaderFont = nullptr;
    Font* mLinesFont = nullptr;
    int mLinesAlign = 0;
    int mLineSpacingExtra = 0;
    int mButtonHeight;
    Insets mBackInsets;
    Insets mContentInsets{24, 24, 24, 24};
    int mHeaderSpacing = 10;
    bool mDragging = false;
    int mDragOffsetX = 0;
    int mDragOffsetY = 0;
    int mId;
    bool mIsModal;
    int mResult = kNoResult;
    int mTextBottom = 0;
    int mButtonGap = 8;
    int mButtonInset = 0;
    bool mShowBack = true;

private:
    friend class DialogDeletionWatch;
    static bool IsDialogButtonId(int id);

    std::vector<DialogDeletionWatch*> mDeletionWatches;
};

} // namespace Tolo
