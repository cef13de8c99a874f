// One named layer of a bitmap font: its glyph image, metrics, colours, draw order, the
// point sizes and tags it is used for, and its 256 glyphs.
#pragma once

#include "core/TRect.h"
#include "graphics/Color.h"
#include "ui/fonts/CharData.h"

#include <memory>
#include <string>
#include <vector>

namespace Tolo {

class FontData;
class SharedImageRef;

class FontLayer {
public:
    FontLayer(FontData* fontData, const std::string& layerName);
    // Copies everything, glyphs included, and shares the image reference.
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;
    ~FontLayer();

    FontData* mFontData;
    std::string mLayerName;
    std::vector<std::string> mRequiredTags;
    std::vector<std::string> mExcludedTags;
    CharData mCharData[CharData::kCharCount];
    Color mColorMult = Color::White;
    Color mColorAdd{0, 0, 0, 0};
    // Never null. Held through a pointer because the reference type lives with the
    // resources, which this layer's headers may not include.
    std::unique_ptr<SharedImageRef> mImage;
    // -1 keeps the drawing context's mode.
    int mDrawMode = -1;
    TPoint<int> mOffset{0, 0};
    int mSpacing = 0;
    int mMinPointSize = -1;
    // -1: no upper limit.
    int mMaxPointSize = -1;
    // 0: the glyphs never scale with the point size.
    int mPointSize = 0;
    int mAscent = 0;
    int mAscentPadding = 0;
    // 0: use mDefaultHeight.
    int mHeight = 0;
    int mDefaultHeight = 0;
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;
};

} // namespace Tolo
