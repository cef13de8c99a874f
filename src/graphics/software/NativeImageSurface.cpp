// NativeImage: the surface, its lock, the conversions between pixel words and the
// native format, and which copy of the picture is current.
#include "graphics/software/NativeImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/software/NativePixelFormat.h"

namespace Tolo {

namespace {

template <class T>
void FreeArray(T*& array) {
    delete[] array;
    array = nullptr;
}

} // namespace

NativeImage::NativeImage(NativeDisplay* display)
    : MemoryImage(display != nullptr ? display->mApp : nullptr), mDisplay(display) {}

NativeImage::~NativeImage() = default;

bool NativeImage::DisplayIs3D() const { return mDisplay != nullptr && mDisplay->mIs3D; }

bool NativeImage::CanDrawNatively() {
    CommitBits();
    if (mHasAlpha || mHasTrans)
        return false;
    if (HasSurface())
        return true;
    // An image that can never get a surface draws on its words: the native drawers would
    // find nothing to lock and draw nothing.
    return !DisplayIs3D() && CanHaveSurface();
}

bool NativeImage::LockSurface() {
    if (Is3D())
        return false;
    if (mSurfaceLockCount == 0 && !LockSurfaceInternal())
        return false;
    ++mSurfaceLockCount;
    return true;
}

bool NativeImage::UnlockSurface() {
    if (Is3D())
        return false;
    // An unlock without a lock must not drive the count below zero: the next lock would
    // then skip the real lock and hand out a stale pointer.
    if (mSurfaceLockCount <= 0) {
        mSurfaceLockCount = 0;
        return false;
    }
    if (--mSurfaceLockCount == 0)
        UnlockSurfaceInternal();
    return true;
}

bool NativeImage::GenerateDDSurface() {
    if (HasSurface())
        return true;
    CommitBits();
    if (mHasAlpha || mHasTrans || mDisplay == nullptr)
        return false;
    mSurfaceWanted = true;
    if (mColorTable != nullptr)
        GetBits();
    CreateSurface();
    if (!LockSurface())
        return false;
    if (mBits != nullptr) {
        const NativePixelFormat format(*mDisplay);
        const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
        for (int y = 0; y < mHeight; ++y) {
            const std::uint32_t* words = mBits + static_cast<long>(y) * mWidth;
            for (int x = 0; x < mWidth; ++x)
                rows.Set(x, y, format.FromARGB(words[x]));
        }
    }
    UnlockSurface();
    return true;
}

std::uint32_t* NativeImage::GetBits() {
    if (mBits != nullptr)
        return mBits;
    if (!HasSurface() || mDisplay == nullptr)
        return MemoryImage::GetBits();
    if (!LockSurface())
        return nullptr;
    const long count = PixelCount();
    mBits = new std::uint32_t[count + 1];
    mBits[count] = kGuardWord;
    const NativePixelFormat format(*mDisplay);
    const SurfaceRows rows(mLockedBits, mLockedPitch, format.Is16());
    for (int y = 0; y < mHeight; ++y) {
        std::uint32_t* words = mBits + static_cast<long>(y) * mWidth;
        for (int x = 0; x < mWidth; ++x)
            words[x] = format.ToARGB(rows.Get(x, y));
    }
    UnlockSurface();
    return mBits;
}

void NativeImage::DeleteDDSurface() {
    if (!HasSurface())
        return;
    if (mColorTable == nullptr && mBits == nullptr && mTextureData == nullptr)
        GetBits();
    ReleaseSurface();
}

void NativeImage::DeleteAllNonSurfaceData() {
    FreeArray(mBits);
    FreeArray(mNativeAlphaData);
    FreeArray(mRLAdditiveData);
    FreeArray(mRLAlphaData);
    FreeArray(mAdditiveData);
    FreeArray(mColorTable);
    FreeArray(mColorIndices);
}

void NativeImage::CommitBits() {
    // The alpha flags keep the values they had when the surface was made.
    if (HasSurface())
        return;
    MemoryImage::CommitBits();
}

void NativeImage::BitsChanged() {
    MemoryImage::BitsChanged();
    ReleaseSurface();
}

void NativeImage::Create(int width, int height) {
    FreeArray(mBits);
    // A palette of the old size would otherwise be read with the new size.
    FreeArray(mColorIndices);
    FreeArray(mColorTable);
    mWidth = width;
    mHeight = height;
    BitsChanged();
}

bool NativeImage::Palletize() {
    if (!MemoryImage::Palletize())
        return false;
    DeleteDDSurface();
    return true;
}

void NativeImage::SetVideoMemory(bool videoMemory) {
    if (videoMemory == mVideoMemory)
        return;
    mVideoMemory = videoMemory;
    GetBits();
    DeleteDDSurface();
}

void NativeImage::RehupFirstPixelTrans() {}

void NativeImage::DeleteNativeData() {
    if (mSurfaceSet)
        return;
    MemoryImage::DeleteNativeData();
    DeleteDDSurface();
}

void NativeImage::DeleteExtraBuffers() {
    if (mSurfaceSet)
        return;
    MemoryImage::DeleteExtraBuffers();
    DeleteDDSurface();
}

void NativeImage::ReInit() {
    MemoryImage::ReInit();
    if (mSurfaceWanted && !DisplayIs3D())
        GenerateDDSurface();
}

void NativeImage::PurgeBits() {
    if (mSurfaceSet)
        return;
    mPurgeBits = true;
    CommitBits();
    if (DisplayIs3D()) {
        if (HasSurface()) {
            GetBits();
            DeleteDDSurface();
        }
        MemoryImage::PurgeBits();
        return;
    }
    if (mSurfaceWanted && GenerateDDSurface()) {
        FreeArray(mBits);
        FreeArray(mAdditiveData);
        FreeArray(mColorIndices);
        FreeArray(mColorTable);
        return;
    }
    MemoryImage::PurgeBits();
}

} // namespace Tolo
