// The filtered stretch against the cell-by-cell arithmetic it replaced, kept here verbatim as
// the reference: random sources (palettised ones too), fractional source rectangles from
// clipping, enlarged and shrunk axes, destinations with alpha, and sources reaching past the
// image, where the weights grow past what single floats hold exactly.
#include "SoftwareImageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// One running sum per byte of a word, channel ch holding bits 8·ch to 8·ch + 7, so channel 3 is
// alpha; the across pass fills sums with byte × weight and the down pass with sum × weight, so a
// finished cell carries weights of about 257 × 256 per unit of byte.
struct Cell {
    std::int32_t mSum[4];
};

// Adds weight times each of the word's four bytes, each taken as 0 to 255, to the matching sums.
void AddWeighted(Cell& cell, std::int32_t weight, std::uint32_t word) {
    for (int ch = 0; ch < 4; ++ch)
        cell.mSum[ch] += weight * static_cast<std::int32_t>((word >> (8 * ch)) & 0xFF);
}

// Adds weight times another cell's sums; the down pass uses it to fold whole across rows into a
// destination row.
void AddWeighted(Cell& cell, std::int32_t weight, const Cell& from) {
    for (int ch = 0; ch < 4; ++ch)
        cell.mSum[ch] += weight * from.mSum[ch];
}

// Filters the source part S into the rectangle D of dest, whose rows are destWidth words long, and
// blends the result over dest. It works in two passes: across into one row of cells per source
// row, then down into one row of cells per destination row. D must lie inside dest, since its rows
// are addressed unchecked.
void ReferenceSlowStretch(const std::vector<std::uint32_t>& words, int srcWidth, int srcHeight,
                          std::vector<std::uint32_t>& dest, int destWidth, const TRect<int>& destRect,
                          const TRect<double>& srcRect) {
    std::uint32_t* bits = dest.data();
    const TRect<int>& D = destRect;
    const TRect<double>& S = srcRect;

    // The whole columns and rows the source part touches: S.mX 1.5 with width 3 gives x0 1 and sw
    // ceil(0.5 + 3) = 4, so columns 1 to 4.
    int x0 = static_cast<int>(std::floor(S.mX));
    int y0 = static_cast<int>(std::floor(S.mY));
    int sw = static_cast<int>(std::ceil(S.mX - x0 + S.mWidth));
    int sh = static_cast<int>(std::ceil(S.mY - y0 + S.mHeight));
    // The start is raised to 0 and the counts cut at the image's edge; nothing is drawn when
    // either count or either destination side is zero or less.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    sw = std::min(sw, srcWidth - x0);
    sh = std::min(sh, srcHeight - y0);
    if (sw <= 0 || sh <= 0 || D.mWidth <= 0 || D.mHeight <= 0)
        return;

    // Cell k >= 1 stands for destination column k - 1; cell 0 takes the share of a partly
    // covered first source column lying left of the destination.
    const int cells = D.mWidth + 4;
    // across has one row of cells per covered source row, down one per destination row plus
    // margin; down's row r + 1 stands for destination row r, as cell c + 1 does for column c.
    std::vector<Cell> across(static_cast<size_t>(sh) * cells, Cell{});
    std::vector<Cell> down(static_cast<size_t>(D.mHeight + 4) * cells, Cell{});
    const auto acrossCell = [&](int row, int cell) -> Cell& { return across[static_cast<size_t>(row) * cells + cell]; };
    const auto downCell = [&](int row, int cell) -> Cell& { return down[static_cast<size_t>(row) * cells + cell]; };
    const auto inCells = [&](int cell) { return cell >= 0 && cell < cells; };
    // Only the column is clamped into the image; rows stay inside because sh was cut at the
    // image's height.
    const auto pixel = [&](int col, int row) {
        return words[static_cast<long>(row) * srcWidth + std::clamp(col, 0, srcWidth - 1)];
    };

    // Across: weights scaled by 257.
    if (S.mWidth < D.mWidth) {
        // Enlarging: destination column c samples at S.mX + step·c, so the first and last columns
        // land on the part's first and last sample; a one-column destination reads only c = 0.
        const double step = D.mWidth == 1 ? S.mWidth : (S.mWidth - 1) / (D.mWidth - 1);
        for (int c = 0; c < D.mWidth; ++c) {
            const double fx = S.mX + step * c;
            const int ix = static_cast<int>(fx);
            // The two weights add to 257, w1 truncated: with S.mX 0, S.mWidth 4 and D.mWidth 7,
            // step is 0.5 and column 3 reads fx 1.5, ix 1, w1 128 and w2 129.
            const std::int32_t w1 = static_cast<std::int32_t>((1 - (fx - ix)) * 257);
            const std::int32_t w2 = 257 - w1;
            // At the image's last column its own pixel stands in for the missing neighbour.
            const int next = std::min(ix + 1, srcWidth - 1);
            for (int j = 0; j < sh; ++j) {
                Cell& cell = acrossCell(j, c + 1);
                AddWeighted(cell, w1, pixel(ix, y0 + j));
                AddWeighted(cell, w2, pixel(next, y0 + j));
            }
        }
    } else {
        // Shrinking or equal: each covered source column spreads over scale destination columns,
        // its full weight truncated to scale·257.
        const double scale = D.mWidth / S.mWidth;
        const std::int32_t wfull = static_cast<std::int32_t>(scale * 257);
        for (int i = 0; i < sw; ++i) {
            // start is where the column's left edge lands, counted in cells. With S.mX 0.5,
            // S.mWidth 4 and D.mWidth 2, scale is 0.5 and wfull 128: column 0 starts at 0.75 and
            // gives 64 to cell 0 and 64 to cell 1, while column 1 starts at 1.25 and gives all 128
            // to cell 1.
            const double start = scale * (i + x0 - S.mX) + 1;
            const int c0 = static_cast<int>(start);
            const int c1 = static_cast<int>(start + scale);
            for (int j = 0; j < sh; ++j) {
                const std::uint32_t p = pixel(x0 + i, y0 + j);
                // A column inside one cell gives it wfull; one crossing a border gives the share
                // up to c1 to cell c0 and the rest to c0 + 1, dropping cells outside the row.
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
        // Rows outside down's D.mHeight + 4 are dropped; each call adds every cell of the across
        // row, cell 0 and the margin included.
        if (toRow < 0 || toRow >= D.mHeight + 4)
            return;
        for (int k = 0; k < cells; ++k)
            AddWeighted(downCell(toRow, k), weight, acrossCell(fromRow, k));
    };
    if (S.mHeight < D.mHeight) {
        const double step = D.mHeight == 1 ? S.mHeight : (S.mHeight - 1) / (D.mHeight - 1);
        for (int r = 0; r < D.mHeight; ++r) {
            // The position adds only the fraction S.mY − trunc(S.mY), as across rows count from
            // y0; the index is clamped into the covered rows, and the last row pairs with itself.
            const double fy = step * r + (S.mY - std::trunc(S.mY));
            const int iy = std::clamp(static_cast<int>(fy), 0, sh - 1);
            // As across, the two weights add to 256, w1 truncated.
            const std::int32_t w1 = static_cast<std::int32_t>((1 - (fy - iy)) * 256);
            const std::int32_t w2 = 256 - w1;
            const int next = iy == sh - 1 ? iy : iy + 1;
            addRow(r + 1, w1, iy);
            addRow(r + 1, w2, next);
        }
    } else {
        // Shrinking down follows the across rule with 256 in place of 257, but it rounds positions
        // with floor where the across pass truncates.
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
        std::uint32_t* dest = bits + static_cast<long>(D.mY + r) * destWidth + D.mX;
        for (int c = 0; c < D.mWidth; ++c) {
            const Cell& cell = downCell(r + 1, c + 1);
            std::uint32_t f[4];
            // Shifting by 16 divides by 65536, close to 257 × 256; the clamp is needed because
            // weights from positions past the image need not add to one.
            for (int ch = 0; ch < 4; ++ch)
                f[ch] = static_cast<std::uint32_t>(std::clamp(cell.mSum[ch] >> 16, 0, 255));
            std::uint32_t A = f[3];
            // A zero filtered alpha leaves the destination word as it is.
            if (A == 0)
                continue;
            std::uint32_t keep = 256 - A;
            // Alpha 250 and above counts as opaque: with keep 1, (dc·1) >> 8 is zero, so only the
            // filtered colour remains, as f·255 >> 8.
            if (A >= 250) {
                A = 255;
                keep = 1;
            }
            const std::uint32_t d = dest[c];
            const std::uint32_t da = d >> 24;
            // Alpha combines as da + (255 − da)·A / 255: over da 0 with A 128 it gives 128, and
            // over da 255 it stays 255.
            std::uint32_t out = (da + ((255 - da) * A) / 255) << 24;
            // Each colour byte is dc·keep >> 8 plus f·A >> 8, capped at 255: dc 200, f 100 and A
            // 128 give 100 + 50 = 150.
            for (int ch = 0; ch < 3; ++ch) {
                const int shift = 8 * ch;
                const std::uint32_t dc = (d >> shift) & 0xFF;
                out |= std::min<std::uint32_t>(((dc * keep) >> 8) + ((f[ch] * A) >> 8), 255) << shift;
            }
            dest[c] = out;
        }
    }
}

std::uint32_t RandomWord(std::mt19937& rng) {
    // Half the alphas come from this list, so 0, 255 and the values beside 250 turn up often in
    // sources.
    static const std::uint32_t kAlphas[] = {0, 255, 1, 249, 250, 128};
    const std::uint32_t a = rng() % 2 == 0 ? kAlphas[rng() % 6] : rng() & 0xFF;
    return a << 24 | (rng() & 0xFFFFFF);
}

// The source's words as the filter reads them (through the palette when it took).
std::vector<std::uint32_t> WordsOf(MemoryImage& image) {
    const long count = static_cast<long>(image.mWidth) * image.mHeight;
    std::vector<std::uint32_t> words(static_cast<size_t>(count));
    // A palettised image is read through its colour table, as the filter reads it.
    for (long i = 0; i < count; ++i)
        words[static_cast<size_t>(i)] =
            image.mColorTable != nullptr ? image.mColorTable[image.mColorIndices[i]] : image.mBits[i];
    return words;
}

struct Scene {
    std::unique_ptr<MemoryImage> source;
    int destWidth, destHeight;
    std::vector<std::uint32_t> dest;
};

// Builds a source of 1 to 48 on each side, sometimes palettised. The destination has even sides
// from 2 to 96 and is filled mostly with opaque words, with random alpha a third of the time.
Scene RandomScene(std::mt19937& rng) {
    Scene scene;
    std::uniform_int_distribution<int> size(1, 48);
    const int w = size(rng), h = size(rng);
    std::vector<std::uint32_t> words(static_cast<size_t>(w) * h);
    for (auto& word : words)
        word = RandomWord(rng);
    // Few colours, so that palettising can take.
    if (rng() % 5 == 0)
        for (auto& word : words)
            word &= 0xC0C0C0C0;
    // WordsOf reads whichever form the source ends up in, palettised or not.
    scene.source = MakeImage(w, h, words);
    if (rng() % 5 == 0)
        scene.source->Palletize();
    scene.destWidth = size(rng) * 2;
    scene.destHeight = size(rng) * 2;
    scene.dest.resize(static_cast<size_t>(scene.destWidth) * scene.destHeight);
    for (auto& word : scene.dest)
        word = rng() % 3 == 0 ? RandomWord(rng) : (0xFF000000 | rng());
    return scene;
}

void ExpectSame(Scene& scene, const TRect<int>& d, const TRect<double>& s, const std::string& what) {
    // The reference draws onto a copy of the destination words, and SlowStretchBlt onto an image
    // made from them in white and the normal mode. Every word must match; the first difference
    // stops the check, with both values in hex and both rectangles.
    std::vector<std::uint32_t> expected = scene.dest;
    ReferenceSlowStretch(WordsOf(*scene.source), scene.source->mWidth, scene.source->mHeight, expected, scene.destWidth,
                         d, s);
    auto dest = MakeImage(scene.destWidth, scene.destHeight, scene.dest);
    dest->SlowStretchBlt(scene.source.get(), d, s, Color::White, DRAW_MODE_NORMAL);
    const std::uint32_t* drawn = dest->GetBits();
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(drawn[i], expected[i]) << what << ", pixel " << i << ": drawn " << std::hex << drawn[i]
                                         << ", expected " << expected[i] << std::dec << "; D " << d.mX << "," << d.mY
                                         << " " << d.mWidth << "x" << d.mHeight << ", S " << s.mX << "," << s.mY << " "
                                         << s.mWidth << "x" << s.mHeight;
}

} // namespace

TEST(FilteredStretchExactness, ClippedStretchesMatchTheCellArithmetic) {
    std::mt19937 rng(71);
    for (int round = 0; round < 1500; ++round) {
        Scene scene = RandomScene(rng);
        const int sw = scene.source->mWidth, sh = scene.source->mHeight;
        // A source rectangle of at least one pixel inside the image, and a destination rectangle
        // that may start 8 pixels before the destination and reach 8 past it.
        const int sx = std::uniform_int_distribution<int>(0, sw - 1)(rng);
        const int sy = std::uniform_int_distribution<int>(0, sh - 1)(rng);
        const TRect<int> srcRect(sx, sy, std::uniform_int_distribution<int>(1, sw - sx)(rng),
                                 std::uniform_int_distribution<int>(1, sh - sy)(rng));
        const TRect<int> destRect(std::uniform_int_distribution<int>(-8, scene.destWidth - 1)(rng),
                                  std::uniform_int_distribution<int>(-8, scene.destHeight - 1)(rng),
                                  std::uniform_int_distribution<int>(1, scene.destWidth + 8)(rng),
                                  std::uniform_int_distribution<int>(1, scene.destHeight + 8)(rng));
        const TRect<int> clip(0, 0, scene.destWidth, scene.destHeight);
        TRect<double> s;
        TRect<int> d;
        // Clipping to the destination makes the source rectangle fractional; a draw left with
        // nothing visible is skipped.
        if (!MemoryImage::StretchBltClipHelper(srcRect, clip, destRect, s, d))
            continue;
        ExpectSame(scene, d, s, "round " + std::to_string(round));
    }
}

// Source rectangles past the image's edges, as the native route hands them on unchecked:
// the clamped rows and columns give weights far from 256, which the sums must still carry.
TEST(FilteredStretchExactness, SourcesPastTheImageMatchTheCellArithmetic) {
    std::mt19937 rng(72);
    for (int round = 0; round < 300; ++round) {
        Scene scene = RandomScene(rng);
        const TRect<int> d(0, 0, scene.destWidth, scene.destHeight);
        // Positions within ±3 pixels and extents of 0.3 to 3 times the image's sides put the
        // source past its edges on either side, both enlarged and shrunk, over the whole
        // destination.
        std::uniform_real_distribution<double> position(-3.0, 3.0);
        std::uniform_real_distribution<double> extent(0.3, 3.0);
        const TRect<double> s(position(rng), position(rng), extent(rng) * scene.source->mWidth,
                              extent(rng) * scene.source->mHeight);
        ExpectSame(scene, d, s, "round " + std::to_string(round));
    }
}
