/*
 * Builds the twelve cursor bitmaps from ASCII drawings at compile time and lists them, with their
 * hot spots, in cursor-number order. Each drawing is an array of up to 32 row strings. MakeCursor
 * turns each character into one bit of the data plane and one bit of the mask plane described in
 * the header. The finished bitmaps get the external names the header declares, and kCursorBitmaps
 * points at them, so a platform can pick one by the application's cursor number.
 */
#include "app/platform/CursorData.h"

namespace Tolo {

namespace {

// Rows of pixels, top first: 'X' black, '.' white, 'o' inverting, anything else
// transparent. Missing rows and the rest of a short row are transparent.
using CursorArt = const char* [kCursorSize];

// Walks the 32 rows of the drawing and, in each row, the characters up to the string's end or
// column 31, whichever comes first; any characters past column 31 are ignored.
constexpr CursorBits MakeCursor(const CursorArt& art) {
    // Every byte starts at zero, so a pixel stays transparent until a character sets one of its
    // bits. Bits are only ever ORed in, never cleared.
    CursorBits bits{};
    for (int y = 0; y < kCursorSize; ++y) {
        const char* row = art[y];
        // Rows the initializer leaves out are null, because the rest of the array is
        // value-initialized. An empty string row is not null, but it stops the inner loop at once.
        if (row == nullptr)
            continue;
        for (int x = 0; x < kCursorSize && row[x] != '\0'; ++x) {
            // 'X' sets both bits (black), '.' only the mask (white) and 'o' only the data
            // (inverting). Any other character, such as a space, sets neither bit and stays
            // transparent.
            const bool data = row[x] == 'X' || row[x] == 'o';
            const bool mask = row[x] == 'X' || row[x] == '.';
            // Each row takes 32 / 8 = 4 bytes. For the arrow tip at x 10, y 10 the byte is 10 * 4
            // + 10 / 8 = 41 and the bit is 0x80 >> 2 = 0x20.
            const int byte = y * (kCursorSize / 8) + x / 8;
            // Column 0 of each byte maps to 0x80 and column 7 to 0x01, so the leftmost pixel is
            // the top bit.
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            if (data)
                bits[byte] = static_cast<uint8_t>(bits[byte] | bit);
            // The mask plane follows the 128-byte data plane at the same offset, so the arrow
            // tip's mask bit is bit 0x20 of byte 128 + 41 = 169.
            if (mask)
                bits[kCursorPlaneBytes + byte] = static_cast<uint8_t>(bits[kCursorPlaneBytes + byte] | bit);
        }
    }
    return bits;
}

// Every drawing sits in the top-left 24 by 31 pixels, with the hot spot on the pixel that
// points or on the centre of a symmetric shape.

// Arrow; its tip is the hot spot.
constexpr CursorArt kArrowArt = {
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "          X",
    "          XX",
    "          X.X",
    "          X..X",
    "          X...X",
    "          X....X",
    "          X.....X",
    "          X......X",
    "          X.......X",
    "          X........X",
    "          X.....XXXXX",
    "          X..X..X",
    "          X.X X..X",
    "          XX  X..X",
    "          X    X..X",
    "               X..X",
    "                XX",
};

// Pointing hand; the finger tip is the hot spot.
constexpr CursorArt kHandArt = {
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "         XXX",
    "         X.X",
    "         X.X",
    "         X.X",
    "         X.X",
    "         X..XXXXXXXX",
    "         X.........X",
    "        X..........X",
    "        X..........X",
    "      XX...........X",
    "      X............X",
    "      X............X",
    "      X............X",
    "      X............X",
    "      X............X",
    "      X............X",
    "      XXXX.........X",
    "          X.......X",
    "          X.......X",
    "          X.......X",
    "          XXXXXXXXX",
};

// Closed, grabbing hand.
constexpr CursorArt kDraggingArt = {
    "",
    "",
    "",
    "          XX XX XX XX",
    "          XX XX XX XX",
    "         X..X..X..X..X",
    "         X...........X",
    "         X...........X",
    "        X.............X",
    "        X.............X",
    "        X.............X",
    "        X.............X",
    "        X.............X",
    "        X.............X",
    "         X...........X",
    "         XX.........XX",
    "           X.......X",
    "           XXXXXXXXX",
};

// Text I-beam, inverting pixels only.
constexpr CursorArt kIBeamArt = {
    "",
    "",
    "       ooooooo",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "          o",
    "       ooooooo",
};

// Circle with a diagonal slash.
constexpr CursorArt kNoArt = {
    "",
    "       .......",
    "     ...XXXXX...",
    "    ..XXXXXXXXX..",
    "   ..XXX.....XXX..",
    "  ..XXX..   ...XX..",
    "  .XXXXX..    ..XX.",
    " ..XX.XXX..    .XX..",
    " .XX...XXX..   ..XX.",
    " .XX. ..XXX..   .XX.",
    " .XX.  ..XXX..  .XX.",
    " .XX.   ..XXX.. .XX.",
    " .XX..   ..XXX...XX.",
    " ..XX.    ..XXX.XX..",
    "  .XX..    ..XXXXX.",
    "  ..XX...   ..XXX..",
    "   ..XXX.....XXX..",
    "    ..XXXXXXXXX..",
    "     ...XXXXX...",
    "       .......",
};

// Four-way arrow.
constexpr CursorArt kSizeAllArt = {
    "",
    "",
    "         ...",
    "        ..X..",
    "       ..XXX..",
    "      ..X.X.X..",
    "     ..X..X..X..",
    "    ..X...X...X..",
    "   ..X.. .X. ..X..",
    "  ..X.....X.....X..",
    "  .XXXXXXXXXXXXXXX.",
    "  ..X.....X.....X..",
    "   ..X.. .X. ..X..",
    "    ..X...X...X..",
    "     ..X..X..X..",
    "      ..X.X.X..",
    "       ..XXX..",
    "        ..X..",
    "         ...",
};

// Double arrow, north-east to south-west.
constexpr CursorArt kSizeNESWArt = {
    "",
    "",
    "",
    "            ......",
    "            .XXXX.",
    "            ...XX.",
    "            ..X.X.",
    "           ..X..X.",
    "          ..X.....",
    "         ..X..",
    "        ..X..",
    "       ..X..",
    "   .....X..",
    "   .X..X..",
    "   .X.X..",
    "   .XX...",
    "   .XXXX.",
    "   ......",
};

// Vertical double arrow.
constexpr CursorArt kSizeNSArt = {
    "",
    "",
    "         ...",
    "        ..X..",
    "       ..XXX..",
    "      ..X.X.X..",
    "      .X..X..X.",
    "      ....X....",
    "         .X.",
    "         .X.",
    "         .X.",
    "         .X.",
    "         .X.",
    "      ....X....",
    "      .X..X..X.",
    "      ..X.X.X..",
    "       ..XXX..",
    "        ..X..",
    "         ...",
};

// Double arrow, north-west to south-east.
constexpr CursorArt kSizeNWSEArt = {
    "",
    "",
    "",
    "   ......",
    "   .XXXX.",
    "   .XX...",
    "   .X.X..",
    "   .X..X..",
    "   .....X..",
    "       ..X..",
    "        ..X..",
    "         ..X..",
    "          ..X.....",
    "           ..X..X.",
    "            ..X.X.",
    "            ...XX.",
    "            .XXXX.",
    "            ......",
};

// Horizontal double arrow.
constexpr CursorArt kSizeWEArt = {
    "",
    "",
    "",
    "",
    "",
    "",
    "     ...     ...",
    "    ..X.     .X..",
    "   ..X..     ..X..",
    "  ..X...........X..",
    "  .XXXXXXXXXXXXXXX.",
    "  ..X...........X..",
    "   ..X..     ..X..",
    "    ..X.     .X..",
    "     ...     ...",
};

// Hourglass.
constexpr CursorArt kWaitArt = {
    "",
    "   ...............",
    "   .XXXXXXXXXXXXX.",
    "   ..X.........X..",
    "    ..XXXXXXXXX..",
    "     .XXXXXXXXX.",
    "     ..XXXXXXX..",
    "      ..X...X..",
    "       .X...X.",
    "       ..X.X..",
    "        .X.X.",
    "       ..XXX..",
    "       .XXXXX.",
    "      ..XXXXX..",
    "     ..XXXXXXX..",
    "     .XXXXXXXXX.",
    "    ..XXXXXXXXX..",
    "   ..XXXXXXXXXXX..",
    "   .XXXXXXXXXXXXX.",
    "   ...............",
};

// Nothing at all: an invisible cursor.
constexpr CursorArt kInvisArt = {};

} // namespace

// The extern is needed because a const object at namespace scope otherwise has internal linkage
// and would not match the header's declarations. MakeCursor is constexpr and gets constant
// arguments, so each bitmap is filled by constant initialization, before any dynamic
// initialization could read it.
extern const CursorBits ArrowCursorData = MakeCursor(kArrowArt);
extern const CursorBits HandCursorData = MakeCursor(kHandArt);
extern const CursorBits DraggingCursorData = MakeCursor(kDraggingArt);
// Built only from 'o' pixels, so its pixels invert the screen beneath them and everything else is
// transparent.
extern const CursorBits IBeamCursorData = MakeCursor(kIBeamArt);
extern const CursorBits NoCursorData = MakeCursor(kNoArt);
extern const CursorBits SizeAllCursorData = MakeCursor(kSizeAllArt);
extern const CursorBits SizeNESWCursorData = MakeCursor(kSizeNESWArt);
extern const CursorBits SizeNSCursorData = MakeCursor(kSizeNSArt);
extern const CursorBits SizeNWSECursorData = MakeCursor(kSizeNWSEArt);
extern const CursorBits SizeWECursorData = MakeCursor(kSizeWEArt);
extern const CursorBits WaitCursorData = MakeCursor(kWaitArt);
// Every row of its drawing is null, so all 256 bytes stay zero and every pixel is transparent.
extern const CursorBits InvisCursorData = MakeCursor(kInvisArt);

// The order of the entries is the cursor number, so index 11 must stay the invisible cursor named
// by kInvisibleCursor. Hot spots are given as x, then y. The arrow's tip and the hand's finger tip
// lie at column 10, row 10 of their drawings. The dragging hand's point is column 15, row 10,
// midway between its outline at columns 8 and 22.
const CursorBitmap kCursorBitmaps[kNumCursorBitmaps] = {
    {&ArrowCursorData, 10, 10},    {&HandCursorData, 10, 10},   {&DraggingCursorData, 15, 10},
    {&IBeamCursorData, 10, 10},    {&NoCursorData, 10, 10},     {&SizeAllCursorData, 10, 10},
    {&SizeNESWCursorData, 10, 10}, {&SizeNSCursorData, 10, 10}, {&SizeNWSECursorData, 10, 10},
    {&SizeWECursorData, 10, 10},   {&WaitCursorData, 10, 10},   {&InvisCursorData, 10, 10},
};

} // namespace Tolo
