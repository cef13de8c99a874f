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
// - anything else is a difference, and so is forgiving more than a share of the picture: a
//   whole picture drawn a pixel aside moves every edge at once.
#pragma once

#include "graphics/codecs/ImageLib.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Tolo {
namespace test {

struct EdgeForgivingResult {
    int mBeyondTolerance = 0; // pixels with a channel further than the tolerance from the golden's
    int mForgiven = 0;        // of these, the edges drawn aside and the seams
    int mUnexplained = 0;     // the rest: a wrong picture
    std::string mFirstUnexplained;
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

} // namespace edgeforgiving

// The comparison above; the pictures are the same size (the caller checks).
inline EdgeForgivingResult CompareForgivingEdges(const ImageLib::Image& golden, const ImageLib::Image& actual,
                                                 int tolerance) {
    using namespace edgeforgiving;
    EdgeForgivingResult result;
    for (int y = 0; y < golden.mHeight; ++y) {
        for (int x = 0; x < golden.mWidth; ++x) {
            const std::uint32_t expected = golden.mBits[y * golden.mWidth + x];
            const std::uint32_t drawn = actual.mBits[y * actual.mWidth + x];
            if (LargestChannelDifference(expected, drawn) <= tolerance)
                continue;
            ++result.mBeyondTolerance;
            const bool drawnNearGolden = WithinNeighbourhoodRange(drawn, golden, x, y, tolerance);
            const bool goldenNearDrawn = WithinNeighbourhoodRange(expected, actual, x, y, tolerance);
            const bool edgeAside = drawnNearGolden && goldenNearDrawn;
            const bool seam = (drawnNearGolden || goldenNearDrawn) && OnAnEdge(golden, x, y, tolerance) &&
                              OnAnEdge(actual, x, y, tolerance);
            if (edgeAside || seam) {
                ++result.mForgiven;
                continue;
            }
            if (result.mUnexplained++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel %d,%d is %06X, expected %06X", x, y, drawn & 0xFFFFFFu,
                              expected & 0xFFFFFFu);
                result.mFirstUnexplained = text;
            }
        }
    }
    return result;
}

// Empty when the picture matches its golden with at most maxForgivenShare of its pixels
// forgiven, else what is wrong.
inline std::string EdgeForgivingDifference(const ImageLib::Image& golden, const ImageLib::Image& actual, int tolerance,
                                           double maxForgivenShare) {
    if (golden.mWidth != actual.mWidth || golden.mHeight != actual.mHeight)
        return "size " + std::to_string(actual.mWidth) + "x" + std::to_string(actual.mHeight) + ", expected " +
               std::to_string(golden.mWidth) + "x" + std::to_string(golden.mHeight);
    const EdgeForgivingResult result = CompareForgivingEdges(golden, actual, tolerance);
    const int allowed = static_cast<int>(maxForgivenShare * golden.mWidth * golden.mHeight);
    if (result.mUnexplained > 0)
        return result.mFirstUnexplained + " (" + std::to_string(result.mUnexplained) + " pixels differ, " +
               std::to_string(result.mForgiven) + " more at edges)";
    if (result.mForgiven > allowed)
        return std::to_string(result.mForgiven) + " pixels differ at edges, more than the " + std::to_string(allowed) +
               " a rasteriser may draw aside";
    return "";
}

} // namespace test
} // namespace Tolo
