/*
 * Draws a Relax-mode badge. The picture is centred on x, and for scores of 1 and up the money is
 * written below it in an outlined font, in silver or gold. The height getters apply the same score
 * and font tests, so they report exactly what Draw lays out. The destructor deletes the picture
 * only when mOwnsImage is set.
 */
#include "game/levels/RelaxBadgeInfo.h"

#include "game/items/InterfaceHelpers.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

namespace Tolo {

const int gRelaxBadgeScores[kNumRelaxBadges] = {0,      500,    1000,   2500,   5000,    7500,    10000,
                                                15000,  30000,  50000,  75000,  100000,  150000,  200000,
                                                275000, 375000, 500000, 750000, 1000000, 10000000};

namespace {

const char* const kOutlineLayer = "Outline";
const Color kSilverText(239, 238, 237);
const Color kSilverOutline(70, 67, 60);
const Color kGoldText(244, 237, 210);
const Color kGoldOutline(110, 90, 13);

} // namespace

RelaxBadgeInfo::~RelaxBadgeInfo() {
    if (mOwnsImage)
        delete mImage;
}

void RelaxBadgeInfo::Draw(Graphics* g, int x, int y, int textY) {
    if (mImage == nullptr)
        return;
    g->DrawImage(mImage, x - mImage->mWidth / 2, y);
    Font* font = FONT_MEDIUM_OUTLINE2;
    // The first badge has a score of 0, so its picture is drawn without any text. This matches
    // GetTextHeight returning 0 for it.
    if (mScore < 1 || font == nullptr)
        return;
    // Any colour other than TROPHY_SILVER is drawn in the gold colours.
    const bool silver = mColor == TROPHY_SILVER;
    g->SetFont(font);
    g->SetColor(silver ? kSilverText : kGoldText);
    font->SetLayerColor(kOutlineLayer, silver ? kSilverOutline : kGoldOutline);
    DrawCenteredString(g, GetMoneyString(mScore, true), x - 2, textY + font->GetAscent());
}

int RelaxBadgeInfo::GetImageHeight() const { return mImage != nullptr ? mImage->mHeight : 0; }

int RelaxBadgeInfo::GetTextHeight() const {
    return mScore >= 1 && FONT_MEDIUM_OUTLINE2 != nullptr ? FONT_MEDIUM_OUTLINE2->GetHeight() : 0;
}

} // namespace Tolo
