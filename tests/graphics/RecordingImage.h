// A destination image that logs each primitive the graphics context forwards to it, one
// line of text per call, so tests can compare whole call sequences as tables.
#pragma once

#include "graphics/Image.h"

#include <sstream>
#include <string>
#include <vector>

namespace Tolo {

// Each override formats its name and arguments into one string through Log and appends it to
// mCalls; no pixel is touched and source images are ignored, so only the call order, the arguments
// and the last spans and coverage can be checked.
class RecordingImage : public Image {
public:
    // One entry per forwarded primitive, in call order, never cleared here, so a test sees every
    // call since construction.
    std::vector<std::string> mCalls;
    std::vector<Span> mSpans;             // of the last scan-line call
    std::vector<unsigned char> mCoverage; // the last coverage grid, row by row
    // Origin and size of the last coverage grid, copied by FillScanLinesWithCoverage; CoverageAt
    // uses them to map image coordinates into mCoverage.
    int mCoverageLeft = 0, mCoverageTop = 0, mCoverageWidth = 0, mCoverageHeight = 0;
    bool mDrawsPolygons = false; // answer of PolyFill3D

    // Only the base's size fields are set; no pixel storage is made.
    RecordingImage(int width, int height) {
        mWidth = width;
        mHeight = height;
    }

    // Keeps a rectangle as one token in a log line: TRect(1, 2, 3, 4) gives "[1,2,3,4]".
    static std::string Rect(const TRect<int>& r) {
        std::ostringstream out;
        out << "[" << r.mX << "," << r.mY << "," << r.mWidth << "," << r.mHeight << "]";
        return out.str();
    }
    static std::string Col(const Color& c) {
        std::ostringstream out;
        out << "(" << c.mRed << "," << c.mGreen << "," << c.mBlue << "," << c.mAlpha << ")";
        return out.str();
    }

    void FillRect(const TRect<int>& r, const Color& c, int mode) override { Log("FillRect", Rect(r), Col(c), mode); }
    void Blt(Image*, int x, int y, const TRect<int>& src, const Color& c, int mode) override {
        Log("Blt", x, y, Rect(src), Col(c), mode);
    }
    void BltMirror(Image*, int x, int y, const TRect<int>& src, const Color& c, int mode) override {
        Log("BltMirror", x, y, Rect(src), Col(c), mode);
    }
    void BltF(Image*, float x, float y, const TRect<int>& src, const TRect<int>& clip, const Color& c,
              int mode) override {
        Log("BltF", x, y, Rect(src), Rect(clip), Col(c), mode);
    }
    void BltRotated(Image*, float x, float y, const TRect<int>& src, const TRect<int>& clip, const Color& c, int mode,
                    double rot, float cx, float cy) override {
        Log("BltRotated", x, y, Rect(src), Rect(clip), Col(c), mode, rot, cx, cy);
    }
    void StretchBlt(Image*, const TRect<int>& dest, const TRect<int>& src, const TRect<int>& clip, const Color& c,
                    int mode, bool fast) override {
        Log("StretchBlt", Rect(dest), Rect(src), Rect(clip), Col(c), mode, fast);
    }
    void StretchBltMirror(Image*, const TRect<int>& dest, const TRect<int>& src, const TRect<int>& clip, const Color& c,
                          int mode, bool fast) override {
        Log("StretchBltMirror", Rect(dest), Rect(src), Rect(clip), Col(c), mode, fast);
    }
    void BltMatrix(Image*, float x, float y, const ToloMatrix3& m, const TRect<int>& clip, const Color& c, int mode,
                   const TRect<int>& src, bool blend) override {
        // Only m[0][0] of the matrix is logged, so tests can tell scales on x apart but see no
        // other entry.
        Log("BltMatrix", x, y, m.m[0][0], Rect(clip), Col(c), mode, Rect(src), blend);
    }
    void BltTrianglesTex(Image*, const TriVertex (*triangles)[3], int count, const TRect<int>& clip, const Color& c,
                         int mode, float tx, float ty, bool blend) override {
        // Only the x of the first triangle's second vertex is logged beside the count, and
        // triangles[0] is always read, so count must be at least 1.
        Log("BltTrianglesTex", triangles[0][1].x, count, Rect(clip), Col(c), mode, tx, ty, blend);
    }
    bool PolyFill3D(const TPoint<int>*, int count, const TRect<int>* clip, const Color& c, int mode, int tx, int ty,
                    bool convex) override {
        // clip is dereferenced, so callers must pass one; the return of mDrawsPolygons lets a test
        // decide whether the context sees the polygon as drawn.
        Log("PolyFill3D", count, Rect(*clip), Col(c), mode, tx, ty, convex);
        return mDrawsPolygons;
    }
    void FillScanLines(const Span* spans, int count, const Color& c, int mode) override {
        mSpans.assign(spans, spans + count);
        Log("FillScanLines", count, Col(c), mode);
    }
    void FillScanLinesWithCoverage(const Span* spans, int count, const Color& c, int mode,
                                   const unsigned char* coverage, int left, int top, int width, int height) override {
        mSpans.assign(spans, spans + count);
        // The whole grid, width times height bytes row by row; width is widened to size_t before
        // the multiply so the byte count is not computed in int.
        mCoverage.assign(coverage, coverage + static_cast<size_t>(width) * height);
        mCoverageLeft = left;
        mCoverageTop = top;
        mCoverageWidth = width;
        mCoverageHeight = height;
        Log("FillScanLinesWithCoverage", count, Col(c), mode, left, top, width, height);
    }

    int CoverageAt(int x, int y) const {
        // x and y must lie inside the recorded grid: with left 10, top 5 and width 4, point (12,
        // 7) reads index (7 - 5) * 4 + (12 - 10) = 10.
        return mCoverage[static_cast<size_t>(y - mCoverageTop) * mCoverageWidth + (x - mCoverageLeft)];
    }

private:
    template <class... Args>
    void Log(const char* name, const Args&... args) {
        std::ostringstream out;
        out << name;
        const char* separator = " ";
        ((out << separator << args, separator = " "), ...);
        mCalls.push_back(out.str());
    }
};

} // namespace Tolo
