// A font layer as one image font uses it at its current point size, scale and tags: the
// glyph image at that size and the per-font colour overrides.
#pragma once

#include "core/SmartPtrWrap.h"
#include "core/TRect.h"
#include "graphics/Color.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/CharData.h"

namespace Tolo {

class FontLayer;

class ActiveFontLayer {
public:
    // An override counts while its alpha is 0 or more.
    static constexpr Color kNoOverride{0, 0, 0, -1};

    explicit ActiveFontLayer(FontLayer* baseFontLayer) : mBaseFontLayer(baseFontLayer) {}
    // Copies share the glyph image.
    ActiveFontLayer(const ActiveFontLayer&) = default;
    ActiveFontLayer& operator=(const ActiveFontLayer&) = default;
    virtual ~ActiveFontLayer() = default;

    FontLayer* mBaseFontLayer;
    Color mColorMultOverride = kNoOverride;
    Color mColorAddOverride = kNoOverride;
    // The layer's own image (not owned) or a scaled copy (owned, shared by all copies).
    SmartPtrWrap<MemoryImage> mScaledImage;
    TRect<int> mScaledCharImageRects[CharData::kCharCount];
};

} // namespace Tolo
