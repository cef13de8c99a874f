// The software image: 32-bit ARGB pixel words in main memory, which can also be held as a
// palette with index bytes, and which keeps display-format and run-length caches of itself.
#pragma once

#include "graphics/Image.h"

#include <cstdint>

namespace Tolo {

class NativeDisplay;
class TextureData;
class ToloAppBase;

class MemoryImage : public Image {
public:
    // Written after the last pixel word; nothing checks it, it only marks the end.
    static constexpr std::uint32_t kGuardWord = 0x4BEEFADE;

    std::uint32_t* mBits = nullptr;          // width*height words plus the guard word, or null
    int mBitsChangedCount = 0;               // raised by every BitsChanged
    TextureData* mTextureData = nullptr;     // owned by the 3D renderer
    std::uint32_t mTextureFlags = 0;         // ImageFlags, read by the 3D path
    std::uint32_t* mColorTable = nullptr;    // 256 palette words, or null
    unsigned char* mColorIndices = nullptr;  // width*height palette indices, or null
    bool mForcedMode = false;                // SetImageMode was called: no more rescans
    bool mHasTrans = false;                  // some pixel has alpha 0
    bool mHasAlpha = false;                  // some pixel has alpha 1..254
    bool mIsVolatile = false;
    bool mPurgeBits = false;                 // drop the pixel words once another form stands in
    bool mWantPalette = false;               // hold the image palettised
    int mMinAlpha16 = 0;                     // on 16-bit displays lower alphas count as 0
    std::uint32_t* mNativeAlphaData = nullptr; // cache: premultiplied, display format
    unsigned char* mRLAlphaData = nullptr;     // cache: runs by alpha class
    unsigned char* mRLAdditiveData = nullptr;  // cache: runs by black / non-black
    bool mBitsChanged = false;               // pixels changed since the last CommitBits
    ToloAppBase* mApp = nullptr;             // not owned; the image is registered with it

    // Bound to gToloAppBase (which may be null: the image then works unregistered).
    MemoryImage();
    explicit MemoryImage(ToloAppBase* app);
    // A deep copy; the source keeps the form it has.
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage&) = delete;
    ~MemoryImage() override;

    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override;
    void BltF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
              const Color& color, int drawMode) override;

    // Display-format and run-length caches; valid until the next BitsChanged or free.
    virtual std::uint32_t* GetNativeAlphaData(NativeDisplay* display);
    virtual unsigned char* GetRLAlphaData();
    virtual unsigned char* GetRLAdditiveData(NativeDisplay* display);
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
