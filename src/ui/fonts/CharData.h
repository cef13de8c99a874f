// One glyph of a font layer: where it lies in the layer image, how it is placed and how
// far the pen moves after it.
#pragma once

#include "core/TRect.h"

namespace Tolo {

struct CharData {
    static constexpr int kCharCount = 256;

    TRect<int> mImageRect{0, 0, 0, 0};
    TPoint<int> mOffset{0, 0};
    // Indexed by the character that follows; added to this character's advance.
    signed char mKerningOffsets[kCharCount] = {};
    int mWidth = 0;
    int mOrder = 0;
};

} // namespace Tolo
