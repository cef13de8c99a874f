// The software renderer's additive fill and line on rows of display-format pixels: the
// native image draws them on its locked surface, and a screen that keeps its picture as
// pixel words draws them through the same code. Rows give Get(x, y) and Set(x, y, value).
#pragma once

#include "core/TRect.h"
#include "graphics/Color.h"
#include "graphics/software/NativeLineWalk.h"
#include "graphics/software/NativePixelFormat.h"

namespace Tolo {

template <class Rows>
void AdditiveFillRows(const Rows& rows, const NativePixelFormat& format, const TRect<int>& rect, const Color& color) {
    const AdditiveColor additive(format, color);
    for (int row = 0; row < rect.mHeight; ++row)
        for (int column = 0; column < rect.mWidth; ++column)
            rows.Set(rect.mX + column, rect.mY + row, additive.AddTo(rows.Get(rect.mX + column, rect.mY + row)));
}

// A line that is neither horizontal nor vertical (those are fills).
template <class Rows>
void AdditiveLineRows(const Rows& rows, const NativePixelFormat& format, double startX, double startY, double endX,
                      double endY, const Color& color) {
    const AdditiveColor additive(format, color);
    NativeLineWalk::WalkLine(startX, startY, endX, endY, false,
                             [&](int x, int y) { rows.Set(x, y, additive.AddTo(rows.Get(x, y))); });
}

} // namespace Tolo
