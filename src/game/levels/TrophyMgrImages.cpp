// The pictures of trophies and Relax badges: the art in gold, silver or bronze, the flair
// around it, the title underneath, and the text picture of the zero badge.
#include "game/levels/TrophyMgr.h"

#include "app/ToloAppBase.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/StringLookups.h"
#include "graphics/Graphics.h"
#include "graphics/ImageHelpers.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/Insets.h"

namespace Tolo {

namespace {

constexpr int kFirstShapeArtId = 813; // shape 1; shapes run to 7
constexpr int kNumShapes = 7;
constexpr int kFirstBadgeArtId = 820;
constexpr int kLastBadgeArtId = 829;
constexpr int kBlankSide = 10;

struct HSLShift {
    int mHue, mSat, mLum;
};
// Silver and bronze, for the trophy art and for the badge and flair art.
const HSLShift kTrophyShifts[2] = {{-3, -229, 35}, {-17, -43, -15}};
const HSLShift kOtherShifts[2] = {{-3, -229, 22}, {-19, -48, -15}};

struct FlairPlace {
    int mBit;
    int mImageId;
    int mLayer; // -1 behind the art, 1 in front
    int mX, mY; // over shape 1's art
};

const FlairPlace kFlairPlaces[] = {
    {FLAIR_LAUREL, 837, -1, -7, 13},      {FLAIR_BUTTERFLY_WINGS, 834, -1, -3, 41},
    {FLAIR_RING, 839, -1, 11, 10},        {FLAIR_HORSESHOE, 836, -1, 7, 3},
    {FLAIR_BIRD_WINGS, 832, -1, -2, -6},  {FLAIR_BIRD_WINGS_WIDE, 833, -1, -8, 2},
    {FLAIR_BIG_RIBBON, 830, -1, -18, 27}, {FLAIR_RIBBON, 838, -1, -6, 20},
    {FLAIR_BIG_STAR, 831, 1, 20, -5},     {FLAIR_CROWN, 835, 1, 37, 4},
    {FLAIR_THREE_STARS, 840, 1, 11, -2},
};

// Moves every flair place from shape 1's art to the shape's.
const TPoint<int> kShapeOffsets[kNumShapes] = {{0, 0}, {-10, 5}, {-7, 18}, {-27, 3}, {-15, 18}, {4, 7}, {-19, 6}};

constexpr int kNoPosition = -1000;
constexpr int kUnbounded = 1000000;
// The caption is measured and written unwrapped: only its own line breaks count.
constexpr int kNoWrapWidth = 10000;
constexpr int kCaptionWidth = 2000;
constexpr int kCaptionMargin = 5;
constexpr int kCaptionGap = 8;
// Between the trophy's lowest part and its caption's line.
constexpr int kCaptionClearance = 4;
constexpr int kCentred = 0;

constexpr int kStrBadgeTitle = 464;
constexpr int kStrZeroBadge = 603;

const char* const kOutlineLayer = "Outline";
const Color kCaptionColor(255, 255, 255);
const Color kCaptionOutline(160, 16, 16);
const Color kZeroBadgeColor(239, 238, 237);
const Color kZeroBadgeOutline(70, 67, 60);

const FlairPlace* FindFlair(int bit) {
    for (const FlairPlace& place : kFlairPlaces) {
        if (place.mBit == bit)
            return &place;
    }
    return nullptr;
}

// The text's height and widest line in the font, unwrapped.
int MeasureText(Font* font, const std::string& text, int* width) {
    Graphics measure;
    measure.SetFont(font);
    *width = 0;
    return measure.GetWordWrappedHeight(kNoWrapWidth, text, -1, width);
}

} // namespace

Image* TrophyMgr::GetTrophyImage(int id, TrophyColor color) {
    Image* image = gToloAppBase != nullptr ? LoadImageById(gToloAppBase->mResourceManager, id) : nullptr;
    if (image == nullptr) {
        // One blank stands in for whatever does not load, so nothing leaks per call.
        if (mBlankImage == nullptr) {
            auto* blank = new MemoryImage();
            blank->Create(kBlankSide, kBlankSide);
            mBlankImage = blank;
        }
        return mBlankImage;
    }
    if ((color != TROPHY_SILVER && color != TROPHY_BRONZE) || id < kFirstTrophyArtId || id > kLastTrophyArtId)
        return image;
    Image*& cached = (color == TROPHY_SILVER ? mSilverImages : mBronzeImages)[id - kFirstTrophyArtId];
    if (cached == nullptr) {
        const HSLShift& shift = (id < kFirstBadgeArtId ? kTrophyShifts : kOtherShifts)[color == TROPHY_SILVER ? 0 : 1];
        cached = HSLShiftImage(image, shift.mHue, shift.mSat, shift.mLum);
    }
    // Art that is no memory image cannot be shifted: it shows in gold.
    return cached != nullptr ? cached : image;
}

Image* TrophyMgr::GetTrophyFlairPosAndImage(TrophyInfo* trophy, int flair, TPoint<int>& pos, int layer) {
    const FlairPlace* place = FindFlair(flair);
    if (place == nullptr || (trophy->mFlair & flair) == 0)
        return nullptr;
    if (layer != 0 && layer != place->mLayer)
        return nullptr;
    if (trophy->mShape < 1 || trophy->mShape > kNumShapes) {
        pos = TPoint<int>(kNoPosition, kNoPosition);
        return nullptr;
    }
    const TPoint<int>& offset = kShapeOffsets[trophy->mShape - 1];
    pos = TPoint<int>(place->mX + offset.mX, place->mY + offset.mY);
    return GetTrophyImage(place->mImageId, trophy->mColor);
}

MemoryImage* TrophyMgr::CreateTrophyImage(TrophyInfo* trophy) {
    const int artId = kFirstShapeArtId - 1 + std::min(std::max(trophy->mShape, 1), kNumShapes);
    Image* art = GetTrophyImage(artId, trophy->mColor);
    Insets box(kUnbounded, kUnbounded, -kUnbounded, -kUnbounded);
    CalcImageExtent(art, TPoint<int>(0, 0), box);
    for (int bit = 1; bit <= trophy->mFlair; bit <<= 1) {
        TPoint<int> pos;
        CalcImageExtent(GetTrophyFlairPosAndImage(trophy, bit, pos, 0), pos, box);
    }
    trophy->mGraphicHeight = box.mBottom - box.mTop;

    Font* font = FONT_MEDIUM_OUTLINE;
    int textWidth = 0;
    const int textHeight = MeasureText(font, trophy->mTitle, &textWidth);
    const int centre = (box.mLeft + box.mRight) / 2;
    const int artHeight = art->mHeight;
    // The caption goes under the whole graphic, the shape's base and any flair hanging below
    // it (a laurel's box reaches 31 px under some shapes), never over them.
    const int captionTop = std::max(artHeight, box.mBottom) + kCaptionClearance;
    box.mLeft = std::min(box.mLeft, centre - textWidth / 2 - kCaptionMargin);
    box.mRight = std::max(box.mRight, centre - textWidth / 2 + textWidth + kCaptionMargin);
    box.mTop = std::min(box.mTop, artHeight);
    box.mBottom = std::max(box.mBottom, captionTop + kCaptionGap + textHeight);

    auto* image = new MemoryImage();
    const int width = box.mRight - box.mLeft;
    const int height = box.mBottom - box.mTop;
    if (width <= 0 || height <= 0)
        return image;
    image->Create(width, height);
    image->SetImageMode(true, true);
    Graphics g(image);
    g.Translate(-box.mLeft, -box.mTop);
    for (int layer : {-1, 1}) {
        for (int bit = 1; bit <= trophy->mFlair; bit <<= 1) {
            TPoint<int> pos;
            if (Image* flair = GetTrophyFlairPosAndImage(trophy, bit, pos, layer))
                g.DrawImage(flair, pos.mX, pos.mY);
        }
        if (layer == -1)
            g.DrawImage(art, 0, 0);
    }
    if (font != nullptr) {
        g.SetColor(kCaptionColor);
        // The font is shared: whoever draws with it next sets the colour it needs.
        font->SetLayerColor(kOutlineLayer, kCaptionOutline);
        g.SetFont(font);
        g.WriteWordWrapped(TRect<int>(centre - kCaptionWidth / 2, captionTop, kCaptionWidth, 0), trophy->mTitle, -1,
                           kCentred);
    }
    return image;
}

void TrophyMgr::CheckCreateTrophyImage(TrophyInfo* trophy) {
    if (trophy->mImage == nullptr)
        trophy->mImage = CreateTrophyImage(trophy);
}

void TrophyMgr::CreateTrophyBadge() {
    if (mBadge == nullptr)
        mBadge = new TrophyInfo();
    mBadge->mTitle = StrLookup(kStrBadgeTitle);
    mBadge->mShape = 1;
    mBadge->mColor = TROPHY_GOLD;
    mBadge->mFlair = 0;
    mBadge->mId = 0;
    // A string reload changes the title: an existing picture is made again at once.
    if (mBadge->mImage != nullptr) {
        mBadge->DeleteTrophyImage();
        CheckCreateTrophyImage(mBadge);
    }
}

TrophyInfo* TrophyMgr::GetTrophyBadge() {
    if (mBadge == nullptr)
        return nullptr;
    CheckCreateTrophyImage(mBadge);
    return mBadge;
}

void TrophyMgr::CreateRelaxBadgeImage(RelaxBadgeInfo* badge, int index) {
    if (badge->mImage != nullptr)
        return;
    if (index == 0) {
        CreateEmptyRelaxAward(badge);
        return;
    }
    // Two badges per art, silver then gold; the last badge is gold alone.
    const int step = (index - 1) / 2;
    const int artId = std::min(std::max(kFirstBadgeArtId + step, kFirstBadgeArtId), kLastBadgeArtId);
    const TrophyColor color = (index - 1) % 2 == 0 && badge->mNextScore != 0 ? TROPHY_SILVER : TROPHY_GOLD;
    badge->mColor = color;
    badge->mImage = GetTrophyImage(artId, color);
    badge->mOwnsImage = false;
}

void TrophyMgr::CreateEmptyRelaxAward(RelaxBadgeInfo* badge) {
    if (badge->mImage != nullptr)
        return;
    const std::string text = StrLookup(kStrZeroBadge);
    Font* font = FONT_MEDIUM_OUTLINE2;
    int textWidth = 0;
    const int textHeight = MeasureText(font, text, &textWidth);
    auto* image = new MemoryImage();
    image->Create(textWidth + 10, textHeight + 5);
    image->SetImageMode(true, true);
    if (font != nullptr) {
        Graphics g(image);
        g.SetColor(kZeroBadgeColor);
        font->SetLayerColor(kOutlineLayer, kZeroBadgeOutline);
        g.SetFont(font);
        g.WriteWordWrapped(TRect<int>((textWidth + 10) / 2 - kCaptionWidth / 2, 0, kCaptionWidth, 0), text, -1,
                           kCentred);
    }
    badge->mImage = image;
    badge->mOwnsImage = true;
}

void TrophyMgr::DeleteTrophyImages() {
    for (const SmartPtr<TrophyInfo>& trophy : mTrophies)
        trophy->DeleteTrophyImage();
    for (int i = 0; i < kNumTrophyArt; ++i) {
        delete mSilverImages[i];
        mSilverImages[i] = nullptr;
        delete mBronzeImages[i];
        mBronzeImages[i] = nullptr;
    }
    // The badges show the colour copies and the blank: they go with them.
    mRelaxBadges.clear();
    delete mBlankImage;
    mBlankImage = nullptr;
}

} // namespace Tolo
