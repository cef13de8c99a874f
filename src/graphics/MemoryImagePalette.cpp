/*
 * Replaces the image's 32-bit pixels with 8-bit indices into a 256-entry colour table, then frees
 * the pixel, alpha, additive and filtered-stretch data, but only once quantizing succeeds.
 */
#include "graphics/MemoryImage.h"

#include "core/Quantize.h"

#include <memory>

namespace Tolo {

namespace {
constexpr int kPaletteSize = 256;
}

bool MemoryImage::Palletize() {
    CommitBits();
    // An image that already has a colour table is left as it is, and the call counts as a success.
    if (mColorTable != nullptr)
        return true;
    GetBits();
    if (mBits == nullptr)
        return false;

    auto indices = std::make_unique<unsigned char[]>(PixelCount());
    auto table = std::make_unique<std::uint32_t[]>(kPaletteSize);
    if (!Quantize8Bit(mBits, mWidth, mHeight, indices.get(), table.get())) {
        mWantPalette = false;
        return false;
    }
    // The image takes ownership of both buffers only after quantizing succeeded; on failure the
    // unique pointers free them.
    mColorIndices = indices.release();
    mColorTable = table.release();
    delete[] mBits;
    mBits = nullptr;
    delete[] mNativeAlphaData;
    mNativeAlphaData = nullptr;
    delete[] mAdditiveData;
    mAdditiveData = nullptr;
    FreeFilteredStretch();
    // The picture is unchanged, so the run-length caches still hold.
    mWantPalette = true;
    return true;
}

} // namespace Tolo
