// The drawable base of everything placed as one piece on the board or in a dialog: items,
// dishes, stations and customers. It knows its bounds and anchor point and draws itself.
#pragma once

#include "core/RefCount.h"
#include "core/TRect.h"
#include "core/ToloVector2.h"

namespace Tolo {

class Graphics;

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

    // Moves the element so that its bounds' upper-left corner lands on (x, y); the anchor's
    // offset from the corner is truncated to whole pixels.
    void ElementSetUpperLeftCorner(int x, int y);
    // The anchor point relative to the bounds' upper-left corner, in whole pixels.
    ToloVector2 ElementGetPosDelta();
    // ElementDraw with the drop shadows switched off for the call.
    void ElementDrawNoShadow(Graphics* g);

    // The selection outline that items and stations draw around themselves.
    static int GetOutlineThickness() { return 4; }
    // 0xRRGGBB: green.
    static int GetOutlineColor() { return 0x00FF00; }
};

} // namespace Tolo
