/*
 * Manages a MemoryImage's pixel storage. The picture lives as words in mBits, as a 256-word
 * palette with index bytes, or in neither, and GetBits rebuilds mBits when it is absent. The write
 * paths end in BitsChanged, which drops the derived caches and marks the alpha flags stale.
 * CommitBits then rescans the words, unless SetImageMode forced the flags. Construction registers
 * with the application, and destruction unregisters before the arrays are freed.
 */
#include "graphics/MemoryImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"

#include <algorithm>
#include <cstring>

namespace Tolo {

namespace {

template <class T>
T* CopyArray(const T* src, long count) {
    // A null source gives null, so a missing form stays missing in the copy.
    if (src == nullptr)
        return nullptr;
    T* copy = new T[count];
    std::copy(src, src + count, copy);
    return copy;
}

template <class T>
void FreeArray(T*& array) {
    // Nulling the pointer lets later presence tests see the form as gone, and makes a second free
    // harmless.
    delete[] array;
    array = nullptr;
}

constexpr long kPaletteSize = 256;

} // namespace

MemoryImage::MemoryImage() : MemoryImage(DefaultApp()) {}

MemoryImage::MemoryImage(ToloAppBase* app) : mApp(app) { RegisterWithApp(); }

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), mBitsChangedCount(other.mBitsChangedCount), mTextureFlags(other.mTextureFlags),
      mForcedMode(other.mForcedMode), mHasTrans(other.mHasTrans), mHasAlpha(other.mHasAlpha),
      mIsVolatile(other.mIsVolatile), mPurgeBits(other.mPurgeBits), mWantPalette(other.mWantPalette),
      mMinAlpha16(other.mMinAlpha16), mBitsChanged(other.mBitsChanged), mApp(other.mApp) {
    const long count = PixelCount();
    if (other.mBits != nullptr) {
        mBits = CopyArray(other.mBits, count + 1);
    } else if (other.mColorTable == nullptr) {
        // A purged source: rebuild its pixels for the copy, leaving the source purged.
        mBits = new std::uint32_t[count + 1];
        mBits[count] = kGuardWord;
        if (other.mNativeAlphaData != nullptr) {
            other.NativeToBits(mBits);
        } else if (other.mTextureData != nullptr) {
            // GetBits is non-const and may read the pixels back from the textures. The words are
            // copied, then freed, so the source stays purged.
            auto& source = const_cast<MemoryImage&>(other);
            std::copy(source.GetBits(), source.mBits + count, mBits);
            FreeArray(source.mBits);
        } else {
            std::fill(mBits, mBits + count, 0u);
        }
    }
    mColorTable = CopyArray(other.mColorTable, kPaletteSize);
    mColorIndices = CopyArray(other.mColorIndices, count);
    // Native alpha data holds one word per palette entry for a palettised image, and one word per
    // pixel otherwise.
    mNativeAlphaData = CopyArray(other.mNativeAlphaData, other.mColorTable != nullptr ? kPaletteSize : count);
    mRLAlphaData = CopyArray(other.mRLAlphaData, count);
    mRLAdditiveData = CopyArray(other.mRLAdditiveData, count);
    RegisterWithApp();
}

MemoryImage::~MemoryImage() {
    // Unregistering comes first, so the application and its display drop this image and its 3D
    // data before the arrays are freed.
    UnregisterFromApp();
    FreeArray(mBits);
    FreeCaches();
    FreeArray(mColorIndices);
    FreeArray(mColorTable);
}

void MemoryImage::FreeCaches() {
    FreeArray(mNativeAlphaData);
    FreeArray(mRLAlphaData);
    FreeArray(mRLAdditiveData);
    FreeArray(mAdditiveData);
    FreeFilteredStretch();
}

void MemoryImage::BitsChanged() {
    mBitsChanged = true;
    ++mBitsChangedCount;
    FreeCaches();
}

void MemoryImage::CommitBits() {
    // Forced flags are never overwritten, and an image that has not changed is not rescanned.
    if (!mBitsChanged || mForcedMode)
        return;
    if (mBits == nullptr && mColorTable == nullptr) {
        mHasTrans = true;
        mHasAlpha = false;
    } else {
        const std::uint32_t* words = mBits != nullptr ? mBits : mColorTable;
        const long count = mBits != nullptr ? PixelCount() : kPaletteSize;
        // Branch-free blocks the compiler can vectorise, stopping once both are known.
        constexpr long kBlock = 4096;
        bool hasTrans = false;
        bool hasAlpha = false;
        for (long start = 0; start < count && !(hasTrans && hasAlpha); start += kBlock) {
            const long end = std::min(count, start + kBlock);
            unsigned transparent = 0;
            unsigned partial = 0;
            for (long i = start; i < end; ++i) {
                const std::uint32_t alpha = words[i] >> 24;
                transparent |= alpha == 0;
                // The subtraction wraps: alpha 0 becomes the largest unsigned value and alpha 255
                // gives 254, so both fail, while alphas 1..254 give 0..253.
                partial |= alpha - 1u < 254u; // 1..254
            }
            hasTrans = hasTrans || transparent != 0;
            hasAlpha = hasAlpha || partial != 0;
        }
        mHasTrans = hasTrans;
        mHasAlpha = hasAlpha;
    }
    mBitsChanged = false;
}

void MemoryImage::SetImageMode(bool hasTrans, bool hasAlpha) {
    mHasTrans = hasTrans;
    mHasAlpha = hasAlpha;
    mForcedMode = true;
}

void MemoryImage::SetVolatile(bool isVolatile) { mIsVolatile = isVolatile; }

std::uint32_t* MemoryImage::GetBits() {
    if (mBits != nullptr)
        return mBits;
    const long count = PixelCount();
    mBits = new std::uint32_t[count + 1];
    mBits[count] = kGuardWord;

    if (mColorTable != nullptr) {
        for (long i = 0; i < count; ++i)
            mBits[i] = mColorTable[mColorIndices[i]];
        // The pixel words stand for the picture now; mWantPalette remembers the wish.
        FreeArray(mColorIndices);
        FreeArray(mColorTable);
        // This data was sized per palette entry, so it cannot stand for the new pixel words.
        FreeArray(mNativeAlphaData);
    } else if (mNativeAlphaData != nullptr) {
        NativeToBits(mBits);
    } else if (!Recover3DBits()) {
        std::fill(mBits, mBits + count, 0u);
    }
    return mBits;
}

void MemoryImage::SetBits(const std::uint32_t* bits, int width, int height, bool commit) {
    // Passing the image's own buffer returns at once, with no BitsChanged and no commit.
    if (bits == mBits)
        return;
    FreeArray(mColorIndices);
    FreeArray(mColorTable);
    // The buffer is reused when the size matches; otherwise it is reallocated with room for the
    // guard word.
    if (mBits == nullptr || width != mWidth || height != mHeight) {
        FreeArray(mBits);
        mWidth = width;
        mHeight = height;
        mBits = new std::uint32_t[static_cast<long>(width) * height + 1];
    }
    const long count = PixelCount();
    std::copy(bits, bits + count, mBits);
    mBits[count] = kGuardWord;
    BitsChanged();
    if (commit)
        CommitBits();
}

void MemoryImage::AdoptBits(std::uint32_t* bits, int width, int height, bool commit) {
    FreeArray(mColorIndices);
    FreeArray(mColorTable);
    FreeArray(mBits);
    mWidth = width;
    mHeight = height;
    mBits = bits;
    mBits[PixelCount()] = kGuardWord;
    BitsChanged();
    if (commit)
        CommitBits();
}

void MemoryImage::Create(int width, int height) {
    // No buffer is allocated here; the first GetBits builds one at the new size.
    FreeArray(mBits);
    // A palette of the old size would otherwise be read with the new size.
    FreeArray(mColorIndices);
    FreeArray(mColorTable);
    mWidth = width;
    mHeight = height;
    // A later CommitBits narrows these flags, unless SetImageMode forced the mode.
    mHasTrans = true;
    mHasAlpha = true;
    BitsChanged();
}

void MemoryImage::Clear() {
    // Calling GetBits first turns a palettised or purged image into words before the fill.
    std::uint32_t* bits = GetBits();
    std::fill(bits, bits + PixelCount(), 0u);
    BitsChanged();
}

} // namespace Tolo
