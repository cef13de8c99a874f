#include "game/items/Element.h"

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

} // namespace Tolo
