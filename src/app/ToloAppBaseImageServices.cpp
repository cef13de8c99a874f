// The application's image services: recolouring, copies, mirroring, hue turns and
// crossfades of software images.
#include "app/platform/Platform.h"
#include "app/ToloAppBase.h"
#include "core/HSLColor.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/software/NativeImage.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Tolo {

namespace {

constexpr int kPaletteWords = 256;
constexpr int kHueTurn = 256;
constexpr int kCrossfadeOne = 256; // fixed-point 1.0 of the crossfade weights

// The width times height product is taken in long so that large images do not overflow int.
long WordCount(const MemoryImage* image) { return static_cast<long>(image->mWidth) * image->mHeight; }

// The words that stand for the picture: the palette when there is one, else the pixels.
std::pair<std::uint32_t*, long> PictureWords(MemoryImage* image) {
    // For palette images only the 256 palette entries are recoloured; the per-pixel indices stay
    // as they are.
    if (image->mColorTable != nullptr)
        return {image->mColorTable, kPaletteWords};
    return {image->GetBits(), WordCount(image)};
}

int Channel(std::uint32_t word, int shift) { return static_cast<int>(word >> shift & 0xFF); }

std::uint32_t Pack(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

void Colorize(const std::uint32_t* src, std::uint32_t* dst, long count, const Color& color) {
    // If any component is above 255, the divide path is used. Example: with channel 200 and
    // component 510, 200*510/255 = 400, which is clamped to 255. With channel 200 and component
    // 128, the shift path gives 25600>>8 = 100.
    const bool brightens = color.mRed > 255 || color.mGreen > 255 || color.mBlue > 255 || color.mAlpha > 255;
    // The shift is the cheap form for the usual darkening colours; it takes 255 to 254.
    // Every result is held to a byte so that no channel spills into its neighbour.
    auto scale = [brightens](int channel, int component) {
        const int scaled = brightens ? channel * component / 255 : channel * component >> 8;
        return std::clamp(scaled, 0, 255);
    };
    for (long i = 0; i < count; ++i) {
        const std::uint32_t v = src[i];
        // Alpha is scaled by mAlpha just like the colour channels, so a colour with alpha below
        // 256 also fades the pixels.
        dst[i] = Pack(scale(Channel(v, 24), color.mAlpha), scale(Channel(v, 16), color.mRed),
                      scale(Channel(v, 8), color.mGreen), scale(Channel(v, 0), color.mBlue));
    }
}

bool InsideImage(const TRect<int>& rect, const Image* image) {
    // The rect must lie wholly inside the image. The sums are taken in long so that a huge offset
    // cannot wrap and pass the test.
    return rect.mX >= 0 && rect.mY >= 0 && rect.mWidth >= 0 && rect.mHeight >= 0 &&
           static_cast<long>(rect.mX) + rect.mWidth <= image->mWidth &&
           static_cast<long>(rect.mY) + rect.mHeight <= image->mHeight;
}

// A new image of the platform's kind, sized and transparent black.
MemoryImage* NewImage(ToloAppBase* app, Platform* platform, int width, int height) {
    // The unique_ptr frees a platform image that is not a MemoryImage, so it does not leak when
    // the fallback is used.
    std::unique_ptr<Image> made(platform != nullptr ? platform->CreateNativeImage() : nullptr);
    auto* image = dynamic_cast<MemoryImage*>(made.get());
    if (image != nullptr)
        made.release();
    else
        image = new MemoryImage(app); // a platform without a display makes plain software images
    image->Create(width, height);
    return image;
}

} // namespace

void ToloAppBase::ColorizeImage(Image* image, const Color& color) {
    auto* memory = dynamic_cast<MemoryImage*>(image);
    if (memory == nullptr)
        return;
    // The work is done in place, with source and destination the same; each word is read before it
    // is written.
    const auto [words, count] = PictureWords(memory);
    Colorize(words, words, count, color);
    memory->BitsChanged();
}

MemoryImage* ToloAppBase::CreateColorizedImage(Image* image, const Color& color) {
    auto* src = dynamic_cast<MemoryImage*>(image);
    if (src == nullptr)
        return nullptr;
    // The result is a new image with the source's size; the source is left unchanged.
    MemoryImage* out = NewImage(this, mPlatform, src->mWidth, src->mHeight);
    if (src->mColorTable != nullptr) {
        const long count = WordCount(src);
        // The indices are copied as they are and only the palette is recoloured, so the copy keeps
        // the source's palette layout.
        out->mColorIndices = new unsigned char[count];
        std::copy(src->mColorIndices, src->mColorIndices + count, out->mColorIndices);
        out->mColorTable = new std::uint32_t[kPaletteWords];
        Colorize(src->mColorTable, out->mColorTable, kPaletteWords, color);
    } else {
        Colorize(src->GetBits(), out->GetBits(), WordCount(src), color);
    }
    out->BitsChanged();
    return out;
}

MemoryImage* ToloAppBase::CopyImage(Image* image, const TRect<int>& rect) {
    // The source is drawn at minus the rect origin, so the rect's top-left corner lands at 0,0 in
    // the new rect-sized image.
    MemoryImage* out = NewImage(this, mPlatform, rect.mWidth, rect.mHeight);
    Graphics g(out);
    g.DrawImage(image, -rect.mX, -rect.mY);
    out->CopyAttributes(image);
    return out;
}

MemoryImage* ToloAppBase::CopyImage(Image* image) {
    return CopyImage(image, TRect<int>(0, 0, image->mWidth, image->mHeight));
}

void ToloAppBase::MirrorImage(Image* image) {
    auto* memory = dynamic_cast<MemoryImage*>(image);
    if (memory == nullptr)
        return;
    std::uint32_t* bits = memory->GetBits();
    const int width = memory->mWidth;
    for (int y = 0; y < memory->mHeight; ++y) {
        std::uint32_t* row = bits + static_cast<long>(y) * width;
        // Each row is reversed in place, which mirrors the image left to right.
        std::reverse(row, row + width);
    }
    memory->BitsChanged();
}

void ToloAppBase::FlipImage(Image* image) {
    auto* memory = dynamic_cast<MemoryImage*>(image);
    if (memory == nullptr)
        return;
    std::uint32_t* bits = memory->GetBits();
    const long width = memory->mWidth;
    // Only half the rows are swapped. For height 5, rows 0 and 4 and rows 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < memory->mHeight / 2; ++y) {
        std::uint32_t* top = bits + y * width;
        std::uint32_t* bottom = bits + (memory->mHeight - 1 - y) * width;
        std::swap_ranges(top, top + width, bottom);
    }
    memory->BitsChanged();
}

void ToloAppBase::RotateImageHue(MemoryImage* image, int delta) {
    // Delta is normalised into 0..255: -10 becomes 246, and 300 becomes 44.
    delta %= kHueTurn;
    if (delta < 0)
        delta += kHueTurn;
    std::uint32_t* bits = image->GetBits();
    HSLShift(bits, bits, static_cast<int>(WordCount(image)), delta, 0, 0);
    image->BitsChanged();
}

std::uint32_t ToloAppBase::HSLToRGB(int h, int s, int l) { return HSLToRGBWord(h, s, l); }

std::uint32_t ToloAppBase::RGBToHSL(int r, int g, int b) { return RGBToHSLWord(r, g, b); }

void ToloAppBase::HSLToRGB(const std::uint32_t* src, std::uint32_t* dst, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t v = src[i];
        // The low byte of each word is read as hue, the next as saturation, the third as
        // lightness. Alpha is kept, and only the RGB part of the result is taken.
        dst[i] = (v & 0xFF000000u) | (HSLToRGBWord(Channel(v, 0), Channel(v, 8), Channel(v, 16)) & 0x00FFFFFFu);
    }
}

void ToloAppBase::RGBToHSL(const std::uint32_t* src, std::uint32_t* dst, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t v = src[i];
        // Red comes from bits 16..23, green from 8..15 and blue from 0..7. The source alpha is
        // carried over unchanged.
        dst[i] = (v & 0xFF000000u) | (RGBToHSLWord(Channel(v, 16), Channel(v, 8), Channel(v, 0)) & 0x00FFFFFFu);
    }
}

MemoryImage* ToloAppBase::CreateCrossfadeImage(Image* image1, const TRect<int>& rect1, Image* image2,
                                               const TRect<int>& rect2, double fraction) {
    auto* first = dynamic_cast<MemoryImage*>(image1);
    auto* second = dynamic_cast<MemoryImage*>(image2);
    // Anything other than two MemoryImages with both rects inside their images gives nullptr.
    if (first == nullptr || second == nullptr || !InsideImage(rect1, first) || !InsideImage(rect2, second))
        return nullptr;
    // The blend walks rect1's size in image2 too: a smaller rect2 would read past it.
    if (rect2.mWidth < rect1.mWidth || rect2.mHeight < rect1.mHeight)
        return nullptr;
    // Weights outside 0..1 (or NaN) are held to the ends, so every channel stays a byte.
    const double held = fraction > 0 ? std::min(fraction, 1.0) : 0.0;
    // a weights image2 and b weights image1. For fraction 0.25, a is 64 and b is 192. With p 200
    // and q 100, (192*200+64*100)>>8 = 175. Fraction 1 gives a = 256, which yields q exactly.
    const int a = static_cast<int>(held * kCrossfadeOne);
    const int b = kCrossfadeOne - a;
    // The output takes rect1's size; only the top-left rect1-sized part of rect2 is blended.
    MemoryImage* out = NewImage(this, mPlatform, rect1.mWidth, rect1.mHeight);
    const std::uint32_t* bits1 = first->GetBits();
    const std::uint32_t* bits2 = second->GetBits();
    std::uint32_t* dst = out->GetBits();
    for (int y = 0; y < rect1.mHeight; ++y) {
        // Each row pointer starts at the rect's own origin inside its image, with the offset
        // computed in long.
        const std::uint32_t* row1 = bits1 + static_cast<long>(rect1.mY + y) * first->mWidth + rect1.mX;
        const std::uint32_t* row2 = bits2 + static_cast<long>(rect2.mY + y) * second->mWidth + rect2.mX;
        for (int x = 0; x < rect1.mWidth; ++x) {
            const std::uint32_t p = row1[x];
            const std::uint32_t q = row2[x];
            // The weights sum to 256, so the shift by 8 keeps every mixed channel within 0..255.
            auto mix = [&](int shift) { return (b * Channel(p, shift) + a * Channel(q, shift)) >> 8; };
            *dst++ = Pack(mix(24), mix(16), mix(8), mix(0));
        }
    }
    out->BitsChanged();
    return out;
}

// The getter is called only for its work; its returned data is discarded.
void ToloAppBase::PrecacheAdditive(MemoryImage* image) { image->GetRLAdditiveData(mDisplay); }

void ToloAppBase::PrecacheAlpha(MemoryImage* image) { image->GetRLAlphaData(); }

void ToloAppBase::PrecacheNative(MemoryImage* image) { image->GetNativeAlphaData(mDisplay); }

} // namespace Tolo
