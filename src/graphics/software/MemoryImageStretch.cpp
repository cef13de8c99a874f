#include "graphics/MemoryImage.h"
#include "graphics/software/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Tolo {

namespace {

// Source words of one image: its palette read in place, or its pixel words.
class PaletteOrBits {
public:
    explicit PaletteOrBits(MemoryImage* src)
        : mTable(src->mColorTable), mIndices(src->mColorIndices),
          mBits(src->mColorTable != nullptr ? nullptr : src->GetBits()) {}
    std::uint32_t operator[](long i) const { return mBits != nullptr ? mBits[i] : mTable[mIndices[i]]; }

private:
    const std::uint32_t* mTable;
    const unsigned char* mIndices;
    const std::uint32_t* mBits;
};

// Filter accumulator: weighted channel sums in the order blue, green, red, alpha.
struct Cell {
    std::int32_t mSum[4];
};

void AddWeighted(Cell& cell, std::int32_t weight, std::uint32_t word) {
    for (int ch = 0; ch < 4; ++ch)
        cell.mSum[ch] += weight * static_cast<std::int32_t>((word >> (8 * ch)) & 0xFF);
}

void AddWeighted(Cell& cell, std::int32_t weight, const Cell& from) {
    for (int ch = 0; ch < 4; ++ch)
        cell.mSum[ch] += weight * from.mSum[ch];
}

bool StretchClip(const TRect<int>& srcRect, const TRect<int>& clipRect, const TRect<int>& destRect, bool mirror,
                 TRect<double>& srcOut, TRect<int>& destOut) {
    // A destination without area has no finite scale: decided here, not through NaN.
    if (destRect.mWidth <= 0 || destRect.mHeight <= 0)
        return false;
    destOut = destRect.Intersection(clipRect);
    const double kx = static_cast<double>(srcRect.mWidth) / destRect.mWidth;
    const double ky = static_cast<double>(srcRect.mHeight) / destRect.mHeight;
    // Mirrored, the destination's right-hand cut removes source columns on the left.
    const int cutLeft =
        mirror ? (destRect.mX + destRect.mWidth) - (destOut.mX + destOut.mWidth) : destOut.mX - destRect.mX;
    srcOut.mX = srcRect.mX + kx * cutLeft;
    srcOut.mY = srcRect.mY + ky * (destOut.mY - destRect.mY);
    srcOut.mWidth = srcRect.mWidth + kx * (destOut.mWidth - destRect.mWidth);
    srcOut.mHeight = srcRect.mHeight + ky * (destOut.mHeight - destRect.mHeight);
    return srcOut.mWidth > 0 && srcOut.mHeight > 0;
}

bool InsideImage(const TRect<int>& rect, const Image& image) {
    return rect.mX >= 0 && rect.mY >= 0 && rect.mWidth >= 0 && rect.mHeight >= 0 &&
           rect.mX <= image.mWidth - rect.mWidth && rect.mY <= image.mHeight - rect.mHeight;
}

} // namespace

bool MemoryImage::StretchBltClipHelper(const TRect<int>& srcRect, const TRect<int>& clipRect,
                                       const TRect<int>& destRect, TRect<double>& srcOut, TRect<int>& destOut) {
    return StretchClip(srcRect, clipRect, destRect, false, srcOut, destOut);
}

bool MemoryImage::StretchBltMirrorClipHelper(const TRect<int>& srcRect, const TRect<int>& clipRect,
                                             const TRect<int>& destRect, TRect<double>& srcOut, TRect<int>& destOut) {
    return StretchClip(srcRect, clipRect, destRect, true, srcOut, destOut);
}

void MemoryImage::StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect,
                             const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    // A source rectangle reaching outside its image would be read past the pixels.
    if (!InsideImage(srcRect, *src))
        return;
    TRect<double> srcOut;
    TRect<int> destOut;
    if (!StretchBltClipHelper(srcRect, clipRect, destRect, srcOut, destOut))
        return;
    if (fastStretch)
        FastStretchBlt(src, destOut, srcOut, color, drawMode);
    else
        SlowStretchBlt(src, destOut, srcOut, color, drawMode);
}

void MemoryImage::FastStretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                                 const Color& color, int) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    auto* source = dynamic_cast<MemoryImage*>(src);
    // Only the plain colour draws; a tinted fast stretch leaves the destination as it is.
    if (source != nullptr && color == Color::White) {
        std::uint32_t* bits = GetBits();
        const std::uint32_t* srcBits = source->GetBits();
        const double stepX = srcRect.mWidth / destRect.mWidth;
        const double stepY = srcRect.mHeight / destRect.mHeight;
        const int lastCol = source->mWidth - 1;
        const int lastRow = source->mHeight - 1;
        double fy = srcRect.mY;
        for (int r = 0; r < destRect.mHeight; ++r, fy += stepY) {
            // Rounding in the running sums must never step past the source's last pixel.
            const std::uint32_t* srcRow =
                srcBits + static_cast<long>(std::min(static_cast<int>(fy), lastRow)) * source->mWidth;
            std::uint32_t* dest = bits + static_cast<long>(destRect.mY + r) * mWidth + destRect.mX;
            double fx = srcRect.mX;
            for (int col = 0; col < destRect.mWidth; ++col, fx += stepX) {
                const std::uint32_t s = srcRow[std::min(static_cast<int>(fx), lastCol)];
                const std::uint32_t a = s >> 24;
                if (a == 0)
                    continue;
                const std::uint32_t d = dest[col];
                const std::uint32_t da = d >> 24;
                const std::uint32_t outA = da + (a * (255 - da)) / 255;
                const std::uint32_t w = (a * 255) / outA;
                const std::uint32_t rb = ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF;
                const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((s & 0xFF00) * w) >> 8)) & 0xFF00;
                dest[col] = outA << 24 | rb | g;
            }
        }
    }
    BitsChanged();
}

void MemoryImage::SlowStretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect, const Color&,
                                 int) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    std::uint32_t* bits = GetBits();
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr)
        return;
    const PaletteOrBits words(source);
    const TRect<int>& D = destRect;
    const TRect<double>& S = srcRect;

    int x0 = static_cast<int>(std::floor(S.mX));
    int y0 = static_cast<int>(std::floor(S.mY));
    int sw = static_cast<int>(std::ceil(S.mX - x0 + S.mWidth));
    int sh = static_cast<int>(std::ceil(S.mY - y0 + S.mHeight));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    sw = std::min(sw, source->mWidth - x0);
    sh = std::min(sh, source->mHeight - y0);
    if (sw <= 0 || sh <= 0 || D.mWidth <= 0 || D.mHeight <= 0)
        return;

    // Cell k >= 1 stands for destination column k - 1; cell 0 takes the share of a partly
    // covered first source column lying left of the destination.
    const int cells = D.mWidth + 4;
    std::vector<Cell> across(static_cast<size_t>(sh) * cells, Cell{});
    std::vector<Cell> down(static_cast<size_t>(D.mHeight + 4) * cells, Cell{});
    const auto acrossCell = [&](int row, int cell) -> Cell& { return across[static_cast<size_t>(row) * cells + cell]; };
    const auto downCell = [&](int row, int cell) -> Cell& { return down[static_cast<size_t>(row) * cells + cell]; };
    const auto inCells = [&](int cell) { return cell >= 0 && cell < cells; };
    const auto pixel = [&](int col, int row) {
        return words[static_cast<long>(row) * source->mWidth + std::clamp(col, 0, source->mWidth - 1)];
    };

    // Across: weights scaled by 257.
    if (S.mWidth < D.mWidth) {
        const double step = D.mWidth == 1 ? S.mWidth : (S.mWidth - 1) / (D.mWidth - 1);
        for (int c = 0; c < D.mWidth; ++c) {
            const double fx = S.mX + step * c;
            const int ix = static_cast<int>(fx);
            const std::int32_t w1 = static_cast<std::int32_t>((1 - (fx - ix)) * 257);
            const std::int32_t w2 = 257 - w1;
            // At the image's last column its own pixel stands in for the missing neighbour.
            const int next = std::min(ix + 1, source->mWidth - 1);
            for (int j = 0; j < sh; ++j) {
                Cell& cell = acrossCell(j, c + 1);
                AddWeighted(cell, w1, pixel(ix, y0 + j));
                AddWeighted(cell, w2, pixel(next, y0 + j));
            }
        }
    } else {
        const double scale = D.mWidth / S.mWidth;
        const std::int32_t wfull = static_cast<std::int32_t>(scale * 257);
        for (int i = 0; i < sw; ++i) {
            const double start = scale * (i + x0 - S.mX) + 1;
            const int c0 = static_cast<int>(start);
            const int c1 = static_cast<int>(start + scale);
            for (int j = 0; j < sh; ++j) {
                const std::uint32_t p = pixel(x0 + i, y0 + j);
                if (c0 == c1) {
                    if (inCells(c0))
                        AddWeighted(acrossCell(j, c0), wfull, p);
                    continue;
                }
                if (inCells(c0))
                    AddWeighted(acrossCell(j, c0), static_cast<std::int32_t>((c1 - start) * 257), p);
                if (inCells(c0 + 1))
                    AddWeighted(acrossCell(j, c0 + 1), static_cast<std::int32_t>((start + scale - c1) * 257), p);
            }
        }
    }

    // Down, on whole rows of cells: weights scaled by 256.
    const auto addRow = [&](int toRow, std::int32_t weight, int fromRow) {
        if (toRow < 0 || toRow >= D.mHeight + 4)
            return;
        for (int k = 0; k < cells; ++k)
            AddWeighted(downCell(toRow, k), weight, acrossCell(fromRow, k));
    };
    if (S.mHeight < D.mHeight) {
        const double step = D.mHeight == 1 ? S.mHeight : (S.mHeight - 1) / (D.mHeight - 1);
        for (int r = 0; r < D.mHeight; ++r) {
            const double fy = step * r + (S.mY - std::trunc(S.mY));
            const int iy = std::clamp(static_cast<int>(fy), 0, sh - 1);
            const std::int32_t w1 = static_cast<std::int32_t>((1 - (fy - iy)) * 256);
            const std::int32_t w2 = 256 - w1;
            const int next = iy == sh - 1 ? iy : iy + 1;
            addRow(r + 1, w1, iy);
            addRow(r + 1, w2, next);
        }
    } else {
        const double scale = D.mHeight / S.mHeight;
        const std::int32_t wfull = static_cast<std::int32_t>(scale * 256);
        for (int j = 0; j < sh; ++j) {
            const double start = scale * (j + y0 - S.mY) + 1;
            const int r0 = static_cast<int>(std::floor(start));
            const int r1 = static_cast<int>(std::floor(start + scale));
            if (r0 == r1) {
                addRow(r1, wfull, j);
                continue;
            }
            addRow(r0, static_cast<std::int32_t>((r1 - start) * 256), j);
            addRow(r1, static_cast<std::int32_t>((start + scale - r1) * 256), j);
        }
    }

    for (int r = 0; r < D.mHeight; ++r) {
        std::uint32_t* dest = bits + static_cast<long>(D.mY + r) * mWidth + D.mX;
        for (int c = 0; c < D.mWidth; ++c) {
            const Cell& cell = downCell(r + 1, c + 1);
            std::uint32_t f[4];
            for (int ch = 0; ch < 4; ++ch)
                f[ch] = static_cast<std::uint32_t>(std::clamp(cell.mSum[ch] >> 16, 0, 255));
            std::uint32_t A = f[3];
            if (A == 0)
                continue;
            std::uint32_t keep = 256 - A;
            if (A >= 250) {
                A = 255;
                keep = 1;
            }
            const std::uint32_t d = dest[c];
            const std::uint32_t da = d >> 24;
            std::uint32_t out = (da + ((255 - da) * A) / 255) << 24;
            for (int ch = 0; ch < 3; ++ch) {
                const int shift = 8 * ch;
                const std::uint32_t dc = (d >> shift) & 0xFF;
                out |= std::min<std::uint32_t>(((dc * keep) >> 8) + ((f[ch] * A) >> 8), 255) << shift;
            }
            dest[c] = out;
        }
    }
    BitsChanged();
}

} // namespace Tolo
