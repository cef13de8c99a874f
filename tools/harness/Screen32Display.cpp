/*
 * Gives the harness a 32-bit screen held in memory. Screen32Display overrides MakeScreenImage to
 * create a Screen32Image. That image sends additive fills and lines to AdditiveFillRows and
 * AdditiveLineRows over a WordRows view of its bits, and passes every other draw mode to
 * MemoryImage. WordRows hides the alpha byte on reads and keeps it on writes. Every additive draw
 * that writes pixels then calls BitsChanged.
 */
#include "Screen32Display.h"

#include "graphics/DrawMode.h"
#include "graphics/software/NativeAdditive.h"

#include <algorithm>
#include <cstdint>

namespace Tolo {
namespace Harness {

namespace {

constexpr std::uint32_t kAlphaByte = 0xFF000000u;

// The cast truncates toward zero, so -0.5 becomes 0, not -1.
int Trunc(double value) { return static_cast<int>(value); }

// The pixel words as rows of the display's 32-bit pixels. The drawers write colour only: a
// write keeps the word's alpha, which the memory image's own blends read.
class WordRows {
public:
    WordRows(std::uint32_t* bits, int width) : mBits(bits), mWidth(width) {}
    std::uint32_t Get(int x, int y) const { return Word(x, y) & ~kAlphaByte; }
    void Set(int x, int y, std::uint32_t value) const {
        std::uint32_t& word = Word(x, y);
        // For example, word 0x80102030 with value 0xFF405060 becomes 0x80405060.
        word = (word & kAlphaByte) | (value & ~kAlphaByte);
    }

private:
    // The index is computed as a long so that y times width cannot overflow an int.
    std::uint32_t& Word(int x, int y) const { return mBits[static_cast<long>(y) * mWidth + x]; }

    std::uint32_t* mBits;
    int mWidth;
};

} // namespace

Screen32Image::Screen32Image(ToloAppBase* app, NativeDisplay* display) : MemoryImage(app), mScreenDisplay(display) {}

void Screen32Image::FillRect(const TRect<int>& rect, const Color& color, int drawMode) {
    if (drawMode != DRAW_MODE_ADDITIVE) {
        MemoryImage::FillRect(rect, color, drawMode);
        return;
    }
    // The additive drawer reads the screen display's native pixel format, not the image's own.
    AdditiveFillRows(WordRows(GetBits(), mWidth), NativePixelFormat(*mScreenDisplay), rect, color);
    BitsChanged();
}

bool Screen32Image::FillAdditiveAxisLine(double startX, double startY, double endX, double endY, const Color& color) {
    // For example, (3.7, 5) to (10.2, 5) gives left 3 and width 10 - 3 + 1 = 8 at y 5; both
    // endpoints are included.
    if (startY == endY) {
        const int left = Trunc(std::min(startX, endX));
        FillRect(TRect<int>(left, Trunc(startY), Trunc(std::max(startX, endX)) - left + 1, 1), color,
                 DRAW_MODE_ADDITIVE);
        return true;
    }
    if (startX == endX) {
        const int top = Trunc(std::min(startY, endY));
        FillRect(TRect<int>(Trunc(startX), top, 1, Trunc(std::max(startY, endY)) - top + 1), color, DRAW_MODE_ADDITIVE);
        return true;
    }
    // A diagonal line returns false, and the caller decides what to draw.
    return false;
}

void Screen32Image::DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) {
    if (drawMode != DRAW_MODE_ADDITIVE) {
        MemoryImage::DrawLine(startX, startY, endX, endY, color, drawMode);
        return;
    }
    if (FillAdditiveAxisLine(startX, startY, endX, endY, color))
        return;
    AdditiveLineRows(WordRows(GetBits(), mWidth), NativePixelFormat(*mScreenDisplay), startX, startY, endX, endY,
                     color);
    BitsChanged();
}

void Screen32Image::DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                               int drawMode) {
    if (drawMode != DRAW_MODE_ADDITIVE) {
        MemoryImage::DrawLineAA(startX, startY, endX, endY, color, drawMode);
        return;
    }
    // The result is ignored, so a diagonal line draws nothing, and only the fill path calls
    // BitsChanged.
    FillAdditiveAxisLine(startX, startY, endX, endY, color);
}

// The image is given this display as the one whose pixel format its additive drawers use.
MemoryImage* Screen32Display::MakeScreenImage() { return new Screen32Image(mApp, this); }

} // namespace Harness
} // namespace Tolo
