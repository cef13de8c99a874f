// PNG files through libpng: any PNG is read into 8-bit ARGB words; written as 8-bit RGBA.
#include "graphics/codecs/ImageLib.h"

#include "core/AtomicFile.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// GCC and Clang can build one function for a newer instruction set and pick it at run time.
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TOLO_PNG_BYTE_SHUFFLE 1
#include <tmmintrin.h>
#endif

namespace Tolo {
namespace ImageLib {

namespace {

constexpr int kBitDepth = 8;
constexpr png_byte kOpaqueFiller = 0xFF;
constexpr size_t kBytesPerPixel = 4;

bool HostIsLittleEndian() {
    const uint32_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// R,G,B,A bytes in memory to the 0xAARRGGBB words of a little-endian host: the red and blue
// bytes trade places. Done here rather than by libpng's own swap, which goes a byte at a time.
void SwapRedAndBlueFrom(uint32_t* words, size_t i, size_t count) {
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(words + i);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i swapped =
            _mm_or_si128(_mm_and_si128(v, keep), _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low),
                                                              _mm_slli_epi32(_mm_and_si128(v, low), 16)));
        _mm_storeu_si128(at, swapped);
    }
#endif
    for (; i < count; ++i) {
        const uint32_t v = words[i];
        words[i] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    }
}

#if defined(TOLO_PNG_BYTE_SHUFFLE)
// With a byte shuffle the swap is one instruction for four pixels.
__attribute__((target("ssse3"))) void SwapRedAndBlueShuffled(uint32_t* words, size_t count) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i* at = reinterpret_cast<__m128i*>(words + i);
        const __m128i first = _mm_loadu_si128(at);
        const __m128i second = _mm_loadu_si128(at + 1);
        _mm_storeu_si128(at, _mm_shuffle_epi8(first, order));
        _mm_storeu_si128(at + 1, _mm_shuffle_epi8(second, order));
    }
    SwapRedAndBlueFrom(words, i, count);
}
#endif

void SwapRedAndBlue(uint32_t* words, size_t count) {
#if defined(TOLO_PNG_BYTE_SHUFFLE)
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle) {
        SwapRedAndBlueShuffled(words, count);
        return;
    }
#endif
    SwapRedAndBlueFrom(words, 0, count);
}

// State reached from libpng's callbacks. It lives outside the functions that call
// setjmp, so a longjmp never leaves it indeterminate.
struct PngReadJob {
    const unsigned char* data;
    size_t size;
    size_t pos = 0;
    std::unique_ptr<Image> image;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    PngReadJob* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
    if (job->size - job->pos < length)
        png_error(png, "Read Error");
    std::memcpy(out, job->data + job->pos, length);
    job->pos += length;
}

bool RunRead(png_structp png, png_infop info, PngReadJob& job) {
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_read_fn(png, &job, ReadFromMemory);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (!DeclaredSizeAllowed("PNG", width, height))
        return false;

    png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (bitDepth == 16) {
        // Rounded to the nearest 8-bit value rather than cut to the high byte.
#ifdef PNG_READ_SCALE_16_TO_8_SUPPORTED
        png_set_scale_16(png);
#else
        png_set_strip_16(png);
#endif
    }
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // Each pixel must land as one 0xAARRGGBB word in host order: on a little-endian host
    // libpng gives R,G,B,A bytes (the filler comes last, after any swap) and the red and blue
    // bytes are swapped below.
    const bool swapRedAndBlue = HostIsLittleEndian();
    if (swapRedAndBlue) {
        if (!hasAlpha)
            png_set_filler(png, kOpaqueFiller, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        if (!hasAlpha)
            png_set_filler(png, kOpaqueFiller, PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * kBytesPerPixel)
        png_error(png, "unexpected row layout");

    job.image.reset(new Image);
    // Every pixel is written by the rows of the passes before the image is handed out (a
    // failed read discards it), so the pixels need no clearing first.
    if (!job.image->Allocate(static_cast<int>(width), static_cast<int>(height), false))
        png_error(png, "out of memory");
    uint32_t* const bits = job.image->mBits;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            uint32_t* row = bits + static_cast<size_t>(y) * width;
            png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
            // A row read in one pass is swapped while it is still in the cache; the passes
            // of an interlaced picture each fill only some of a row's pixels, so such a
            // picture is swapped once at the end.
            if (swapRedAndBlue && passes == 1)
                SwapRedAndBlue(row, width);
        }
    }
    if (swapRedAndBlue && passes > 1)
        SwapRedAndBlue(bits, static_cast<size_t>(width) * height);
    return true;
}

struct PngWriteJob {
    Image* image;
    std::vector<png_byte> row;
};

bool RunWrite(png_structp png, png_infop info, FILE* file, PngWriteJob& job) {
    if (setjmp(png_jmpbuf(png)))
        return false;

    const Image& image = *job.image;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.mWidth), static_cast<png_uint_32>(image.mHeight), kBitDepth,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_8 significant = {};
    significant.red = significant.green = significant.blue = significant.alpha = kBitDepth;
    png_set_sBIT(png, info, &significant);
    png_write_info(png, info);

    for (int y = 0; y < image.mHeight; ++y) {
        const uint32_t* pixel = image.mBits + static_cast<size_t>(y) * image.mWidth;
        png_byte* out = job.row.data();
        for (int x = 0; x < image.mWidth; ++x, ++pixel, out += kBytesPerPixel) {
            out[0] = static_cast<png_byte>(*pixel >> 16);
            out[1] = static_cast<png_byte>(*pixel >> 8);
            out[2] = static_cast<png_byte>(*pixel);
            out[3] = static_cast<png_byte>(*pixel >> 24);
        }
        png_write_row(png, job.row.data());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

Image* DecodePNGImage(const unsigned char* data, size_t size) {
    if (!data)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    PngReadJob job;
    job.data = data;
    job.size = size;
    const bool ok = RunRead(png, info, job);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok ? job.image.release() : nullptr;
}

Image* GetPNGImage(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes))
        return nullptr;
    return DecodePNGImage(bytes.data(), bytes.size());
}

bool WritePNGImage(const std::string& path, Image* image) {
    if (!image || !image->mBits || image->mWidth <= 0 || image->mHeight <= 0)
        return false;
    AtomicFileWriter writer(path);
    if (!writer.Open())
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    PngWriteJob job;
    job.image = image;
    job.row.resize(static_cast<size_t>(image->mWidth) * kBytesPerPixel);
    const bool ok = RunWrite(png, info, writer.File(), job);
    png_destroy_write_struct(&png, &info);
    return ok && writer.Commit();
}

} // namespace ImageLib
} // namespace Tolo
