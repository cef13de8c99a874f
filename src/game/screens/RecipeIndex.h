// One page of the recipe book's index: the recipes as links in two columns (three for a fuller
// book), each ticked when the player has chosen it.
#pragma once

#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tolo {

class HyperlinkWidget;
class TutorialDialog;

class RecipeIndex : public Widget, public ButtonListener {
public:
    explicit RecipeIndex(TutorialDialog* dialog);
    ~RecipeIndex() override;

    // Links for the recipes first .. end - 1 of the list.
    void Init(const std::vector<std::pair<std::string, int>>& recipes, int page, int first, int end,
              const std::set<int>& chosen);
    void DeleteLinks();
    void CalcLinkDimensions();
    // Sets the number of columns the links are divided into, and the columns' sizes.
    void SetColumns(int columns);
    bool HasId(int index) const;

    void Draw(Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void ButtonDepress(int id) override;

    TutorialDialog* mDialog;
    std::vector<HyperlinkWidget*> mLinks;
    std::vector<bool> mChosen;
    int mPage = 1;
    int mLeftWidth = 0;
    int mRightWidth = 0;
    int mColumnHeight = 0;
    int mRows = 0;
    std::vector<int> mColumnWidths;
};

} // namespace Tolo
