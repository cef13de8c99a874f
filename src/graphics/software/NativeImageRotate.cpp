// NativeImage rotated blit: bilinear samples of the source's ARGB words, converted to the
// display layout per pixel, with hard edges where a sample's neighbours leave the source.
#include "graphics/software/NativeImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"
#include "graphics/software/NativePixelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tolo {

namespace {

// Narrows [start, end] so each sample u + i * step and its next neighbour stay inside a
// run of `size` pixels; false drops the whole row. The end terms for negative steps are
// asymmetric on purpose: they keep the inner loop free of bounds tests.
bool Narrow(std::int64_t u, std::int64_t step, std::int64_t size, std::int64_t& start, std::int64_t& end,
            std::int64_t negativeEnd) {
    // whole is the run's length in 16.16 units. The bounds below divide distances by step to turn
    // them into pixel indices i, truncating toward zero. Example: size 10, step 0x10000 and u
    // 0x8000 give start 0 and end (0xA0000 - 0x8000 - 0x17FFF) / 0x10000 = 8. That last sample, at
    // 8.5, reads pixels 8 and 9, the final pair.
    const std::int64_t whole = size << 16;
    if (step < 0) {
        // Walking leftwards from a negative coordinate puts every sample left of the run, so the
        // row is dropped.
        if (u < 0)
            return false;
        start = std::max(start, (whole - u - 0x27FFF) / step);
        end = std::min(end, (negativeEnd - u) / step);
    } else if (step == 0) {
        // A zero step samples one coordinate for the whole row. It is kept only when that
        // coordinate and its neighbour one pixel on both lie inside.
        if (u < 0 || u >= ((size - 1) << 16))
            return false;
    } else {
        // With a positive step the samples only grow, so a first sample already at the last pixel
        // leaves no pair inside.
        if ((u >> 16) >= size - 1)
            return false;
        // This lower bound keeps the left tap off negative columns. For u = -0x8000 and step
        // 0x10000 it is 1, whose sample lies at 0.5.
        start = std::max(start, (0x10000 - u) / step);
        end = std::min(end, (whole - u - 0x17FFF) / step);
    }
    return true;
}

// Per-call blend inputs shared by every pixel: the display's layout, whether the colour is exactly
// white, and whether the mode is additive. It also holds the colour's components, with k[c] =
// colorAlpha * component[c] / 255 as the additive gains.
struct RotateSetup {
    NativePixelFormat format;
    bool white;
    bool additive;
    std::uint32_t colorAlpha;
    std::uint32_t component[3];
    std::uint32_t k[3];
};

// One destination pixel from the 2 x 2 neighbourhood's weighted sums.
std::uint32_t RotatedPixel(const RotateSetup& s, const std::uint32_t p[4], const std::uint32_t weight[4],
                           std::uint32_t d) {
    // Each entry is the bit just above a channel once its in-place value is multiplied by a
    // coverage of up to 255: red sums top out at bit 32, green at 24, blue at 16. Minus the
    // layout's width, this is the shift that leaves exactly f.bits of the channel, e.g. 32 - 5 =
    // 27 for 5-6-5 red.
    static constexpr int kBase[3] = {32, 24, 16};
    static constexpr std::uint32_t kChannel[3] = {0xFF0000, 0xFF00, 0xFF};
    std::uint32_t A = 0;
    std::uint32_t sum[3] = {};
    for (int t = 0; t < 4; ++t) {
        // Each texel's coverage is its alpha times its 16-bit weight. The four coverages add to at
        // most about 255, so each sum stays inside 32 bits (255 * 0xFF0000 = 0xFE010000).
        std::uint32_t a = ((p[t] >> 24) * weight[t]) >> 16;
        // The additive gains already include colorAlpha through k, so only the blend scales the
        // coverage by it.
        if (!s.white && !s.additive)
            a = (s.colorAlpha * a) >> 8;
        A += a;
        for (int c = 0; c < 3; ++c)
            sum[c] += a * (p[t] & kChannel[c]);
    }
    const NativePixelFormat& f = s.format;
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t m = f.mask[c];
        const int down = kBase[c] - f.bits[c];
        if (s.additive) {
            std::uint32_t e;
            // Red is shifted down before the gain, because its sum already reaches bit 32 and
            // multiplying first would overflow. The green and blue sums leave room for the gain's
            // eight bits, so they are shifted after it.
            if (c == 0)
                e = (ShiftRight(sum[0], 32 - f.bits[0]) * s.k[0]) >> 8;
            else if (c == 1)
                e = ShiftRight(sum[1] * s.k[1], 32 - f.bits[1]);
            else
                e = ShiftRight(sum[2] * s.k[2], 24 - f.bits[2]);
            // The destination channel and the scaled source are added at channel scale. Any excess
            // past the channel's top is left to Clamp rather than spilling into the next field.
            out |= ShiftLeft(f.Clamp(c, ShiftRight(d & m, f.shift[c]) + e), f.shift[c]);
            continue;
        }
        // The destination keeps (256 - A)/256 of each channel. Masking after the shift drops bits
        // that slid down from the channel above.
        const std::uint32_t kept = (((d & m) * (256 - A)) >> 8) & m;
        const std::uint32_t added =
            s.white ? ShiftRight(sum[c], down) : ShiftRight((sum[c] >> 8) * (s.component[c] + 1), down);
        out |= kept + ShiftLeft(added, f.shift[c]);
    }
    return out;
}

// RotatedPixel for the 8-bit channels of a 32-bit screen in the normal mode, the same sums
// with the layout's shifts fixed, so that no channel loop is left to run per pixel.
template <bool White>
std::uint32_t RotatedPixel888(const RotateSetup& s, const std::uint32_t p[4], const std::uint32_t weight[4],
                              std::uint32_t d) {
    std::uint32_t A = 0;
    std::uint32_t r = 0;
    std::uint32_t g = 0;
    std::uint32_t b = 0;
    for (int t = 0; t < 4; ++t) {
        std::uint32_t a = ((p[t] >> 24) * weight[t]) >> 16;
        if (!White)
            a = (s.colorAlpha * a) >> 8;
        A += a;
        r += a * (p[t] & 0xFF0000);
        g += a * (p[t] & 0xFF00);
        b += a * (p[t] & 0xFF);
    }
    const std::uint32_t inv = 256 - A;
    const std::uint32_t addedR = White ? r >> 24 : ((r >> 8) * (s.component[0] + 1)) >> 24;
    const std::uint32_t addedG = White ? g >> 16 : ((g >> 8) * (s.component[1] + 1)) >> 16;
    const std::uint32_t addedB = White ? b >> 8 : ((b >> 8) * (s.component[2] + 1)) >> 8;
    // Within each channel the kept and added parts are joined with +. The | operators join fields
    // that do not overlap.
    return (((((d & 0xFF0000) * inv) >> 8) & 0xFF0000) + (addedR << 16)) |
           (((((d & 0xFF00) * inv) >> 8) & 0xFF00) + (addedG << 8)) | (((((d & 0xFF) * inv) >> 8) & 0xFF) + addedB);
}

// Samples start..end of one row of a turned picture of unpalettised words onto the 8-bit
// screen: the loop of BltRotated with its reads and blend inlined, for the common case.
template <bool White>
void Row888(const RotateSetup& s, const std::uint32_t* bits, long stride, std::int64_t u, std::int64_t v,
            std::int64_t du, std::int64_t dv, std::int64_t start, std::int64_t end, std::uint32_t* dest) {
    for (std::int64_t i = start; i <= end; ++i) {
        const std::int64_t ui = u + i * du;
        const std::int64_t vi = v + i * dv;
        // Narrow has already kept ui and vi, with their right and lower neighbours, inside the
        // source rectangle, so the four reads need no checks.
        const std::uint32_t* tap = bits + static_cast<long>(vi >> 16) * stride + static_cast<long>(ui >> 16);
        const std::uint32_t p[4] = {tap[0], tap[1], tap[stride], tap[stride + 1]};
        // When all four texels are clear the pixel gets no colour: only its top byte is cleared,
        // as the general loop does with colourBits.
        if (((p[0] | p[1] | p[2] | p[3]) >> 24) == 0) {
            dest[i] &= 0xFFFFFF;
            continue;
        }
        // The fraction is forced odd, 1..0xFFFF, so no weight factor reaches 0x10000. The largest
        // product, 0xFFFF * 0xFFFF = 0xFFFE0001, fits in 32 bits, whereas 0x10000 * 0x10000 would
        // wrap to 0.
        const std::uint32_t fx = (static_cast<std::uint32_t>(ui) & 0xFFFE) + 1;
        const std::uint32_t fy = (static_cast<std::uint32_t>(vi) & 0xFFFE) + 1;
        const std::uint32_t weight[4] = {((0x10000 - fx) * (0x10000 - fy)) >> 16, (fx * (0x10000 - fy)) >> 16,
                                         ((0x10000 - fx) * fy) >> 16, (fx * fy) >> 16};
        dest[i] = RotatedPixel888<White>(s, p, weight, dest[i]);
    }
}

// Only the exact 8-8-8 layout in 32-bit words takes the fixed-shift path. Any other 32-bit
// arrangement goes through RotatedPixel.
bool Is888(const NativePixelFormat& f) {
    return f.bitsPerPixel == 32 && f.mask[0] == 0xFF0000 && f.mask[1] == 0xFF00 && f.mask[2] == 0xFF &&
           f.shift[0] == 16 && f.shift[1] == 8 && f.shift[2] == 0 && f.bits[0] == 8 && f.bits[1] == 8 && f.bits[2] == 8;
}

} // namespace

void NativeImage::BltRotated(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                             const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    CommitBits();
    if (Is3D()) {
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->BltRotated(src, x, y, &clipRect, color, drawMode, rot, rotCenterX, rotCenterY,
                                               srcRect);
        return;
    }
    if (!CanDrawNatively()) {
        MemoryImage::BltRotated(src, x, y, srcRect, clipRect, color, drawMode, rot, rotCenterX, rotCenterY);
        return;
    }
    TRect<double> box;
    // The helper gives the destination box that the turned rectangle covers inside clipRect. False
    // means none of it is visible.
    if (!BltRotatedClipHelper(x, y, srcRect, clipRect, rot, box, rotCenterX, rotCenterY))
        return;
    auto* source = dynamic_cast<MemoryImage*>(src);
    // A source rectangle reaching outside its image would be read past the pixels.
    if (source == nullptr || mDisplay == nullptr || srcRect.mX < 0 || srcRect.mY < 0 || srcRect.mWidth < 0 ||
        srcRect.mHeight < 0 || srcRect.mX > source->mWidth - srcRect.mWidth ||
        srcRect.mY > source->mHeight - srcRect.mHeight)
        return;
    source->CommitBits();
    // A palettised source is read through its table and indices, otherwise through its ARGB words.
    // Each tap below uses exactly one of the two pointers.
    const std::uint32_t* table = source->mColorTable;
    const unsigned char* indices = table != nullptr ? source->mColorIndices : nullptr;
    const std::uint32_t* bits = table != nullptr ? nullptr : source->GetBits();
    const long stride = source->mWidth;
    // This is the offset of the source rectangle's corner; u and v below are relative to it.
    const long origin = static_cast<long>(srcRect.mY) * stride + srcRect.mX;

    // du and dv are the source step, in 16.16, for one destination pixel to the right. At rot 0
    // they are 65536 and 0, which gives a plain copy.
    const double c = std::cos(rot);
    const double s = std::sin(rot);
    const std::int64_t du = static_cast<std::int32_t>(c * 65536);
    const std::int64_t dv = static_cast<std::int32_t>(s * 65536);
    // The surface is made and locked only after every early return, so none of those returns
    // leaves it locked.
    GenerateDDSurface();
    if (!LockSurface())
        return;

    RotateSetup setup{NativePixelFormat(*mDisplay),
                      color == Color::White,
                      drawMode != DRAW_MODE_NORMAL,
                      ColorComponent(color.mAlpha),
                      {ColorComponent(color.mRed), ColorComponent(color.mGreen), ColorComponent(color.mBlue)},
                      {}};
    for (int ch = 0; ch < 3; ++ch)
        setup.k[ch] = setup.colorAlpha * setup.component[ch] / 255;

    const int depth = mDisplay->mBitsPerPixel;
    // The fixed-shift path serves only the normal mode; additive blends always take RotatedPixel.
    const bool fast888 = !setup.additive && Is888(setup.format);
    const std::uint32_t colourBits = setup.format.mask[0] | setup.format.mask[1] | setup.format.mask[2];
    // Other depths draw nothing but still unlock and finish below.
    if (depth == 16 || depth == 32) {
        const SurfaceRows rows(mLockedBits, mLockedPitch, depth == 16);
        const int X0 = static_cast<int>(box.mX);
        const int Y0 = static_cast<int>(box.mY);
        // This is the index of the last pixel in the box's row, the widest end that Narrow may
        // keep.
        const std::int64_t last = static_cast<std::int64_t>(box.mWidth - 1.0);
        const std::int64_t W = srcRect.mWidth;
        const std::int64_t H = srcRect.mHeight;
        for (int r = 0; r < box.mHeight; ++r) {
            const int Y = Y0 + r;
            // Each row starts at the box's left edge, and its offset from the turning centre is
            // rotated back into source space, the same rotation that du and dv step along. At rot
            // 0, u is (X0 - x) * 65536, so destination x lands on source column 0.
            const float dx = static_cast<float>(X0) - rotCenterX - x;
            const float dy = static_cast<float>(Y) - rotCenterY - y;
            const std::int64_t u = static_cast<std::int64_t>((c * dx - s * dy + rotCenterX) * 65536);
            const std::int64_t v = static_cast<std::int64_t>((c * dy + s * dx + rotCenterY) * 65536);
            std::int64_t start = 0;
            std::int64_t end = last;
            // Both axes narrow one shared start..end, so only indices whose sample fits both
            // horizontally and vertically are drawn. If either axis refuses, the row is skipped.
            if (!Narrow(u, du, W, start, end, 0x7FFF) || !Narrow(v, dv, H, start, end, 0))
                continue;
            if (fast888 && bits != nullptr) {
                // dest[i] is pixel X0 + i, matching the index i used for the samples.
                std::uint32_t* dest = rows.Row32(Y) + X0;
                if (setup.white)
                    Row888<true>(setup, bits + origin, stride, u, v, du, dv, start, end, dest);
                else
                    Row888<false>(setup, bits + origin, stride, u, v, du, dv, start, end, dest);
                continue;
            }
            for (std::int64_t i = start; i <= end; ++i) {
                const std::int64_t ui = u + i * du;
                const std::int64_t vi = v + i * dv;
                const std::uint32_t fx = (static_cast<std::uint32_t>(ui) & 0xFFFE) + 1;
                const std::uint32_t fy = (static_cast<std::uint32_t>(vi) & 0xFFFE) + 1;
                const long tap = origin + static_cast<long>(vi >> 16) * stride + static_cast<long>(ui >> 16);
                const long taps[4] = {tap, tap + 1, tap + stride, tap + stride + 1};
                std::uint32_t p[4];
                for (int t = 0; t < 4; ++t)
                    p[t] = bits != nullptr ? bits[taps[t]] : table[indices[taps[t]]];
                const std::uint32_t weight[4] = {((0x10000 - fx) * (0x10000 - fy)) >> 16, (fx * (0x10000 - fy)) >> 16,
                                                 ((0x10000 - fx) * fy) >> 16, (fx * fy) >> 16};
                const int px = X0 + static_cast<int>(i);
                // The general loop reads and writes through rows, which serves both 16-bit and
                // 32-bit surfaces and the palettised source.
                const std::uint32_t d = rows.Get(px, Y);
                std::uint32_t out;
                // Four clear texels add nothing: a blend keeps the colour channels, as its
                // sums would (the clear corners of a turned picture cost only their reads).
                if (!setup.additive && ((p[0] | p[1] | p[2] | p[3]) >> 24) == 0)
                    out = d & colourBits;
                else if (!fast888)
                    out = RotatedPixel(setup, p, weight, d);
                else if (setup.white)
                    out = RotatedPixel888<true>(setup, p, weight, d);
                else
                    out = RotatedPixel888<false>(setup, p, weight, d);
                rows.Set(px, Y, out);
            }
        }
    }
    UnlockSurface();
    DeleteAllNonSurfaceData();
}

} // namespace Tolo
