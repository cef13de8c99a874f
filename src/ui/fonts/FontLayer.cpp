/*
 * Builds and copies font layers. The constructor gives each new layer its own empty image
 * reference object, so mImage is set from the start. The copy constructor copies every field,
 * makes a fresh reference object from the other layer's, and keeps the same mFontData pointer, so
 * the copy belongs to the same font data.
 */
#include "ui/fonts/FontLayer.h"

#include "resources/SharedImage.h"

#include <algorithm>

namespace Tolo {

FontLayer::FontLayer(FontData* fontData, const std::string& layerName)
    : mFontData(fontData), mLayerName(layerName), mImage(std::make_unique<SharedImageRef>()) {}

FontLayer::FontLayer(const FontLayer& other)
    : mFontData(other.mFontData), mLayerName(other.mLayerName), mRequiredTags(other.mRequiredTags),
      mExcludedTags(other.mExcludedTags), mColorMult(other.mColorMult), mColorAdd(other.mColorAdd),
      mImage(std::make_unique<SharedImageRef>(*other.mImage)), mDrawMode(other.mDrawMode), mOffset(other.mOffset),
      mSpacing(other.mSpacing), mMinPointSize(other.mMinPointSize), mMaxPointSize(other.mMaxPointSize),
      mPointSize(other.mPointSize), mAscent(other.mAscent), mAscentPadding(other.mAscentPadding),
      mHeight(other.mHeight), mDefaultHeight(other.mDefaultHeight), mLineSpacingOffset(other.mLineSpacingOffset),
      mBaseOrder(other.mBaseOrder) {
    // A member array can't be set from another array in the initialiser list, so the glyph array
    // is copied here, element by element.
    std::copy(std::begin(other.mCharData), std::end(other.mCharData), std::begin(mCharData));
}

// Defaulted here rather than in the header so the unique_ptr deleter sees the complete
// SharedImageRef type that this file includes.
FontLayer::~FontLayer() = default;

} // namespace Tolo
