// The older width-file format of single-strip fonts: the space advance and the ascent,
// then pairs of a character and its width, the glyphs lying side by side in the strip.
#include "ui/fonts/FontData.h"

#include "graphics/MemoryImage.h"
#include "resources/SharedImage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace Tolo {

namespace {

// The strip part of a glyph that starts at x and is width wide. A width file may claim
// more (or less) than the strip holds; drawing must still stay inside the image.
TRect<int> ClipToStrip(std::int64_t x, int width, int stripWidth, int stripHeight) {
    const std::int64_t left = std::clamp<std::int64_t>(x, 0, stripWidth);
    const std::int64_t right = std::clamp<std::int64_t>(x + width, left, stripWidth);
    return TRect<int>(static_cast<int>(left), 0, static_cast<int>(right - left), stripHeight);
}

} // namespace

bool FontData::LoadLegacy(Image* image, const std::string& file) {
    if (mInitialized)
        return false;

    mFontLayerList.emplace_back(this, "");
    FontLayer& layer = mFontLayerList.back();
    mFontLayerMap[""] = &layer;
    MemoryImage* strip = dynamic_cast<MemoryImage*>(image);
    *layer.mImage = strip;
    const int stripWidth = image != nullptr ? std::max(image->mWidth, 0) : 0;
    const int stripHeight = image != nullptr ? std::max(image->mHeight, 0) : 0;
    layer.mDefaultHeight = stripHeight;
    layer.mAscent = stripHeight;

    std::ifstream in(file);
    if (!in.is_open())
        return false;
    mSourceFile = file;

    int spaceWidth = 0;
    int ascent = 0;
    if (in >> spaceWidth >> ascent) {
        layer.mCharData[static_cast<unsigned char>(' ')].mWidth = spaceWidth;
        layer.mAscent = ascent;
        std::int64_t x = 0;
        char c = 0;
        int width = 0;
        // A character without a readable width ends the list like the end of the file.
        while (in >> c >> width) {
            CharData& glyph = layer.mCharData[static_cast<unsigned char>(c)];
            glyph.mImageRect = ClipToStrip(x, width, stripWidth, stripHeight);
            glyph.mWidth = width;
            x += width;
        }
    }

    // Letter fallback both ways, upper case first: a font with one case draws both.
    for (int i = 0; i < 26; ++i) {
        const unsigned char upper = static_cast<unsigned char>('A' + i);
        const unsigned char lower = static_cast<unsigned char>('a' + i);
        if (layer.mCharData[upper].mWidth == 0 && layer.mCharData[lower].mWidth != 0)
            mCharMap[upper] = lower;
    }
    for (int i = 0; i < 26; ++i) {
        const unsigned char upper = static_cast<unsigned char>('A' + i);
        const unsigned char lower = static_cast<unsigned char>('a' + i);
        if (layer.mCharData[lower].mWidth == 0 && layer.mCharData[upper].mWidth != 0)
            mCharMap[lower] = upper;
    }

    mInitialized = true;
    return true;
}

} // namespace Tolo
