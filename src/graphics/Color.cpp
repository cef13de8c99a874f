#include "graphics/Color.h"

namespace Tolo {

namespace {
int gColorScratch = 0;
}

int& Color::operator[](int index) {
    switch (index) {
    case 0:
        return mRed;
    case 1:
        return mGreen;
    case 2:
        return mBlue;
    case 3:
        return mAlpha;
    default:
        return gColorScratch;
    }
}

int Color::operator[](int index) const {
    switch (index) {
    case 0:
        return mRed;
    case 1:
        return mGreen;
    case 2:
        return mBlue;
    case 3:
        return mAlpha;
    default:
        return 0;
    }
}

int Color::ToInt() const {
    // Unsigned arithmetic keeps the shifts defined for any component value; the bits
    // are the same as the plain signed shifts would give.
    const std::uint32_t packed = (static_cast<std::uint32_t>(mAlpha) << 24) | (static_cast<std::uint32_t>(mRed) << 16) |
                                 (static_cast<std::uint32_t>(mGreen) << 8) | static_cast<std::uint32_t>(mBlue);
    return static_cast<int>(packed);
}

ToloRGBA Color::ToRGBA() const {
    return ToloRGBA{static_cast<std::uint8_t>(mBlue), static_cast<std::uint8_t>(mGreen),
                    static_cast<std::uint8_t>(mRed), static_cast<std::uint8_t>(mAlpha)};
}

} // namespace Tolo
