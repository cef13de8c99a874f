// How a primitive combines its source with the destination; passed to every image primitive.
#pragma once

namespace Tolo {

enum DrawMode {
    DRAW_MODE_NORMAL = 0,   // blended over the destination by the source's alpha
    DRAW_MODE_ADDITIVE = 1, // added to the destination, each channel saturating
};

} // namespace Tolo
