/*
 * Shows the newly won trophies and a reached rank in one SimpleDialog. The constructor decides
 * which parts to show, from a positive rank score and a non-empty new-trophy list, and sizes the
 * dialog for them. Each Draw lays the parts out top-down, with mLayoutY as a running cursor that
 * Draw resets and each part advances, and with a separator line after each part. Trophies stand in
 * at most four centred columns. With cheats enabled, keys step the rank score or toggle expert so
 * every rank's text can be viewed.
 */
#include "game/screens/TrophyDialog.h"

#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/TrophyInfo.h"
#include "game/levels/TrophyMgr.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kStrHeader = 709;
constexpr int kStrFooter = 710;
constexpr int kStrNewRank = 711;
constexpr int kStrPrevRank = 712;
constexpr int kStrRank = 713;
constexpr int kStrTopRank = 714;
constexpr int kStrScore = 715;
constexpr int kStrNextRank = 716;
constexpr int kStrOneTrophy = 717;
constexpr int kStrTrophies = 718;
constexpr int kStrTrophiesFooter = 719;
constexpr int kFooterButtonWidth = 165;
constexpr int kCentred = 0;

// A missing font counts as 0 high, so the layout still advances by its fixed gaps.
int FontHeight(Font* font) { return font != nullptr ? font->GetHeight() : 0; }

} // namespace

TrophyDialog::TrophyDialog(int expert, int rankScore, TrophyMgr* trophyMgr)
    : SimpleDialog(kDialogId, true, StrLookup(kStrHeader), std::string(), StrLookup(kStrFooter), BUTTONS_FOOTER),
      mTrophyMgr(trophyMgr), mRankScore(rankScore), mExpert(expert), mShowRank(rankScore > 0),
      mShowTrophies(trophyMgr != nullptr && !trophyMgr->mNewTrophies.empty()) {
    // With trophies the dialog is 720 wide and 570 high with a rank or 490 without one; without
    // trophies it is 600x300 whether or not a rank shows.
    if (mShowTrophies)
        Resize(mX, mY, 720, mShowRank ? 570 : 490);
    else
        Resize(mX, mY, 600, 300);
}

TrophyDialog::~TrophyDialog() = default;

void TrophyDialog::Resize(int x, int y, int width, int height) {
    SimpleDialog::Resize(x, y, width, height);
    // The button lives in the manager's coordinates, like the dialog itself.
    if (mYesButton != nullptr)
        mYesButton->Resize(mX + (mWidth - kFooterButtonWidth) / 2, mYesButton->mY, kFooterButtonWidth,
                           mYesButton->mHeight);
}

// Only the base dialog's update runs here.
void TrophyDialog::Update() { SimpleDialog::Update(); }

void TrophyDialog::KeyChar(char c) {
    // Without cheats a key does nothing here, not even the base dialog's keys.
    if (!CheatEnabled())
        return;
    // 'm' moves the score to the previous rank's score. 'n' moves it to the next rank's score, but
    // only when there is a next rank (next above 0).
    if (c == 'm' || c == 'n') {
        int next = 0;
        int previous = 0;
        GetFrittoRankEx(mExpert, mRankScore, &next, nullptr, &previous, nullptr);
        if (c == 'm')
            mRankScore = previous;
        else if (next > 0)
            mRankScore = next;
        MarkDirty();
    } else if (c == 'e') {
        // Any non-zero expert value becomes 0, and 0 becomes 1.
        mExpert = mExpert != 0 ? 0 : 1;
        MarkDirty();
    }
}

int TrophyDialog::GetNumShown() const {
    if (mTrophyMgr == nullptr)
        return 0;
    // The count is capped at kMaxShown: six won trophies show the first four.
    return std::min(static_cast<int>(mTrophyMgr->mNewTrophies.size()), kMaxShown);
}

int TrophyDialog::GetColumnWidth() const {
    const int n = mTrophyMgr != nullptr ? static_cast<int>(mTrophyMgr->mNewTrophies.size()) : 0;
    // The width counts every won trophy, not just those shown: three give 200-wide columns, and
    // four or more give 160.
    return n < kMaxShown ? 200 : 160;
}

int TrophyDialog::GetColumnCentre(int i) const {
    // Centred on the columns actually drawn: with more than four trophies won the row would
    // otherwise start off the dialog's left edge.
    const int width = GetColumnWidth();
    const int n = GetNumShown();
    // In a 720-wide dialog three trophies centre at 360 - 300 + 100 = 160, 360 and 560. Six
    // trophies show four at 120, 280, 440 and 600.
    return mWidth / 2 - n * width / 2 + width / 2 + i * width;
}

void TrophyDialog::DrawSeparator(Graphics* g) {
    g->SetColor(GetLineColor());
    // A one-pixel line at the cursor, inset by mMargin on both sides.
    g->FillRect(mMargin, mLayoutY, mWidth - 2 * mMargin, 1);
}

void TrophyDialog::Draw(Graphics* g) {
    SimpleDialog::Draw(g);
    // While mZoomState is non-zero only the base dialog is drawn.
    if (mZoomState != 0)
        return;
    // Both values are reset on every Draw, because the parts below advance the cursor as they
    // draw.
    mMargin = 60;
    mLayoutY = 110;
    DrawSeparator(g);
    if (mShowRank)
        DrawNewRank(g);
    if (mShowTrophies)
        DrawTrophies(g);
}

void TrophyDialog::DrawNewRank(Graphics* g) {
    g->SetFont(FONT_LABEL);
    // The cursor drops one label-font height before the heading, and the heading is written at the
    // new cursor.
    mLayoutY += FontHeight(FONT_LABEL);
    WriteCenteredLine(g, mLayoutY, StrLookup(kStrNewRank));
    g->SetFont(FONT_SMALL);
    // The two text rows sit 30 and 55 below the heading. The right column starts 230 pixels from
    // the dialog's right edge.
    const int y1 = mLayoutY + 30;
    const int y2 = mLayoutY + 55;
    const int x2 = mWidth - 230;
    int next = 0;
    std::string previous;
    // Returns the rank name for the score, and fills in the next rank's score and the previous
    // rank's name.
    const std::string rank = GetFrittoRankEx(mExpert, mRankScore, &next, &previous, nullptr, nullptr);
    g->DrawString(StrSub(kStrPrevRank, previous), 60, y1);
    g->DrawString(StrSub(kStrRank, rank), 60, y2);
    g->DrawString(StrSub(kStrScore, GetMoneyString(mRankScore, true)), x2, y1);
    // A next score below 1 marks the top rank, so the top-rank text replaces the next-rank line.
    g->DrawString(next < 1 ? StrLookup(kStrTopRank) : StrSub(kStrNextRank, GetMoneyString(next, true)), x2, y2);
    // The separator goes 10 below the second row.
    mLayoutY = y2 + 10;
    DrawSeparator(g);
}

void TrophyDialog::DrawTrophies(Graphics* g) {
    const int n = static_cast<int>(mTrophyMgr->mNewTrophies.size());
    g->SetFont(FONT_LABEL);
    g->SetColor(GetBigTextColor());
    mLayoutY += FontHeight(FONT_LABEL);
    // The singular heading is used only when exactly one trophy was won.
    WriteCenteredLine(g, mLayoutY, StrLookup(n == 1 ? kStrOneTrophy : kStrTrophies));
    mLayoutY += 10;
    for (int i = 0; i < GetNumShown(); ++i) {
        TrophyInfo* trophy = mTrophyMgr->mNewTrophies[i].get();
        if (trophy == nullptr)
            continue;
        const int centre = GetColumnCentre(i);
        // The trophy's image is built if it is needed, before its mImage is read.
        mTrophyMgr->CheckCreateTrophyImage(trophy);
        if (trophy->mImage != nullptr)
            g->DrawImage(trophy->mImage, centre - trophy->mImage->mWidth / 2, mLayoutY + 105 - trophy->mGraphicHeight);
        g->SetFont(FONT_TINY);
        g->SetColor(GetSmallTextColor());
        // The description wraps in a 140-wide box centred on the column, 150 below the cursor,
        // with 14-pixel lines.
        g->WriteWordWrapped(TRect<int>(centre - 70, mLayoutY + 150, 140, 0), trophy->mDesc, 14, kCentred);
    }
    // The trophy block always takes 230 pixels, however long the descriptions run.
    mLayoutY += 230;
    g->SetFont(FONT_LABEL);
    g->SetColor(GetBigTextColor());
    WriteCenteredLine(g, mLayoutY, StrLookup(kStrTrophiesFooter));
    mLayoutY += 10;
    DrawSeparator(g);
}

} // namespace Tolo
