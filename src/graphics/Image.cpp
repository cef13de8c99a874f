/*
 * Gives the base image its default behaviour. Most primitives are empty bodies, and PolyFill3D
 * returns false so callers scan-convert the polygon themselves. DrawRect and FillScanLines are
 * built only from FillRect, so a subclass that overrides FillRect also gets outlines and spans.
 * The cel helpers split the image into an mCelRows by mCelCols grid and turn a cel number or an
 * animation time into a source rectangle. Copying and CopyAttributes deep-copy the AnimInfo
 * through CopyAnimInfo.
 */
#include "graphics/Image.h"

#include "graphics/Graphics.h"

namespace Tolo {

namespace {
// Each image owns its own AnimInfo, and a null pointer stays null.
std::unique_ptr<AnimInfo> CopyAnimInfo(const std::unique_ptr<AnimInfo>& info) {
    return info ? std::make_unique<AnimInfo>(*info) : nullptr;
}
} // namespace

Image::Image() = default;

Image::Image(const Image& other)
    : mWidth(other.mWidth), mHeight(other.mHeight), mCelRows(other.mCelRows), mCelCols(other.mCelCols),
      mAnimInfo(CopyAnimInfo(other.mAnimInfo)) {}

Image::~Image() = default;

bool Image::PolyFill3D(const TPoint<int>*, int, const TRect<int>*, const Color&, int, int, int, bool) { return false; }

void Image::FillRect(const TRect<int>&, const Color&, int) {}

void Image::DrawRect(const TRect<int>& rect, const Color& color, int drawMode) {
    const int x = rect.mX;
    const int y = rect.mY;
    const int w = rect.mWidth;
    const int h = rect.mHeight;
    // For rect (10, 20, 5, 3), the top and bottom edges lie at y 20 and y 23, each 6 wide from x
    // 10. The sides lie at x 10 and x 15 and cover y 21..22, so each corner is drawn only once.
    FillRect(TRect<int>(x, y, w + 1, 1), color, drawMode);
    FillRect(TRect<int>(x, y + h, w + 1, 1), color, drawMode);
    FillRect(TRect<int>(x, y + 1, 1, h - 1), color, drawMode);
    FillRect(TRect<int>(x + w, y + 1, 1, h - 1), color, drawMode);
}

void Image::ClearRect(const TRect<int>&) {}

void Image::DrawLine(double, double, double, double, const Color&, int) {}

void Image::DrawLineAA(double, double, double, double, const Color&, int) {}

void Image::FillScanLines(const Span* spans, int numSpans, const Color& color, int drawMode) {
    for (int i = 0; i < numSpans; ++i)
        FillRect(TRect<int>(spans[i].mX, spans[i].mY, spans[i].mWidth, 1), color, drawMode);
}

void Image::FillScanLinesWithCoverage(const Span*, int, const Color&, int, const unsigned char*, int, int, int, int) {}

void Image::Blt(Image*, int, int, const TRect<int>&, const Color&, int) {}

void Image::BltF(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int) {}

void Image::BltRotated(Image*, float, float, const TRect<int>&, const TRect<int>&, const Color&, int, double, float,
                       float) {}

void Image::StretchBlt(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&, int, bool) {}

void Image::BltMatrix(Image*, float, float, const ToloMatrix3&, const TRect<int>&, const Color&, int, const TRect<int>&,
                      bool) {}

void Image::BltTrianglesTex(Image*, const TriVertex (*)[3], int, const TRect<int>&, const Color&, int, float, float,
                            bool) {}

void Image::BltMirror(Image*, int, int, const TRect<int>&, const Color&, int) {}

void Image::StretchBltMirror(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>&, const Color&, int, bool) {
}

bool Image::Is3D() { return false; }

// CelCols() keeps the divisor at least 1. An uneven width leaves its remainder outside every cel;
// for example, width 10 over 3 columns gives cels 3 wide.
int Image::GetCelWidth() const { return mWidth / CelCols(); }

int Image::GetCelHeight() const { return mHeight / CelRows(); }

int Image::GetNumCels() const { return mCelRows > 1 ? mCelRows : mCelCols; }

// With 3 columns, cel 7 gives row 2 and column 1, so the rectangle starts at (w, 2h).
TRect<int> Image::GetCelRect(int cel) const {
    const int row = cel / CelCols();
    const int col = cel - row * CelCols();
    return GetCelRect(col, row);
}

TRect<int> Image::GetCelRect(int col, int row) const {
    const int w = GetCelWidth();
    const int h = GetCelHeight();
    return TRect<int>(col * w, row * h, w, h);
}

int Image::GetAnimCel(int time) const { return mAnimInfo ? mAnimInfo->GetCel(time) : 0; }

TRect<int> Image::GetAnimCelRect(int time) const {
    const int cel = GetAnimCel(time);
    // This treats the image as one strip of cels. With two or more columns the cel walks across
    // the top row at full height; otherwise it walks down at full width.
    if (mCelCols >= 2) {
        const int w = GetCelWidth();
        return TRect<int>(cel * w, 0, w, mHeight);
    }
    const int h = GetCelHeight();
    return TRect<int>(0, cel * h, mWidth, h);
}

void Image::CopyAttributes(const Image* other) {
    mCelRows = other->mCelRows;
    mCelCols = other->mCelCols;
    mAnimInfo = CopyAnimInfo(other->mAnimInfo);
}

Graphics* Image::GetGraphics() { return new Graphics(this); }

} // namespace Tolo
