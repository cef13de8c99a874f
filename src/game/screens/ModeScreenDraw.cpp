// The mode screen's drawing: the title with its neon parts, the Challenge panels, the Relax
// totals and the Relax badge panel.
#include "game/screens/ModeScreen.h"

#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TrophyMgr.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {

// Layout for DrawTrophyInfo: kBadgeCentreX is the x that the heading, the badge and both
// next-badge lines are centred on; the badge content is centred vertically between the heading and
// kBadgeBottomY; kNextBadgeY is the baseline of the next-badge label.
constexpr int kBadgeCentreX = 628;
constexpr int kBadgeBottomY = 402;
// A badge image taller than this many pixels counts as big, and its caption is then laid over the
// bottom of the image rather than below it.
constexpr int kBigBadge = 100;
constexpr int kNextBadgeY = 442;
// A next-badge score above this value shows the kStrHugeThreshold string instead of an amount; a
// score of exactly 1000000 is still shown as money.
constexpr int kHugeThreshold = 1000000;
const Color kPanelRed(0xA00000);
const Color kDarkText(0x383838);
const Color kWhite(255, 255, 255, 255);

// String ids.
constexpr int kStrFirstDiner = 529;
constexpr int kStrRestaurantHeader = 582;
constexpr int kStrMealHeader = 583;
constexpr int kStrBronzeNeeded = 596;
constexpr int kStrRelaxMoney = 597;
constexpr int kStrRelaxCustomers = 598;
constexpr int kStrBestScore = 601;
constexpr int kStrBadgeHeader = 602;
constexpr int kStrNextBadge = 604;
constexpr int kStrAllBadges = 605;
constexpr int kStrHugeThreshold = 606;
// The two title ids are not drawn as text: DrawChallenge and DrawRelax shift them left by 8 and
// ask StrIntLookup for id<<8 and (id<<8)+1, and the two results are used as the x and y of the
// title image.
constexpr int kStrChallengeTitle = 607;
constexpr int kStrRelaxTitle = 608;

// A missing image resource draws nothing, so every draw call here works without its image.
void DrawImageIf(Graphics* g, Image* image, int x, int y) {
    if (image != nullptr)
        g->DrawImage(image, x, y);
}

// Gives 0 without a font, so positions built on it fall back to their fixed offsets.
int Ascent(Font* font) { return font != nullptr ? font->GetAscent() : 0; }

} // namespace

// The background is drawn first; mChallenge then picks which of the two layouts is drawn over it.
void ModeScreen::Draw(Graphics* g) {
    DrawImageIf(g, IMAGE_MODE_BACKGROUND, 0, 0);
    if (mChallenge)
        DrawChallenge(g);
    else
        DrawRelax(g);
}

void ModeScreen::DrawChallenge(Graphics* g) {
    DrawImageIf(g, IMAGE_MODE_CHALLENGE, StrIntLookup(kStrChallengeTitle << 8),
                StrIntLookup((kStrChallengeTitle << 8) + 1));
    // The neon overlays are drawn at fixed positions only when not localizing, each one while its
    // light's mState is 0.
    if (!gLocalize) {
        if (mLights[0].mState == 0)
            DrawImageIf(g, IMAGE_MODE_CHALLENGE_ON, 140, 13);
        if (mLights[1].mState == 0)
            DrawImageIf(g, IMAGE_MODE_CHALLENGEMODE_ON, 451, 18);
    }
    // One panel per stage, each laid out by DrawInfo in its own GetMenuRect box.
    for (int i = 0; i < kNumStages; ++i)
        DrawInfo(g, i);
}

// Draws the stage's box and title. A locked stage then gets only the lock; an open one gets its
// medal star, its best score and, when it has no medal, the score needed for bronze.
void ModeScreen::DrawInfo(Graphics* g, int stage) {
    const TRect<int> r = GetMenuRect(stage);
    if (IMAGE_LS_BOX != nullptr)
        g->DrawImageBox(r, IMAGE_LS_BOX);
    const int middle = r.mX + r.mWidth / 2;

    if (Font* title = FONT_MAINMENU_BUTTON_SMALL) {
        // The layer colours are set on the font object itself, so they are set again here before
        // each use.
        title->SetLayerColorMult("Shadow", Color(255, 255, 255, 80));
        title->SetLayerColor("Outline", Color(0, 0, 0, 255));
        g->SetFont(title);
        g->SetColor(kWhite);
        // The stage titles use consecutive string ids: stage 0 uses 529 and stage 2 uses 531. The
        // baseline is 14 pixels below the ascent from the box top.
        DrawCenteredString(g, StrLookup(kStrFirstDiner + stage), middle, r.mY + title->GetAscent() + 14);
    }

    // Only stages past mOpenStage are locked, so stage mOpenStage is still open. The lock is
    // centred horizontally and sits 15 pixels below the vertical centre, and nothing else is
    // drawn.
    if (stage > mOpenStage) {
        if (Image* lock = IMAGE_MODE_LOCK)
            g->DrawImage(lock, middle - lock->mWidth / 2, r.mY + (r.mHeight - lock->mHeight) / 2 + 15);
        return;
    }

    // The profile numbers stages from 1, so stage 0 asks for stage 1. Without a profile the score
    // is 0.
    const int score = mProfile != nullptr ? mProfile->GetBestChallengeScore(stage + 1) : 0;
    LevelSettings* level = mLevels[stage];
    // Without level settings the medal is -1. The code below treats any negative medal as none.
    const int medal = level != nullptr ? level->GetMedalForScore(score) : -1;
    // Each medal has its own star image and offset. Any other value draws no star.
    switch (medal) {
    case Medal_Bronze: DrawImageIf(g, IMAGE_MODE_BRONZESTAR, r.mX + 42, r.mY + 60); break;
    case Medal_Silver: DrawImageIf(g, IMAGE_MODE_SILVERSTAR, r.mX + 33, r.mY + 51); break;
    case Medal_Gold: DrawImageIf(g, IMAGE_MODE_GOLDSTAR, r.mX + 23, r.mY + 40); break;
    default: break;
    }

    g->SetColor(kPanelRed);
    g->SetFont(FONT_SMALL);
    DrawCenteredString(g, StrLookup(kStrBestScore), middle, r.mY + Ascent(FONT_SMALL) + 45);
    g->SetFont(FONT_MEDIUM);
    DrawCenteredString(g, GetMoneyString(score, true), middle, r.mY + 68);
    // This needs the level settings to read the bronze score. The requirement text is word-wrapped
    // in a rectangle starting 85 pixels below the box top.
    if (medal < 0 && level != nullptr) {
        const std::string text = StrSub(kStrBronzeNeeded, GetMoneyString(level->mMedalScore[Medal_Bronze], true));
        WriteWordWrapped(g, TRect<int>(r.mX, r.mY + 85, r.mWidth, r.mHeight), text, -1, 0);
    }
}

void ModeScreen::DrawRelax(Graphics* g) {
    DrawImageIf(g, IMAGE_MODE_RELAX, StrIntLookup(kStrRelaxTitle << 8), StrIntLookup((kStrRelaxTitle << 8) + 1));
    if (!gLocalize) {
        if (mLights[0].mState == 0)
            DrawImageIf(g, IMAGE_MODE_RELAX_ON, 194, 16);
        if (mLights[1].mState == 0)
            DrawImageIf(g, IMAGE_MODE_RELAXMODE_ON, 394, 16);
    }
    DrawImageIf(g, IMAGE_MODE_CHECKER_SEPARATOR, 43, 208);

    // A non-negative gDebugMoney overrides the profile's total; without a profile the total is 0.
    // DrawTrophyInfo applies the same rule so that both agree.
    const int money = gDebugMoney >= 0 ? gDebugMoney : mProfile != nullptr ? mProfile->GetTotalRelaxMoney() : 0;
    const int customers = mProfile != nullptr ? mProfile->GetTotalRelaxCustomers() : 0;
    g->SetFont(FONT_LABEL);
    g->SetColor(kDarkText);
    g->DrawString(StrSub(kStrRelaxMoney, GetMoneyString(money, true)), 100, 195);
    g->DrawString(StrSub(kStrRelaxCustomers, CommaSeperate(customers)), 500, 195);
    // Right-aligned to x 495, just left of the customers text, which starts at 500.
    if (Image* icon = IMAGE_MODE_SERVED_ICON_BIG)
        g->DrawImage(icon, 495 - icon->mWidth, 175);

    Font* heading = FONT_MAINMENU_BUTTON;
    // The headings are drawn only when the first radio button of each group exists. Both stand 15
    // pixels above the first restaurant radio, each at its own group's x.
    if (mRestaurantRadios[0] != nullptr && mOptionRadios[0] != nullptr && heading != nullptr) {
        heading->SetLayerColor("outline", kDarkText);
        heading->SetLayerColorMult("shadow", kWhite);
        g->SetFont(heading);
        g->SetColor(kWhite);
        const int y = mRestaurantRadios[0]->mY - 15;
        g->DrawString(StrLookup(kStrRestaurantHeader), mRestaurantRadios[0]->mX, y);
        g->DrawString(StrLookup(kStrMealHeader), mOptionRadios[0]->mX, y);
    }
    DrawTrophyInfo(g);
}

// Draws the panel and heading, centres the current badge in the space between the heading and
// kBadgeBottomY, and then writes either the next badge's score or the all-badges text.
void ModeScreen::DrawTrophyInfo(Graphics* g) {
    DrawImageIf(g, IMAGE_MODE_RELAX_PANEL, 538, 237);
    RelaxBadgeInfo* badge = mRelaxBadge.get();
    const int imageHeight = badge != nullptr ? badge->GetImageHeight() : 0;
    const int captionHeight = badge != nullptr ? badge->GetTextHeight() : 0;
    const bool big = imageHeight > kBigBadge;

    Font* small = FONT_SMALL;
    g->SetFont(small);
    g->SetColor(kDarkText);
    // The heading baseline is 254 for a big badge and 259 otherwise, plus the font's ascent.
    const int headingY = (big ? 254 : 259) + Ascent(small);
    DrawCenteredString(g, StrLookup(kStrBadgeHeader), kBadgeCentreX, headingY);
    // The content area moves up 12 pixels for a big badge and 20 pixels for a badge without a
    // caption; otherwise it starts just under the heading's descent.
    const int offset = big ? -12 : captionHeight == 0 ? -20 : 0;
    const int contentTop = headingY + (small != nullptr ? small->GetDescent() : 0) + offset;

    if (badge != nullptr && badge->mImage != nullptr) {
        // A big badge's caption lies inside the image, so only the image height is centred. For
        // example, with contentTop 280, an image of 80 and a caption of 20: (402-280-100)/2 = 11,
        // so top is 291 and the caption is at 371.
        const int contentHeight = big ? imageHeight : imageHeight + captionHeight;
        const int top = contentTop + (kBadgeBottomY - contentTop - contentHeight) / 2;
        // For a big badge the caption overlaps the image bottom. For example, with top 290, an
        // image of 110 and a caption of 20, the caption is at 290+110-20+10 = 380.
        const int captionY = big ? top + imageHeight - captionHeight + 10 : top + imageHeight;
        badge->Draw(g, kBadgeCentreX, top, captionY);
    }

    // The next score comes from the badge, or from the trophy manager when there is no badge yet.
    // A value of 0 means no badge is left and selects the all-badges text.
    int next = 0;
    if (badge != nullptr) {
        next = badge->mNextScore;
    } else if (mApp->mTrophyMgr != nullptr) {
        // Below the first badge the first one is the next.
        const int money = gDebugMoney >= 0 ? gDebugMoney : mProfile != nullptr ? mProfile->GetTotalRelaxMoney() : 0;
        next = mApp->mTrophyMgr->GetNextRelaxBadgeScore(money);
    }
    Font* medium = FONT_MEDIUM;
    g->SetFont(medium);
    g->SetColor(kDarkText);
    if (next == 0) {
        DrawCenteredString(g, StrLookup(kStrAllBadges), kBadgeCentreX, kNextBadgeY);
        return;
    }
    DrawCenteredString(g, StrLookup(kStrNextBadge), kBadgeCentreX, kNextBadgeY);
    const std::string amount = next <= kHugeThreshold ? GetMoneyString(next, true) : StrLookup(kStrHugeThreshold);
    // The amount goes one line below the label, by the medium font's height.
    DrawCenteredString(g, amount, kBadgeCentreX, kNextBadgeY + (medium != nullptr ? medium->GetHeight() : 0));
}

} // namespace Tolo
