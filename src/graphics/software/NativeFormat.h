// The pixel layout code the software matrix and triangle routines take for a display-format
// surface.
#pragma once

namespace Tolo {

class NativeDisplay;

constexpr int kNativeFormat888 = 0x888;
constexpr int kNativeFormat565 = 0x565;
constexpr int kNativeFormat555 = 0x555;
constexpr int kNativeFormatOther = 1;

// Any 32-bit display is 0x888 whatever its masks; a 16-bit one is named by its masks.
int NativeFormatCode(const NativeDisplay& display);

} // namespace Tolo
