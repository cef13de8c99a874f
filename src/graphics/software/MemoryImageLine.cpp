/*
 * Draws lines into a software image's 32-bit pixels. Horizontal and vertical lines become
 * one-pixel-thick FillRect calls in every mode. Slanted lines either go through an integer
 * Bresenham walk that hands each pixel to a normal or an additive blending lambda, or through a
 * walk with a 16.16 error that blends a main pixel and a neighbour weighted by that error. Every
 * drawing call ends with BitsChanged, the axis case through FillRect.
 */
#include "graphics/MemoryImage.h"
#include "graphics/software/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tolo {

namespace {

// Truncates toward zero, so -0.5 becomes 0, not -1.
int Trunc(double v) { return static_cast<int>(v); }

// Axis-aligned lines (a single point included) are rectangle fills; false for a slanted line.
bool FillAxisLine(MemoryImage& image, double startX, double startY, double endX, double endY, const Color& color,
                  int drawMode) {
    // Checked first, so a single point becomes a 1 by 1 fill. Example: x from 2.7 to 5.2 truncates
    // to 2 and 5, giving a width of 4 that covers columns 2 to 5.
    if (startY == endY) {
        const int x = Trunc(std::min(startX, endX));
        const int y = Trunc(startY);
        image.FillRect(TRect<int>(x, y, Trunc(std::max(startX, endX)) - x + 1, 1), color, drawMode);
        return true;
    }
    if (startX == endX) {
        const int x = Trunc(startX);
        const int y = Trunc(std::min(startY, endY));
        image.FillRect(TRect<int>(x, y, 1, Trunc(std::max(startY, endY)) - y + 1), color, drawMode);
        return true;
    }
    return false;
}

// One Bresenham walk over double end points; plot(x, y) writes a pixel. The plain walk
// starts its decision value without the end point's fraction.
template <class Plot>
void WalkLine(double startX, double startY, double endX, double endY, bool withFraction, Plot plot) {
    const double minX = std::min(startX, endX);
    const double maxX = std::max(startX, endX);
    const double minY = std::min(startY, endY);
    const double maxY = std::max(startY, endY);
    double dx = endX - startX;
    double dy = endY - startY;
    const auto outside = [&](int x, int y) { return x < minX || y < minY || x > maxX || y > maxY; };

    // The walk is x-major only when the truncated run along x is strictly longer, so an exact
    // diagonal takes the y-major branch.
    if (std::abs(Trunc(dy)) < std::abs(Trunc(dx))) {
        // Swapping the ends makes the walk always move toward larger x, with yStep carrying the
        // vertical direction.
        if (dx < 0) {
            std::swap(startX, endX);
            std::swap(startY, endY);
            dx = -dx;
            dy = -dy;
        }
        int yStep = 1;
        if (dy < 0) {
            yStep = -1;
            dy = -dy;
        }
        const int ix = Trunc(startX);
        int iy = Trunc(startY);
        plot(ix, iy);
        const int incE = Trunc(2 * dy);
        const int incNE = Trunc(2 * (dy - dx));
        // Example from (0,0) to (4,2): incE 4, incNE -4 and d 0 plot (0,0), (1,0), (2,1), (3,1)
        // and (4,2), stepping y whenever d is above 0. With the fraction, a start lower in its
        // pixel raises d and makes the first step come sooner.
        int d = withFraction ? Trunc(incE * (startY - iy) + Trunc(2 * dy - dx)) : Trunc(2 * dy - dx);
        // The bound is tested against endX as a double, so x runs through the last whole column at
        // or before it.
        for (int x = Trunc(startX + 1); x <= endX; ++x) {
            if (d > 0) {
                d += incNE;
                iy += yStep;
                // A step that leaves the bounding box of the two end points ends the line early.
                if (outside(x, iy))
                    return;
            } else {
                d += incE;
            }
            plot(x, iy);
        }
        return;
    }

    if (dy < 0) {
        std::swap(startX, endX);
        std::swap(startY, endY);
        dx = -dx;
        dy = -dy;
    }
    int xStep = 1;
    if (dx < 0) {
        xStep = -1;
        dx = -dx;
    }
    int ix = Trunc(startX);
    const int iy = Trunc(startY);
    plot(ix, iy);
    const int incE = Trunc(2 * dx);
    const int incNE = Trunc(2 * (dx - dy));
    int d = withFraction ? Trunc(incE * (startX - ix) + Trunc(2 * dx - dy)) : Trunc(2 * dx - dy);
    for (int y = Trunc(startY + 1); y <= endY; ++y) {
        if (d > 0) {
            d += incNE;
            ix += xStep;
            if (outside(ix, y))
                return;
        } else {
            d += incE;
        }
        plot(ix, y);
    }
}

} // namespace

void MemoryImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) {
    // FillRect has already marked the pixels changed, hence the early return. FillRect also
    // ignores the draw mode, so axis lines blend normally even in additive mode.
    if (FillAxisLine(*this, startX, startY, endX, endY, color, drawMode))
        return;
    // Draw modes other than normal and additive leave slanted lines undrawn, though the bits are
    // still marked changed.
    if (drawMode == DRAW_MODE_NORMAL)
        NormalDrawLine(startX, startY, endX, endY, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        AdditiveDrawLine(startX, startY, endX, endY, color);
    BitsChanged();
}

void MemoryImage::DrawLineAA(double startX, double startY, double endX, double endY, const Color& color, int drawMode) {
    if (FillAxisLine(*this, startX, startY, endX, endY, color, drawMode))
        return;
    if (drawMode == DRAW_MODE_NORMAL)
        NormalDrawLineAA(startX, startY, endX, endY, color);
    BitsChanged();
}

void MemoryImage::NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color) {
    std::uint32_t* bits = GetBits();
    const std::uint32_t a = PixelBlend::Component(color.mAlpha);
    const std::uint32_t channels[3] = {PixelBlend::Component(color.mRed), PixelBlend::Component(color.mGreen),
                                       PixelBlend::Component(color.mBlue)};
    // The colour part each pixel receives; opaque lines write it as it is (255 maps to 254).
    std::uint32_t part[3];
    for (int i = 0; i < 3; ++i) {
        // Example at alpha 128 with channel 200: premultiplied (25600 + 128) >> 8 = 100, then part
        // (25500 + 127) >> 8 = 100. A destination channel of 100 adds (100 * 128 + 127) >> 8 = 50,
        // for 150.
        const std::uint32_t premultiplied = a == 255 ? channels[i] : (a * channels[i] + 128) >> 8;
        part[i] = (premultiplied * 255 + 127) >> 8;
    }
    const long width = mWidth;
    // plot writes without bounds tests, so the line must lie inside the image.
    WalkLine(startX, startY, endX, endY, true, [&](int x, int y) {
        std::uint32_t& pixel = bits[y * width + x];
        // Written pixels are always opaque, whatever the destination alpha.
        std::uint32_t out = 0xFF000000;
        for (int i = 0; i < 3; ++i) {
            const int shift = 16 - 8 * i;
            std::uint32_t value = part[i];
            if (a != 255)
                value += (((pixel >> shift) & 0xFF) * (256 - a) + 127) >> 8;
            out |= std::min<std::uint32_t>(value, 255) << shift;
        }
        pixel = out;
    });
}

void MemoryImage::AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color) {
    std::uint32_t* bits = GetBits();
    const unsigned char* clamp = AdditiveClampTable();
    const std::uint32_t a = PixelBlend::Component(color.mAlpha);
    // Each channel adds colour scaled by alpha; for example, alpha 128 and red 200 add 100. The
    // sum, up to 255 + 255, indexes the clamp table.
    const std::uint32_t add[3] = {(a * PixelBlend::Component(color.mRed)) / 255,
                                  (a * PixelBlend::Component(color.mGreen)) / 255,
                                  (a * PixelBlend::Component(color.mBlue)) / 255};
    const long width = mWidth;
    WalkLine(startX, startY, endX, endY, false, [&](int x, int y) {
        std::uint32_t& pixel = bits[y * width + x];
        std::uint32_t out = 0xFF000000;
        for (int i = 0; i < 3; ++i) {
            const int shift = 16 - 8 * i;
            out |= static_cast<std::uint32_t>(clamp[((pixel >> shift) & 0xFF) + add[i]]) << shift;
        }
        pixel = out;
    });
}

void MemoryImage::NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color) {
    std::uint32_t* bits = GetBits();
    const std::uint32_t c = PixelBlend::ColorWord(color);
    const std::uint32_t alpha = c >> 24;

    int ix0 = Trunc(startX);
    int iy0 = Trunc(startY);
    int ix1 = Trunc(endX);
    int iy1 = Trunc(endY);
    // The ends are ordered so the walk always moves toward larger y; xdir carries the horizontal
    // direction.
    if (iy1 < iy0) {
        std::swap(startX, endX);
        std::swap(startY, endY);
        std::swap(ix0, ix1);
        std::swap(iy0, iy1);
    }
    int dxi = ix1 - ix0;
    const int dyi = iy1 - iy0;
    double fdx = endX - startX;
    const double fdy = endY - startY;
    int xdir = 1;
    if (dxi < 0) {
        dxi = -dxi;
        fdx = -fdx;
        xdir = -1;
    }

    // The start's fractional offsets seed the 16.16 error: (2.5, 3.5) gives 0.25 * 0.5 * 65536 =
    // 8192.
    std::uint32_t err = static_cast<std::uint32_t>(std::abs(startX - ix0) * std::abs(startY - iy0) * 65536);
    const auto blend = [&](int x, int y, std::uint32_t k) {
        // Lines arrive clipped, yet the walk may still step past an edge: never write there.
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return;
        std::uint32_t& pixel = bits[static_cast<long>(y) * mWidth + x];
        pixel = PixelBlend::OverAlphaDest(pixel, c, k);
    };
    const auto mainWeight = [&]() {
        const std::uint32_t e = err >> 8;
        // Example: err 16384 gives e 64, so an opaque line gives the main pixel weight 191 and the
        // side pixel weight 64.
        return alpha < 255 ? ((255 - e) * (alpha + 1)) >> 8 : 255 - e;
    };
    const auto sideWeight = [&]() {
        const std::uint32_t e = err >> 8;
        return alpha < 255 ? (e * (alpha + 1)) >> 8 : e;
    };
    // The per-step fraction. When both ends share a pixel column (or row) the real delta may
    // point the other way; such a step is taken as 0 instead of wrapping to a huge value.
    const auto step = [](double along, double across) -> std::uint32_t {
        if (across == 0 || along / across <= 0)
            return 0;
        return static_cast<std::uint32_t>(std::min(along / across * 65536, 4294967295.0));
    };

    int ix = ix0;
    int iy = iy0;
    // Steep lines walk y and carry into x when the error passes 0xFFFF; their side pixel is the
    // horizontal neighbour in the walk's direction. Shallow lines walk x and carry into y, and
    // their side pixel is always the one below.
    if (dxi < dyi) {
        const std::uint32_t g = step(fdx, fdy);
        blend(ix, iy, mainWeight());
        for (int n = 0; n < dyi - 1; ++n) {
            err += g;
            if (err > 0xFFFF) {
                err &= 0xFFFF;
                ix += xdir;
            }
            ++iy;
            blend(ix, iy, mainWeight());
            blend(ix + xdir, iy, sideWeight());
        }
    } else {
        const std::uint32_t g = step(fdy, fdx);
        blend(ix, iy, mainWeight());
        for (int n = 0; n < dxi - 1; ++n) {
            err += g;
            if (err > 0xFFFF) {
                err &= 0xFFFF;
                ++iy;
            }
            ix += xdir;
            blend(ix, iy, mainWeight());
            blend(ix, iy + 1, sideWeight());
        }
    }
    // The end point is blended again even when the walk already reached it.
    blend(ix1, iy1, mainWeight());
}

void MemoryImage::AdditiveDrawLineAA(double, double, double, double, const Color&) {}

} // namespace Tolo
