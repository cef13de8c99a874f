// NativeImage stretched blits: the 3D hand-off, the MemoryImage fallback, the filtered
// resample through an image of the destination's size (kept with the source), the surface copy and the nearest-pixel loops on the
// premultiplied native-format copy of the source.
#include "graphics/software/NativeImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"
#include "graphics/software/FilteredStretchCache.h"
#include "graphics/software/NativePixelFormat.h"
#include "graphics/software/NativeSpan.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace Tolo {

namespace {

bool IsWhite(const Color& color) {
    return color.mRed == 255 && color.mGreen == 255 && color.mBlue == 255 && color.mAlpha == 255;
}

// 16.16 stepping through the clipped source, set up in doubles and truncated.
struct Stepping {
    std::int64_t x0, y0, dx, dy;
    Stepping(const TRect<double>& s, const TRect<int>& d)
        : x0(static_cast<std::int64_t>(s.mX * 65536)), y0(static_cast<std::int64_t>(s.mY * 65536)),
          dx(static_cast<std::int64_t>(s.mWidth * 65536 / d.mWidth)),
          dy(static_cast<std::int64_t>(s.mHeight * 65536 / d.mHeight)) {}
};

// Walks every destination pixel of D with its source pixel; the mirror writes from the
// right end leftwards while the source walks right. Pixel is a template so each
// formula, depth, palette and mirror case gets its own loop.
template <bool Mirror, class Write>
void WalkStretch(const TRect<double>& s, const TRect<int>& d, Write write) {
    const Stepping step(s, d);
    std::int64_t sy = step.y0;
    for (int j = 0; j < d.mHeight; ++j, sy += step.dy) {
        std::int64_t sx = step.x0;
        const int y = d.mY + j;
        for (int i = 0; i < d.mWidth; ++i, sx += step.dx) {
            const int x = Mirror ? d.mX + d.mWidth - 1 - i : d.mX + i;
            write(x, y, static_cast<int>(sx >> 16), static_cast<int>(sy >> 16));
        }
    }
}

struct Factors {
    std::uint32_t alpha;
    std::uint32_t k[3];
    explicit Factors(const Color& color) : alpha(ColorComponent(color.mAlpha)) {
        const std::uint32_t cc[3] = {ColorComponent(color.mRed), ColorComponent(color.mGreen),
                                     ColorComponent(color.mBlue)};
        for (int c = 0; c < 3; ++c)
            k[c] = alpha * cc[c] / 255;
    }
};

// The four formulas. Each returns false when the pixel is left alone.
struct NormalWhite {
    const NativePixelFormat& f;
    bool operator()(std::uint32_t w, std::uint32_t d, std::uint32_t& out) const {
        const std::uint32_t a = w >> 24;
        if (a == 0)
            return false;
        out = w;
        for (int c = 0; c < 3; ++c)
            out += (((d & f.mask[c]) * (256 - a)) >> 8) & f.mask[c];
        return true;
    }
};

struct NormalColour {
    const NativePixelFormat& f;
    const Factors& k;
    bool operator()(std::uint32_t w, std::uint32_t d, std::uint32_t& out) const {
        const std::uint32_t a = ((w >> 24) * k.alpha) / 255;
        if (a == 0)
            return false;
        out = 0;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t m = f.mask[c];
            out += (((d & m) * (256 - a) + (w & m) * k.k[c]) >> 8) & m;
        }
        return true;
    }
};

struct AdditiveWhite {
    const NativePixelFormat& f;
    bool operator()(std::uint32_t w, std::uint32_t d, std::uint32_t& out) const {
        if (w == 0)
            return false;
        out = 0;
        for (int c = 0; c < 3; ++c)
            out |= ShiftLeft(f.Clamp(c, ShiftRight((d & f.mask[c]) + (w & f.mask[c]), f.shift[c])), f.shift[c]);
        return true;
    }
};

struct AdditiveColour {
    const NativePixelFormat& f;
    const Factors& k;
    bool operator()(std::uint32_t w, std::uint32_t d, std::uint32_t& out) const {
        if (w == 0)
            return false;
        out = 0;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t index =
                ShiftRight(d & f.mask[c], f.shift[c]) + ((ShiftRight(w & f.mask[c], f.shift[c]) * k.k[c]) >> 8);
            out |= ShiftLeft(f.Clamp(c, index), f.shift[c]);
        }
        return true;
    }
};

template <bool Mirror, bool Is16, bool Palette, class Formula>
void StretchLoop(const TRect<double>& s, const TRect<int>& d, const std::uint32_t* words, const unsigned char* indices,
                 int srcWidth, void* bits, int pitch, Formula formula) {
    const SurfaceRows rows(bits, pitch, Is16);
    WalkStretch<Mirror>(s, d, [&](int x, int y, int sx, int sy) {
        const long at = static_cast<long>(sy) * srcWidth + sx;
        const std::uint32_t w = Palette ? words[indices[at]] : words[at];
        std::uint32_t out;
        if (formula(w, Is16 ? rows.Row16(y)[x] : rows.Row32(y)[x], out)) {
            if (Is16)
                rows.Row16(y)[x] = static_cast<std::uint16_t>(out);
            else
                rows.Row32(y)[x] = out;
        }
    });
}

// The destination rows of a stretch in which no two rows sample one source row, each drawn
// with its words picked from its source row as it goes.
void DrawPickedRows(const Stepping& step, const TRect<int>& d, const std::uint32_t* words, int sourceWidth,
                    const std::vector<int>& columns, const SurfaceRows& rows, SpanLayout layout, const SpanRule& rule) {
    std::int64_t sy = step.y0;
    for (int j = 0; j < d.mHeight; ++j, sy += step.dy) {
        const std::uint32_t* sourceRow = words + static_cast<long>(static_cast<int>(sy >> 16)) * sourceWidth;
        void* destRow = layout == SpanLayout::k888 ? static_cast<void*>(rows.Row32(d.mY + j) + d.mX)
                                                   : static_cast<void*>(rows.Row16(d.mY + j) + d.mX);
        DrawNativeSpanPicked(layout, rule, destRow, sourceRow, columns.data(), d.mWidth);
    }
}

// The nearest-pixel stretch by rows: each destination row's source words, in the order they
// land (mirrored or not), handed to the span rule of the formula. Where neighbouring rows
// may sample the same source row (enlarged), the words go through a palette or the picture
// is opaque, a row is gathered once and kept; otherwise the span picks each word from the
// source row as it draws.
template <bool Mirror>
void StretchSpans(const TRect<double>& s, const TRect<int>& d, MemoryImage* source, NativeImage* dest,
                  SpanLayout layout, const SpanRule& rule) {
    const std::uint32_t* words = source->GetNativeAlphaData(dest->mDisplay);
    const unsigned char* indices = source->mColorTable != nullptr ? source->mColorIndices : nullptr;
    const Stepping step(s, d);
    const auto width = static_cast<size_t>(d.mWidth);
    std::vector<int> columns(width);
    std::int64_t sx = step.x0;
    for (size_t i = 0; i < width; ++i, sx += step.dx)
        columns[Mirror ? width - 1 - i : i] = static_cast<int>(sx >> 16);
    const SurfaceRows rows(dest->mLockedBits, dest->mLockedPitch, layout != SpanLayout::k888);
    // An opaque picture (by its flags: either way gives the same pixels) keeps the gathered
    // rows, whose opaque rows are copied whole.
    const bool opaqueSource = !source->mHasAlpha && !source->mHasTrans;
    if (indices == nullptr && step.dy >= 65536 && !opaqueSource) {
        DrawPickedRows(step, d, words, source->mWidth, columns, rows, layout, rule);
        return;
    }
    std::vector<std::uint32_t> gathered(width);
    // A white blend of opaque 32-bit words stores the words themselves.
    const bool copiesOpaqueRows = layout == SpanLayout::k888 && rule.kind == SpanRule::kBlendWhite;
    bool opaqueRow = false;
    std::int64_t sy = step.y0;
    long gatheredRow = -1;
    for (int j = 0; j < d.mHeight; ++j, sy += step.dy) {
        const long rowStart = static_cast<long>(static_cast<int>(sy >> 16)) * source->mWidth;
        // Enlarged, neighbouring rows often sample the same source row.
        if (rowStart != gatheredRow) {
            std::uint32_t allAlpha = 0xFF000000;
            if (indices != nullptr) {
                for (size_t i = 0; i < width; ++i)
                    allAlpha &= gathered[i] = words[indices[rowStart + columns[i]]];
            } else {
                // Four words a step, with a second alpha chain so the loads need not wait on one.
                const std::uint32_t* row = words + rowStart;
                std::uint32_t otherAlpha = 0xFF000000;
                size_t i = 0;
                for (; i + 4 <= width; i += 4) {
                    const std::uint32_t w0 = row[columns[i]], w1 = row[columns[i + 1]];
                    const std::uint32_t w2 = row[columns[i + 2]], w3 = row[columns[i + 3]];
                    gathered[i] = w0;
                    gathered[i + 1] = w1;
                    gathered[i + 2] = w2;
                    gathered[i + 3] = w3;
                    allAlpha &= w0 & w2;
                    otherAlpha &= w1 & w3;
                }
                for (; i < width; ++i)
                    allAlpha &= gathered[i] = row[columns[i]];
                allAlpha &= otherAlpha;
            }
            opaqueRow = allAlpha == 0xFF000000;
            gatheredRow = rowStart;
        }
        if (copiesOpaqueRows && opaqueRow) {
            std::memcpy(rows.Row32(d.mY + j) + d.mX, gathered.data(), width * sizeof(std::uint32_t));
            continue;
        }
        void* destRow = layout == SpanLayout::k888 ? static_cast<void*>(rows.Row32(d.mY + j) + d.mX)
                                                   : static_cast<void*>(rows.Row16(d.mY + j) + d.mX);
        DrawNativeSpan(layout, rule, destRow, gathered.data(), d.mWidth);
    }
}

// The span rule giving the words of each stretch formula.
SpanRule StretchRule(bool normal, bool white, const Factors& factors) {
    SpanRule rule;
    if (normal) {
        rule.kind = white ? SpanRule::kBlendWhite : SpanRule::kBlendColour;
        rule.skipWhereBlendAlphaIsZero = true;
    } else {
        rule.kind = white ? SpanRule::kAddWhite : SpanRule::kAddColour;
        rule.addSkipMask = 0xFFFFFFFF;
    }
    rule.colorAlpha = factors.alpha;
    for (int c = 0; c < 3; ++c)
        rule.k[c] = factors.k[c];
    return rule;
}

template <bool Mirror, class Formula>
void StretchWith(const TRect<double>& s, const TRect<int>& d, MemoryImage* source, NativeImage* dest,
                 const Formula& formula) {
    const std::uint32_t* words = source->GetNativeAlphaData(dest->mDisplay);
    const unsigned char* indices = source->mColorTable != nullptr ? source->mColorIndices : nullptr;
    const bool is16 = dest->mDisplay->mBitsPerPixel == 16;
    void* bits = dest->mLockedBits;
    const int pitch = dest->mLockedPitch;
    const int width = source->mWidth;
    if (is16 && indices != nullptr)
        StretchLoop<Mirror, true, true>(s, d, words, indices, width, bits, pitch, formula);
    else if (is16)
        StretchLoop<Mirror, true, false>(s, d, words, indices, width, bits, pitch, formula);
    else if (indices != nullptr)
        StretchLoop<Mirror, false, true>(s, d, words, indices, width, bits, pitch, formula);
    else
        StretchLoop<Mirror, false, false>(s, d, words, indices, width, bits, pitch, formula);
}

template <bool Mirror>
void StretchLoops(const TRect<double>& s, const TRect<int>& d, MemoryImage* source, NativeImage* dest,
                  const Color& color, int drawMode) {
    const NativePixelFormat format(*dest->mDisplay);
    const Factors factors(color);
    const bool white = IsWhite(color);
    const SpanLayout layout = SpanLayoutOf(format);
    if (NativeSpansAvailable() && layout != SpanLayout::kOther) {
        StretchSpans<Mirror>(s, d, source, dest, layout, StretchRule(drawMode == DRAW_MODE_NORMAL, white, factors));
        return;
    }
    // Every mode other than normal blends additively.
    if (drawMode == DRAW_MODE_NORMAL) {
        if (white)
            StretchWith<Mirror>(s, d, source, dest, NormalWhite{format});
        else
            StretchWith<Mirror>(s, d, source, dest, NormalColour{format, factors});
    } else if (white) {
        StretchWith<Mirror>(s, d, source, dest, AdditiveWhite{format});
    } else {
        StretchWith<Mirror>(s, d, source, dest, AdditiveColour{format, factors});
    }
}

} // namespace

namespace {

// The nearest-pixel route shared by both operations.
template <bool Mirror>
void NearestStretch(NativeImage* dest, Image* src, const TRect<double>& s, const TRect<int>& d, const Color& color,
                    int drawMode) {
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr || dest->mDisplay == nullptr)
        return;
    source->CommitBits();
    dest->GenerateDDSurface();
    if (!dest->LockSurface())
        return;
    const int depth = dest->mDisplay->mBitsPerPixel;
    if (depth == 16 || depth == 32)
        StretchLoops<Mirror>(s, d, source, dest, color, drawMode);
    dest->UnlockSurface();
    dest->DeleteAllNonSurfaceData();
}

// Nearest-pixel copy of one opaque surface onto another of the same format, sampled
// like the loops so a scaled copy equals their result, whatever the truncated source size.
bool ScaledSurfaceCopy(NativeImage* dest, NativeImage* source, const TRect<double>& s, const TRect<int>& d) {
    if (!dest->LockSurface())
        return false;
    if (!source->LockSurface()) {
        dest->UnlockSurface();
        return false;
    }
    const bool is16 = dest->mDisplay->mBitsPerPixel == 16;
    const SurfaceRows from(source->mLockedBits, source->mLockedPitch, is16);
    const SurfaceRows to(dest->mLockedBits, dest->mLockedPitch, is16);
    WalkStretch<false>(s, d, [&](int x, int y, int sx, int sy) { to.Set(x, y, from.Get(sx, sy)); });
    source->UnlockSurface();
    dest->UnlockSurface();
    return true;
}

} // namespace

void NativeImage::StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect,
                             const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    auto* nativeSource = dynamic_cast<NativeImage*>(src);
    auto* memorySource = dynamic_cast<MemoryImage*>(src);
    CommitBits();
    if (Is3D()) {
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->StretchBlt(src, destRect, srcRect, &clipRect, color, drawMode, fastStretch, false);
        return;
    }
    TRect<double> s;
    TRect<int> d;
    if (!StretchBltClipHelper(srcRect, clipRect, destRect, s, d))
        return;

    if (!fastStretch) {
        if (!CanDrawNatively()) {
            MemoryImage::StretchBlt(src, destRect, srcRect, clipRect, color, drawMode, false);
            return;
        }
        // The filter's picture at the destination's size, blitted with the colour and mode.
        std::unique_ptr<MemoryImage> scratch;
        MemoryImage* resampled = FilteredResample(src, s, d.mWidth, d.mHeight, mDisplay, mApp, scratch);
        Blt(resampled, d.mX, d.mY, TRect<int>(0, 0, d.mWidth, d.mHeight), color, drawMode);
        DeleteAllNonSurfaceData();
        return;
    }

    if (nativeSource != nullptr && IsWhite(color) && drawMode == DRAW_MODE_NORMAL && memorySource != nullptr &&
        !memorySource->mHasAlpha && nativeSource->HasSurface() && mDisplay != nullptr) {
        const TRect<int> whole(static_cast<int>(s.mX), static_cast<int>(s.mY), static_cast<int>(s.mWidth),
                               static_cast<int>(s.mHeight));
        if (mSurfaceLockCount > 0)
            UnlockSurfaceInternal();
        const bool haveSurface = HasSurface() || GenerateDDSurface();
        if (haveSurface) {
            if (whole.mWidth == d.mWidth && whole.mHeight == d.mHeight) {
                SurfaceBlt(nativeSource, whole, d);
            } else {
                // The nested lock below would find the surface unlocked: count it as such.
                const int held = mSurfaceLockCount;
                mSurfaceLockCount = 0;
                ScaledSurfaceCopy(this, nativeSource, s, d);
                mSurfaceLockCount = held;
            }
        }
        if (mSurfaceLockCount > 0 && !LockSurfaceInternal())
            return;
        if (haveSurface)
            DeleteAllNonSurfaceData();
        return;
    }
    NearestStretch<false>(this, src, s, d, color, drawMode);
}

void NativeImage::StretchBltMirror(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect,
                                   const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    CommitBits();
    if (Is3D()) {
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->StretchBlt(src, destRect, srcRect, &clipRect, color, drawMode, fastStretch, true);
        return;
    }
    TRect<double> s;
    TRect<int> d;
    if (!StretchBltMirrorClipHelper(srcRect, clipRect, destRect, s, d))
        return;
    NearestStretch<true>(this, src, s, d, color, drawMode);
}

} // namespace Tolo
