/*
 * Builds and lays out one page of recipe links as HyperlinkWidget children of this widget. Init
 * deletes the old links and creates one link per recipe in the range, each sized to its label, and
 * records whether that recipe is chosen; it then lays them out through Resize. Resize picks two or
 * three columns and tightens the row spacing when the page is too short. Draw writes the page
 * title and a tick left of each chosen link, and a click hands the link's id to the dialog. mLinks
 * and mChosen are parallel and are always filled and cleared together.
 */
#include "game/screens/RecipeIndex.h"

#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/screens/TutorialDialog.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kStrPageLine = 138;
const Color kLinkColour(0xAB, 0x4D, 0x0F);
const Color kLinkOverColour(0x00, 0x00, 0x80);
const Color kTitleColour(0x40, 0x15, 0x00);
// kColumnInset is the margin of the outer columns from the page edges, kLinksTop is the y of the
// first row, and kTitleY is the title baseline.
constexpr int kColumnInset = 20;
constexpr int kLinksTop = 40;
constexpr int kTitleY = 25;
} // namespace

RecipeIndex::RecipeIndex(TutorialDialog* dialog) : mDialog(dialog) { mMouseTarget = false; }

RecipeIndex::~RecipeIndex() { DeleteLinks(); }

// Each link is removed from this widget before it is deleted, so no child entry is left pointing
// at a freed link. mChosen is cleared as well to keep it parallel to mLinks.
void RecipeIndex::DeleteLinks() {
    for (HyperlinkWidget* link : mLinks) {
        RemoveWidget(link);
        delete link;
    }
    mLinks.clear();
    mChosen.clear();
}

void RecipeIndex::Init(const std::vector<std::pair<std::string, int>>& recipes, int page, int first, int end,
                       const std::set<int>& chosen) {
    DeleteLinks();
    mPage = page;
    // Every link gets the same height, the font height plus 5, which SetColumns and Resize rely on
    // when they read only the first link's height.
    const int height = (FONT_TINY != nullptr ? FONT_TINY->GetHeight() : 0) + 5;
    // The range is clamped: a negative first starts at 0, and an end past the list stops at its
    // size; first >= end gives an empty page. A link's id is i, its index in the whole list, which
    // ButtonDepress and HasId use.
    for (int i = std::max(first, 0); i < end && i < static_cast<int>(recipes.size()); ++i) {
        auto* link = new HyperlinkWidget(i, this);
        link->SetFont(FONT_TINY);
        link->mColor = kLinkColour;
        link->mOverColor = kLinkOverColour;
        link->mLabel = recipes[i].first;
        link->mUnderlineSize = 2;
        const int width = FONT_TINY != nullptr ? FONT_TINY->StringWidth(link->mLabel) : 0;
        link->Resize(0, 0, width, height);
        mLinks.push_back(link);
        // A recipe counts as chosen when the int of its pair is in the set; the name plays no
        // part.
        mChosen.push_back(chosen.count(recipes[i].second) != 0);
        AddWidget(link);
    }
    CalcLinkDimensions();
    // Re-applies the current bounds so that the new links get their positions.
    Resize(mX, mY, mWidth, mHeight);
}

void RecipeIndex::CalcLinkDimensions() { SetColumns(2); }

// The links fill the columns from the top, the first column taking the odd one; each column is
// as wide as its widest link.
void RecipeIndex::SetColumns(int columns) {
    // Rows are rounded up: 7 links in 2 columns give 4 rows, so links 0-3 go to column 0 and 4-6
    // to column 1. With no links the page has 1 row, zero widths and a column height of 0.
    const int m = static_cast<int>(mLinks.size());
    mRows = std::max(1, (m + columns - 1) / columns);
    mColumnWidths.assign(static_cast<size_t>(columns), 0);
    for (int i = 0; i < m; ++i) {
        int& widest = mColumnWidths[static_cast<size_t>(std::min(i / mRows, columns - 1))];
        widest = std::max(widest, mLinks[i]->mWidth);
    }
    // With three columns these are the outer two; the middle width is only in mColumnWidths.
    mLeftWidth = mColumnWidths.front();
    mRightWidth = mColumnWidths.back();
    mColumnHeight = m > 0 ? mRows * mLinks[0]->mHeight : 0;
}

bool RecipeIndex::HasId(int index) const {
    return std::any_of(mLinks.begin(), mLinks.end(), [index](const HyperlinkWidget* link) { return link->mId == index; });
}

void RecipeIndex::Resize(int x, int y, int width, int height) {
    // The base resize comes first so that the width and height used below, and by later draws, are
    // the new ones.
    Widget::Resize(x, y, width, height);
    const int m = static_cast<int>(mLinks.size());
    const int linkHeight = m > 0 ? mLinks[0]->mHeight : 0;
    // Two columns while their links stand one under the other at full height; a fuller book
    // takes a third column in the middle of the page, and only a column still longer than the
    // page has room for is set closer, so that every recipe stands whole and readable.
    SetColumns(2);
    // A third column is used only with more than 2 links when two columns do not fit below
    // kLinksTop. For example, 30 links 20 pixels high on a 300-pixel page give 15 rows, 40+300 >
    // 300, so the page switches to 3 columns of 10.
    if (m > 2 && kLinksTop + mRows * linkHeight > height)
        SetColumns(3);
    int step = linkHeight;
    // The spacing is tightened only if the last row would run past the bottom. For example, with
    // 10 rows of 20 on a 200-pixel page, 40+180+20 = 240 > 200, so the step becomes (200-40-20)/9
    // = 15, and never less than 1.
    if (mRows > 1 && kLinksTop + (mRows - 1) * step + linkHeight > height)
        step = std::max(1, (height - kLinksTop - linkHeight) / (mRows - 1));
    const int columns = static_cast<int>(mColumnWidths.size());
    for (int i = 0; i < m; ++i) {
        const int column = std::min(i / mRows, columns - 1);
        // The first column sits kColumnInset from the left edge and the last is right-aligned by
        // its widest link. Any middle column is centred, which with two columns leaves none.
        int left = kColumnInset;
        if (column == columns - 1)
            left = width - mColumnWidths.back() - kColumnInset;
        else if (column > 0)
            left = (width - mColumnWidths[static_cast<size_t>(column)]) / 2;
        // The row within a column is i - column * mRows, so each column starts at kLinksTop.
        mLinks[i]->Move(left, kLinksTop + (i - column * mRows) * step);
    }
}

void RecipeIndex::Draw(Graphics* g) {
    if (FONT_LABEL != nullptr) {
        // The page number is substituted into the page-line string together with "2".
        const std::string title = StrSub(kStrPageLine, std::to_string(mPage), "2");
        g->SetFont(FONT_LABEL);
        g->SetColor(kTitleColour);
        DrawCenteredString(g, title, mWidth / 2, kTitleY);
    }
    Image* check = IMAGE_CHECKMARK_MINI;
    if (check == nullptr)
        return;
    for (size_t i = 0; i < mLinks.size(); ++i) {
        if (!mChosen[i])
            continue;
        const HyperlinkWidget* link = mLinks[i];
        // The tick stands 2 pixels left of its link, centred on the link's height. Without the
        // tick image only the title is drawn.
        g->DrawImage(check, link->mX - 2 - check->mWidth, link->mY + (link->mHeight - check->mHeight) / 2);
    }
}

// The id is the recipe's index in the full list given to Init.
void RecipeIndex::ButtonDepress(int id) {
    PlaySound(SOUND_BUTTON_CLICK);
    if (mDialog != nullptr)
        mDialog->GotoRecipe(id);
}

} // namespace Tolo
