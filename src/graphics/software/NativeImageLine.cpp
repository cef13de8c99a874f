// NativeImage lines: horizontal and vertical ones as fills, others by a sub-pixel
// Bresenham walk, and anti-aliased ones by a 16.16 walk that shares each step between
// two pixels.
#include "graphics/software/NativeImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"
#include "graphics/software/NativeAdditive.h"
#include "graphics/software/NativeLineWalk.h"
#include "graphics/software/NativePixelFormat.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tolo {

namespace {

// Truncates toward zero rather than flooring, so -0.5 becomes 0 and not -1.
int Trunc(double value) { return static_cast<int>(value); }

using NativeLineWalk::WalkLine;

// A 16.16 step per major pixel. A step against the walk (the real delta and its truncated
// counterpart disagree in sign) counts as 0 rather than wrapping the fraction; steps that
// would pass a whole pixel are held to one.
std::uint32_t AAStep(double minor, double major) {
    // The negated test also rejects NaN, as well as zero and negative majors.
    if (!(major > 0.0))
        return 0;
    const double step = minor / major * 65536.0;
    if (!(step > 0.0))
        return 0;
    // Example: a minor of 3 over a major of 2 gives 98304, which is held to 65536, one whole pixel
    // per step.
    return static_cast<std::uint32_t>(std::min(step, 65536.0));
}

} // namespace

void NativeImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) {
    DrawLineOnSurface(startX, startY, endX, endY, color, drawMode, false);
}

void NativeImage::DrawLineAA(double startX, double startY, double endX, double endY, const Color& color, int drawMode) {
    DrawLineOnSurface(startX, startY, endX, endY, color, drawMode, true);
}

// Both line kinds share their routing: 3D hand-off, the memory fallback, straight lines as fills.
void NativeImage::DrawLineOnSurface(double startX, double startY, double endX, double endY, const Color& color,
                                    int drawMode, bool antiAliased) {
    // The anti-aliased flag is not passed to the 3D interface, so both line kinds reach the same
    // DrawLine there.
    if (Is3D()) {
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->DrawLine(startX, startY, endX, endY, color, drawMode);
        return;
    }
    // The flags as they stand: lines test them before CommitBits.
    if (mHasAlpha || mHasTrans || !SurfacePossible()) {
        MemoryImage::DrawLine(startX, startY, endX, endY, color, drawMode);
        return;
    }
    // A horizontal line becomes a one-row FillRect over the truncated ends, drawn inclusively.
    // Example: x from 7.8 to 3.2 gives left 3 and width 7-3+1 = 5. FillRect then does its own
    // routing and its own discarding of non-surface data.
    if (startY == endY) {
        const int left = Trunc(std::min(startX, endX));
        FillRect(TRect<int>(left, Trunc(startY), Trunc(std::max(startX, endX)) - left + 1, 1), color, drawMode);
        return;
    }
    if (startX == endX) {
        const int top = Trunc(std::min(startY, endY));
        FillRect(TRect<int>(Trunc(startX), top, 1, Trunc(std::max(startY, endY)) - top + 1), color, drawMode);
        return;
    }
    // Only sloped lines reach this point, so only they commit the bits before locking.
    CommitBits();
    bool drew = false;
    if (drawMode == DRAW_MODE_NORMAL)
        drew = antiAliased ? NormalDrawLineAA(startX, startY, endX, endY, color)
                           : NormalDrawLine(startX, startY, endX, endY, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        drew = antiAliased ? AdditiveDrawLineAA(startX, startY, endX, endY, color)
                           : AdditiveDrawLine(startX, startY, endX, endY, color);
    if (drew)
        DeleteAllNonSurfaceData();
}

bool NativeImage::NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color) {
    if (mDisplay == nullptr)
        return false;
    GenerateDDSurface();
    if (!LockSurface())
        return false;
    const NativePixelFormat format(*mDisplay);
    const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
    const std::uint32_t a = ColorComponent(color.mAlpha);
    const std::uint32_t cc[3] = {ColorComponent(color.mRed), ColorComponent(color.mGreen), ColorComponent(color.mBlue)};
    if (a == 255) {
        std::uint32_t value = 0;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t m = format.mask[c];
            // Opaque colour with a half-mask rounding term. On 32-bit green, a channel of 128
            // gives (0xFF00*128 + 0x7F80)>>8 = 0x7FFF, and &mask leaves 127.
            value |= (((m >> 1) + m * cc[c]) >> 8) & m;
        }
        WalkLine(startX, startY, endX, endY, format.Is16(), [&](int x, int y) { rows.Set(x, y, value); });
    } else {
        std::uint32_t premultiplied = 0;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t m = format.mask[c];
            // The premultiply rounds with 128 on every format, unlike the fill, and adds half the
            // mask before the final shift.
            premultiplied += ((m * ((a * cc[c] + 128) >> 8) + (m >> 1)) >> 8) & m;
        }
        WalkLine(startX, startY, endX, endY, false, [&](int x, int y) {
            const std::uint32_t d = rows.Get(x, y);
            std::uint32_t out = premultiplied;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t m = format.mask[c];
                out += ((((d & m) * (256 - a)) + (m >> 1)) >> 8) & m;
            }
            rows.Set(x, y, out);
        });
    }
    UnlockSurface();
    return true;
}

bool NativeImage::AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color) {
    if (mDisplay == nullptr)
        return false;
    GenerateDDSurface();
    if (!LockSurface())
        return false;
    const NativePixelFormat format(*mDisplay);
    const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
    AdditiveLineRows(rows, format, startX, startY, endX, endY, color);
    UnlockSurface();
    return true;
}

bool NativeImage::NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color) {
    if (mDisplay == nullptr)
        return false;
    GenerateDDSurface();
    if (!LockSurface())
        return false;
    const NativePixelFormat format(*mDisplay);
    const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
    const std::uint32_t colorWord = format.Scaled(color);
    const std::uint32_t a = ColorComponent(color.mAlpha);
    const std::uint32_t packed = PackedMask(format);

    // Weights run from 0 to 255. A translucent colour scales them by (a+1)/256. Example: w = 255
    // with a = 127 gives 255*128>>8 = 127.
    const auto plot = [&](int x, int y, std::uint32_t w) {
        // Every plot stays inside the image, whatever the walk's rounding did.
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return;
        const std::uint32_t weight = a == 255 ? w : (w * (a + 1)) >> 8;
        const std::uint32_t d = rows.Get(x, y);
        std::uint32_t out;
        if (!format.Is16()) {
            // Red and blue share one multiply. Each lane's product is at most 255*256, so it stays
            // within the 16 bits between the lanes.
            out = ((((colorWord & 0x00FF00FF) * weight + (d & 0x00FF00FF) * (256 - weight)) >> 8) & 0x00FF00FF) |
                  ((((colorWord & 0xFF00) * weight + (d & 0xFF00) * (256 - weight)) >> 8) & 0xFF00);
        } else if (packed != 0) {
            // For packed 16-bit formats both weights are cut to 5 bits (>>3) and the product is
            // shifted back by 5. The colour part and the destination part are folded separately
            // and then added.
            out = Fold(((Spread(colorWord, packed) * (weight >> 3)) >> 5) & packed) +
                  Fold(((((256 - weight) >> 3) * Spread(d, packed)) >> 5) & packed);
        } else {
            out = 0;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t m = format.mask[c];
                out |= ((((colorWord & m) * weight) + ((d & m) * (256 - weight))) >> 8) & m;
            }
        }
        rows.Set(x, y, out);
    };

    double x1 = startX, y1 = startY, x2 = endX, y2 = endY;
    int X1 = Trunc(x1), Y1 = Trunc(y1), X2 = Trunc(x2), Y2 = Trunc(y2);
    // The endpoints are swapped so the walk always runs with y increasing. X1/Y1 and X2/Y2 are the
    // truncated endpoints.
    if (Y2 < Y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(X1, X2);
        std::swap(Y1, Y2);
    }
    int DX = X2 - X1;
    const int DY = Y2 - Y1;
    double fdx = x2 - x1;
    const double fdy = y2 - y1;
    int columnStep = 1;
    // DX is made non-negative and the direction is kept in columnStep. fdx is flipped with it, so
    // AAStep sees a positive minor when the truncated and real deltas agree.
    if (DX < 0) {
        DX = -DX;
        fdx = -fdx;
        columnStep = -1;
    }
    // The starting fraction is the product of the start's offsets from its truncated pixel, in
    // 16.16. Example: (3.5, 2.5) gives 0.5*0.5*65536 = 16384.
    std::uint32_t e = static_cast<std::uint32_t>(std::fabs(x1 - X1) * std::fabs(y1 - Y1) * 65536.0);
    // Takes the top byte of the 16-bit fraction and inverts it. A fraction of 0 gives 255, 16384
    // gives 255-64 = 191, and 0xFFFF gives 0.
    const auto weightOf = [](std::uint32_t fraction) { return 255 - ((fraction >> 8) & 255); };
    std::uint32_t w = weightOf(e);
    int x = X1, y = Y1;
    plot(x, y, w);
    // Steep lines step in y and share each row between two columns; the other branch steps in x
    // and shares each column between two rows. The loop runs DY-1 times, so with the start and the
    // end plots each row is visited once. Example: DY = 4 gives 5 rows.
    if (DX < DY) {
        const std::uint32_t step = AAStep(fdx, fdy);
        for (int i = 0; i < DY - 1; ++i) {
            e += step;
            // A fraction that passes 0xFFFF carries one pixel along the minor axis and keeps only
            // its remainder.
            if (e > 0xFFFF) {
                e &= 0xFFFF;
                x += columnStep;
            }
            ++y;
            w = weightOf(e);
            plot(x, y, w);
            // The two plots of a step share 255 between them: w on the near pixel and 255-w on its
            // neighbour.
            plot(x + columnStep, y, 255 - w);
        }
    } else {
        const std::uint32_t step = AAStep(fdy, fdx);
        for (int i = 0; i < DX - 1; ++i) {
            e += step;
            if (e > 0xFFFF) {
                e &= 0xFFFF;
                ++y;
            }
            x += columnStep;
            w = weightOf(e);
            plot(x, y, w);
            plot(x, y + 1, 255 - w);
        }
    }
    // The end pixel takes the last weight computed. When neither loop runs, that is the start's
    // weight.
    plot(X2, Y2, w);
    UnlockSurface();
    return true;
}

bool NativeImage::AdditiveDrawLineAA(double, double, double, double, const Color&) { return false; }

} // namespace Tolo
