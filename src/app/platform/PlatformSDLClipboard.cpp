// The clipboard: an in-process store of 16-bit text units, read back as 8-bit text.
#include "app/platform/PlatformSDL.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr char kUnrepresentable = '?';
constexpr char16_t kSurrogateFirst = 0xD800;
constexpr char16_t kSurrogateLast = 0xDFFF;

} // namespace

std::string ClipboardUnitsToString(const char16_t* units, size_t byteLength) {
    if (units == nullptr)
        return std::string();
    const size_t count = std::min(byteLength, PlatformSDL::kClipboardMaxBytes) / sizeof(char16_t);
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit == 0)
            break;
        if (unit < 256) {
            text += static_cast<char>(unit);
        } else if (unit >= kSurrogateFirst && unit <= kSurrogateLast) {
            // A pair stands for one character; its second unit is skipped, unless it is the
            // NUL that ends the text.
            text += kUnrepresentable;
            if (i + 1 < count && units[i + 1] != 0)
                ++i;
        } else {
            text += kUnrepresentable;
        }
    }
    return text;
}

void PlatformSDL::CopyToClipboard(const std::string& text) {
    std::u16string units;
    units.reserve(text.size());
    for (char c : text)
        units += static_cast<char16_t>(static_cast<unsigned char>(c));
    mClipboard = units;
}

std::string PlatformSDL::GetClipboard() {
    return ClipboardUnitsToString(mClipboard.data(), mClipboard.size() * sizeof(char16_t));
}

void PlatformSDL::SetClipboardUnits(const std::u16string& units) { mClipboard = units; }

} // namespace Tolo
