/*
 * Builds the utility font on first use from a temporary 8-point system font, which is destroyed
 * once its image font is made; a null result is not kept, so the next call tries again.
 */
#include "ui/fonts/UtilFont.h"

#include "ui/fonts/SysFont.h"

#include <memory>

namespace Tolo {

Font* gZorvLibUtilFont = nullptr;

namespace {
constexpr char kUtilFontFace[] = "Tahoma";
constexpr int kUtilFontPoints = 8;
} // namespace

Font* ZorvLibGetUtilFont() {
    if (gZorvLibUtilFont == nullptr) {
        auto systemFont = std::make_unique<SysFont>(kUtilFontFace, kUtilFontPoints);
        gZorvLibUtilFont = systemFont->CreateImageFont();
    }
    return gZorvLibUtilFont;
}

} // namespace Tolo
