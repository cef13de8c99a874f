// The drawable base of everything placed as one piece on the board or in a dialog: items,
// dishes, stations and customers. It knows its bounds and anchor point and draws itself.
#pragma once

#include "core/RefCount.h"
#include "core/TRect.h"
#include "core/ToloVector2.h"

namespace Tolo {

class Graphics;

// OUTLINE: the corner placement (ElementSetUpperLeftCorner, ElementGetPosDelta), the
// shadow-free draw and the selection outline's thickness and colour join with the
// drawing helpers.
class Element : public RefCount {
public:
    Element() = default;
    ~Element() override = default;

    virtual void Draw(Graphics* g);
    // Called once per tick by the element's owner.
    virtual void Update();
    virtual TRect<int> ElementGetBounds() = 0;
    virtual TRect<int> ElementGetBoundsMinusFlair();
    virtual ToloVector2 ElementGetAnchorPoint() = 0;
    virtual void ElementSetAnchorPoint(float x, float y) = 0;
    virtual void ElementDraw(Graphics* g);
    // An empty hook that owners may call after construction.
    virtual void ElementInit();
};

} // namespace Tolo
