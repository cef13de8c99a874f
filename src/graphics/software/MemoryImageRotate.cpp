/*
 * Blits a rotated image with bilinear filtering into a software image, and routes matrix and
 * textured-triangle blits to their helpers. BltRotatedClipHelper bounds the rotated source
 * rectangle and cuts that box by the clip rectangle. BltRotated then maps the start of each
 * destination row back into the source in 16.16 fixed point and steps by cos and sin per pixel.
 * SpanAlong runs twice per row to keep only the columns whose 2 by 2 sample stays inside the
 * source rectangle. Each sample is tinted, added or blended according to the colour and draw mode,
 * and BitsChanged marks the image at the end.
 */
#include "graphics/MemoryImage.h"
#include "graphics/software/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tolo {

namespace {

// Source words of one image: its palette read in place, or its pixel words.
class SourceWords {
public:
    explicit SourceWords(MemoryImage* src)
        : mTable(src->mColorTable), mIndices(src->mColorIndices),
          mBits(src->mColorTable != nullptr ? nullptr : src->GetBits()) {}
    // With a colour table each index is looked up in it; GetBits is called only for images without
    // a table.
    std::uint32_t operator[](long i) const { return mBits != nullptr ? mBits[i] : mTable[mIndices[i]]; }

private:
    const std::uint32_t* mTable;
    const unsigned char* mIndices;
    const std::uint32_t* mBits;
};

bool InsideImage(const TRect<int>& rect, const Image& image) {
    // Comparing against the image size minus the rect size avoids forming mX + mWidth, which could
    // overflow int.
    return rect.mX >= 0 && rect.mY >= 0 && rect.mWidth >= 0 && rect.mHeight >= 0 &&
           rect.mX <= image.mWidth - rect.mWidth && rect.mY <= image.mHeight - rect.mHeight;
}

// The first and last step i of a row walk u + i * step (16.16) that keep a sample and its
// next neighbour inside a run of `size` pixels; false when the row has none.
// The ends are asymmetric on purpose: they keep the inner loop free of bounds tests.
bool SpanAlong(std::int64_t u, std::int64_t step, std::int64_t size, bool first, std::int64_t& start,
               std::int64_t& end) {
    const std::int64_t whole = size << 16;
    std::int64_t from = 0;
    if (step < 0) {
        if (u < 0)
            return false;
        // Example: size 10, u 9 << 16 and step -0x10000 give from = -0x17FFF / -0x10000 = 1 and
        // end = (0x7FFF - u) / step = 8, so steps 1 to 8 sample columns 8 down to 1.
        from = (whole - u - 0x27FFF) / step;
        end = std::min(end, (0x7FFF - u) / step);
    } else if (step == 0) {
        // Without a step every pixel of the row samples the same position, so the row is either
        // all in or all out.
        if (u < 0 || u >= ((size - 1) << 16))
            return false;
    } else {
        if ((u >> 16) >= size - 1)
            return false;
        // Example: size 10, u 0 and step 0x10000 give from 1 and end (0xA0000 - 0x17FFF) / 0x10000
        // = 8, sampling columns 1 to 8 with neighbours up to 9.
        from = (0x10000 - u) / step;
        end = std::min(end, (whole - u - 0x17FFF) / step);
    }
    // The first call sets start; the second, for the other axis, can only raise it. end is
    // narrowed by both calls, so the span is where both axes hold, and it is empty when start
    // passes end.
    start = first ? std::max<std::int64_t>(0, from) : std::max(start, from);
    return true;
}

} // namespace

bool MemoryImage::BltRotatedClipHelper(float& x, float& y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                                       double rot, TRect<double>& destRect, float rotCenterX, float rotCenterY) {
    const float c = std::cos(static_cast<float>(rot));
    const float s = std::sin(static_cast<float>(rot));
    const float w = static_cast<float>(srcRect.mWidth);
    const float h = static_cast<float>(srcRect.mHeight);
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The bounds start far outside so that the corners set them.
    float minX = 10000000.0f, minY = 10000000.0f, maxX = -10000000.0f, maxY = -10000000.0f;
    for (const auto& corner : corners) {
        const float px = corner[0] - rotCenterX;
        const float py = corner[1] - rotCenterY;
        // Rotation about the centre, then the offset: with rot 0 the box is x, y, w, h.
        const float X = (s * py + (c * px + rotCenterX)) + x;
        const float Y = (c * py + rotCenterY - s * px) + y;
        minX = std::min(minX, X);
        maxX = std::max(maxX, X);
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
    }
    const TRect<double> box(minX, minY, static_cast<double>(maxX) - minX, static_cast<double>(maxY) - minY);
    const TRect<double> clip(clipRect.mX, clipRect.mY, clipRect.mWidth, clipRect.mHeight);
    const TRect<double> result = box.Intersection(clip);
    // An empty or negative intersection, or NaN sizes, skip the blit.
    if (!(result.mWidth > 0) || !(result.mHeight > 0))
        return false;
    destRect = result;
    return true;
}

void MemoryImage::BltRotated(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                             const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) {
    // The source is marked drawn before any test, even when nothing ends up drawn.
    src->mDrawn.store(true, std::memory_order_relaxed);
    TRect<double> dest;
    if (!BltRotatedClipHelper(x, y, srcRect, clipRect, rot, dest, rotCenterX, rotCenterY))
        return;
    auto* source = dynamic_cast<MemoryImage*>(src);
    // A source rectangle reaching outside its image would be read past the pixels.
    if (source == nullptr || !InsideImage(srcRect, *source))
        return;

    const SourceWords words(source);
    const long stride = source->mWidth;
    const long origin = srcRect.mY * stride + srcRect.mX;
    const std::int64_t W = srcRect.mWidth;
    const std::int64_t H = srcRect.mHeight;
    const double c = std::cos(rot);
    const double s = std::sin(rot);
    // Per-pixel source steps in 16.16: one destination step along x moves the source by cos along
    // u and by sin along v.
    const std::int64_t du = static_cast<std::int64_t>(c * 65536);
    const std::int64_t dv = static_cast<std::int64_t>(s * 65536);

    const bool white = color == Color::White;
    const bool additive = drawMode != DRAW_MODE_NORMAL;
    const std::uint32_t ca = PixelBlend::Component(color.mAlpha);
    const std::uint32_t cr = PixelBlend::Component(color.mRed);
    const std::uint32_t cg = PixelBlend::Component(color.mGreen);
    const std::uint32_t cb = PixelBlend::Component(color.mBlue);
    const std::uint32_t kr = (ca * cr) / 255, kg = (ca * cg) / 255, kb = (ca * cb) / 255;
    const unsigned char* clamp = AdditiveClampTable();

    std::uint32_t* bits = GetBits();
    const int X0 = static_cast<int>(dest.mX);
    const std::int64_t last = static_cast<std::int64_t>(dest.mWidth - 1);
    for (int r = 0; r < dest.mHeight; ++r) {
        const int Y = static_cast<int>(dest.mY) + r;
        const float dx = (static_cast<float>(X0) - rotCenterX) - x;
        const float dy = (static_cast<float>(Y) - rotCenterY) - y;
        // Inverse of the corner rotation, taken at the row's first column X0.
        const std::int64_t u = static_cast<std::int64_t>((c * dx - s * dy + rotCenterX) * 65536);
        const std::int64_t v = static_cast<std::int64_t>((c * dy + s * dx + rotCenterY) * 65536);
        std::int64_t start = 0;
        std::int64_t end = last;
        if (!SpanAlong(u, du, W, true, start, end) || !SpanAlong(v, dv, H, false, start, end))
            continue;

        std::uint32_t* row = bits + static_cast<long>(Y) * mWidth + X0;
        for (std::int64_t i = start; i <= end; ++i) {
            const std::int64_t ui = u + i * du;
            const std::int64_t vi = v + i * dv;
            // Keeping the fraction odd, from 1 to 0xFFFF, means no weight reaches 0x10000: at fx =
            // fy = 1 the weights are 0xFFFE, 0, 0 and 0.
            const std::uint32_t fx = (static_cast<std::uint32_t>(ui) & 0xFFFE) + 1;
            const std::uint32_t fy = (static_cast<std::uint32_t>(vi) & 0xFFFE) + 1;
            const long tap = origin + static_cast<long>(vi >> 16) * stride + static_cast<long>(ui >> 16);
            const std::uint32_t p[4] = {words[tap], words[tap + 1], words[tap + stride], words[tap + stride + 1]};
            const std::uint32_t weight[4] = {((0x10000 - fx) * (0x10000 - fy)) >> 16, (fx * (0x10000 - fy)) >> 16,
                                             (fy * (0x10000 - fx)) >> 16, (fx * fy) >> 16};
            std::uint32_t A = 0, sr = 0, sg = 0, sb = 0;
            for (int t = 0; t < 4; ++t) {
                // For opaque texels A ends at about 252 to 254, never 255. Example: fx = fy =
                // 0x8001 gives weights 16383, 16383, 16383 and 16385, which give 63 each, for 252.
                std::uint32_t ak = ((p[t] >> 24) * weight[t]) >> 16;
                // In the normal mode a tint's alpha scales each weight; the additive mode applies
                // alpha through kr, kg and kb instead.
                if (!white && !additive)
                    ak = (ca * ak) >> 8;
                A += ak;
                sr += ak * ((p[t] >> 16) & 0xFF);
                sg += ak * ((p[t] >> 8) & 0xFF);
                sb += ak * (p[t] & 0xFF);
            }
            // Fully transparent samples leave the pixel untouched.
            if (A == 0)
                continue;

            std::uint32_t& pixel = row[i];
            const std::uint32_t d = pixel;
            if (additive) {
                std::uint32_t q[3];
                if (white) {
                    q[0] = sr >> 8;
                    q[1] = sg >> 8;
                    q[2] = sb >> 8;
                } else {
                    q[0] = ((sr >> 8) * kr) >> 8;
                    q[1] = (sg * kg) >> 16;
                    q[2] = (sb * kb) >> 16;
                }
                // Additive keeps the destination alpha and looks up each channel's sum, up to 255
                // + 255, in the clamp table.
                pixel = (d & 0xFF000000) | static_cast<std::uint32_t>(clamp[q[0] + ((d >> 16) & 0xFF)]) << 16 |
                        static_cast<std::uint32_t>(clamp[q[1] + ((d >> 8) & 0xFF)]) << 8 | clamp[q[2] + (d & 0xFF)];
                continue;
            }

            std::uint32_t part[3];
            if (white) {
                part[0] = sr >> 8;
                part[1] = sg >> 8;
                part[2] = sb >> 8;
            } else {
                part[0] = (sr * (cr + 1)) >> 16;
                part[1] = ((sg >> 8) * (cg + 1)) >> 8;
                part[2] = ((sb >> 8) * (cb + 1)) >> 8;
            }
            // Treated as opaque because filtered opaque texels reach only about 252 to 254.
            if (A >= 251) {
                pixel = 0xFF000000 | std::min<std::uint32_t>(part[0], 255) << 16 |
                        std::min<std::uint32_t>(part[1], 255) << 8 | std::min<std::uint32_t>(part[2], 255);
                continue;
            }
            // Source and destination combined premultiplied, then divided by the new coverage.
            const std::uint32_t da = d >> 24;
            const std::uint32_t k = 256 - A;
            const std::uint32_t q = (k * (256 - da)) >> 8;
            const std::uint32_t n = 256 - q;
            // Since A is at least 1, k and q are at most 255, so n is at least 1. Example: A 128
            // over an opaque pixel gives q 0, n 256, alpha 255 and each channel part plus about
            // half the destination. Over a transparent pixel it gives q 128, n 128, alpha 127 and
            // each channel 2 * part.
            std::uint32_t out = (n - 1) << 24;
            for (int ch = 0; ch < 3; ++ch) {
                const int shift = 16 - 8 * ch;
                const std::uint32_t dc = (d >> shift) & 0xFF;
                out |= (((256 * part[ch] + ((da * dc) >> 8) * k) / n) & 0xFF) << shift;
            }
            pixel = out;
        }
    }
    BitsChanged();
}

void MemoryImage::BltMatrix(Image* src, float x, float y, const ToloMatrix3& matrix, const TRect<int>& clipRect,
                            const Color& color, int drawMode, const TRect<int>& srcRect, bool blend) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    // The pitch is in bytes, four per 32-bit pixel.
    BltMatrixHelper(src, x, y, matrix, clipRect, color, drawMode, srcRect, blend, GetBits(),
                    mWidth * static_cast<int>(sizeof(std::uint32_t)), 0);
    BitsChanged();
}

void MemoryImage::BltTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int numTriangles,
                                  const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                                  bool blend) {
    texture->mDrawn.store(true, std::memory_order_relaxed);
    BltTrianglesTexHelper(texture, triangles, numTriangles, clipRect, color, drawMode, tx, ty, blend, GetBits(),
                          mWidth * static_cast<int>(sizeof(std::uint32_t)), 0);
    BitsChanged();
}

// Matrix and textured-triangle drawing puts no pixels down in software; only the 3D path
// draws them. The helpers stay the one entry point a software rasteriser would fill in.
void MemoryImage::BltMatrixHelper(Image*, float, float, const ToloMatrix3&, const TRect<int>&, const Color&, int,
                                  const TRect<int>&, bool, void*, int, int) {}

void MemoryImage::BltTrianglesTexHelper(Image*, const TriVertex (*)[3], int, const TRect<int>&, const Color&, int,
                                        float, float, bool, void*, int, int) {}

} // namespace Tolo
