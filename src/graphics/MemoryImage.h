// The software image: 32-bit ARGB pixel words in main memory, which can also be held as a
// palette with index bytes, and which keeps display-format and run-length caches of itself.
#pragma once

#include "graphics/Image.h"

#include <cstdint>

namespace Tolo {

struct FilteredStretchCache;
class NativeDisplay;
class TextureData;
class ToloAppBase;

class MemoryImage : public Image {
public:
    // Written after the last pixel word; nothing checks it, it only marks the end.
    static constexpr std::uint32_t kGuardWord = 0x4BEEFADE;

    std::uint32_t* mBits = nullptr;         // width*height words plus the guard word, or null
    int mBitsChangedCount = 0;              // raised by every BitsChanged
    TextureData* mTextureData = nullptr;    // owned by the 3D renderer
    std::uint32_t mTextureFlags = 0;        // ImageFlags, read by the 3D path
    std::uint32_t* mColorTable = nullptr;   // 256 palette words, or null
    unsigned char* mColorIndices = nullptr; // width*height palette indices, or null
    bool mForcedMode = false;               // SetImageMode was called: no more rescans
    bool mHasTrans = false;                 // some pixel has alpha 0
    bool mHasAlpha = false;                 // some pixel has alpha 1..254
    bool mIsVolatile = false;
    bool mPurgeBits = false;                   // drop the pixel words once another form stands in
    bool mWantPalette = false;                 // hold the image palettised
    int mMinAlpha16 = 0;                       // on 16-bit displays lower alphas count as 0
    std::uint32_t* mNativeAlphaData = nullptr; // cache: premultiplied, display format
    unsigned char* mRLAlphaData = nullptr;     // cache: runs by alpha class
    unsigned char* mRLAdditiveData = nullptr;  // cache: runs by black / non-black
    std::uint32_t* mAdditiveData = nullptr;    // cache: each word's colour scaled by its alpha, alpha byte 0
    bool mBitsChanged = false;                 // pixels changed since the last CommitBits
    ToloAppBase* mApp = nullptr;               // not owned; the image is registered with it
    // cache: the filtered stretch's resampled picture of this image at the size last drawn
    FilteredStretchCache* mFilteredStretch = nullptr;

    // Bound to gToloAppBase (which may be null: the image then works unregistered).
    MemoryImage();
    explicit MemoryImage(ToloAppBase* app);
    // A deep copy; the source keeps the form it has.
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage&) = delete;
    ~MemoryImage() override;

    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override;
    void BltF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect, const Color& color,
              int drawMode) override;

    // Fills and lines. Rectangles, spans and line end points arrive clipped to the image.
    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void ClearRect(const TRect<int>& rect) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) override;
    void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color, int drawMode) override;
    void FillScanLinesWithCoverage(const Span* spans, int numSpans, const Color& color, int drawMode,
                                   const unsigned char* coverage, int coverageLeft, int coverageTop, int coverageWidth,
                                   int coverageHeight) override;
    void NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    void AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    void NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);
    // Anti-aliased additive lines are not drawn on a plain software image.
    void AdditiveDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);

    // Rotated, matrix and triangle blits. A source rectangle not inside the source draws nothing.
    void BltRotated(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) override;
    // The destination box of a rotated draw, cut to the clip; false when nothing is left.
    static bool BltRotatedClipHelper(float& x, float& y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                                     double rot, TRect<double>& destRect, float rotCenterX, float rotCenterY);
    // Software matrix and triangle draws put down no pixels (only the 3D path draws them),
    // but still mark the source drawn and the destination changed.
    void BltMatrix(Image* src, float x, float y, const ToloMatrix3& matrix, const TRect<int>& clipRect,
                   const Color& color, int drawMode, const TRect<int>& srcRect, bool blend) override;
    void BltTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int numTriangles, const TRect<int>& clipRect,
                         const Color& color, int drawMode, float tx, float ty, bool blend) override;
    void BltMatrixHelper(Image* src, float x, float y, const ToloMatrix3& matrix, const TRect<int>& clipRect,
                         const Color& color, int drawMode, const TRect<int>& srcRect, bool blend, void* bits, int pitch,
                         int format);
    void BltTrianglesTexHelper(Image* texture, const TriVertex (*triangles)[3], int numTriangles,
                               const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                               bool blend, void* bits, int pitch, int format);

    // Stretched blits: nearest pixel (fast) or filtered (slow).
    void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, bool fastStretch) override;
    // The destination cut to the clip and the matching source part, in source pixels
    // with fractions; false when nothing is left (a zero-sized destination included).
    static bool StretchBltClipHelper(const TRect<int>& srcRect, const TRect<int>& clipRect, const TRect<int>& destRect,
                                     TRect<double>& srcOut, TRect<int>& destOut);
    // The same for a destination showing the source reversed left to right.
    static bool StretchBltMirrorClipHelper(const TRect<int>& srcRect, const TRect<int>& clipRect,
                                           const TRect<int>& destRect, TRect<double>& srcOut, TRect<int>& destOut);
    void FastStretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect, const Color& color,
                        int drawMode);
    void SlowStretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect, const Color& color,
                        int drawMode);

    // Display-format and run-length caches; valid until the next BitsChanged or free.
    virtual std::uint32_t* GetNativeAlphaData(NativeDisplay* display);
    virtual unsigned char* GetRLAlphaData();
    virtual unsigned char* GetRLAdditiveData(NativeDisplay* display);
    // What a white additive blit with the source's alpha adds: per pixel, each channel times
    // the alpha / 256, the alpha kept. Also dropped whenever the pixel words are.
    std::uint32_t* GetAdditiveData();
    // Dropped wherever the additive shares are, and by DeleteNativeData (a display change).
    void FreeFilteredStretch();
    virtual void PurgeBits();
    virtual void DeleteSWBuffers();
    virtual void Delete3DBuffers();
    virtual void DeleteExtraBuffers();
    virtual void ReInit();
    // To be called after writing pixels: drops every cache.
    virtual void BitsChanged();
    // Brings mHasTrans and mHasAlpha up to date.
    virtual void CommitBits();
    virtual void DeleteNativeData();
    virtual void Clear();
    virtual void SetBits(const std::uint32_t* bits, int width, int height, bool commit = true);
    // SetBits without the copy: takes over bits, allocated with new[] and one word longer
    // than the pixels (the end mark goes there).
    void AdoptBits(std::uint32_t* bits, int width, int height, bool commit = true);
    virtual void Create(int width, int height);
    // The pixel words, rebuilt from another form (or made transparent) when absent.
    virtual std::uint32_t* GetBits();
    virtual void SetImageMode(bool hasTrans, bool hasAlpha);
    virtual void SetVolatile(bool isVolatile);
    virtual bool Palletize();

    // Asks the display's 3D interface to read the pixels back from the textures.
    bool Recover3DBits();

    void NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);
    void AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);

protected:
    int PixelCount() const { return mWidth * mHeight; }
    // The pixel words rebuilt from the native alpha data, written to out.
    void NativeToBits(std::uint32_t* out) const;

    // The application side: registration, its display, 3D state and the clamp table.
    // Each works with no application (mApp null).
    void RegisterWithApp();
    void UnregisterFromApp();
    NativeDisplay* AppDisplay() const;
    bool AppIs3DAccelerated() const;
    void AppRemove3DData();
    const unsigned char* AdditiveClampTable() const;
    static ToloAppBase* DefaultApp();

private:
    void FreeCaches();
};

} // namespace Tolo
