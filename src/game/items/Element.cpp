/*
 * Gives Element its default behaviour: empty Draw, Update and ElementInit, bounds without flair
 * equal to the full bounds, and ElementDraw forwarding to Draw. Corner placement and the position
 * delta convert between the anchor point and the bounds' upper-left corner. Shadow-free drawing
 * turns the global shadow switch off around one draw.
 */
#include "game/items/Element.h"

#include "game/items/DrawingHelpers.h"

namespace Tolo {

void Element::Draw(Graphics*) {}

void Element::Update() {}

TRect<int> Element::ElementGetBoundsMinusFlair() {
    return ElementGetBounds();
}

void Element::ElementDraw(Graphics* g) {
    Draw(g);
}

void Element::ElementInit() {}

void Element::ElementSetUpperLeftCorner(int x, int y) {
    const TRect<int> bounds = ElementGetBounds();
    const ToloVector2 anchor = ElementGetAnchorPoint();
    // Truncation is toward zero. Bounds at (10, 20) with the anchor at (25.5, 30) give dx -15 and
    // dy -10, so the anchor moves to (x + 15, y + 10).
    const int dx = static_cast<int>(static_cast<float>(bounds.mX) - anchor.x);
    const int dy = static_cast<int>(static_cast<float>(bounds.mY) - anchor.y);
    ElementSetAnchorPoint(static_cast<float>(x - dx), static_cast<float>(y - dy));
}

ToloVector2 Element::ElementGetPosDelta() {
    const TRect<int> bounds = ElementGetBounds();
    const ToloVector2 anchor = ElementGetAnchorPoint();
    return ToloVector2(static_cast<float>(static_cast<int>(anchor.x - static_cast<float>(bounds.mX))),
                       static_cast<float>(static_cast<int>(anchor.y - static_cast<float>(bounds.mY))));
}

void Element::ElementDrawNoShadow(Graphics* g) {
    const bool shadows = gEnableShadows;
    gEnableShadows = false;
    ElementDraw(g);
    // Puts back the flag's earlier value rather than true, so drawing while shadows are already
    // off keeps them off.
    gEnableShadows = shadows;
}

} // namespace Tolo
