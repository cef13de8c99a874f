// NativeImage fills: rectangles (normal and additive), polygons on the 3D screen and
// coverage-weighted scan lines.
#include "graphics/software/NativeImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"
#include "graphics/software/NativeAdditive.h"
#include "graphics/software/NativePixelFormat.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace Tolo {

// The 3D branch returns even when the display has no 3D interface, so nothing is drawn and nothing
// falls back. The non-surface data is discarded only when a native fill reports success. A failed
// lock, a missing display or a draw mode other than normal or additive leaves that data untouched.
void NativeImage::FillRect(const TRect<int>& rect, const Color& color, int drawMode) {
    if (Is3D()) {
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->FillRect(rect, color, drawMode);
        return;
    }
    if (!CanDrawNatively()) {
        MemoryImage::FillRect(rect, color, drawMode);
        return;
    }
    bool drew = false;
    if (drawMode == DRAW_MODE_NORMAL)
        drew = NormalFillRect(rect, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        drew = AdditiveFillRect(rect, color);
    if (drew)
        DeleteAllNonSurfaceData();
}

// Returns false only off the 3D screen, which lets the caller draw the polygon another way. On the
// 3D screen it returns true even when there is no interface to draw with. The trailing bool
// parameter is ignored.
bool NativeImage::PolyFill3D(const TPoint<int>* vertices, int numVertices, const TRect<int>* clipRect,
                             const Color& color, int drawMode, int tx, int ty, bool) {
    if (!Is3D())
        return false;
    if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
        mDisplay->m3DInterface->FillPoly(vertices, numVertices, clipRect, color, drawMode, tx, ty);
    return true;
}

// Returns false when there is no display or the surface cannot be locked. The rectangle is written
// as given, with no clipping in this method.
bool NativeImage::NormalFillRect(const TRect<int>& rect, const Color& color) {
    if (mDisplay == nullptr)
        return false;
    GenerateDDSurface();
    if (!LockSurface())
        return false;
    const NativePixelFormat format(*mDisplay);
    const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
    const std::uint32_t a = ColorComponent(color.mAlpha);
    const std::uint32_t cc[3] = {ColorComponent(color.mRed), ColorComponent(color.mGreen), ColorComponent(color.mBlue)};
    // 16-bit forms add the mask before the shift; the 32-bit opaque form has no rounding
    // term, so 255 on an 8-bit channel is stored as 254. Premultiplying rounds with 128 on
    // 16-bit displays and 127 on 32-bit ones.
    const bool is16 = format.Is16();
    // Worked number for a 16-bit red mask 0xF800 with channel 255: 0xF800*255 = 0xF70800, plus the
    // mask gives 0xF80000, and >>8 then &mask gives 0xF800, which is full red.
    if (a == 255) {
        std::uint32_t value = 0;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t m = format.mask[c];
            value |= (((m * cc[c]) + (is16 ? m : 0)) >> 8) & m;
        }
        for (int row = 0; row < rect.mHeight; ++row)
            for (int column = 0; column < rect.mWidth; ++column)
                rows.Set(rect.mX + column, rect.mY + row, value);
    } else {
        // inv is 256 - a, so with a = 0 the destination term is (d&m)*256>>8, which gives back the
        // destination channel.
        const std::uint32_t inv = 256 - a;
        const std::uint32_t rounding = is16 ? 128 : 127;
        std::uint32_t premultiplied = 0;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t m = format.mask[c];
            // Each channel is premultiplied to 0..255 first, then mapped into its mask. Example on
            // 32-bit green (mask 0xFF00) with a = 128 and cc = 200: (25600+127)>>8 = 100;
            // 0xFF00*100 + 0xFF00 = 0x649B00; >>8 then &mask gives 0x6400, which is 100.
            premultiplied += ((m * ((a * cc[c] + rounding) >> 8) + m) >> 8) & m;
        }
        for (int row = 0; row < rect.mHeight; ++row) {
            for (int column = 0; column < rect.mWidth; ++column) {
                const std::uint32_t d = rows.Get(rect.mX + column, rect.mY + row);
                std::uint32_t out = premultiplied;
                for (int c = 0; c < 3; ++c) {
                    const std::uint32_t m = format.mask[c];
                    // Continuing that example, a destination green of 200 gives 0xC800*128>>8 =
                    // 0x6400, so out holds 100+100 = 200. The two terms together stay within the
                    // channel, which is why += is enough.
                    out += ((((d & m) * inv) + (is16 ? m : 0)) >> 8) & m;
                }
                rows.Set(rect.mX + column, rect.mY + row, out);
            }
        }
    }
    UnlockSurface();
    return true;
}

bool NativeImage::AdditiveFillRect(const TRect<int>& rect, const Color& color) {
    if (mDisplay == nullptr)
        return false;
    GenerateDDSurface();
    if (!LockSurface())
        return false;
    const NativePixelFormat format(*mDisplay);
    const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
    // AdditiveFillRows does the per-pixel work. This method only brackets it with the surface lock
    // and unlock.
    AdditiveFillRows(rows, format, rect, color);
    UnlockSurface();
    return true;
}

void NativeImage::FillScanLinesWithCoverage(const Span* spans, int numSpans, const Color& color, int drawMode,
                                            const unsigned char* coverage, int coverageLeft, int coverageTop,
                                            int coverageWidth, int coverageHeight) {
    if (numSpans <= 0)
        return;
    if (Is3D()) {
        // Bounding box of the spans. Each span covers a single row, so top and bottom come from mY
        // alone.
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        for (int i = 0; i < numSpans; ++i) {
            left = std::min(left, spans[i].mX);
            right = std::max(right, spans[i].mX + spans[i].mWidth - 1);
            top = std::min(top, spans[i].mY);
            bottom = std::max(bottom, spans[i].mY);
        }
        // This is reached when no span has any width. Example: a lone span at x = 10 with width 0
        // gives right = 9, which is less than left = 10.
        if (right < left)
            return;
        // The spans and the coverage origin are moved by the same offset, so every lookup still
        // reads the same coverage byte. Example: a span at x = 10 with left = 10 becomes x = 0;
        // coverageLeft 8 becomes -2; the index is 0-(-2) = 2, as 10-8 was before.
        std::unique_ptr<Span[]> shifted(new Span[numSpans]);
        for (int i = 0; i < numSpans; ++i) {
            shifted[i] = spans[i];
            shifted[i].mX -= left;
            shifted[i].mY -= top;
        }
        MemoryImage temporary; // bound to the global application
        temporary.Create(right - left + 1, bottom - top + 1);
        temporary.FillScanLinesWithCoverage(shifted.get(), numSpans, color, drawMode, coverage, coverageLeft - left,
                                            coverageTop - top, coverageWidth, coverageHeight);
        // The temporary already holds the blended result. It is put on the 3D screen as one
        // white-tinted blit in the same draw mode.
        Blt(&temporary, left, top, TRect<int>(0, 0, temporary.mWidth, temporary.mHeight), Color::White, drawMode);
        return;
    }
    // An image with alpha, or without a surface on a 3D display, fills its pixel words
    // like every other primitive does; filling the surface would lose the alpha.
    if (!CanDrawNatively()) {
        MemoryImage::FillScanLinesWithCoverage(spans, numSpans, color, drawMode, coverage, coverageLeft, coverageTop,
                                               coverageWidth, coverageHeight);
        return;
    }
    // Every return before the lock skips DeleteAllNonSurfaceData at the end.
    if (mDisplay == nullptr)
        return;
    GenerateDDSurface();
    if (!LockSurface())
        return;
    const NativePixelFormat format(*mDisplay);
    const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
    const std::uint32_t scaled = format.Scaled(color);
    const std::uint32_t a = ColorComponent(color.mAlpha);
    for (int s = 0; s < numSpans; ++s) {
        const Span& span = spans[s];
        for (int i = 0; i < span.mWidth; ++i) {
            const int x = span.mX + i;
            // The coverage mask is read row-major with coverageWidth bytes per row, positioned by
            // coverageLeft and coverageTop.
            const std::uint32_t cov =
                coverage[(x - coverageLeft) + static_cast<long>(span.mY - coverageTop) * coverageWidth];
            // (cov + 1) here, so full coverage at full alpha weighs 255 of 256.
            const std::uint32_t w = ((cov + 1) * a) >> 8;
            const std::uint32_t d = rows.Get(x, span.mY);
            std::uint32_t out = 0;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t m = format.mask[c];
                // Each channel result is masked to its own bits, so OR-ing the three channels
                // together cannot mix them.
                out |= ((((d & m) * (256 - w)) + ((scaled & m) * w)) >> 8) & m;
            }
            rows.Set(x, span.mY, out);
        }
    }
    UnlockSurface();
    DeleteAllNonSurfaceData();
}

} // namespace Tolo
