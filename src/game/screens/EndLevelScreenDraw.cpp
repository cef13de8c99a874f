// The results screen's panels: the money totals, the customer service box, the rank, medal or
// Relax badge on the right, the robot tip or trophy on the left, and the checker-box frame.
// Every step also runs into a Graphics without a destination image (the layout pass).
#include "game/screens/EndLevelScreen.h"

#include "core/Ramps.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/RelaxBadgeInfo.h"
#include "game/levels/TrophyMgr.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

namespace {

constexpr int kStrRoundTitle = 468; // + time of day
constexpr int kStrChallengeSubtitle = 471;
constexpr int kStrRelaxSubtitle = 472;
constexpr int kStrDinerBase = 528; // + stage 1..8
constexpr int kStrNoMedal = 484;   // 485 + medal: the next medal's threshold
constexpr int kStrTotalsGoalMet = 487;
constexpr int kStrTotalsGoalMissed = 488;
constexpr int kStrTotalsRound = 489;
constexpr int kStrTotalsRoundLost = 490;
constexpr int kStrMoneyLabel = 491;
constexpr int kStrRankLabel = 495;
constexpr int kStrRankRaised = 496;
constexpr int kStrRankText = 497;
constexpr int kStrNextBadge = 498;
constexpr int kStrFirstMoneyLine = 499;
constexpr int kStrLost = 504;
constexpr int kStrRating = 505;
constexpr int kStrTipHeading = 506;
constexpr int kStrTrophy = 464;
constexpr int kStrManyMillions = 606;
// Packed colour values. They are always passed to Color together with a separate alpha.
constexpr int kRed = 0xB62A2C;
constexpr int kGrey = 0x494744;
// The horizontal pitch between customer icons in a service row. DrawService also uses it to turn
// surplus pixels into a count of icons to drop.
constexpr int kCustomerStep = 21;
constexpr int kServiceTop = 295;
constexpr int kServiceHeight = 250;
constexpr int kFirstRowTop = 327;
// Used as mMaxPerRow when the computed cap falls below 1. No row can then reach it, so every
// customer is shown and no "...+n" suffix appears.
constexpr int kNoRowLimit = 10000;
// Alignment values passed to WriteWordWrapped.
constexpr int kLeftJustified = -1;
constexpr int kCentred = 0;
// The cel of IMAGE_POWERUP_MONEY drawn in front of the bonus line's label.
constexpr int kMoneyCel = 14;
// A next-badge amount above this shows the kStrManyMillions string in place of a figure.
constexpr int kMaxShownNextBadge = 1000000;
constexpr int kRatingStars = 5;
// The tip's text keeps this far from the box's sides.
constexpr int kTipMargin = 14;
// Between one line's capitals and the next line's: room for the descenders, no more.
constexpr int kTipLineGap = 3;
// An unearned place of the rating line: the star's shape, faint and grey.
const Color kUnearnedStar(0x70, 0x70, 0x70, 80);
// Where the badge and the rows end inside the service box, and the gap between them.
constexpr int kBadgeRightMargin = 12;
constexpr int kRowsRightMargin = 32;
constexpr int kBadgeColumnGap = 8;

// These helpers return 0 for a null font or image, so the layout arithmetic keeps running when a
// resource failed to load.
int Ascent(Font* font) { return font != nullptr ? font->GetAscent() : 0; }
int Descent(Font* font) { return font != nullptr ? font->GetDescent() : 0; }
int Height(Font* font) { return font != nullptr ? font->GetHeight() : 0; }
int Width(Font* font, const std::string& text) { return font != nullptr ? font->StringWidth(text) : 0; }
int ImageWidth(Image* image) { return image != nullptr ? image->mWidth : 0; }
int ImageHeight(Image* image) { return image != nullptr ? image->mHeight : 0; }

void DrawImageIf(Graphics* g, Image* image, int x, int y) {
    if (image != nullptr)
        g->DrawImage(image, x, y);
}

} // namespace

// The tip box and the trophy box share this rectangle. During STATE_MONEY_AND_RANK,
// DrawTipOrTrophy moves its x while the box slides in.
TRect<int> EndLevelScreen::GetTipRect() const { return TRect<int>(40, 120, 180, 140); }

// A 300-wide box centred on the screen: with mWidth 800 it starts at x 250.
TRect<int> EndLevelScreen::GetMoneyTotalsRect() const { return TRect<int>((mWidth - 300) / 2, 95, 300, 190); }

int EndLevelScreen::BadgeColumnWidth() const {
    // The badge lands with its right edge kBadgeRightMargin inside the box (BadgeParticle); the
    // rows end kRowsRightMargin inside it without one: the column takes the difference, so the
    // rows stop kBadgeColumnGap short of the badge.
    Image* badge = mExpert && !mPerfect ? IMAGE_LS_BADGE_EXPERT : IMAGE_LS_BADGE_PERFECT;
    // Example: a badge 60 px wide gives 60 + 12 + 8 - 32 = 48 px of column. A badge narrower than
    // 12 px gives 0.
    return std::max(0, ImageWidth(badge) + kBadgeRightMargin + kBadgeColumnGap - kRowsRightMargin);
}

// A gDebugMoney of zero or more replaces every figure the side panels show.
int EndLevelScreen::GetPanelMoney(int money) const { return gDebugMoney >= 0 ? gDebugMoney : money; }

// Paints the results screen in a fixed order: background, title, day goal, previous record, the
// side boxes, the money totals, the service box, and last the particles on top of everything. The
// tint is switched off before the particles so a tint left over from a panel does not colour them.
// A particle with a negative age is skipped.
void EndLevelScreen::Draw(Graphics* g) {
    DeferOverlay(0);
    DrawBackground(g);
    if (mMode == GameMode_Challenge || mMode == GameMode_Relax)
        DrawRound(g);
    else
        DrawDayTitle(g);
    // Relax draws the base goal line, which has no check mark. Challenge draws no goal line at
    // all. Every other mode uses the override below, which adds the check.
    if (mMode == GameMode_Relax)
        LevelScreen::DrawDayGoal(g, 255);
    else if (mMode != GameMode_Challenge)
        DrawDayGoal(g);
    DrawPrevRecord(g);
    DrawMoneyAndRank(g);
    DrawMoneyTotals(g);
    DrawService(g);
    g->SetColorizeImages(false);
    for (const SmartPtr<Particle>& particle : mParticleMgr->mParticles) {
        if (particle->mAge >= 0)
            particle->Draw(g);
    }
}

void EndLevelScreen::DrawDayGoal(Graphics* g) {
    LevelScreen::DrawDayGoal(g, 255);
    Image* check = IMAGE_LS_CHECKMARK;
    // The check only appears once the service state has been reached and the goal was met.
    if (mState < STATE_SERVICE || !mGoalMet || check == nullptr)
        return;
    // The check is centred 5 px right of the goal value, at the middle of a FONT_MEDIUM line plus
    // 6 px.
    const int cx = mGoalValueRight + 5 + check->mWidth / 2;
    const int cy = mGoalValueY - Ascent(FONT_MEDIUM) + Height(FONT_MEDIUM) / 2 + 6;
    g->DrawImage(check, cx - check->mWidth / 2, cy - check->mHeight / 2);
}

void EndLevelScreen::DrawRound(Graphics* g) {
    // The title's string id is shifted by the time of day, and the round number is shown counting
    // from 1.
    DrawTitle(g, StrSub(kStrRoundTitle + mTimeOfDay, std::to_string(mRound + 1)));
    const std::string subtitle = StrSub(mMode == GameMode_Challenge ? kStrChallengeSubtitle : kStrRelaxSubtitle,
                                        StrLookup(kStrDinerBase + mBoard->mStage));
    if (subtitle.empty() || FONT_SMALL == nullptr)
        return;
    g->SetFont(FONT_SMALL);
    g->SetColor(Color(0xE8E8E7, 255));
    WriteCenteredLine(g, 75, subtitle);
}

// Widens the rect until (width - imageWidth - 99) is a multiple of 9, moving x left by half the
// growth so the box stays roughly centred. Example: width 300 with a 81-wide image gives 120 % 9 =
// 3, so the width grows by 6 to 306 and x moves left 3. Width 150 gives -30 % 9 = -3, so the width
// grows by 12 to 162 and x moves left 6; then -18 % 9 = 0.
TRect<int> EndLevelScreen::CheckerBoxRect(TRect<int> rect, int imageWidth) {
    // C++'s remainder keeps the dividend's sign, as the pattern's rule needs.
    const int p = (rect.mWidth - imageWidth - 99) % 9;
    if (p != 0) {
        rect.mWidth += 9 - p;
        rect.mX -= (9 - p) / 2;
    }
    return rect;
}

void EndLevelScreen::DrawCheckerBox(Graphics* g, TRect<int> rect) {
    Image* image = IMAGE_LS_BOX_CHECKERS;
    if (image == nullptr)
        return;
    // The snapping happens here, so what appears on screen can be a few pixels wider than the rect
    // the caller passed. mServiceRect keeps the unsnapped rect.
    g->DrawImageBoxSkin(CheckerBoxRect(rect, image->mWidth), image, 36, 63, 37, 63);
}

void EndLevelScreen::DrawMoneyTotals(Graphics* g) {
    if (mState < STATE_SALES)
        return;
    const TRect<int> r = GetMoneyTotalsRect();
    // k is the index of the money line now fading in. Once STATE_SALES is past, 5 means all five
    // lines are drawn in full. In sub-state 0 the box itself fades in.
    const int k = mState == STATE_SALES ? mSubState : 5;
    int a = 255;
    if (k == 0) {
        // A linear fade-in: tick 10 of 40 gives 10 * 255 / 40 = 63. A zero length gives full
        // opacity straight away.
        a = mStateLength > 0 ? mStateTick * 255 / mStateLength : 255;
        g->SetColorizeImages(true);
        g->SetColor(Color(0xFFFFFF, a));
    }
    DrawCheckerBox(g, r);
    g->SetColorizeImages(false);

    // The title waits until the box is fully opaque. It is chosen in this order: Relax, or a won
    // Challenge, gives the round title; a lost Challenge gives the lost title; any other mode
    // shows goal met or missed.
    if (a > 254 && mTotalsFont != nullptr) {
        int title = mGoalMet ? kStrTotalsGoalMet : kStrTotalsGoalMissed;
        if (mMode == GameMode_Relax || (mMode == GameMode_Challenge && mBoard->mWon))
            title = kStrTotalsRound;
        else if (mMode == GameMode_Challenge)
            title = kStrTotalsRoundLost;
        mTotalsFont->SetLayerColorMult("Shadow", Color(0xFFFFFF, 128));
        mTotalsFont->SetLayerColor("Outline", Color(0xFFFFFF, 255));
        g->SetFont(mTotalsFont);
        g->SetColor(Color(kRed, a));
        DrawCenteredString(g, StrLookup(title), r.mX + r.mWidth / 2, r.mY + 44);
    }

    Image* moneyImage = IMAGE_POWERUP_MONEY;
    const int moneyImageWidth = moneyImage != nullptr ? moneyImage->GetCelWidth() : 0;
    // The value column starts at 59% of the box width: 177 px into a 300-wide box.
    const int vx = static_cast<int>(static_cast<float>(r.mX) + static_cast<float>(r.mWidth) * 0.59f);
    int widest = 0;
    // The widest of the five labels. The bonus label (i == 2) counts the coin's width plus 4,
    // because the coin stands in front of it.
    for (int i = 0; i < 5; ++i) {
        int width = Width(i == 4 ? FONT_LABEL : FONT_MEDIUM, StrLookup(kStrFirstMoneyLine + i));
        if (i == 2)
            width += moneyImageWidth + 4;
        widest = std::max(widest, width);
    }
    // The labels are left-aligned at lx, so the widest one ends 30 px before the value column.
    const int lx = vx - 30 - widest;
    // The values are in the same order as the labels kStrFirstMoneyLine + i.
    const int values[5] = {mFoodMoney, mTipMoney, mBonusMoney, mShownBadgeMoney, mShownTotal};
    int baseline = r.mY + 56 + Ascent(FONT_MEDIUM);
    for (int i = 0; i < 5; ++i) {
        Font* font = i == 4 ? FONT_LABEL : FONT_MEDIUM;
        // The baseline advances by the previous line's descent, plus a gap (4 px before the total
        // line, 2 px elsewhere), plus this line's ascent. The total line uses FONT_LABEL.
        if (i > 0) {
            Font* prev = i - 1 == 4 ? FONT_LABEL : FONT_MEDIUM;
            baseline += Descent(prev) + (i == 4 ? 4 : 2) + Ascent(font);
        }
        // Lines before k draw at full alpha, line k draws with the fade, and the break below keeps
        // any later line from being drawn.
        if (i == k)
            a = mStateLength > 0 ? mStateTick * 255 / mStateLength : 255;
        bool draw = true;
        int lineAlpha = a;
        int labelX = lx;
        if (i == 2) {
            // With no bonus the line is not drawn, but its baseline still advances, so the rows
            // below keep their places.
            draw = mBonusMoney != 0;
            if (draw && moneyImage != nullptr) {
                g->SetColorizeImages(true);
                g->SetColor(Color(0xFFFFFF, a));
                // Centred on the label's line, not hung from it: a coin as tall as a line
                // would otherwise reach down over the badge line below.
                const int lineMiddle = baseline + (Descent(font) - Ascent(font)) / 2;
                g->DrawImageCel(moneyImage, lx, lineMiddle - moneyImage->GetCelHeight() / 2, kMoneyCel);
                g->SetColorizeImages(false);
            }
            labelX = lx + moneyImageWidth + 4;
        } else if (i == 3) {
            // The badge target is recorded once, the first time this line is laid out while
            // mBadgeTargetX is negative. It sits just right of the value column's start, 5 px
            // below the baseline.
            if (mBadgeTargetX < 0) {
                mBadgeTargetX = static_cast<float>(vx + 10);
                mBadgeTargetY = static_cast<float>(baseline + 5);
            }
            // The badge line follows its own alpha: at 0 it is hidden, below 255 that value
            // replaces the line's fade, and at 255 the fade is kept.
            if (mBadgeLineAlpha <= 0)
                draw = false;
            else if (mBadgeLineAlpha < 255)
                lineAlpha = mBadgeLineAlpha;
        }
        if (draw) {
            g->SetFont(font);
            g->SetColor(Color(kGrey, lineAlpha));
            g->DrawString(StrLookup(kStrFirstMoneyLine + i), labelX, baseline);
            g->SetColor(Color(kRed, lineAlpha));
            g->DrawString(GetMoneyString(values[i], true), vx, baseline);
        }
        if (i == 3 && mBadgeLineAlpha > 0)
            a = 255;
        if (i == k)
            break;
    }
}

void EndLevelScreen::DrawService(Graphics* g) {
    if (mState < STATE_SERVICE)
        return;
    // In sub-state 0 of STATE_SERVICE the whole box and its contents are tinted with the fade-in
    // alpha.
    const bool fading = mState == STATE_SERVICE && mSubState == 0;
    const int a = fading && mStateLength > 0 ? mStateTick * 255 / mStateLength : 255;
    if (fading) {
        g->SetColorizeImages(true);
        g->SetColor(Color(0xFFFFFF, a));
    }
    Image* star = IMAGE_LS_STAR_MEDIUM;
    Image* icon = IMAGE_LS_CUSTOMERS_ICON;
    Image* slot = IMAGE_LS_SERVICE_SLOT;
    Image* micro = IMAGE_CUSTOMERS_MICRO;
    const int starWidth = ImageWidth(star);
    const std::string lostLabel = StrLookup(kStrLost);
    // The left column is as wide as the wider of the five-star run and the Lost label with its
    // icon, and the rows start 32 px past it. Example: stars 20 px wide give 98; a 60 px label
    // plus a 20 px icon plus 4 gives 84; so cx0 = 130.
    const int stars = 5 * starWidth - 2;
    const int lost = Width(FONT_SMALL, lostLabel) + ImageWidth(icon) + 4;
    int cx0 = std::max(stars, lost) + 32;
    const int screenWidth = mWidth;
    // A day that earns a badge keeps a column clear for it right of the rows: the badge and its
    // money land there rather than over the rows' ends.
    const int badgeRoom = mPerfect || mExpert ? BadgeColumnWidth() : 0;
    // The box width is the left column, one step for each customer in the biggest group, 42 px,
    // and the badge column.
    int w = cx0 + mMaxGroupSize * kCustomerStep + 42 + badgeRoom;
    mMaxPerRow = mMaxGroupSize;
    // When the box would pass the screen width minus 32, the surplus is turned into icons, rounded
    // up, and two more are dropped to make room for "...+n". Example: group 30, cx0 130, no badge:
    // w = 802 against 768. 34 / 21 rounds up to 2, so mMaxPerRow = 26 and w = 768.
    if (w > screenWidth - 32) {
        const double over = static_cast<double>(w - (screenWidth - 32)) / kCustomerStep;
        mMaxPerRow = static_cast<int>(mMaxGroupSize - std::ceil(over) - 2);
        w = screenWidth - 32;
    }
    if (mMaxPerRow < 1)
        mMaxPerRow = kNoRowLimit;
    // A minimum width is read as an integer from the string table at kStrRating * 256. If it is
    // wider than w, the box grows, and the rows' start moves right by up to the growth but never
    // beyond 150 px.
    const int minWidth = StrIntLookup(kStrRating * 256);
    if (minWidth > w) {
        const int grow = minWidth - w;
        w = minWidth;
        if (150 - cx0 > 0)
            cx0 += std::min(grow, 150 - cx0);
    }
    mServiceRect = TRect<int>((screenWidth - w) / 2, kServiceTop, w, kServiceHeight);
    DrawCheckerBox(g, mServiceRect);
    // X is the left edge of the rows. The stars and the Lost label are right-aligned 2 px before
    // it.
    const int X = mServiceRect.mX + cx0;

    const int rowHeight = ImageHeight(slot);
    int top = kFirstRowTop;
    // The rows run from five stars at the top down to row 0, which lists lost customers under the
    // Lost label. mServiceGroups must therefore hold at least six groups.
    for (int s = 5; s >= 0; --s) {
        if (s >= 1 && star != nullptr) {
            // The stars are laid right to left, each one overlapping the one before by 1 px, and
            // centred vertically in the row.
            int x = X - 2 - starWidth;
            for (int j = 0; j < s; ++j) {
                g->DrawImage(star, x, top + (rowHeight - star->mHeight) / 2);
                x -= starWidth - 1;
            }
        } else if (s == 0 && FONT_SMALL != nullptr) {
            g->SetFont(FONT_SMALL);
            g->SetColor(Color(0x800000, a));
            // Puts the text's bottom on the row's bottom edge.
            const int baseline = top + rowHeight - Height(FONT_SMALL) + Ascent(FONT_SMALL);
            const int textX = X - 2 - Width(FONT_SMALL, lostLabel);
            g->DrawString(lostLabel, textX, baseline);
            if (icon != nullptr) {
                // While fading, tinting is on, so the dark red set for the label would also tint
                // the icon. The tint is reset to white first.
                if (fading)
                    g->SetColor(Color(0xFFFFFF, a));
                g->DrawImage(icon, textX - 4 - icon->mWidth, baseline - icon->mHeight);
            }
        }
        const std::vector<SmartPtr<Customer>>& group = mServiceGroups[s];
        const int size = static_cast<int>(group.size());
        const int n = std::min(size, mMaxPerRow);
        if (fading)
            g->SetColor(Color(0xFFFFFF, a));
        if (slot != nullptr) {
            // The slot reaches the box's right margin, leaving the badge column clear. It is never
            // narrower than the shown icons plus 10 px.
            const int slotWidth = std::max(mServiceRect.mX + w - X - kRowsRightMargin - badgeRoom, n * kCustomerStep + 10);
            g->DrawImageBox(TRect<int>(X, top, slotWidth, rowHeight), slot);
        }
        if (micro != nullptr) {
            for (int j = 0; j < n; ++j)
                g->DrawImageCel(micro, X + 5 + kCustomerStep * j, top + rowHeight - 2 - micro->GetCelHeight(),
                                group[j]->GetImageNumForMiniDisp());
        }
        // Customers beyond the cap are counted after the shown icons: 30 in a row capped at 26
        // reads "...+4".
        if (size > mMaxPerRow && FONT_SMALL != nullptr) {
            g->SetFont(FONT_SMALL);
            g->SetColor(Color(kGrey, a));
            const int baseline = top + rowHeight - Height(FONT_SMALL) + Ascent(FONT_SMALL) - 2;
            g->DrawString("...+" + std::to_string(size - mMaxPerRow), X + n * kCustomerStep + 10 + 4, baseline);
        }
        // top is not advanced after row 0, so it ends at the Lost row's top. The rating line sits
        // rowHeight + 9 below that.
        if (s > 0)
            top += rowHeight + 1;
    }

    const bool showRating = mState != STATE_SERVICE || mSubState >= 2;
    if (showRating) {
        const int lineTop = top + rowHeight + 9;
        int shown = mServiceStars;
        int popping = -1;
        // During STATE_SERVICE each sub-state from 2 on adds one star, and the newest one pops.
        // With mServiceStars 3: sub-state 2 shows 1 star (index 0 popping), sub-state 4 shows 3
        // (index 2 popping), and sub-state 5 shows 3 with no pop.
        if (mState == STATE_SERVICE) {
            shown = std::min(mSubState - 1, mServiceStars);
            if (mSubState - 1 <= mServiceStars)
                popping = mSubState - 2;
        }
        Image* bigStar = IMAGE_LS_STAR_BIG;
        const int bigWidth = ImageWidth(bigStar);
        const int bigHeight = ImageHeight(bigStar);
        Font* font = mOutlineFont;
        if (font != nullptr)
            font->SetLayerColor("outline", Color(0xA00000, a));
        const std::string label = StrLookup(kStrRating);
        const int labelWidth = Width(font, label);
        // The line holds all five places, the unearned ones dim: a day served by nobody still
        // says what its service was worth rather than leaving the label alone.
        const int t = bigWidth * kRatingStars + 20 + labelWidth + 8;
        int x = mServiceRect.mX + (w - t) / 2;
        // With a badge, the line moves left so its right end stays at least 90 px inside the box.
        // It never starts less than 24 px from the box's left edge.
        if (mPerfect || mExpert) {
            // Room for the badge on the right.
            if (x + t > mServiceRect.mX + w - 90)
                x = mServiceRect.mX + w - 90 - t;
            x = std::max(x, mServiceRect.mX + 24);
        }
        // The label fades in together with the first star's pop (popping == 0). At any other time
        // it uses the box alpha.
        const int popAlpha = mStateLength > 0 ? mStateTick * 255 / mStateLength : 255;
        if (font != nullptr) {
            g->SetFont(font);
            g->SetColor(Color(0xFFFFFF, popping == 0 ? popAlpha : a));
            g->DrawString(label, x, lineTop + (bigHeight - Height(font)) / 2 + Ascent(font));
        }
        if (bigStar != nullptr) {
            // The popping star's scale comes from LinearRampF, given mStateTick, the values 0.1,
            // 1.2 and 1.0, and q (75% of the length) and mStateLength - q. It is scaled about the
            // star's centre.
            const int q = static_cast<int>(static_cast<float>(mStateLength) * 0.75f);
            int sx = x + labelWidth + 8;
            g->SetColorizeImages(true);
            // The unearned places are drawn first, always tinted with kUnearnedStar, at the same
            // spacing as the earned stars.
            g->SetColor(kUnearnedStar);
            for (int i = shown; i < kRatingStars; ++i)
                g->DrawImage(bigStar, sx + i * (bigWidth - 2), lineTop);
            // The earned stars are tinted only while the box fades in.
            g->SetColorizeImages(fading);
            if (fading)
                g->SetColor(Color(0xFFFFFF, a));
            for (int i = 0; i < shown; ++i) {
                if (i == popping) {
                    const float scale = LinearRampF(mStateTick, 0.1f, 1.2f, 1.0f, q, mStateLength - q);
                    const float cx = static_cast<float>(sx) + bigWidth / 2.0f;
                    const float cy = static_cast<float>(lineTop) + bigHeight / 2.0f;
                    g->SetScale(scale, scale, cx, cy);
                    g->DrawImage(bigStar, sx, lineTop);
                    g->EndScale();
                } else {
                    g->DrawImage(bigStar, sx, lineTop);
                }
                sx += bigWidth - 2;
            }
        }
    }
    g->SetColorizeImages(false);
}

void EndLevelScreen::DrawMoneyAndRank(Graphics* g) {
    if (mState < STATE_MONEY_AND_RANK)
        return;
    DrawTipOrTrophy(g);
    TRect<int> r(mWidth - 220, 120, 180, 140);
    if (mState == STATE_MONEY_AND_RANK) {
        const TRect<int> totals = GetMoneyTotalsRect();
        // During STATE_MONEY_AND_RANK the box's x comes from LinearCombine, given mStateTick and
        // mStateLength. It runs from 200 px before the totals box's right edge to mWidth - 220.
        // With mWidth 800 that is 350 to 580.
        r.mX = LinearCombine(mStateTick, totals.mX + totals.mWidth - 180 - 20, mWidth - 220, mStateLength);
    }
    if (IMAGE_LS_BOX != nullptr)
        g->DrawImageBox(r, IMAGE_LS_BOX);
    if (mMode == GameMode_Challenge)
        DrawChallengeMoney(g, r);
    else if (mMode == GameMode_Relax)
        DrawRelaxMoney(g, r);
    else
        DrawRank(g, r);
}

int EndLevelScreen::GetRankLabelId() const {
    const int story = mProfile != nullptr ? mProfile->mCurStory : 0;
    const int money = GetPanelMoney(mProfile != nullptr ? mProfile->GetMoneyTotal() : 0);
    int threshold = 0;
    GetFrittoRankEx(story, money, nullptr, nullptr, nullptr, &threshold);
    // The money held before this day is the total minus the day's earnings and badge money. If
    // that was under the threshold GetFrittoRankEx reports, the raised-rank label is used.
    return money - (mTotalMoney + mBadgeMoney) < threshold ? kStrRankRaised : kStrRankLabel;
}

void EndLevelScreen::DrawRank(Graphics* g, const TRect<int>& r) {
    const TRect<int> inner(r.mX + 20, r.mY + 20, r.mWidth - 40, r.mHeight - 40);
    const int cx = inner.mX + inner.mWidth / 2;
    const int story = mProfile != nullptr ? mProfile->mCurStory : 0;
    const int money = GetPanelMoney(mProfile != nullptr ? mProfile->GetMoneyTotal() : 0);
    const std::string rank = StrSub(kStrRankText, GetFrittoRankEx(story, money, nullptr, nullptr, nullptr, nullptr));
    if (FONT_SMALL == nullptr || FONT_TINY == nullptr)
        return;
    g->SetFont(FONT_SMALL);
    g->SetColor(Color(kGrey, 255));
    int baseline = inner.mY + Ascent(FONT_SMALL);
    DrawCenteredString(g, StrLookup(kStrMoneyLabel), cx, baseline);
    baseline += Descent(FONT_SMALL) + Ascent(FONT_SMALL);
    g->SetColor(Color(kRed, 255));
    DrawCenteredString(g, GetMoneyString(money, true), cx, baseline);
    int y = baseline + Descent(FONT_SMALL) + 10;
    g->SetFont(FONT_TINY);
    // The rank text wraps with 12 px lines. If the label and the text would run lower than 15 px
    // above the box's bottom, the block moves up to fit.
    const int h = g->GetWordWrappedHeight(inner.mWidth, rank, 12);
    if (y + h + Height(FONT_TINY) > r.mY + r.mHeight - 15)
        y = r.mY + r.mHeight - 15 - Height(FONT_TINY) - h;
    g->SetColor(Color(kGrey, 255));
    DrawCenteredString(g, StrLookup(GetRankLabelId()), cx, y + Ascent(FONT_TINY));
    g->SetColor(Color(kRed, 255));
    g->WriteWordWrapped(TRect<int>(inner.mX, y + Ascent(FONT_TINY) + Descent(FONT_TINY), inner.mWidth, 0), rank, 12,
                        kCentred);
}

void EndLevelScreen::DrawChallengeMoney(Graphics* g, const TRect<int>& r) {
    const int cx = r.mX + r.mWidth / 2;
    const int score = GetPanelMoney(mBoard->mMoney);
    const LevelSettings* settings = mBoard->mLevelSettings;
    // A medal of -1 means none. A higher medal index is clamped to the gold image.
    const int medal = settings->GetMedalForScore(score);
    if (medal >= 0) {
        Image* images[] = {IMAGE_LS_CHALLENGE_BRONZE, IMAGE_LS_CHALLENGE_SILVER, IMAGE_LS_CHALLENGE_GOLD};
        Image* image = images[std::min(medal, 2)];
        if (image != nullptr) {
            g->PushState();
            // The medal is clipped to 14 px inside the box so a large image stays within the
            // frame. Gold sits 8 px lower than the other medals.
            g->ClipRect(r.mX + 14, r.mY + 14, r.mWidth - 28, r.mHeight - 28);
            const int cy = r.mY + (medal == Medal_Gold ? 83 : 75);
            g->DrawImage(image, cx - image->mWidth / 2, cy - image->mHeight / 2);
            g->PopState();
        }
    }
    if (FONT_SMALL == nullptr)
        return;
    g->SetFont(FONT_SMALL);
    // When a medal is shown, the text starts 20 px from the box's top rather than 40.
    const int top = r.mY + (medal >= 0 ? 20 : 40);
    int baseline = top + Ascent(FONT_SMALL);
    g->SetColor(Color(kGrey, 255));
    DrawCenteredString(g, StrLookup(kStrMoneyLabel), cx, baseline);
    baseline += Descent(FONT_SMALL) + Ascent(FONT_SMALL);
    g->SetColor(Color(kRed, 255));
    DrawCenteredString(g, GetMoneyString(score, true), cx, baseline);
    // Below gold, the next medal's score is shown using string kStrNoMedal + 1 + medal. With no
    // medal (-1) that is kStrNoMedal with mMedalScore[0].
    if (medal < Medal_Gold) {
        g->SetColor(Color(0x646059, 255));
        DrawCenteredString(g, StrSub(kStrNoMedal + 1 + medal, GetMoneyString(settings->mMedalScore[medal + 1], true)),
                           cx, r.mY + (medal >= 0 ? 120 : 100));
    }
}

void EndLevelScreen::DrawRelaxMoney(Graphics* g, const TRect<int>& r) {
    if (mApp->mTrophyMgr == nullptr)
        return;
    const int cx = r.mX + r.mWidth / 2;
    const int total = GetPanelMoney(mProfile != nullptr ? mProfile->GetTotalRelaxMoney() : 0);
    RelaxBadgeInfo* badge = mApp->mTrophyMgr->GetRelaxBadge(total);
    if (badge == nullptr)
        return;
    int y = r.mY + 15;
    // A badge with mNextScore 0 shows no next-badge line.
    if (badge->mNextScore != 0 && FONT_SMALL != nullptr) {
        g->SetFont(FONT_SMALL);
        g->SetColor(Color(kGrey, 255));
        DrawCenteredString(g, StrLookup(kStrNextBadge), cx, y + Ascent(FONT_SMALL));
        y += Ascent(FONT_SMALL) + Height(FONT_SMALL);
        g->SetColor(Color(kRed, 255));
        const int next = badge->mNextScore;
        DrawCenteredString(g, next <= kMaxShownNextBadge ? GetMoneyString(next, true) : StrLookup(kStrManyMillions), cx,
                           y);
    }
    // The badge is centred between y and 20 px above the box's bottom. If text and image together
    // exceed 60 px, only the image height is used for centring.
    int h = badge->GetTextHeight() + badge->GetImageHeight() - 8;
    if (h > 60)
        h = badge->GetImageHeight();
    badge->Draw(g, cx, y + (r.mY + r.mHeight - y - 20 - h) / 2, r.mY + r.mHeight - 37);
}

void EndLevelScreen::DrawTipOrTrophy(Graphics* g) {
    if (mShowTrophies) {
        DrawTrophy(g);
        return;
    }
    TRect<int> p = GetTipRect();
    // The box slides from 20 px inside the totals box's left edge to x 40, in step with the
    // right-hand box.
    if (mState == STATE_MONEY_AND_RANK)
        p.mX = LinearCombine(mStateTick, GetMoneyTotalsRect().mX + 20, 40, mStateLength);
    if (IMAGE_LS_BOX != nullptr)
        g->DrawImageBox(p, IMAGE_LS_BOX);
    Image* bot = IMAGE_LS_FRITTOBOT_TIP;
    DrawImageIf(g, bot, p.mX + 17, p.mY + 17);
    if (FONT_SMALL != nullptr) {
        g->SetFont(FONT_SMALL);
        g->SetColor(Color(kRed, 255));
        // The heading starts 6 px inside the robot's right edge and wraps at the box's right edge.
        const int x = p.mX + 17 + ImageWidth(bot) - 6;
        g->WriteWordWrapped(TRect<int>(x, p.mY + 25, p.mX + p.mWidth - x, 0), StrLookup(kStrTipHeading), -1,
                            kLeftJustified);
    }
    // The tip is set in the small-plus font, big enough to read at a glance (the tiny one is
    // 8 px high), across the box's inside under the robot.
    if (Font* font = FONT_SMALL_PLUS != nullptr ? FONT_SMALL_PLUS : FONT_TINY) {
        g->SetFont(font);
        g->SetColor(Color(0x53514E, 255));
        const std::string tip = StrLookup(kStrFirstTip + mTipIndex);
        const int lineHeight = Ascent(font) + kTipLineGap;
        const int h = g->GetWordWrappedHeight(p.mWidth - 2 * kTipMargin, tip, lineHeight);
        int top = p.mY + 17 + ImageHeight(bot) + 4;
        // The tip starts 4 px below the robot, but moves up if it would pass 12 px above the box's
        // bottom.
        if (top + h > p.mY + p.mHeight - 12)
            top = p.mY + p.mHeight - 12 - h;
        g->WriteWordWrapped(TRect<int>(p.mX + kTipMargin, top, p.mWidth - 2 * kTipMargin, 0), tip, lineHeight,
                            kCentred);
    }
}

void EndLevelScreen::DrawTrophy(Graphics* g) {
    const bool zooming = mState == STATE_TROPHY;
    // The trophy is shown while it zooms in (after the first tick) and in STATE_SHOW_ALL and
    // STATE_DONE.
    if (!(zooming && mStateTick > 0) && mState != STATE_SHOW_ALL && mState != STATE_DONE)
        return;
    const TRect<int> p = GetTipRect();
    if (zooming) {
        // The scale from LinearCombineF, given 0.2 and 1.0 over the state's length, is applied
        // about the box's centre. EndScale at the end closes it.
        const float scale = LinearCombineF(mStateTick, 0.2f, 1.0f, mStateLength);
        g->SetScale(scale, scale, p.mX + p.mWidth / 2.0f, p.mY + p.mHeight / 2.0f);
    }
    if (IMAGE_LS_BOX != nullptr)
        g->DrawImageBox(p, IMAGE_LS_BOX);
    Image* trophy = IMAGE_LS_TROPHY;
    const int trophyX = p.mX + p.mWidth / 2 - ImageWidth(trophy) / 2;
    DrawImageIf(g, trophy, trophyX, p.mY + 20);
    Color text(kRed, 255);
    // Hovering mTipButton blends the text toward 0xFF4444 in proportion to its hover alpha. It
    // also draws the trophy a second time in draw mode 1 with a grey tint of up to 40 per channel,
    // restoring draw mode 0 afterwards.
    const double hover = mTipButton != nullptr ? mTipButton->mHoverAlpha : 0.0;
    if (hover > 0.0) {
        SimpleLabelButton::BlendColors(text, Color(0xFF4444, 255), hover);
        if (trophy != nullptr) {
            const int grey = static_cast<int>(40 * hover);
            g->SetDrawMode(1);
            g->SetColorizeImages(true);
            g->SetColor(Color(grey, grey, grey, 255));
            g->DrawImage(trophy, trophyX, p.mY + 20);
            g->SetColorizeImages(false);
            g->SetDrawMode(0);
        }
    }
    if (FONT_TINY != nullptr) {
        g->SetFont(FONT_TINY);
        g->SetColor(text);
        g->WriteWordWrapped(TRect<int>(p.mX + 20, p.mY + 20 + ImageHeight(trophy) + 2, p.mWidth - 40, 0),
                            StrLookup(kStrTrophy), 12, kCentred);
    }
    if (zooming)
        g->EndScale();
}

} // namespace Tolo
