// The twelve system cursor bitmaps: 32 by 32 pixels in SDL's monochrome form, a data plane
// followed by a mask plane, 4 bytes per row, top row first, leftmost pixel in the top bit.
// Data 1 with mask 1 is black, data 0 with mask 1 white, both 0 transparent, data 1 with
// mask 0 inverts the screen.
#pragma once

#include <array>
#include <cstdint>

namespace Tolo {

constexpr int kCursorSize = 32;
constexpr int kCursorPlaneBytes = kCursorSize * kCursorSize / 8;
constexpr int kNumCursorBitmaps = 12;
// Slot 12 has no bitmap: the application draws its own image cursor there.
constexpr int kNumCursorSlots = 13;
constexpr int kInvisibleCursor = 11;

using CursorBits = std::array<uint8_t, 2 * kCursorPlaneBytes>;

extern const CursorBits ArrowCursorData;
extern const CursorBits HandCursorData;
extern const CursorBits DraggingCursorData;
extern const CursorBits IBeamCursorData;
extern const CursorBits NoCursorData;
extern const CursorBits SizeAllCursorData;
extern const CursorBits SizeNESWCursorData;
extern const CursorBits SizeNSCursorData;
extern const CursorBits SizeNWSECursorData;
extern const CursorBits SizeWECursorData;
extern const CursorBits WaitCursorData;
extern const CursorBits InvisCursorData;

struct CursorBitmap {
    const CursorBits* mBits;
    int mHotX;
    int mHotY;
};

// Indexed by the application's cursor number 0..11.
extern const CursorBitmap kCursorBitmaps[kNumCursorBitmaps];

} // namespace Tolo
