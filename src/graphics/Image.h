// Base of everything that can be drawn onto or drawn from. The primitives do nothing
// here, so a plain Image is a valid destination that draws nothing; subclasses own pixels.
#pragma once

#include "core/TRect.h"
#include "core/ToloMatrix3.h"
#include "core/ToloString.h"
#include "graphics/AnimInfo.h"
#include "graphics/Color.h"
#include "graphics/DrawMode.h"
#include "graphics/ImageTypes.h"

#include <atomic>
#include <memory>

namespace Tolo {

class Graphics;

// Primitives trust their caller: rectangles arrive translated and, for those without
// a clip rectangle argument, already clipped.
class Image {
public:
    // Set by the software blitters whenever this image is a source, from whichever thread
    // draws (the loading thread scales fonts from sheets the main thread draws text from).
    // A lone flag that orders nothing else: relaxed stores and loads suffice.
    std::atomic<bool> mDrawn{false};
    ToloString mFilePath;
    int mWidth = 0;
    int mHeight = 0;
    int mCelRows = 1;
    int mCelCols = 1;
    std::unique_ptr<AnimInfo> mAnimInfo;

    Image();
    // Copies size, cel grid and animation; the copy has no path and is not drawn.
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    // Returns true when the destination filled the polygon itself, false to let the
    // caller scan-convert it.
    virtual bool PolyFill3D(const TPoint<int>* vertices, int numVertices, const TRect<int>* clipRect,
                            const Color& color, int drawMode, int tx, int ty, bool convex);
    virtual void FillRect(const TRect<int>& rect, const Color& color, int drawMode);
    // An outline covering (width + 1) by (height + 1) pixels, as four FillRect calls.
    virtual void DrawRect(const TRect<int>& rect, const Color& color, int drawMode);
    virtual void ClearRect(const TRect<int>& rect);
    virtual void DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode);
    virtual void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color, int drawMode);
    // Each span filled through FillRect as (x, y, width, 1).
    virtual void FillScanLines(const Span* spans, int numSpans, const Color& color, int drawMode);
    // Coverage byte of pixel (x, y) is coverage[(y - top) * width + (x - left)], 0..255.
    virtual void FillScanLinesWithCoverage(const Span* spans, int numSpans, const Color& color, int drawMode,
                                           const unsigned char* coverage, int coverageLeft, int coverageTop,
                                           int coverageWidth, int coverageHeight);
    virtual void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode);
    virtual void BltF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                      const Color& color, int drawMode);
    virtual void BltRotated(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                            const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY);
    virtual void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect,
                            const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch);
    virtual void BltMatrix(Image* src, float x, float y, const ToloMatrix3& matrix, const TRect<int>& clipRect,
                           const Color& color, int drawMode, const TRect<int>& srcRect, bool blend);
    virtual void BltTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int numTriangles,
                                 const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                                 bool blend);
    virtual void BltMirror(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode);
    virtual void StretchBltMirror(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect,
                                  const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch);
    virtual bool Is3D();

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetCelWidth() const;
    int GetCelHeight() const;
    // The rows when there is more than one, otherwise the columns.
    int GetNumCels() const;
    // Cels are numbered row by row.
    TRect<int> GetCelRect(int cel) const;
    TRect<int> GetCelRect(int col, int row) const;
    int GetAnimCel(int time) const;
    // Cels run along the columns when there are two or more, else down the rows.
    TRect<int> GetAnimCelRect(int time) const;
    // A new drawing context on this image, owned by the caller.
    Graphics* GetGraphics();
    // Takes the other image's cel grid and a copy of its animation; size and path stay.
    void CopyAttributes(const Image* other);

private:
    // A grid count below 1 (unset or bad data) counts as one whole row or column.
    int CelRows() const { return mCelRows > 0 ? mCelRows : 1; }
    int CelCols() const { return mCelCols > 0 ? mCelCols : 1; }
};

} // namespace Tolo
