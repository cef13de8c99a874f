// Choosing the active layers, building their glyph images at the font's size, and
// measuring text.
#include "resources/SharedImage.h"
#include "ui/fonts/ImageFont.h"

#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/FontData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Tolo {

namespace {

// Clamps a double into the int range. NaN fails the first comparison and so maps to the int
// minimum; only values already in range reach the cast, which truncates toward zero.
int SaturatedInt(double value) {
    if (!(value >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A scaled glyph image larger than this is not built (nor an empty one): its glyphs then
// draw nothing rather than exhaust memory on an absurd point size or scale.
constexpr std::int64_t kMaxScaledImagePixels = std::int64_t(1) << 24;

} // namespace

// Turns a measure in the layer's units into the font's pixels. A layer with point size 0 is scaled
// by mScale alone; otherwise by mScale times font size over layer size, truncated and then
// saturated. Example: mScale 1.0, font 12pt, layer 8pt, v 10 gives 1.0 * 12 * 10 / 8 = 15.
int ImageFont::Scaled(const FontLayer& layer, long long v) const {
    if (layer.mPointSize == 0)
        return SaturatedInt(std::trunc(mScale * static_cast<double>(v)));
    return SaturatedInt(
        std::trunc(mScale * mPointSize * static_cast<double>(v) / static_cast<double>(layer.mPointSize)));
}

// A layer applies when the font's point size lies within its range (a maximum of -1 means no upper
// bound), the font carries every tag the layer requires, and none of the font's tags is one the
// layer excludes.
bool ImageFont::UsesLayer(const FontLayer& layer) const {
    if (mPointSize < layer.mMinPointSize)
        return false;
    if (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize)
        return false;
    for (const std::string& tag : layer.mRequiredTags) {
        if (!Contains(mTagVector, tag))
            return false;
    }
    for (const std::string& tag : mTagVector) {
        if (Contains(layer.mExcludedTags, tag))
            return false;
    }
    return true;
}

// Until the font data is initialized, the call returns at once and keeps the previous active list
// and metrics. Otherwise the list and metrics are rebuilt from zero, so calling it again gives the
// same result.
void ImageFont::GenerateActiveFontLayers() {
    if (!mFontData->mInitialized)
        return;
    mActiveLayerList.clear();
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;

    bool isFirst = true;
    for (FontLayer& layer : mFontData->mFontLayerList) {
        if (!UsesLayer(layer))
            continue;
        // The active layer keeps a pointer into mFontData's layer list, which CharWidthKern later
        // follows.
        mActiveLayerList.emplace_back(&layer);
        ActiveFontLayer& active = mActiveLayerList.back();
        // At scale 1, a layer drawn at this size (or one with no size) reuses its own image and
        // glyph rects, so no scaled copy is built.
        if (mScale == 1.0 && (layer.mPointSize == 0 || layer.mPointSize == mPointSize)) {
            active.mScaledImage.Assign(*layer.mImage, false);
            for (int i = 0; i < CharData::kCharCount; ++i)
                active.mScaledCharImageRects[i] = layer.mCharData[i].mImageRect;
        } else {
            BuildScaledImage(active, layer);
        }
        // The first active layer seeds ascent padding and line spacing offset; later layers merge
        // into them.
        MergeLayerMetrics(layer, isFirst);
        isFirst = false;
    }
}

// Packs the scaled glyphs left to right in a single row: the image is as wide as all glyphs
// together and as tall as the tallest. Example: glyph widths 4, 6 and 5 at double size become 8,
// 12 and 10, placed at x 0, 8 and 20, for a width of 30.
void ImageFont::BuildScaledImage(ActiveFontLayer& active, const FontLayer& layer) {
    std::int64_t totalWidth = 0;
    int maxHeight = 0;
    for (int i = 0; i < CharData::kCharCount; ++i) {
        const TRect<int>& source = layer.mCharData[i].mImageRect;
        // A negative scale or size would make a negative glyph: it gets no pixels.
        const int width = std::max(Scaled(layer, source.mWidth), 0);
        const int height = std::max(Scaled(layer, source.mHeight), 0);
        // totalWidth is 64-bit and may pass the int range before the size check below rejects it,
        // so x is capped.
        const int x = static_cast<int>(std::min<std::int64_t>(totalWidth, std::numeric_limits<int>::max()));
        active.mScaledCharImageRects[i] = TRect<int>(x, 0, width, height);
        totalWidth += width;
        maxHeight = std::max(maxHeight, height);
    }
    // An empty image or one over the pixel limit zeroes every rect and leaves mScaledImage
    // unassigned.
    if (totalWidth == 0 || maxHeight == 0 || totalWidth * maxHeight > kMaxScaledImagePixels) {
        for (TRect<int>& rect : active.mScaledCharImageRects)
            rect = TRect<int>(0, 0, 0, 0);
        return;
    }

    MemoryImage* image = mFontData->mApp != nullptr ? new MemoryImage(mFontData->mApp) : new MemoryImage();
    image->Create(static_cast<int>(totalWidth), maxHeight);
    MemoryImage* source = *layer.mImage;
    // With no source image, the new image stays blank but is still assigned, and the glyph rects
    // are kept.
    if (source != nullptr) {
        Graphics g(image);
        for (int i = 0; i < CharData::kCharCount; ++i) {
            const TRect<int>& to = active.mScaledCharImageRects[i];
            if (to.mWidth > 0 && to.mHeight > 0)
                g.DrawImage(source, to, layer.mCharData[i].mImageRect);
        }
    }
    image->Palletize();
    active.mScaledImage.Assign(image, true);
}

// Ascent and height take the largest value over the active layers, and a layer whose height is 0
// counts with its default height. Ascent padding takes the smallest value and line spacing offset
// the largest. Example: paddings of 3 and 5 give 3.
void ImageFont::MergeLayerMetrics(const FontLayer& layer, bool isFirst) {
    mAscent = std::max(mAscent, Scaled(layer, layer.mAscent));
    const int height = layer.mHeight != 0 ? Scaled(layer, layer.mHeight) : Scaled(layer, layer.mDefaultHeight);
    mHeight = std::max(mHeight, height);
    const int ascentPadding = Scaled(layer, layer.mAscentPadding);
    const int lineSpacingOffset = Scaled(layer, layer.mLineSpacingOffset);
    mAscentPadding = isFirst ? ascentPadding : std::min(mAscentPadding, ascentPadding);
    mLineSpacingOffset = isFirst ? lineSpacingOffset : std::max(mLineSpacingOffset, lineSpacingOffset);
}

// Both characters go through the font's character map. A previous character of 0, or one that maps
// to 0, adds no kerning. The result is the widest advance over the active layers, and 0 when none
// is active. Kerning and spacing are added before scaling, so they are truncated once.
int ImageFont::CharWidthKern(char c, char prev) {
    Prepare();
    const unsigned char mapped = mFontData->mCharMap[static_cast<unsigned char>(c)];
    const unsigned char mappedPrev = prev != 0 ? mFontData->mCharMap[static_cast<unsigned char>(prev)] : 0;
    int widest = 0;
    for (const ActiveFontLayer& active : mActiveLayerList) {
        const FontLayer& layer = *active.mBaseFontLayer;
        std::int64_t advance = Scaled(layer, layer.mCharData[mapped].mWidth);
        // The kerning of the previous character before this one.
        if (mappedPrev != 0)
            advance += Scaled(layer, static_cast<long long>(layer.mCharData[mappedPrev].mKerningOffsets[mapped]) +
                                         layer.mSpacing);
        // widest starts at 0, so a negative advance never wins; a huge one is capped at the int
        // maximum.
        widest = std::max<std::int64_t>(widest, std::min<std::int64_t>(advance, std::numeric_limits<int>::max()));
    }
    return widest;
}

int ImageFont::CharWidth(char c) { return CharWidthKern(c, 0); }

// Each character is kerned against the raw previous character. The sum is kept in 64 bits and
// capped at the int maximum; empty text gives 0.
int ImageFont::StringWidth(const std::string& text) {
    std::int64_t width = 0;
    char prev = 0;
    for (char c : text) {
        width += CharWidthKern(c, prev);
        prev = c;
    }
    return static_cast<int>(std::min<std::int64_t>(width, std::numeric_limits<int>::max()));
}

} // namespace Tolo
