/*
 * Draws one customer portrait in a frame on the level intro and passes clicks to the
 * BeginLevelScreen that owns it. The frame is drawn around the widget's bounds, while the portrait
 * and its "new" mark are clipped to them.
 */
#include "game/screens/BeginLevelCharWidget.h"

#include "game/screens/BeginLevelScreen.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
// The frame around a portrait reaches this far beyond it.
constexpr int kFrameOverhang = 12;
// The portrait and the new mark sit this far above the widget's bottom edge.
constexpr int kBottomGap = 2;
} // namespace

BeginLevelCharWidget::BeginLevelCharWidget(BeginLevelScreen* screen, int kind) : mScreen(screen), mKind(kind) {
    // The frame reaches kFrameOverhang pixels outside the bounds, so the widget must not clip its
    // own drawing.
    mClipToBounds = false;
    mShowsFinger = true;
}

void BeginLevelCharWidget::Draw(Graphics* g) {
    if (IMAGE_LS_CHARBOX_SMALL != nullptr)
        g->DrawImageBox(
            TRect<int>(-kFrameOverhang, -kFrameOverhang, mWidth + 2 * kFrameOverhang, mHeight + 2 * kFrameOverhang),
            IMAGE_LS_CHARBOX_SMALL);
    // The clip goes on a copy, so the caller's Graphics and the frame drawn above stay unclipped.
    Graphics inside(*g);
    inside.ClipRect(0, 0, mWidth, mHeight);
    if (Image* portraits = IMAGE_CUSTOMERS_SMALL) {
        const int x = (mWidth - portraits->GetCelWidth()) / 2;
        // The cel index is the customer kind; the cel is centred across the widget and rests
        // kBottomGap above its bottom.
        inside.DrawImageCel(portraits, x, mHeight - kBottomGap - portraits->GetCelHeight(), mKind);
    }
    if (mIsNew && IMAGE_LS_NEW_SMALL != nullptr)
        inside.DrawImage(IMAGE_LS_NEW_SMALL, 2, mHeight - kBottomGap - IMAGE_LS_NEW_SMALL->mHeight);
}

void BeginLevelCharWidget::MouseEnter() { Widget::MouseEnter(); }

void BeginLevelCharWidget::MouseDown(int, int, int) { mScreen->NotifyMouseDownChar(this); }

} // namespace Tolo
