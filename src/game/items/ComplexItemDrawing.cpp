// ComplexItem: drawing the children with the flash, the fade and the outline; the geometry
// made of the children's (bounds, hit test, height); the row of condiments.
#include "game/items/ComplexItem.h"

#include "game/items/DrawingHelpers.h"
#include "game/levels/ItemInfo.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

#include <algorithm>

namespace Tolo {

namespace {
// The condiments stand this far above the base's condiment icon point.
constexpr int kCondimentRise = 8;
// The middle one of three stands this much higher again.
constexpr int kMiddleCondimentRise = 4;

bool IsCondiment(ItemType type) {
    return type == Ketchup || type == Mustard || type == Ranch;
}
} // namespace

Item* ComplexItem::GetFlashingChild() {
    if (mFlashCounter <= 0 || (mFlashCounter / kBlinkSpan) % 2 != 0)
        return nullptr;
    Item* found = nullptr;
    for (const SmartPtr<Item>& child : mItems) {
        if (child->mType != mFlashIngredient || child->mDisplayType == ItemType_None)
            continue;
        found = child;
        // Of the shrimp the first one shows it, of anything else the last (the top of a stack).
        if (mFlashIngredient == Shrimp)
            break;
    }
    return found;
}

void ComplexItem::Draw(Graphics* g) {
    const int dx = static_cast<int>(mX);
    const int dy = static_cast<int>(mY);
    g->Translate(dx, dy);

    Item* flashing = GetFlashingChild();
    if (flashing != nullptr) {
        // For this drawing the child outlines itself in red.
        flashing->mErrorOutline = true;
        flashing->mInComplex = false;
        flashing->mNewItem = false;
    }

    if (!mHilite && !mErrorOutline) {
        for (const SmartPtr<Item>& child : mItems) {
            if (child->mNewItem)
                DrawChild(g, child);
            else
                child->Draw(g);
        }
    } else {
        if (CreateOutline()) {
            TRect<int> r = GetExactBoundingRect();
            if (mNumPowerups > 0)
                r.mHeight += kPowerupRowHeight;
            DrawOutline(g, mOutlineImage, r.mX - dx, r.mY - dy, GetOutlineThickness(), mErrorOutline);
        }
        for (const SmartPtr<Item>& child : mItems) {
            const bool kept = child->mHilite;
            child->mHilite = true;
            child->Draw(g);
            child->mHilite = kept;
        }
    }

    if (flashing != nullptr) {
        flashing->mErrorOutline = false;
        flashing->mInComplex = true;
        flashing->mNewItem = false;
    }

    g->Translate(-dx, -dy);
    if (mDrawPowerups && mNumPowerups > 0 && mShowPowerups)
        DrawPowerups(g, static_cast<int>(static_cast<float>(mPowerupIconX) + mX),
                     static_cast<int>(static_cast<float>(mPowerupIconY) + mY));
}

void ComplexItem::DrawChild(Graphics* g, Item* item) {
    if (mNewItemFade <= 0)
        return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, mNewItemFade));
    item->Draw(g);
    g->SetColorizeImages(false);
}

bool ComplexItem::CreateOutline() {
    CreateOutlineGeneric();
    return true;
}

TRect<int> ComplexItem::GetBoundingRect() {
    // From the dish's own point, so its position always lies inside.
    TRect<int> rect(0, 0, 0, 0);
    for (const SmartPtr<Item>& child : mItems)
        if (child->mDisplayType != ItemType_None)
            rect = rect.Union(child->GetBoundingRect());
    rect.mX += static_cast<int>(mX);
    rect.mY += static_cast<int>(mY);
    return rect;
}

bool ComplexItem::CheckPixelCollision(int x, int y) {
    const int px = static_cast<int>(static_cast<float>(x) - mX);
    const int py = static_cast<int>(static_cast<float>(y) - mY);
    for (const SmartPtr<Item>& child : mItems)
        if (child->mDisplayType != ItemType_None && child->CheckPixelCollision(px, py))
            return true;
    return false;
}

int ComplexItem::GetHeightFromOrigin() {
    int height = 0;
    for (const SmartPtr<Item>& child : mItems)
        if (child->mDisplayType != ItemType_None)
            height = std::max(height, static_cast<int>(static_cast<float>(child->GetHeightFromOrigin()) - child->mY));
    return height;
}

void ComplexItem::ArrangeCondiments(Item* base) {
    ArrangeCondiments(base->mDisplayType, static_cast<int>(base->mX), static_cast<int>(base->mY));
}

void ComplexItem::ArrangeCondiments(ItemType baseType, int x, int y) {
    const int n = mItemCounter.GetCount(Ketchup) + mItemCounter.GetCount(Mustard) + mItemCounter.GetCount(Ranch);
    if (n < 1)
        return;
    const ItemInfo& record = gItemInfo[baseType];
    const int cx = x + record.mCondimentIconX;
    const int cy = y - kCondimentRise + record.mCondimentIconY;
    // The rightmost place; the row is filled from the last child leftwards.
    int px = cx - (n * kCondimentSpacing) / 2 + (n - 1) * kCondimentSpacing;
    int k = 0;
    for (auto child = mItems.rbegin(); child != mItems.rend() && k < n; ++child) {
        if (!IsCondiment((*child)->mType))
            continue;
        const int py = (k == 1 && n == 3) ? cy - kMiddleCondimentRise : cy;
        (*child)->SetPos(static_cast<float>(px), static_cast<float>(py));
        px -= kCondimentSpacing;
        ++k;
    }
}

} // namespace Tolo
