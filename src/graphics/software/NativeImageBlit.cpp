// NativeImage plain and mirrored blits: the surface copy, the opaque copy and the
// run-length blends of the premultiplied native-format copy of the source.
#include "graphics/software/NativeImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"
#include "graphics/software/NativePixelFormat.h"
#include "graphics/software/NativeSpan.h"

#include <vector>

namespace Tolo {

namespace {

bool IsWhite(const Color& color) {
    return color.mRed == 255 && color.mGreen == 255 && color.mBlue == 255 && color.mAlpha == 255;
}

// The source's native words of one pixel: per pixel, or looked up by palette index.
class NativeSource {
public:
    NativeSource(MemoryImage* src, NativeDisplay* display)
        : mWords(src->GetNativeAlphaData(display)),
          mIndices(src->mColorTable != nullptr ? src->mColorIndices : nullptr) {}
    std::uint32_t operator[](long i) const { return mIndices != nullptr ? mWords[mIndices[i]] : mWords[i]; }

private:
    const std::uint32_t* mWords;
    const unsigned char* mIndices;
};

// How one blend formula writes a pixel, chosen once per call.
struct BlendCase {
    enum Kind { kWhite, kPackedGrey, kByteGrey, kGeneral };
    Kind kind = kWhite;
    std::uint32_t k[3] = {}; // colour factors (alpha x component) / 255
    std::uint32_t colorAlpha = 255;
    std::uint32_t packed = 0; // packing mask of the packed grey case
};

BlendCase ChooseBlend(const NativePixelFormat& format, const Color& color) {
    BlendCase blend;
    if (IsWhite(color))
        return blend;
    const std::uint32_t a = ColorComponent(color.mAlpha);
    blend.colorAlpha = a;
    blend.k[0] = a * ColorComponent(color.mRed) / 255;
    blend.k[1] = a * ColorComponent(color.mGreen) / 255;
    blend.k[2] = a * ColorComponent(color.mBlue) / 255;
    const bool grey = blend.k[0] == blend.k[1] && blend.k[1] == blend.k[2];
    blend.packed = PackedMask(format);
    if (grey && a == 255 && blend.packed != 0)
        blend.kind = BlendCase::kPackedGrey;
    else if (grey && !format.Is16())
        blend.kind = BlendCase::kByteGrey;
    else
        blend.kind = BlendCase::kGeneral;
    return blend;
}

// Red and blue under 0x00FF00FF, green under 0x0000FF00, whatever the masks: the 32-bit
// white and grey formulas assume that layout.
constexpr std::uint32_t kRedBlue = 0x00FF00FF;
constexpr std::uint32_t kGreen = 0x0000FF00;

// One pixel of route C: source word s (alpha A > 0) over destination d.
std::uint32_t BlendPixel(const NativePixelFormat& format, const BlendCase& blend, std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    switch (blend.kind) {
    case BlendCase::kWhite: {
        if (a == 255)
            return s;
        const std::uint32_t inv = 256 - a;
        if (format.Is16()) {
            std::uint32_t sum = s;
            for (int c = 0; c < 3; ++c)
                sum += (((d & format.mask[c]) * inv) >> 8) & format.mask[c];
            return sum;
        }
        return s + ((((d & kRedBlue) * inv) >> 8) & kRedBlue) + ((((d & kGreen) * inv) >> 8) & kGreen);
    }
    case BlendCase::kPackedGrey: {
        const std::uint32_t g = blend.k[0] >> 3;
        if (a == 255)
            return Fold(((Spread(s, blend.packed) * g) >> 5) & blend.packed);
        return Fold(((Spread(d, blend.packed) * ((256 - a) >> 3) + Spread(s, blend.packed) * g) >> 5) & blend.packed);
    }
    case BlendCase::kByteGrey: {
        const std::uint32_t k = blend.k[0];
        if (blend.colorAlpha == 255 && a == 255)
            return ((((s & kRedBlue) * k) >> 8) & kRedBlue) + ((((s & kGreen) * k) >> 8) & kGreen);
        const std::uint32_t inv = 256 - (a * blend.colorAlpha) / 255;
        return ((((d & kRedBlue) * inv + (s & kRedBlue) * k) >> 8) & kRedBlue) +
               ((((d & kGreen) * inv + (s & kGreen) * k) >> 8) & kGreen);
    }
    case BlendCase::kGeneral:
        break;
    }
    std::uint32_t sum = 0;
    if (blend.colorAlpha == 255 && a == 255) {
        for (int c = 0; c < 3; ++c)
            sum += (((s & format.mask[c]) * blend.k[c]) >> 8) & format.mask[c];
        return sum;
    }
    const std::uint32_t inv = 256 - (a * blend.colorAlpha) / 255;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t m = format.mask[c];
        sum += ((((d & m) * inv) + ((s & m) * blend.k[c])) >> 8) & m;
    }
    return sum;
}

std::uint32_t AddPixel(const NativePixelFormat& format, const Color& color, bool white, std::uint32_t s,
                       std::uint32_t d) {
    std::uint32_t out = 0;
    const std::uint32_t a = ColorComponent(color.mAlpha);
    const std::uint32_t cc[3] = {ColorComponent(color.mRed), ColorComponent(color.mGreen), ColorComponent(color.mBlue)};
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t m = format.mask[c];
        const int sh = format.shift[c];
        std::uint32_t index;
        if (white)
            index = ShiftRight((d & m) + (s & m), sh);
        else
            index = ShiftRight(d & m, sh) + ((ShiftRight(s & m, sh) * (a * cc[c] / 255)) >> 8);
        out |= ShiftLeft(format.Clamp(c, index), sh);
    }
    return out;
}

// Destination column of source column i: left to right, or mirrored from the right end.
struct Columns {
    int x;
    int width;
    bool mirror;
    int operator()(int i) const { return mirror ? x + width - 1 - i : x + i; }
};

// Walks every row of the source rectangle by the runs of a run-length cache: a run whose
// first pixel skip() accepts is left alone; every pixel of any other run is written.
template <class Skip, class Write>
void WalkRuns(const unsigned char* runs, int srcWidth, const TRect<int>& srcRect, Skip skip, Write write) {
    for (int row = 0; row < srcRect.mHeight; ++row) {
        const long rowStart = static_cast<long>(srcRect.mY + row) * srcWidth;
        int remaining = srcRect.mWidth;
        int column = 0;
        while (remaining > 0) {
            const long first = rowStart + srcRect.mX + column;
            // A run may begin before the rectangle: its byte counts from this pixel on.
            int n = runs[first] > 0 ? runs[first] : 1;
            if (n > remaining)
                n = remaining;
            if (!skip(first)) {
                for (int i = 0; i < n; ++i)
                    write(first + i, column + i, row);
            }
            column += n;
            remaining -= n;
        }
    }
}

} // namespace

void NativeImage::Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    CommitBits();
    if (Is3D()) {
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->Blt(src, static_cast<float>(x), static_cast<float>(y), srcRect, color, drawMode,
                                        false);
        return;
    }
    if (!CanDrawNatively()) {
        MemoryImage::Blt(src, x, y, srcRect, color, drawMode);
        return;
    }
    bool drew = false;
    if (drawMode == DRAW_MODE_NORMAL)
        drew = NormalBlt(src, x, y, srcRect, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        drew = AdditiveBlt(src, x, y, srcRect, color);
    if (drew)
        DeleteAllNonSurfaceData();
}

void NativeImage::BltF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                       const Color& color, int drawMode) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    if (!Is3D()) {
        BltRotated(src, x, y, srcRect, clipRect, color, drawMode, 0.0, 0.0f, 0.0f);
        return;
    }
    if (mDisplay == nullptr || mDisplay->m3DInterface == nullptr)
        return;
    const TRect<double> dest(x, y, srcRect.mWidth, srcRect.mHeight);
    const TRect<double> clip(clipRect.mX, clipRect.mY, clipRect.mWidth, clipRect.mHeight);
    const TRect<double> inside = dest.Intersection(clip);
    if (inside.mWidth == dest.mWidth && inside.mHeight == dest.mHeight)
        mDisplay->m3DInterface->Blt(src, x, y, srcRect, color, drawMode, true);
    else if (inside.mWidth != 0 && inside.mHeight != 0)
        mDisplay->m3DInterface->BltClipF(src, x, y, srcRect, &clipRect, color, drawMode);
}

void NativeImage::BltMirror(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    CommitBits();
    if (Is3D()) {
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->BltMirror(src, static_cast<float>(x), static_cast<float>(y), srcRect, color,
                                              drawMode, false);
        return;
    }
    // No native-path test here: a mirrored blit always goes to the native drawer.
    bool drew = false;
    if (drawMode == DRAW_MODE_NORMAL)
        drew = NormalBltMirror(src, x, y, srcRect, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        drew = AdditiveBltMirror(src, x, y, srcRect, color);
    if (drew)
        DeleteAllNonSurfaceData();
}

namespace {

// The rows of the source rectangle handed to a span rule, palettised sources looked up into
// scratch first. Only for sources whose words' own alpha or colour gives their run classes,
// so that leaving alone what the rule leaves alone is what skipping those runs does.
void DrawRows(NativeImage* dest, MemoryImage* source, int x, int y, const TRect<int>& srcRect, SpanLayout layout,
              const SpanRule& rule) {
    const std::uint32_t* words = source->GetNativeAlphaData(dest->mDisplay);
    const unsigned char* indices = source->mColorTable != nullptr ? source->mColorIndices : nullptr;
    const SurfaceRows rows(dest->mLockedBits, dest->mLockedPitch, layout != SpanLayout::k888);
    std::vector<std::uint32_t> scratch(indices != nullptr ? static_cast<size_t>(srcRect.mWidth) : 0);
    for (int row = 0; row < srcRect.mHeight; ++row) {
        const long rowStart = static_cast<long>(srcRect.mY + row) * source->mWidth + srcRect.mX;
        const std::uint32_t* src = words + rowStart;
        if (indices != nullptr) {
            for (int i = 0; i < srcRect.mWidth; ++i)
                scratch[static_cast<size_t>(i)] = words[indices[rowStart + i]];
            src = scratch.data();
        }
        void* destRow = layout == SpanLayout::k888 ? static_cast<void*>(rows.Row32(y + row) + x)
                                                   : static_cast<void*>(rows.Row16(y + row) + x);
        DrawNativeSpan(layout, rule, destRow, src, srcRect.mWidth);
    }
}

// The span rule of a run-length blend, when one gives its words: white and the general
// colour case (the grey cases keep their loops), without a minimum-alpha cut, which can
// make a word's alpha disagree with its run.
bool BlendRule(const NativePixelFormat& format, const BlendCase& blend, const MemoryImage& source, SpanRule& rule) {
    if (!NativeSpansAvailable() || SpanLayoutOf(format) == SpanLayout::kOther || source.mMinAlpha16 > 0)
        return false;
    if (blend.kind == BlendCase::kWhite) {
        rule.kind = SpanRule::kBlendWhite;
        return true;
    }
    if (blend.kind != BlendCase::kGeneral)
        return false;
    rule.kind = SpanRule::kBlendColour;
    rule.colorAlpha = blend.colorAlpha;
    for (int c = 0; c < 3; ++c)
        rule.k[c] = blend.k[c];
    rule.opaqueIgnoresDest = blend.colorAlpha == 255;
    return true;
}

// Route C and the mirrored normal blit: the run-length blend.
bool BlendRuns(NativeImage* dest, MemoryImage* source, int x, int y, const TRect<int>& srcRect, const Color& color,
               bool mirror) {
    const NativePixelFormat format(*dest->mDisplay);
    const BlendCase blend = ChooseBlend(format, color);
    SpanRule rule;
    if (!mirror && BlendRule(format, blend, *source, rule)) {
        DrawRows(dest, source, x, y, srcRect, SpanLayoutOf(format), rule);
        return true;
    }
    const NativeSource words(source, dest->mDisplay);
    const unsigned char* runs = source->GetRLAlphaData();
    const SurfaceRows rows(dest->mLockedBits, dest->mLockedPitch, format.Is16());
    const Columns columns{x, srcRect.mWidth, mirror};
    WalkRuns(
        runs, source->mWidth, srcRect, [&](long i) { return (words[i] >> 24) == 0; },
        [&](long i, int column, int row) {
            const int dx = columns(column);
            rows.Set(dx, y + row, BlendPixel(format, blend, words[i], rows.Get(dx, y + row)));
        });
    return true;
}

bool AddRuns(NativeImage* dest, MemoryImage* source, int x, int y, const TRect<int>& srcRect, const Color& color,
             bool mirror) {
    const NativePixelFormat format(*dest->mDisplay);
    const bool white = IsWhite(color);
    const SpanLayout layout = SpanLayoutOf(format);
    if (!mirror && NativeSpansAvailable() && layout != SpanLayout::kOther) {
        // The additive runs are classed by the native words themselves: a run is skipped
        // exactly where its words have no colour.
        source->CommitBits();
        SpanRule rule;
        rule.kind = white ? SpanRule::kAddWhite : SpanRule::kAddColour;
        const std::uint32_t a = ColorComponent(color.mAlpha);
        rule.k[0] = a * ColorComponent(color.mRed) / 255;
        rule.k[1] = a * ColorComponent(color.mGreen) / 255;
        rule.k[2] = a * ColorComponent(color.mBlue) / 255;
        DrawRows(dest, source, x, y, srcRect, layout, rule);
        return true;
    }
    const NativeSource words(source, dest->mDisplay);
    source->CommitBits();
    const unsigned char* runs = source->GetRLAdditiveData(dest->mDisplay);
    const SurfaceRows rows(dest->mLockedBits, dest->mLockedPitch, format.Is16());
    const Columns columns{x, srcRect.mWidth, mirror};
    WalkRuns(
        runs, source->mWidth, srcRect, [&](long i) { return (words[i] & 0xFFFFFF) == 0; },
        [&](long i, int column, int row) {
            const int dx = columns(column);
            rows.Set(dx, y + row, AddPixel(format, color, white, words[i], rows.Get(dx, y + row)));
        });
    return true;
}

// The additive blits, plain and mirrored: the source's runs added onto the locked surface.
bool AddOntoSurface(NativeImage* dest, Image* src, int x, int y, const TRect<int>& srcRect, const Color& color,
                    bool mirror) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr || dest->mDisplay == nullptr)
        return false;
    dest->GenerateDDSurface();
    if (!dest->LockSurface())
        return false;
    AddRuns(dest, source, x, y, srcRect, color, mirror);
    dest->UnlockSurface();
    return true;
}

} // namespace

bool NativeImage::NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr || mDisplay == nullptr)
        return false;
    source->CommitBits();
    auto* nativeSource = dynamic_cast<NativeImage*>(src);
    const bool white = IsWhite(color);
    if (!source->mHasAlpha && white && nativeSource != nullptr && nativeSource->HasSurface() &&
        (mVideoMemory || !nativeSource->mVideoMemory)) {
        // The surface copy needs both surfaces unlocked; an enclosing lock is taken back after.
        if (mSurfaceLockCount > 0)
            UnlockSurfaceInternal();
        SurfaceBlt(nativeSource, srcRect, TRect<int>(x, y, srcRect.mWidth, srcRect.mHeight));
        if (mSurfaceLockCount > 0)
            LockSurfaceInternal();
        return true;
    }
    GenerateDDSurface();
    if (!LockSurface())
        return false;
    const NativePixelFormat format(*mDisplay);
    if (!source->mHasAlpha && white) {
        const NativeSource words(source, mDisplay);
        const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
        const bool hasTrans = source->mHasTrans;
        for (int row = 0; row < srcRect.mHeight; ++row) {
            const long rowStart = static_cast<long>(srcRect.mY + row) * source->mWidth + srcRect.mX;
            for (int column = 0; column < srcRect.mWidth; ++column) {
                const std::uint32_t s = words[rowStart + column];
                if (!hasTrans || (s >> 24) != 0)
                    rows.Set(x + column, y + row, s);
            }
        }
    } else {
        BlendRuns(this, source, x, y, srcRect, color, false);
    }
    UnlockSurface();
    return true;
}

bool NativeImage::AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    return AddOntoSurface(this, src, x, y, srcRect, color, false);
}

bool NativeImage::NormalBltMirror(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr || mDisplay == nullptr)
        return false;
    source->CommitBits();
    GenerateDDSurface();
    if (!LockSurface())
        return false;
    BlendRuns(this, source, x, y, srcRect, color, true);
    UnlockSurface();
    return true;
}

bool NativeImage::AdditiveBltMirror(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    return AddOntoSurface(this, src, x, y, srcRect, color, true);
}

} // namespace Tolo
