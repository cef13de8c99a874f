// Compares a picture drawn through OpenGL with its golden. Software rasterisers of the same
// library place an edge, a line or a texel boundary a pixel differently (a rounding tie,
// another rule for which pixel a line steps through); that is forgiven, a wrong picture is not.
//
// A pixel passes when every channel is within the tolerance of the golden's. Otherwise:
// - it is an edge drawn aside when each picture's colour there lies, channel by channel and
//   within the tolerance, in the range the other picture has in the pixel's 3x3 neighbourhood.
//   Both ways round: a line missing from one picture leaves the other's line colour with
//   nothing near it to match, so it still fails; so does a shape moved two pixels or more;
// - it is a seam when one of the two ways holds and both pictures show an edge at the pixel
//   (a neighbour beyond the tolerance). A translucent shape whose border lies on a border of
//   what is under it makes, one pixel aside, a colour neither picture has elsewhere; a missing
//   or moved shape leaves one picture flat there, a shape of another colour fails both ways;
// - anything else is a difference.
// What is forgiven has a budget, spent region by region: square regions, each overlapping its
// neighbours by half, may each forgive only a share of their own pixels (more than the whole
// picture's share). A rasteriser's edges aside are spread thinly over every shape; a fault of
// the renderer's own in one place (lines drawn a pixel too wide, a sprite a pixel off with its
// texels aside, a fine detail such as text drawn otherwise) crowds into the regions it drew,
// where one budget for the whole picture would let it hide. The whole picture keeps its own
// budget too: a picture drawn a pixel aside moves every edge at once.
#pragma once

#include "graphics/codecs/ImageLib.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

struct EdgeForgivingResult {
    int mBeyondTolerance = 0; // pixels with a channel further than the tolerance from the golden's
    int mForgiven = 0;        // of these, the edges drawn aside and the seams
    int mUnexplained = 0;     // the rest: a wrong picture
    std::string mFirstUnexplained;
    // The forgiven pixels summed over areas: entry (x, y) of this (width + 1) x (height + 1)
    // table counts those in the columns left of x and the rows above y, so that any rectangle's
    // count takes four reads.
    std::vector<int> mForgivenAbove;
    int mTableWidth = 0;

    // The forgiven pixels in columns left to right - 1, rows top to bottom - 1.
    int ForgivenIn(int left, int top, int right, int bottom) const {
        const auto at = [this](int x, int y) { return mForgivenAbove[static_cast<size_t>(y) * mTableWidth + x]; };
        return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
    }
};

// How much of a picture may be forgiven.
struct EdgeForgivingBudget {
    double mPictureShare; // of the whole picture's pixels
    int mRegionSize;      // the side of a square region; regions overlap by half, so that a fault
                          // up to half a region across lies whole in one of them
    double mRegionShare;  // of each region's own pixels
};

namespace edgeforgiving {

// How far an edge may lie from the golden's.
constexpr int kEdgeReach = 1;

inline int Channel(std::uint32_t pixel, int channel) { return static_cast<int>((pixel >> (channel * 8)) & 0xFF); }

inline int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int channel = 0; channel < 3; ++channel)
        largest = std::max(largest, std::abs(Channel(a, channel) - Channel(b, channel)));
    return largest;
}

// True when every channel of the colour lies within the tolerance of the range that channel
// takes in the picture within kEdgeReach pixels of x,y.
inline bool WithinNeighbourhoodRange(std::uint32_t colour, const ImageLib::Image& picture, int x, int y,
                                     int tolerance) {
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255;
        int high = 0;
        for (int ny = std::max(0, y - kEdgeReach); ny <= std::min(picture.mHeight - 1, y + kEdgeReach); ++ny)
            for (int nx = std::max(0, x - kEdgeReach); nx <= std::min(picture.mWidth - 1, x + kEdgeReach); ++nx) {
                const int value = Channel(picture.mBits[ny * picture.mWidth + nx], channel);
                low = std::min(low, value);
                high = std::max(high, value);
            }
        const int value = Channel(colour, channel);
        if (value < low - tolerance || value > high + tolerance)
            return false;
    }
    return true;
}

// True when one of the eight neighbours of x,y differs from it beyond the tolerance.
inline bool OnAnEdge(const ImageLib::Image& picture, int x, int y, int tolerance) {
    const std::uint32_t centre = picture.mBits[y * picture.mWidth + x];
    for (int ny = std::max(0, y - 1); ny <= std::min(picture.mHeight - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(picture.mWidth - 1, x + 1); ++nx)
            if (LargestChannelDifference(picture.mBits[ny * picture.mWidth + nx], centre) > tolerance)
                return true;
    return false;
}

// How one pixel compares.
enum class PixelVerdict { kWithinTolerance, kForgiven, kUnexplained };

inline PixelVerdict JudgePixel(const ImageLib::Image& golden, const ImageLib::Image& actual, int x, int y,
                               int tolerance) {
    const std::uint32_t expected = golden.mBits[y * golden.mWidth + x];
    const std::uint32_t drawn = actual.mBits[y * actual.mWidth + x];
    if (LargestChannelDifference(expected, drawn) <= tolerance)
        return PixelVerdict::kWithinTolerance;
    const bool drawnNearGolden = WithinNeighbourhoodRange(drawn, golden, x, y, tolerance);
    const bool goldenNearDrawn = WithinNeighbourhoodRange(expected, actual, x, y, tolerance);
    const bool edgeAside = drawnNearGolden && goldenNearDrawn;
    const bool seam =
        (drawnNearGolden || goldenNearDrawn) && OnAnEdge(golden, x, y, tolerance) && OnAnEdge(actual, x, y, tolerance);
    return edgeAside || seam ? PixelVerdict::kForgiven : PixelVerdict::kUnexplained;
}

// The starts of the regions along a side: every half region, the last one reaching the end.
inline std::vector<int> RegionStarts(int length, int regionSize) {
    const int step = std::max(1, regionSize / 2);
    std::vector<int> starts{0};
    while (starts.back() + regionSize < length)
        starts.push_back(starts.back() + step);
    return starts;
}

} // namespace edgeforgiving

// The comparison above; the pictures are the same size (the caller checks).
inline EdgeForgivingResult CompareForgivingEdges(const ImageLib::Image& golden, const ImageLib::Image& actual,
                                                 int tolerance) {
    using namespace edgeforgiving;
    EdgeForgivingResult result;
    result.mTableWidth = golden.mWidth + 1;
    result.mForgivenAbove.assign(static_cast<size_t>(result.mTableWidth) * (golden.mHeight + 1), 0);
    for (int y = 0; y < golden.mHeight; ++y) {
        int forgivenInRow = 0;
        for (int x = 0; x < golden.mWidth; ++x) {
            const PixelVerdict verdict = JudgePixel(golden, actual, x, y, tolerance);
            if (verdict != PixelVerdict::kWithinTolerance)
                ++result.mBeyondTolerance;
            if (verdict == PixelVerdict::kForgiven) {
                ++result.mForgiven;
                ++forgivenInRow;
            }
            if (verdict == PixelVerdict::kUnexplained && result.mUnexplained++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel %d,%d is %06X, expected %06X", x, y,
                              actual.mBits[y * actual.mWidth + x] & 0xFFFFFFu,
                              golden.mBits[y * golden.mWidth + x] & 0xFFFFFFu);
                result.mFirstUnexplained = text;
            }
            const size_t width = static_cast<size_t>(result.mTableWidth);
            result.mForgivenAbove[(y + 1) * width + x + 1] = result.mForgivenAbove[y * width + x + 1] + forgivenInRow;
        }
    }
    return result;
}

// Empty when the picture matches its golden within the budget, else what is wrong: the first
// pixel no edge explains, the whole picture over its budget, or the region furthest over its own.
inline std::string EdgeForgivingDifference(const ImageLib::Image& golden, const ImageLib::Image& actual, int tolerance,
                                           const EdgeForgivingBudget& budget) {
    using namespace edgeforgiving;
    if (golden.mWidth != actual.mWidth || golden.mHeight != actual.mHeight)
        return "size " + std::to_string(actual.mWidth) + "x" + std::to_string(actual.mHeight) + ", expected " +
               std::to_string(golden.mWidth) + "x" + std::to_string(golden.mHeight);
    const EdgeForgivingResult result = CompareForgivingEdges(golden, actual, tolerance);
    if (result.mUnexplained > 0)
        return result.mFirstUnexplained + " (" + std::to_string(result.mUnexplained) + " pixels differ, " +
               std::to_string(result.mForgiven) + " more at edges)";
    const int allowed = static_cast<int>(budget.mPictureShare * golden.mWidth * golden.mHeight);
    if (result.mForgiven > allowed)
        return std::to_string(result.mForgiven) + " pixels differ at edges, more than the " + std::to_string(allowed) +
               " a rasteriser may draw aside";
    std::string worst;
    int worstExcess = 0;
    for (const int top : RegionStarts(golden.mHeight, budget.mRegionSize)) {
        for (const int left : RegionStarts(golden.mWidth, budget.mRegionSize)) {
            const int right = std::min(golden.mWidth, left + budget.mRegionSize);
            const int bottom = std::min(golden.mHeight, top + budget.mRegionSize);
            const int regionAllowed = static_cast<int>(budget.mRegionShare * (right - left) * (bottom - top));
            const int forgiven = result.ForgivenIn(left, top, right, bottom);
            if (forgiven - regionAllowed <= worstExcess)
                continue;
            worstExcess = forgiven - regionAllowed;
            worst = std::to_string(forgiven) + " pixels differ at edges in the region " + std::to_string(left) + "," +
                    std::to_string(top) + " to " + std::to_string(right - 1) + "," + std::to_string(bottom - 1) +
                    ", more than the " + std::to_string(regionAllowed) + " a rasteriser may draw aside there";
        }
    }
    return worst;
}

} // namespace test
} // namespace Tolo
