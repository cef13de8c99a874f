/*
 * Draws the recycler from separate pictures placed at fixed screen offsets, each shifted by
 * mOldPosDeltaX/Y. DrawStaticBackground lays down the shadow and both halves. Draw then adds, in
 * order: the highlight outline and glows, the bulge cels, the items that have landed (clipped to
 * the opening and scaled), the top, and last the items still falling. Because of that order,
 * landed items sink behind the top while falling ones pass in front of it. BodyLayerAt hit-tests
 * the same pictures, and the outline is built once and kept in mOutline.
 */
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/TrashCan.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kBulgeX = 176, kBulgeY = 44;
constexpr int kShadowX = 168, kShadowY = 104;
constexpr int kLeftX = 191, kLeftY = 133;
constexpr int kRightX = 377, kRightY = 44;
constexpr int kTopX = 385, kTopY = 47;
constexpr int kFrit1X = 255, kFrit1Y = 160;
constexpr int kFrit2X = 172, kFrit2Y = 169;
constexpr int kHalvesHilite = 96;
constexpr int kTopHilite = 64;
// The part of the right half that the outline follows.
constexpr int kOutlineWidth = 60;
constexpr int kOutlineHeight = 75;
// The opening the sinking items are clipped to.
constexpr int kClipDX = -37, kClipWidth = 72, kClipBottomDY = 15;
constexpr int kScaleMinWidth = 30;
} // namespace

// A cached outline is reused. Otherwise the right half must be a MemoryImage, and only its
// rightmost kOutlineWidth columns and top kOutlineHeight rows are outlined.
bool TrashCan::CreateOutline() {
    if (mOutline != nullptr)
        return true;
    auto* right = dynamic_cast<MemoryImage*>(IMAGE_RECYCLER_RIGHT);
    if (right == nullptr)
        return false;
    // For a picture 100 wide, x is 40 and the part spans columns 40 to 100; a picture narrower
    // than 60 gives x = 0 and its full width. Draw adds the same x so the outline lands on this
    // part.
    const int x = std::max(right->mWidth - kOutlineWidth, 0);
    const TRect<int> part(x, 0, right->mWidth - x, std::min(right->mHeight, kOutlineHeight));
    mOutline = CreateOutlineImage(right, Color(GetOutlineColor()), GetOutlineThickness(), &part);
    return mOutline != nullptr;
}

void TrashCan::DrawBulgeFrame(Graphics* g, int cel, int alpha) {
    Image* anim = IMAGE_RECYCLER_ANIM;
    // A missing picture or a cel outside 0..15 draws nothing, which also keeps the gBulgeData
    // index in range.
    if (anim == nullptr || cel < 0 || cel >= kNumBulgeCels)
        return;
    g->SetColor(Color(255, 255, 255, alpha));
    // Colorizing makes the alpha of the white colour fade the cel; it is switched off again so
    // later drawing is unaffected.
    g->SetColorizeImages(true);
    g->DrawImageCel(anim, gBulgeData[cel].mX + kBulgeX + mOldPosDeltaX, gBulgeData[cel].mY + kBulgeY + mOldPosDeltaY,
                    cel);
    g->SetColorizeImages(false);
}

void TrashCan::DrawSinking(Graphics* g, Item* item) {
    const TRect<int> bounds = item->GetBoundingRectExact();
    // Clipping starts once the item's bottom edge reaches the can's reference height mY.
    const bool clipped = bounds.mY + bounds.mHeight >= mY;
    g->PushState();
    if (clipped)
        g->ClipRect(mX + kClipDX, 0, kClipWidth, mY + kClipBottomDY);
    // Items 30 wide or narrower are drawn at full size; wider ones are scaled about the item's own
    // position.
    const bool scaled = bounds.mWidth > kScaleMinWidth;
    if (scaled) {
        const float s = GetSinkScale(static_cast<float>(bounds.mWidth), item->mY);
        g->SetScale(s, s, item->mX, item->mY);
    }
    item->Draw(g);
    if (scaled)
        g->EndScale();
    // PopState drops the clip, so later items and the top are drawn unclipped.
    g->PopState();
}

void TrashCan::Draw(Graphics* g) {
    const bool lit = ShowsHilite();
    if (lit) {
        Image* right = IMAGE_RECYCLER_RIGHT;
        if (right != nullptr && CreateOutline())
            DrawOutline(g, mOutline, kRightX + std::max(right->mWidth - kOutlineWidth, 0) + mOldPosDeltaX,
                        kRightY + mOldPosDeltaY, GetOutlineThickness(), false);
        if (IMAGE_RECYCLER_LEFT != nullptr)
            DrawImageHilite(g, IMAGE_RECYCLER_LEFT, kLeftX + mOldPosDeltaX, kLeftY + mOldPosDeltaY, kHalvesHilite);
        if (right != nullptr)
            DrawImageHilite(g, right, kRightX + mOldPosDeltaX, kRightY + mOldPosDeltaY, kHalvesHilite);
    }
    BulgeFrame frames[2];
    // Zero frames come back while mBulgeTicks is 0, so the loop draws nothing.
    const int n = GetBulgeFrames(mBulgeTicks, frames);
    for (int i = 0; i < n; i++)
        DrawBulgeFrame(g, frames[i].mCel, frames[i].mAlpha);
    for (const SmartPtr<Item>& item : mSwallowed) {
        if (item->mLanded != 0)
            DrawSinking(g, item);
    }
    if (IMAGE_RECYCLERTOP != nullptr)
        DrawImageHilite(g, IMAGE_RECYCLERTOP, kTopX + mOldPosDeltaX, kTopY + mOldPosDeltaY, kTopHilite, lit);
    for (const SmartPtr<Item>& item : mSwallowed) {
        if (item->mLanded == 0)
            item->Draw(g);
    }
    // The two extra pictures use fixed coordinates without the position delta, so they appear only
    // while the can is unmoved and is bulging or lit.
    if ((mBulgeTicks > 0 || lit) && mOldPosDeltaX == 0 && mOldPosDeltaY == 0) {
        if (IMAGE_RECYCLER_FRIT1 != nullptr)
            g->DrawImage(IMAGE_RECYCLER_FRIT1, kFrit1X, kFrit1Y);
        if (IMAGE_RECYCLER_FRIT2 != nullptr)
            g->DrawImage(IMAGE_RECYCLER_FRIT2, kFrit2X, kFrit2Y);
    }
}

Station::BodyLayer TrashCan::BodyLayerAt(int x, int y) {
    // The top is checked first, so a point covered by both the top and a half counts as Moving.
    if (PictureShows(IMAGE_RECYCLERTOP, 0, kTopX + mOldPosDeltaX, kTopY + mOldPosDeltaY, x, y))
        return BodyLayer::Moving;
    if (PictureShows(IMAGE_RECYCLER_LEFT, 0, kLeftX + mOldPosDeltaX, kLeftY + mOldPosDeltaY, x, y) ||
        PictureShows(IMAGE_RECYCLER_RIGHT, 0, kRightX + mOldPosDeltaX, kRightY + mOldPosDeltaY, x, y))
        return BodyLayer::Still;
    return BodyLayer::None;
}

void TrashCan::DrawStaticBackground(Graphics* g) {
    if (IMAGE_RECYCLER_SHADOW != nullptr)
        DrawShadow(g, IMAGE_RECYCLER_SHADOW, kShadowX + mOldPosDeltaX, kShadowY + mOldPosDeltaY, 0);
    if (IMAGE_RECYCLER_LEFT != nullptr)
        DrawImageHilite(g, IMAGE_RECYCLER_LEFT, kLeftX + mOldPosDeltaX, kLeftY + mOldPosDeltaY, kHalvesHilite,
                        mHilite);
    if (IMAGE_RECYCLER_RIGHT != nullptr)
        DrawImageHilite(g, IMAGE_RECYCLER_RIGHT, kRightX + mOldPosDeltaX, kRightY + mOldPosDeltaY, kHalvesHilite,
                        mHilite);
}

} // namespace Tolo
