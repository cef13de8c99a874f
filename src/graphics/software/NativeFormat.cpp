/*
 * Maps a display to the layout code the software routines take. The depth check comes first, then
 * the display's exact masks are matched against a table.
 */
#include "graphics/software/NativeFormat.h"

#include "graphics/NativeDisplay.h"

#include <cstdint>

namespace Tolo {

namespace {

// A 16-bit layout: the three channel masks a display must match exactly, and the code it then
// gets.
struct MaskLayout {
    std::uint32_t red, green, blue;
    int code;
};

// Tried in this order, after the depth.
constexpr MaskLayout kMaskLayouts[] = {
    {0xF800, 0x07E0, 0x001F, kNativeFormat565},
    {0x7C00, 0x03E0, 0x001F, kNativeFormat555},
};

} // namespace

int NativeFormatCode(const NativeDisplay& display) {
    // Only a depth of exactly 32 returns early; any other depth is matched by masks, and a display
    // whose masks match no entry gets kNativeFormatOther.
    if (display.mBitsPerPixel == 32)
        return kNativeFormat888;
    for (const MaskLayout& layout : kMaskLayouts)
        if (display.mRedMask == layout.red && display.mGreenMask == layout.green && display.mBlueMask == layout.blue)
            return layout.code;
    return kNativeFormatOther;
}

} // namespace Tolo
