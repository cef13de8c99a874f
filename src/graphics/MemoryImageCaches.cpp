#include "graphics/MemoryImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolo {

namespace {

constexpr int kPaletteSize = 256;
constexpr unsigned kMaxRunByte = 255;

// A display's channel layout; without a display the 8-8-8 layout of the pixel words.
struct ChannelFormat {
    std::uint32_t mask[3] = {0xFF0000, 0xFF00, 0xFF};
    unsigned shift[3] = {16, 8, 0};
    unsigned bits[3] = {8, 8, 8};

    ChannelFormat() = default;
    bool Is888() const {
        return mask[0] == 0xFF0000 && mask[1] == 0xFF00 && mask[2] == 0xFF && shift[0] == 16 && shift[1] == 8 &&
               shift[2] == 0 && bits[0] == 8 && bits[1] == 8 && bits[2] == 8;
    }
    explicit ChannelFormat(const NativeDisplay* display) {
        if (display == nullptr)
            return;
        mask[0] = display->mRedMask;
        mask[1] = display->mGreenMask;
        mask[2] = display->mBlueMask;
        shift[0] = static_cast<unsigned>(display->mRedShift);
        shift[1] = static_cast<unsigned>(display->mGreenShift);
        shift[2] = static_cast<unsigned>(display->mBlueShift);
        bits[0] = static_cast<unsigned>(display->mRedBits);
        bits[1] = static_cast<unsigned>(display->mGreenBits);
        bits[2] = static_cast<unsigned>(display->mBlueBits);
    }
};

// Writes one byte per pixel: the pixels left in its run of equal classes (itself
// included, up to the row's end), capped at 255.
template <class ClassOf>
void BuildRunBytes(unsigned char* out, int width, int height, ClassOf classOf) {
    for (int y = 0; y < height; ++y) {
        const long rowStart = static_cast<long>(y) * width;
        unsigned run = 0;
        int nextClass = -1;
        for (int x = width - 1; x >= 0; --x) {
            const int cls = classOf(rowStart + x);
            run = (cls == nextClass) ? run + 1 : 1;
            nextClass = cls;
            out[rowStart + x] = static_cast<unsigned char>(run < kMaxRunByte ? run : kMaxRunByte);
        }
    }
}

#if defined(__SSE2__)
// The 8-8-8 native words of whole groups of four: each channel times (alpha + 1) / 256,
// alpha kept. Returns how many words it made.
long PremultiplyFour888(const std::uint32_t* words, std::uint32_t* native, long count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    long i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
        __m128i half[2] = {_mm_unpacklo_epi8(s, zero), _mm_unpackhi_epi8(s, zero)};
        for (__m128i& h : half) {
            const __m128i factor = _mm_add_epi16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(h, 0xFF), 0xFF), one);
            const __m128i scaled = _mm_srli_epi16(_mm_mullo_epi16(h, factor), 8);
            h = _mm_or_si128(_mm_andnot_si128(alphaLanes, scaled), _mm_and_si128(alphaLanes, h));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(native + i), _mm_packus_epi16(half[0], half[1]));
    }
    return i;
}
#endif

int AlphaClass(std::uint32_t word) {
    const std::uint32_t alpha = word >> 24;
    return alpha == 0 ? 0 : alpha == 255 ? 1 : 2;
}

} // namespace

void MemoryImage::NativeToBits(std::uint32_t* out) const {
    const ChannelFormat format(AppDisplay());
    const long count = PixelCount();
    for (long i = 0; i < count; ++i) {
        const std::uint32_t n = mNativeAlphaData[i];
        const std::uint32_t a = n >> 24;
        std::uint32_t value[3];
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t m = format.mask[c];
            // Undoes the premultiplication, then moves the channel's bits to the top of a byte.
            value[c] = ((((n & m) << 8) / (a + 1)) & m) << 8 >> (format.shift[c] + format.bits[c]);
        }
        out[i] = a << 24 | value[0] << 16 | value[1] << 8 | value[2];
    }
}

std::uint32_t* MemoryImage::GetNativeAlphaData(NativeDisplay* display) {
    if (mNativeAlphaData != nullptr)
        return mNativeAlphaData;
    CommitBits();

    // The minimum alpha only applies on a 16-bit application display.
    const NativeDisplay* appDisplay = AppDisplay();
    const bool useMinAlpha = mMinAlpha16 > 0 && appDisplay != nullptr && appDisplay->mBitsPerPixel == 16;

    const ChannelFormat format(display);
    const bool palettised = mColorTable != nullptr;
    const std::uint32_t* words = palettised ? mColorTable : GetBits();
    const long count = palettised ? kPaletteSize : PixelCount();
    auto* native = new std::uint32_t[count];
    long i = 0;
#if defined(__SSE2__)
    if (!useMinAlpha && format.Is888())
        i = PremultiplyFour888(words, native, count);
#endif
    for (; i < count; ++i) {
        const std::uint32_t s = words[i];
        std::uint32_t a = s >> 24;
        std::uint32_t f = a + 1;
        if (useMinAlpha && static_cast<int>(a) < mMinAlpha16) {
            f = 1;
            a = 0;
        }
        const std::uint32_t red =
            (((((s & 0xFF0000) * f) >> 8) >> (24 - format.bits[0])) << format.shift[0]) & format.mask[0];
        const std::uint32_t green =
            (((((s & 0xFF00) * f) >> 8) >> (16 - format.bits[1])) << format.shift[1]) & format.mask[1];
        const std::uint32_t blue =
            (((((s & 0xFF) * f) >> 8) >> (8 - format.bits[2])) << format.shift[2]) & format.mask[2];
        native[i] = red | green | blue | a << 24;
    }
    mNativeAlphaData = native;
    return mNativeAlphaData;
}

unsigned char* MemoryImage::GetRLAlphaData() {
    CommitBits();
    if (mRLAlphaData != nullptr)
        return mRLAlphaData;

    auto* runs = new unsigned char[PixelCount()];
    // The native data wins over the pixel words so that a minimum-alpha cut shows.
    if (mColorTable != nullptr) {
        const std::uint32_t* table = mNativeAlphaData != nullptr ? mNativeAlphaData : mColorTable;
        BuildRunBytes(runs, mWidth, mHeight, [&](long i) { return AlphaClass(table[mColorIndices[i]]); });
    } else {
        const std::uint32_t* words = mNativeAlphaData != nullptr ? mNativeAlphaData : GetBits();
        BuildRunBytes(runs, mWidth, mHeight, [&](long i) { return AlphaClass(words[i]); });
    }
    mRLAlphaData = runs;
    return mRLAlphaData;
}

unsigned char* MemoryImage::GetRLAdditiveData(NativeDisplay* display) {
    if (mRLAdditiveData != nullptr)
        return mRLAdditiveData;
    const std::uint32_t* native = GetNativeAlphaData(display);

    auto* runs = new unsigned char[PixelCount()];
    if (mColorTable != nullptr)
        BuildRunBytes(runs, mWidth, mHeight, [&](long i) { return (native[mColorIndices[i]] & 0xFFFFFF) != 0; });
    else
        BuildRunBytes(runs, mWidth, mHeight, [&](long i) { return (native[i] & 0xFFFFFF) != 0; });
    mRLAdditiveData = runs;
    return mRLAdditiveData;
}

std::uint32_t* MemoryImage::GetAdditiveData() {
    if (mAdditiveData != nullptr)
        return mAdditiveData;
    const long count = PixelCount();
    const std::uint32_t* bits = mColorTable != nullptr ? nullptr : GetBits();
    auto* shares = new std::uint32_t[count];
    for (long i = 0; i < count; ++i) {
        const std::uint32_t s = bits != nullptr ? bits[i] : mColorTable[mColorIndices[i]];
        const std::uint32_t a = s >> 24;
        const std::uint32_t r = (((s >> 16) & 0xFF) * a) >> 8;
        const std::uint32_t g = (((s >> 8) & 0xFF) * a) >> 8;
        const std::uint32_t b = ((s & 0xFF) * a) >> 8;
        // No alpha byte: the share is added to a pixel byte for byte as it stands.
        shares[i] = r << 16 | g << 8 | b;
    }
    mAdditiveData = shares;
    return mAdditiveData;
}

void MemoryImage::PurgeBits() {
    mPurgeBits = true;
    if (!AppIs3DAccelerated()) {
        if (mBits == nullptr && mColorIndices == nullptr)
            return;
        // The native form must exist before the pixel words go.
        GetNativeAlphaData(AppDisplay());
    } else if (mTextureData == nullptr) {
        // The textures do not exist yet; the 3D path purges again once it made them.
        return;
    }
    delete[] mBits;
    mBits = nullptr;
    // Words rebuilt later from another form may differ from these.
    delete[] mAdditiveData;
    mAdditiveData = nullptr;
    FreeFilteredStretch();
    if (mTextureData != nullptr) {
        // Native data made from the palette has one word per palette entry; without the
        // indices it could later be misread as one word per pixel.
        if (mColorTable != nullptr) {
            delete[] mNativeAlphaData;
            mNativeAlphaData = nullptr;
        }
        delete[] mColorIndices;
        mColorIndices = nullptr;
        delete[] mColorTable;
        mColorTable = nullptr;
    }
}

void MemoryImage::DeleteSWBuffers() {
    if (mBits == nullptr && mColorIndices == nullptr)
        GetBits();
    delete[] mNativeAlphaData;
    mNativeAlphaData = nullptr;
    delete[] mRLAdditiveData;
    mRLAdditiveData = nullptr;
    delete[] mRLAlphaData;
    mRLAlphaData = nullptr;
    delete[] mAdditiveData;
    mAdditiveData = nullptr;
    FreeFilteredStretch();
}

void MemoryImage::DeleteNativeData() {
    if (mBits == nullptr && mColorIndices == nullptr)
        GetBits();
    delete[] mNativeAlphaData;
    mNativeAlphaData = nullptr;
    delete[] mRLAdditiveData;
    mRLAdditiveData = nullptr;
    // The kept stretch picture's display-format copy may be of the old display format.
    FreeFilteredStretch();
}

void MemoryImage::Delete3DBuffers() { AppRemove3DData(); }

void MemoryImage::DeleteExtraBuffers() {
    DeleteSWBuffers();
    Delete3DBuffers();
}

void MemoryImage::ReInit() {
    if (mWantPalette)
        Palletize();
    if (mPurgeBits)
        PurgeBits();
}

bool MemoryImage::Recover3DBits() {
    if (mTextureData == nullptr)
        return false;
    NativeDisplay* display = AppDisplay();
    if (display == nullptr || display->m3DInterface == nullptr)
        return false;
    return display->m3DInterface->RecoverBits(this);
}

} // namespace Tolo
