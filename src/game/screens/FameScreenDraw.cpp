// The hall of fame's drawing: the sign, the tabs, the trophy page and the high-score tables.
#include "game/screens/FameScreen.h"

#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/TrophyMgr.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

// Tab slot to page id: the stats page is id 4, not 3, so slot 3 holds kStatsPage while the other
// slots equal their page.
constexpr int kTabIds[FameScreen::kNumTabs] = {0, 1, 2, 4};
const Color kInfoColor(0x202020);
const Color kPageColor(0x494744);
const Color kTitleColor(0x343432);
const Color kRowColor(0xBD4244);
const Color kDescColor(0x900000);
// Pixels cut from each side of the trophy border to give the inner area that clips the starburst.
constexpr int kTrophyInset = 12;

// String ids.
constexpr int kStrExpert = 122;
// Takes two substitutions: the page counted from 1, and the number of pages.
constexpr int kStrTrophyPage = 123;

// A missing resource just draws nothing, so the screen still draws without that image.
void DrawImageIf(Graphics* g, Image* image, int x, int y) {
    if (image != nullptr)
        g->DrawImage(image, x, y);
}

// t is not range-checked; Draw passes only slots 0 to kNumTabs - 1.
Image* TabFront(int t) {
    Image* fronts[] = {IMAGE_FAME_TAB_FRONT1, IMAGE_FAME_TAB_FRONT2, IMAGE_FAME_TAB_FRONT3, IMAGE_FAME_TAB_FRONT4};
    return fronts[t];
}

// Shapes count from 1. Shape 0 or anything past 7 gives null, and no silhouette is drawn.
Image* Cutout(int shape) {
    Image* cutouts[] = {IMAGE_FAME_TROPHY1_CUTOUT, IMAGE_FAME_TROPHY2_CUTOUT, IMAGE_FAME_TROPHY3_CUTOUT,
                        IMAGE_FAME_TROPHY4_CUTOUT, IMAGE_FAME_TROPHY5_CUTOUT, IMAGE_FAME_TROPHY6_CUTOUT,
                        IMAGE_FAME_TROPHY7_CUTOUT};
    return shape >= 1 && shape <= 7 ? cutouts[shape - 1] : nullptr;
}

// 0 is bronze, 1 silver and 2 gold. The -1 that FillChallenge stores for "no medal" gives null.
Image* Medal(int medal) {
    Image* medals[] = {IMAGE_FAME_BRONZE, IMAGE_FAME_SILVER, IMAGE_FAME_GOLD};
    return medal >= 0 && medal <= 2 ? medals[medal] : nullptr;
}

} // namespace

// Steps run back to front: background, the sign's words, the tabs, the page body, then the info
// line on top.
void FameScreen::Draw(Graphics* g) {
    DrawImageIf(g, IMAGE_FAME_BACKGROUND, 0, 0);
    // With gLocalize set, the sign words are never drawn. Otherwise each word shows only while its
    // flicker's mState is 0, so any other state blanks that word.
    if (!gLocalize) {
        if (mSignFlickers[0].mState == 0)
            DrawImageIf(g, IMAGE_FAME_SIGN_HALL, 165, 10);
        if (mSignFlickers[1].mState == 0)
            DrawImageIf(g, IMAGE_FAME_SIGN_OF, 322, 8);
        if (mSignFlickers[2].mState == 0)
            DrawImageIf(g, IMAGE_FAME_SIGN_FAME, 408, 12);
    }
    // Page ids 0 to 2 are their own tab slots, and the stats page (4) lights slot 3.
    const int selected = mPage == kStatsPage ? 3 : mPage;
    for (int t = 0; t < kNumTabs; ++t) {
        const TPoint<int> pos = GetTabPos(kTabIds[t]);
        DrawImageIf(g, t == selected ? TabFront(t) : IMAGE_FAME_TAB_BACK, pos.mX, pos.mY);
    }
    // The stats page's lists are child widgets, so their frame is left to DrawOverlay, which runs
    // after them.
    if (mPage == kTrophyPage)
        DrawTrophy(g);
    else if (mPage == kStatsPage)
        DeferOverlay(0);
    else
        DrawColumns(g);
    if (!mInfoText.empty() && FONT_MEDIUM != nullptr) {
        g->SetFont(FONT_MEDIUM);
        g->SetColor(kInfoColor);
        DrawCenteredString(g, mInfoText, 350, 573);
    }
}

std::string FameScreen::GetPageLabel(int page, int pages) {
    return StrSub(kStrTrophyPage, StrFormat("%d", page + 1), StrFormat("%d", pages));
}

// Measures every label, because widths depend on the digits. With no font, or with pages at 0 or
// below, the result is 0.
int FameScreen::GetWidestPageLabel(int pages) {
    int widest = 0;
    for (int page = 0; FONT_LABEL != nullptr && page < pages; ++page)
        widest = std::max(widest, FONT_LABEL->StringWidth(GetPageLabel(page, pages)));
    return widest;
}

// The gap runs from the left arrow's right edge to the right arrow's left edge, at the left
// arrow's y and height. For example, a left arrow at 300 that is 55 wide and a right arrow at 445
// give x 355 and width 90. Without both arrows, as on the other pages, the rect is empty.
TRect<int> FameScreen::GetPageLabelPlace() const {
    if (mLeftArrow == nullptr || mRightArrow == nullptr)
        return TRect<int>();
    const int left = mLeftArrow->mX + mLeftArrow->mWidth;
    return TRect<int>(left, mLeftArrow->mY, mRightArrow->mX - left, mLeftArrow->mHeight);
}

void FameScreen::DrawTrophy(Graphics* g) {
    if (mLeftArrow != nullptr && mRightArrow != nullptr && FONT_LABEL != nullptr) {
        // Without a trophy manager the line reads as one page.
        const int pages = mTrophyMgr != nullptr ? mTrophyMgr->GetNumPages() : 1;
        const std::string label = GetPageLabel(mTrophyPage, pages);
        // Centred between the arrows, which stand apart enough for the widest page's line.
        const TRect<int> place = GetPageLabelPlace();
        const DrawPart part("place", "page line", place);
        g->SetFont(FONT_LABEL);
        g->SetColor(kPageColor);
        // Centred in the gap: in a gap at 355 that is 90 wide, a 60 px label starts at 355 + 15 =
        // 370. The baseline sits 12 px above the arrow's bottom.
        g->DrawString(label, place.mX + (place.mWidth - FONT_LABEL->StringWidth(label)) / 2,
                      mLeftArrow->mY + mLeftArrow->mHeight - 12);
    }
    // A trophy is drawn only for a slot that has a button. Its mPageTrophies entry may be null,
    // and DrawTrophyInfo then returns at once.
    for (int i = 0; i < kTrophiesPerPage; ++i) {
        ButtonWidget* button = mTrophyButtons[i];
        if (button != nullptr)
            DrawTrophyInfo(g, mPageTrophies[i].get(), button->mX, button->mY, button->mOver, i);
    }
}

void FameScreen::DrawTrophyInfo(Graphics* g, TrophyInfo* trophy, int x, int y, bool, int slot) {
    if (trophy == nullptr)
        return;
    // A debug bit for the slot forces the completed look. For example, gDebugTrophies 5 (binary
    // 101) marks slots 0 and 2.
    const bool completed = trophy->mCompleted || (gDebugTrophies & (1 << slot)) != 0;
    // A completed trophy's picture is made on demand before it is drawn.
    if (completed && mTrophyMgr != nullptr)
        mTrophyMgr->CheckCreateTrophyImage(trophy);
    // Every slot uses the "complete" border. Its size fixes the inner area and the centre line,
    // and both collapse to x, y when the image is missing.
    Image* border = IMAGE_FAME_TROPHY_BORDER_COMPLETE;
    const int borderWidth = border != nullptr ? border->mWidth : 0;
    const int borderHeight = border != nullptr ? border->mHeight : 0;
    DrawImageIf(g, border, x, y);
    // For a 200x160 border the inner area is 176x136, starting 12 px in from x and y.
    const TRect<int> inner(x + kTrophyInset, y + kTrophyInset, borderWidth - 2 * kTrophyInset,
                           borderHeight - 2 * kTrophyInset);
    const int centre = x + borderWidth / 2;

    if (completed) {
        if (Image* burst = IMAGE_FAME_TROPHY_STARBURST) {
            // The clip is pushed and popped so it cannot narrow the drawing that follows.
            g->PushState();
            g->ClipRect(inner);
            // The burst is centred in the inner area; any part larger than that area is clipped.
            const int bx = inner.mX + (inner.mWidth - burst->mWidth) / 2;
            const int by = inner.mY + (inner.mHeight - burst->mHeight) / 2;
            // Only 3D graphics spin the burst, with the angle growing by 0.002 per mAnimCounter
            // step. Otherwise it is drawn still.
            if (g->mIs3D)
                g->DrawImageRotated(burst, bx, by, mAnimCounter * 0.002);
            else
                g->DrawImage(burst, bx, by);
            g->PopState();
        }
    }
    // A completed trophy with a picture has its top mGraphicHeight above y + 115. Anything else
    // (not completed, or no picture yet) falls back to the shape's cutout, whose bottom rests at y
    // + 105.
    if (completed && trophy->mImage != nullptr) {
        Image* image = trophy->mImage;
        g->DrawImage(image, centre - image->mWidth / 2, y + 115 - trophy->mGraphicHeight);
    } else if (Image* cutout = Cutout(trophy->mShape)) {
        g->DrawImage(cutout, centre - cutout->mWidth / 2, y + 105 - cutout->mHeight);
    }
    // Only trophies not yet won show their description, wrapped within the border less 16 px on
    // each side and starting at y + 109.
    if (!completed && FONT_TINY != nullptr) {
        g->SetFont(FONT_TINY);
        g->SetColor(kDescColor);
        WriteWordWrapped(g, TRect<int>(x + 16, y + 109, borderWidth - 32, 0), trophy->mDesc, 14, 0);
    }
}

// Shared by the story and Challenge tables. A 3 px rule runs from x 75 to 725 under the headers at
// y 233.
void FameScreen::DrawColumns(Graphics* g) {
    g->SetColor(kRowColor);
    g->FillRect(75, 240, 650, 3);
    if (!mSubTitle.empty() && FONT_LABEL != nullptr) {
        g->SetFont(FONT_LABEL);
        g->SetColor(kTitleColor);
        DrawCenteredString(g, mSubTitle, 400, 200);
    }
    if (FONT_MEDIUM_PLUS != nullptr) {
        g->SetFont(FONT_MEDIUM_PLUS);
        g->SetColor(kTitleColor);
        for (int c = 0; c < kNumColumns; ++c)
            DrawCenteredString(g, mColumnHeaders[c], mColumnCenter[c], 233);
    }
    if (FONT_MEDIUM == nullptr)
        return;
    g->SetFont(FONT_MEDIUM);
    for (int r = 0; r < kNumRows; ++r) {
        const int y = 265 + r * mRowHeight;
        g->SetColor(kRowColor);
        const std::string number = StrFormat("%d)", r + 1);
        // Row numbers stand 25 px left of column 0. "10)" moves a further 10 px left so that its
        // extra digit does not touch the name.
        g->DrawString(number, mColumnLeft[0] - 25 - (r + 1 >= 10 ? 10 : 0), y);
        for (int c = 0; c < kNumColumns; ++c) {
            const std::string& cell = mRows[r][c];
            int x = mColumnLeft[c];
            // Align 0 centres the cell on mColumnCenter, a positive value ends it at mColumnRight,
            // and a negative value starts it at mColumnLeft.
            if (mColumnAlign[c] == 0)
                x = mColumnCenter[c] - g->StringWidth(cell) / 2;
            else if (mColumnAlign[c] > 0)
                x = mColumnRight[c] - g->StringWidth(cell);
            g->DrawString(cell, x, y);
            // The medal is centred 30 px right of the medal column's right edge and raised 10 px.
            // FillChallenge picks column 1 (the score) or -1 for none.
            if (c == mMedalColumn) {
                if (Image* medal = Medal(mRowMedal[r]))
                    g->DrawImage(medal, mColumnRight[c] + 30 - medal->mWidth / 2, y - 10);
            }
        }
        // The expert tag follows column 2's right edge. Only InitStory sets mRowExpert.
        if (mRowExpert[r])
            g->DrawString(StrLookup(kStrExpert), mColumnRight[2] + 10, y);
    }
}

} // namespace Tolo
