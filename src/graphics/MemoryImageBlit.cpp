#include "graphics/MemoryImage.h"

#include <algorithm>
#include <cstring>

namespace Tolo {

namespace {

// Colour components are 0..255 by convention but never clamped; out-of-range values
// would divide by zero or index past the clamp table.
std::uint32_t Component(int value)
{
    return static_cast<std::uint32_t>(std::clamp(value, 0, 255));
}

// Source words of one image: its palette read in place, or its pixel words.
class SourcePixels {
public:
    explicit SourcePixels(MemoryImage* src)
        : mTable(src->mColorTable), mIndices(src->mColorIndices),
          mBits(src->mColorTable != nullptr ? nullptr : src->GetBits())
    {
    }
    std::uint32_t operator[](long i) const { return mBits != nullptr ? mBits[i] : mTable[mIndices[i]]; }

private:
    const std::uint32_t* mTable;
    const unsigned char* mIndices;
    const std::uint32_t* mBits;
};

// Blends s over an opaque d by alpha ai (1..254): red and blue in one multiplication.
std::uint32_t BlendOverOpaque(std::uint32_t d, std::uint32_t s, std::uint32_t ai)
{
    const std::uint32_t rb = ((((d & 0xFF00FF) * (256 - ai)) >> 8) + (((s & 0xFF00FF) * ai) >> 8)) & 0xFF00FF;
    const std::uint32_t g = ((((d & 0xFF00) * (256 - ai)) >> 8) + (((s & 0xFF00) * ai) >> 8)) & 0xFF00;
    return rb | g | 0xFF000000;
}

} // namespace

void MemoryImage::Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode)
{
    src->mDrawn = true;
    if (drawMode == DRAW_MODE_NORMAL)
        NormalBlt(src, x, y, srcRect, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        AdditiveBlt(src, x, y, srcRect, color);
}

void MemoryImage::BltF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                       const Color& color, int drawMode)
{
    src->mDrawn = true;
    BltRotated(src, x, y, srcRect, clipRect, color, drawMode, 0.0, 0.0f, 0.0f);
}

void MemoryImage::NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color)
{
    src->mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr)
        return;

    const bool white = color == Color::White;
    const SourcePixels srcWords(source);
    std::uint32_t* destBits = GetBits();
    const long srcStride = source->mWidth;
    const long destStride = mWidth;

    // The destination's flags are taken as they stand, without a CommitBits.
    if (!mHasAlpha && !mHasTrans && white) {
        // Opaque destination: whole runs are copied or skipped at once.
        const unsigned char* runBytes = source->GetRLAlphaData();
        const std::uint32_t* srcBits = source->mColorTable != nullptr ? nullptr : source->mBits;
        for (int row = 0; row < srcRect.mHeight; ++row) {
            long srcPos = (srcRect.mY + row) * srcStride + srcRect.mX;
            long destPos = (y + row) * destStride + x;
            int remaining = srcRect.mWidth;
            while (remaining > 0) {
                const int run = std::min<int>(runBytes[srcPos], remaining);
                const std::uint32_t a = srcWords[srcPos] >> 24;
                if (a == 255) {
                    if (srcBits != nullptr)
                        std::memcpy(destBits + destPos, srcBits + srcPos, run * sizeof(std::uint32_t));
                    else
                        for (int i = 0; i < run; ++i)
                            destBits[destPos + i] = srcWords[srcPos + i];
                } else if (a != 0) {
                    for (int i = 0; i < run; ++i) {
                        const std::uint32_t s = srcWords[srcPos + i];
                        destBits[destPos + i] = BlendOverOpaque(destBits[destPos + i], s, s >> 24);
                    }
                }
                srcPos += run;
                destPos += run;
                remaining -= run;
            }
        }
        BitsChanged();
        return;
    }

    // General blend onto a destination that may carry alpha.
    const std::uint32_t ca = Component(color.mAlpha);
    const std::uint32_t cr = Component(color.mRed);
    const std::uint32_t cg = Component(color.mGreen);
    const std::uint32_t cb = Component(color.mBlue);
    const bool grey = !white && cr == cg && cg == cb;
    for (int row = 0; row < srcRect.mHeight; ++row) {
        const long srcRow = (srcRect.mY + row) * srcStride + srcRect.mX;
        std::uint32_t* dest = destBits + (y + row) * destStride + x;
        for (int col = 0; col < srcRect.mWidth; ++col) {
            const std::uint32_t s = srcWords[srcRow + col];
            const std::uint32_t d = dest[col];
            const std::uint32_t sa = s >> 24;
            const std::uint32_t a = white ? sa : (sa * ca) / 255;
            if (a == 0)
                continue;
            const std::uint32_t da = d >> 24;
            const std::uint32_t outA = da + (a * (255 - da)) / 255;
            // 255 over a transparent destination, a over an opaque one.
            const std::uint32_t w = (a * 255) / outA;
            std::uint32_t colourPart;
            if (white) {
                const std::uint32_t rb =
                    ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF;
                const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((s & 0xFF00) * w) >> 8)) & 0xFF00;
                colourPart = rb | g;
            } else if (grey) {
                const std::uint32_t k = cr;
                const std::uint32_t rb =
                    ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((((s & 0xFF00FF) * k) >> 8) & 0xFF00FF) * w >> 8)) &
                    0xFF00FF;
                const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + ((w * k * (s & 0xFF00)) >> 16)) & 0xFF00;
                colourPart = rb | g;
            } else {
                const std::uint32_t b = ((((d & 0xFF) * (256 - w)) >> 8) + (((s & 0xFF) * w * cb) >> 16)) & 0xFF;
                const std::uint32_t g =
                    ((((d & 0xFF00) * (256 - w)) >> 8) + (((s & 0xFF00) * w * cg) >> 16)) & 0xFF00;
                const std::uint32_t r =
                    ((((d & 0xFF0000) * (256 - w)) >> 8) + (((((s & 0xFF0000) * w) >> 8) * cr) >> 8)) & 0xFF0000;
                colourPart = r | g | b;
            }
            dest[col] = outA << 24 | colourPart;
        }
    }
    BitsChanged();
}

void MemoryImage::AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color)
{
    src->mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr)
        return;

    const unsigned char* clamp = AdditiveClampTable();
    const bool white = color == Color::White;
    const std::uint32_t ca = Component(color.mAlpha);
    const std::uint32_t kr = white ? 255 : (ca * Component(color.mRed)) / 255;
    const std::uint32_t kg = white ? 255 : (ca * Component(color.mGreen)) / 255;
    const std::uint32_t kb = white ? 255 : (ca * Component(color.mBlue)) / 255;
    // Taken as it stands: without alpha the source's alpha is not looked at at all.
    const bool srcAlpha = source->mHasAlpha;

    const SourcePixels srcWords(source);
    std::uint32_t* destBits = GetBits();
    for (int row = 0; row < srcRect.mHeight; ++row) {
        const long srcRow = (srcRect.mY + row) * static_cast<long>(source->mWidth) + srcRect.mX;
        std::uint32_t* dest = destBits + (y + row) * static_cast<long>(mWidth) + x;
        for (int col = 0; col < srcRect.mWidth; ++col) {
            const std::uint32_t s = srcWords[srcRow + col];
            const std::uint32_t d = dest[col];
            std::uint32_t cRed = s & 0xFF0000;
            std::uint32_t cGreen = s & 0xFF00;
            std::uint32_t cBlue = s & 0xFF;
            if (!white) {
                cRed = (cRed * kr) >> 8;
                cGreen = (cGreen * kg) >> 8;
                cBlue = (cBlue * kb) >> 8;
            }
            if (srcAlpha) {
                const std::uint32_t sa = s >> 24;
                cRed = (cRed * sa) >> 8;
                cGreen = (cGreen * sa) >> 8;
                cBlue = (cBlue * sa) >> 8;
            }
            dest[col] = (d & 0xFF000000) | static_cast<std::uint32_t>(clamp[((d & 0xFF0000) + cRed) >> 16]) << 16 |
                        static_cast<std::uint32_t>(clamp[((d & 0xFF00) + cGreen) >> 8]) << 8 |
                        clamp[(d & 0xFF) + cBlue];
        }
    }
    BitsChanged();
}

} // namespace Tolo
