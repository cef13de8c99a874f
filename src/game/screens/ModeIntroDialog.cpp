/*
 * Builds and draws the dialog shown before a Challenge or Relax level, working from its own copy
 * of the LevelSettings. Init composes the header and body text for the mode and the stage's diner,
 * widens the dialog to fit the header, and sets the height to the wrapped text plus room for the
 * mode's extras. Update reruns Init when strings are reloaded and, in Relax, advances the
 * animation counter. Draw paints the base dialog, then adds either the Challenge medal rows or
 * DrawRelax's money power-up and perfect-service lines below the text.
 */
#include "game/screens/ModeIntroDialog.h"

#include "app/ToloAppBase.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/PowerupType.h"
#include "game/items/StringLookups.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr int kStrOk = 0;
constexpr int kStrChallengeHeader = 584;
constexpr int kStrChallengeText = 585;
constexpr int kStrChallengeRules = 586;
constexpr int kStrRelaxHeader = 587;
constexpr int kStrRelaxText = 588;
constexpr int kStrRelaxRules = 589;
constexpr int kStrMoneyPowerup = 590;
constexpr int kStrPerfectService = 591;
constexpr int kStrMedalName = 592; // + medal
constexpr int kStrMedalScore = 595;
constexpr int kRelaxExtraHeight = 80;
constexpr int kChallengeExtraHeight = 200;
const Color kRelaxTextColor(0x49, 0x47, 0x44);

} // namespace

ModeIntroDialog::ModeIntroDialog(const LevelSettings& settings)
    : SimpleDialog(kDialogId, true, std::string(), std::string(), StrLookup(kStrOk), BUTTONS_FOOTER),
      mSettings(settings) {
    // Init takes the larger of this and the header-based width, so kMinWidth must be set first.
    mWidth = kMinWidth;
    Init();
}

ModeIntroDialog::~ModeIntroDialog() = default;

void ModeIntroDialog::Init() {
    mHeaderSpacing = 10;
    // The level's place in its stage is lowered by one before naming the diner, e.g. mLevelInStage
    // 1 looks up diner 0.
    const std::string diner = GetDinerName(mSettings.mLevelInStage - 1);
    if (!IsRelax()) {
        mHeader = StrSub(kStrChallengeHeader, diner);
        mLines = StrSub(kStrChallengeText, diner) + StrLookup(kStrChallengeRules);
    } else {
        mHeader = StrSub(kStrRelaxHeader, diner);
        mLines = StrSub(kStrRelaxText, diner) + StrLookup(kStrRelaxRules);
    }
    const int headerWidth = mHeaderFont != nullptr ? mHeaderFont->StringWidth(mHeader) : 0;
    // The header gets 200 pixels of margin, e.g. a 450-wide header gives 650, while a 300-wide one
    // keeps the 575 minimum.
    mWidth = std::max(mWidth, headerWidth + 200);
    mTextHeight = GetPreferredHeight(mWidth);
    // The text height is measured at the final width; Relax adds 80 pixels for its two extra lines
    // and Challenge adds 200 for the medal rows.
    mHeight = mTextHeight + (IsRelax() ? kRelaxExtraHeight : kChallengeExtraHeight);
}

void ModeIntroDialog::Update() {
    SimpleDialog::Update();
    // The counter only advances while the app has focus, so the money animation pauses when the
    // window is inactive.
    if (IsRelax() && gToloAppBase != nullptr && gToloAppBase->mHasFocus) {
        ++mCounter;
        MarkDirty();
    }
    // After a string reload the text and size are rebuilt, and Resize applies the new size at the
    // same position.
    if (gStringsReloaded) {
        Init();
        Resize(mX, mY, mWidth, mHeight);
        MarkDirty();
    }
}

void ModeIntroDialog::Draw(Graphics* g) {
    SimpleDialog::Draw(g);
    if (IsRelax()) {
        DrawRelax(g);
        return;
    }
    const int cx = mWidth / 2;
    int rowY = mTextHeight - 60;
    Image* const medals[] = {IMAGE_LS_CHALLENGE_BRONZE, IMAGE_LS_CHALLENGE_SILVER, IMAGE_LS_CHALLENGE_GOLD};
    // Rows run from gold down to bronze: the gold row sits at mTextHeight - 60, and each lower
    // medal is placed kMedalRowGap (60) pixels further down. The medals array is indexed by the
    // medal value.
    for (int m = Medal_Gold; m >= Medal_Bronze; --m) {
        if (Image* image = medals[m])
            g->DrawImage(image, cx - 65 - image->mWidth / 2, rowY - image->mHeight / 2 + 13);
        const std::string text = StrLookup(kStrMedalName + m) + "\n" +
                                 StrSub(kStrMedalScore, GetMoneyString(mSettings.mMedalScore[m], true));
        // The text wraps inside a box from cx - 120 to cx + 80, to the right of the medal image
        // centred at cx - 65.
        g->WriteWordWrapped(TRect<int>(cx - 120, rowY, cx + 80, 0), text, -1, 0);
        rowY += kMedalRowGap;
    }
}

void ModeIntroDialog::DrawRelax(Graphics* g) {
    const int cx = mWidth / 2;
    const int b = mTextBottom;
    int celHeight = 0;
    if (Image* money = IMAGE_POWERUP_MONEY) {
        celHeight = money->GetCelHeight();
        // Each cel is held for four updates; e.g. counter 13 with 6 cels shows cel 3. max(1, ...)
        // avoids a modulo by zero when the image reports no cels.
        const int cel = (mCounter / 4) % std::max(1, money->GetNumCels());
        g->DrawImageCel(money, cx - money->GetCelWidth() - 2, b + 20, cel);
    }
    if (FONT_SMALL != nullptr)
        g->SetFont(FONT_SMALL);
    g->SetColor(kRelaxTextColor);
    const std::string amount = GetMoneyString(mSettings.mPowerupLevel[Powerup_Money], true);
    // Images end 2 pixels left of the centre and text starts 2 pixels right of it; the text is
    // lowered by the cel height to line up with the bottom of the image.
    g->DrawString(StrSub(kStrMoneyPowerup, amount), cx + 2, b + 20 + celHeight - 2);
    int perfectHeight = 0;
    if (Image* perfect = IMAGE_PERFECT_TINY) {
        perfectHeight = perfect->mHeight;
        g->DrawImage(perfect, cx - perfect->mWidth - 2, b + 50);
    }
    g->DrawString(StrLookup(kStrPerfectService), cx + 2, b + 50 + perfectHeight - 10);
}

} // namespace Tolo
