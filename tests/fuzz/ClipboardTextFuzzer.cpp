// Clipboard data of any length and content, as another program could leave it, read back
// as text: never longer than the cap, never holding a NUL.
#include "app/platform/PlatformSDL.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Clipboard data arrives as whole bytes; the units are read from an aligned copy.
    std::vector<char16_t> units(size / sizeof(char16_t) + 1);
    std::memcpy(units.data(), data, size);
    const std::string text = Tolo::ClipboardUnitsToString(units.data(), size);
    if (text.size() > Tolo::PlatformSDL::kClipboardMaxBytes / 2)
        __builtin_trap();
    if (text.find('\0') != std::string::npos)
        __builtin_trap();
    return 0;
}
