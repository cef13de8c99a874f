/*
 * Draws its target's overlay. Draw moves the origin back by this child's own position, calls
 * DrawOverlay, and then restores the origin so later drawing is unaffected.
 */
#include "ui/dialogs/controls/SimpleOverlayDraw.h"

#include "graphics/Graphics.h"

namespace Tolo {

SimpleOverlayDraw::SimpleOverlayDraw(Widget* target) : mTarget(target) { mClipToBounds = false; }

SimpleOverlayDraw::~SimpleOverlayDraw() = default;

void SimpleOverlayDraw::Draw(Graphics* g) {
    if (mTarget == nullptr)
        return;
    g->Translate(-mX, -mY);
    mTarget->DrawOverlay(g);
    g->Translate(mX, mY);
}

} // namespace Tolo
