// A bare counted rectangle without a tree, for objects that need a widget's hit rules but
// none of its events or drawing.
#pragma once

#include "core/RefCount.h"
#include "core/TRect.h"

namespace Tolo {

class LightWidget : public RefCount {
public:
    // Half-open, as Widget::Contains: the right and bottom edges lie outside.
    bool Contains(int x, int y) const { return TRect<int>(mX, mY, mWidth, mHeight).Contains(x, y); }
    // At least one shared pixel; touching edges do not count.
    bool Intersects(const TRect<int>& rect) const { return TRect<int>(mX, mY, mWidth, mHeight).Intersects(rect); }
    bool Intersects(const LightWidget* other) const {
        return Intersects(TRect<int>(other->mX, other->mY, other->mWidth, other->mHeight));
    }

    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace Tolo
