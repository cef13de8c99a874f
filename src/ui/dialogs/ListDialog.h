// A simple dialog whose content area holds a list box with a vertical scroll bar, framed by
// the skin's inner-window image: a click selects a line, a double click acts as OK.
#pragma once

#include <string>

#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/Insets.h"
#include "ui/widgets/Listeners.h"

namespace Tolo {

class ListWidget;
class ScrollbarWidget;
class SimpleOverlayDraw;

class ListDialog : public SimpleDialog, public ListListener {
public:
    ListDialog(int id, bool isModal, const std::string& header, const std::string& lines, const std::string& footer,
               int buttonMode);
    ~ListDialog() override;

    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    using SimpleDialog::DrawOverlay;
    void DrawOverlay(Graphics* g) override;
    void ListClicked(int id, int line, int clickCount) override;

    // Lays the list out again for its present lines, showing or hiding the scroll bar.
    void CheckShowScrollbar();
    void SetPosition(double value);
    // Scrolls the selected line to the middle of the page.
    void EnsureSelectionVisible();
    // Selects the first line equal to text, ignoring case; false when no line is.
    bool SetSelect(const std::string& text);
    std::string GetSelItem();

    ListWidget* mListWidget;
    ScrollbarWidget* mScrollbar;
    int mListBottomSpace = 100;
    Insets mListInsets;
    int mScrollbarWidth = 0;

private:
    // One layout pass with the scroll bar's present visibility.
    void LayoutList(int width, int height);

    SimpleOverlayDraw* mOverlayDraw;
};

} // namespace Tolo
