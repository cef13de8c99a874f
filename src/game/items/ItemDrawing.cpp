// Item: drawing the picture with its outline, highlight, bubbles, steam and power-up icons;
// the container masks; the bubbles and steam of drinks; the cached outline masks.
#include "game/items/Item.h"

#include "game/app/BubbleSystem.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemTypeRelations.h"
#include "game/items/ItemTypes.h"
#include "game/levels/ItemInfo.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <memory>

namespace Tolo {

namespace {

// Horizontal step between power-up icons; the row is centred on half of the icon count times this.
constexpr int kIconSpacing = 16;
constexpr int kIconBrightness = 160;
// An icon blinks during its last ticks.
constexpr int kIconBlinkTicks = 300;
// Ticks of mAge per steam cel, so the cel index is mAge / 6 modulo the cel rows.
constexpr int kSteamCelTicks = 6;
// Pixels by which the steam overlaps the top of the item.
constexpr int kSteamRise = 12;
// A refused dish's lacking piece stands this far above the dish's top.
constexpr int kLackingPieceGap = 4;
// Display types above this (none, dishes, special items) have no picture of their own to outline.
constexpr int kLastPictureType = 152;

// The bubble systems of the small and large sodas: area relative to the picture's corner.
struct BubbleArea {
    int mX, mY, mWidth, mHeight;
    int mNumSmall, mNumLarge;
};
// Small sodas: a 14 by 24 box starting 16 right and 25 down from the picture corner, with 7 small
// and 2 large bubbles.
constexpr BubbleArea kSmallSodaBubbles = {16, 25, 14, 24, 7, 2};
constexpr BubbleArea kLargeSodaBubbles = {8, 20, 20, 34, 10, 3};
constexpr float kBubbleRiseSpeed = 0.2f;
constexpr float kBubbleRiseVariance = 0.1f;
constexpr int kBubbleShadeBase = 50;
constexpr int kBubbleShadeRange = 50;

// Sodas and cola floats have bubbles, in the small or large box by cup size; any other type gets
// null.
const BubbleArea* GetBubbleArea(ItemType type) {
    switch (type) {
    case SmallCola:
    case SmallOrangeSoda:
    case SmallLemonLimeSoda:
    case SmallVanillaColaFloat:
        return &kSmallSodaBubbles;
    case LargeCola:
    case LargeOrangeSoda:
    case LargeLemonLimeSoda:
    case LargeVanillaColaFloat:
        return &kLargeSodaBubbles;
    default:
        return nullptr;
    }
}

bool IsSteaming(ItemType type) {
    return type == Coffee || type == HotChocolate || type == ChickenSoup || type == PotatoSoup || type == TomatoSoup;
}

} // namespace

// Draws in layers: the outline first so the picture covers all but its rim, then the picture and
// its highlight, then the drink effects, and the power-up icons last.
void Item::Draw(Graphics* g) {
    if (mDisplayType == ItemType_None)
        return;
    Image* image = GetBWImageByItemType(mDisplayType, mBlackAndWhite);
    const ItemInfo& record = gItemInfo[mDisplayType];
    const bool hilite = GetDoHilite();
    // The outline is built only when needed; if CreateOutline fails the item is drawn without one,
    // and pieces inside a dish are never outlined on their own.
    if (hilite && !mInComplex && CreateOutline()) {
        const TRect<int> r = GetExactBoundingRect();
        DrawOutline(g, mOutlineImage, r.mX, r.mY, GetOutlineThickness(), mErrorOutline);
    }
    // The picture corner is the position minus the record's origin: position (100, 200) with
    // origin (20, 50) draws at (80, 150).
    const int x = static_cast<int>(mX - static_cast<float>(record.mOriginX));
    const int y = static_cast<int>(mY - static_cast<float>(record.mOriginY));
    if (image != nullptr) {
        g->DrawImage(image, x, y);
        if (hilite)
            DrawImageHilite(g, image, x, y, record.mBrightness);
    }
    if (mDrawBubbles)
        DrawBubbles(g);
    // Icons sit at the item position plus the stored icon offset; DrawPowerups then adds the
    // record's own offset and centres the row.
    if (!mInComplex && mNumPowerups > 0 && mShowPowerups)
        DrawPowerups(g, static_cast<int>(static_cast<float>(mPowerupIconX) + mX),
                     static_cast<int>(static_cast<float>(mPowerupIconY) + mY));
}

void Item::DrawLackingPiece(Graphics* g) {
    // Nothing is drawn once the flash has run out, on its odd blink phases, or for a piece value
    // outside the type range.
    if (mLackingFlash <= 0 || (mLackingFlash / kBlinkSpan) % 2 != 0 || mLackingPiece < 0 ||
        mLackingPiece >= ItemType_Count)
        return;
    // Drawn as an offered item the customer refused is drawn, outlined red and brightened,
    // where the player looks: on the dish in the hand, as the bubble flashes the same piece.
    SmartPtr<Item> piece(new Item(mLackingPiece));
    piece->mErrorOutline = true;
    const TRect<int> dish = GetBoundingRectExact();
    const TRect<int> own = piece->GetBoundingRectExact();
    // Centres the piece over the dish with its bottom 4 pixels above the dish top: a dish rect at
    // x 100 width 40 and a piece rect at x -10 width 20 give x 120 - 0 = 120.
    piece->SetPos(static_cast<float>(dish.mX + dish.mWidth / 2 - (own.mX + own.mWidth / 2)),
                  static_cast<float>(dish.mY - kLackingPieceGap - (own.mY + own.mHeight)));
    piece->Draw(g);
}

void Item::DrawPowerups(Graphics* g) {
    if (mNumPowerups >= 1 && mShowPowerups)
        DrawPowerups(g, static_cast<int>(static_cast<float>(mPowerupIconX) + mX),
                     static_cast<int>(static_cast<float>(mPowerupIconY) + mY));
}

void Item::DrawPowerups(Graphics* g, int x, int y) {
    if (mNumPowerups < 1)
        return;
    // While mPowerupFlash runs, the whole row is hidden on even blink phases.
    if (mPowerupFlash > 0 && (mPowerupFlash / kBlinkSpan) % 2 == 0)
        return;
    const ItemInfo& record = gItemInfo[mDisplayType];
    const int y0 = y + record.mPowerupY;
    // The start x centres the row: three icons give an offset of -24, placing them at -24, -8 and
    // 8.
    int x0 = x + record.mPowerupX - (mNumPowerups * kIconSpacing) / 2;
    const bool hilite = GetDoHilite();
    // Only timers above 0 take a place, matching mNumPowerups, which the centring used.
    for (int p = 0; p < Powerup_Count; ++p) {
        const int t = mPowerupTime[p];
        if (t <= 0)
            continue;
        // A hidden icon keeps its place, so the row does not jump while it blinks.
        if (!(t <= kIconBlinkTicks && (t / kBlinkSpan) % 2 == 1)) {
            // Image ids of the other power-ups follow the power-up order from the cookie icon; the
            // relax-money ones share one icon.
            const int id = IsRelaxMoneyPowerup(p) ? IMAGE_POWERUP_MONEY_ID : IMAGE_POWERUP_COOKIE_ID + p;
            Image* icon = GetImageById(id);
            if (icon != nullptr) {
                const int rows = icon->mCelRows > 0 ? icon->mCelRows : 1;
                const int cols = icon->mCelCols > 0 ? icon->mCelCols : 1;
                // A single-column icon animates down its rows every 4 ticks; a wider one steps
                // across its columns once per blink span.
                const int cel = cols < 2 ? (t / 4) % rows : (t / kBlinkSpan) % cols;
                DrawImageHilite(g, icon, x0, y0, icon->GetCelRect(cel), kIconBrightness, hilite);
            }
        }
        x0 += kIconSpacing;
    }
}

void Item::DrawBubbles(Graphics* g) {
    if (mBubbles != nullptr) {
        // Bubble positions are relative to the item position, so the origin is moved there and
        // moved back by the same truncated amounts.
        g->Translate(static_cast<int>(mX), static_cast<int>(mY));
        mBubbles->Draw(g);
        g->Translate(static_cast<int>(-mX), static_cast<int>(-mY));
    }
    if (mSteaming) {
        Image* steam = IMAGE_FOOD_STEAM;
        if (steam == nullptr)
            return;
        const int rows = steam->mCelRows > 0 ? steam->mCelRows : 1;
        const TRect<int> r = steam->GetCelRect((mAge / kSteamCelTicks) % rows);
        const int x = static_cast<int>(mX - static_cast<float>(r.mWidth / 2));
        // With mY 200, a height of 40 above the origin and a 30-pixel cel, y is 200 - 40 - 30 + 12
        // = 142, so the cel ends 12 pixels below the item top.
        const int y = static_cast<int>(mY - static_cast<float>(GetHeightFromOrigin()) - static_cast<float>(r.mHeight) +
                                       static_cast<float>(kSteamRise));
        g->DrawImage(steam, x, y, r);
    }
}

int Item::GetSteamTop() {
    const int top = static_cast<int>(mY - static_cast<float>(GetHeightFromOrigin()));
    Image* steam = IMAGE_FOOD_STEAM;
    if (!mSteaming || steam == nullptr)
        return top;
    const int rows = steam->mCelRows > 0 ? steam->mCelRows : 1;
    // The cel height is the image height over its rows; with the figures above this gives 142,
    // while a cel 12 pixels tall or shorter leaves the item top as the answer.
    return std::min(top, top - steam->mHeight / rows + kSteamRise);
}

void Item::CreateBubbles() {
    if (mBubbles != nullptr)
        return;
    if (const BubbleArea* area = GetBubbleArea(mDisplayType)) {
        const TPoint<int> origin = GetItemOrigin(mDisplayType);
        // The box is stored relative to the picture corner; subtracting the origin makes it
        // relative to the item position, so box x 16 with origin x 20 gives -4.
        mBubbles = new BubbleSystem(area->mX - origin.mX, area->mY - origin.mY, area->mWidth, area->mHeight,
                                    area->mNumSmall, area->mNumLarge, kBubbleRiseSpeed, kBubbleRiseVariance,
                                    kBubbleShadeBase, kBubbleShadeRange);
    } else if (IsSteaming(mDisplayType)) {
        mSteaming = true;
    }
}

void Item::DrawMask(Graphics* g, Image* image, int dx, int dy) {
    if (image == nullptr)
        return;
    const ItemInfo& record = gItemInfo[mDisplayType];
    g->DrawImage(image, static_cast<int>(mX - static_cast<float>(record.mOriginX) + static_cast<float>(dx)),
                 static_cast<int>(mY - static_cast<float>(record.mOriginY) + static_cast<float>(dy)));
}

namespace {
void DrawMaskAtOffset(Graphics* g, Image* mask, const ItemInfo& record, float x, float y) {
    // The picture corner shifted by the record's mask offset: x - originX + maskDX.
    g->DrawImage(mask, static_cast<int>(x - static_cast<float>(record.mOriginX - record.mMaskDX)),
                 static_cast<int>(y - static_cast<float>(record.mOriginY - record.mMaskDY)));
}
} // namespace

bool Item::DrawBackMask(Graphics* g) {
    Image* mask = GetBackMaskImage(mDisplayType);
    if (mask == nullptr)
        return false;
    DrawMaskAtOffset(g, mask, gItemInfo[mDisplayType], mX, mY);
    return true;
}

void Item::DrawFrontMask(Graphics* g) {
    Image* mask = GetFrontMaskImage(mDisplayType);
    if (mask != nullptr)
        DrawMaskAtOffset(g, mask, gItemInfo[mDisplayType], mX, mY);
}

// ---- Outlines ----

void Item::DeleteOutline() {
    delete mOutlineImage;
    mOutlineImage = nullptr;
}

bool Item::CreateOutline() {
    if (mOutlineImage != nullptr)
        return true;
    // Dishes, special items and power-up rows are outlined from what they draw.
    if (mNumPowerups != 0 || mDisplayType > kLastPictureType)
        return CreateOutlineGeneric();
    // A plain picture is outlined straight from its pixels, which needs a MemoryImage; any other
    // kind of image gives false and no outline.
    auto* source = dynamic_cast<MemoryImage*>(GetImageByItemType(mDisplayType));
    if (source == nullptr)
        return false;
    mOutlineImage = CreateOutlineImage(source, Color(GetOutlineColor()), GetOutlineThickness(), nullptr);
    return true;
}

bool Item::CreateOutlineGeneric() {
    if (mOutlineImage != nullptr)
        return true;
    // Kept as fields, not through SetPos: SetPos would leave mSlotY at the work position.
    const float x = mX;
    const float y = mY;
    const bool hilite = mHilite;
    const bool errorOutline = mErrorOutline;
    mX = 0.0f;
    mY = 0.0f;
    mHilite = false;
    mErrorOutline = false;

    TRect<int> r = GetExactBoundingRect();
    if (mNumPowerups > 0)
        r.mHeight += kPowerupRowHeight;
    auto work = std::make_unique<MemoryImage>();
    work->Create(std::max(r.mWidth, 0), std::max(r.mHeight, 0));
    work->SetImageMode(true, true);
    {
        Graphics g(work.get());
        // Moving by minus the rect corner puts that corner at (0, 0): a rect at x -30 draws from x
        // 0 with mX at 30.
        mX = static_cast<float>(-r.mX);
        mY = static_cast<float>(-r.mY);
        mCreatingOutline = true;
        Draw(&g);
        mCreatingOutline = false;
    }
    mOutlineImage = CreateOutlineImage(work.get(), Color(GetOutlineColor()), GetOutlineThickness(), nullptr);

    mErrorOutline = errorOutline;
    mX = x;
    mY = y;
    mHilite = hilite;
    return true;
}

} // namespace Tolo
