// PNG files through libpng: any PNG is read into 8-bit ARGB words; written as 8-bit RGBA.
#include "graphics/codecs/ImageLib.h"

#include "core/AtomicFile.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

// ---- Plain pictures without libpng ----
//
// Nearly every picture the game ships is 8-bit RGBA, not interlaced, with no chunks but
// IHDR, IDAT and IEND. Such a file is decoded here in one pass: inflated in large pieces and
// unfiltered straight into the image's words, where libpng goes a row at a time through its
// own buffer and copies each row out. Anything else -- another format, another chunk, a
// wrong checksum, a stream that ends early or runs on -- is left to libpng, which then
// decides as it always did; so a file read here is one libpng reads to the same pixels.

constexpr unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr uint32_t kChunkIHDR = 0x49484452;
constexpr uint32_t kChunkIDAT = 0x49444154;
constexpr uint32_t kChunkIEND = 0x49454E44;
constexpr size_t kPixelBytes = 4;
// Rows are inflated into a staging buffer of about this size and unfiltered from it.
constexpr size_t kStagingBytes = 64 * 1024;

uint32_t ReadBigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct PlainChunk {
    uint32_t type;
    const unsigned char* data;
    uint32_t length;
};

// The chunk at pos, its checksum checked; false when it does not fit or does not check.
bool NextChunk(const unsigned char* data, size_t size, size_t& pos, PlainChunk& chunk) {
    if (size - pos < 12)
        return false;
    const uint32_t length = ReadBigEndian(data + pos);
    if (length > 0x7FFFFFFFu || size - pos - 12 < length)
        return false;
    const unsigned char* typeAndData = data + pos + 4;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), typeAndData, length + 4);
    if (static_cast<uint32_t>(crc) != ReadBigEndian(typeAndData + 4 + length))
        return false;
    chunk.type = ReadBigEndian(typeAndData);
    chunk.data = typeAndData + 4;
    chunk.length = length;
    pos += 12 + size_t(length);
    return true;
}

// Adds bytes lane by lane, each modulo 256.
inline uint32_t AddBytes(uint32_t a, uint32_t b) {
    return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u);
}

// Lane by lane, the rounded-down mean of two bytes.
inline uint32_t MeanBytes(uint32_t a, uint32_t b) { return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1); }

inline uint32_t Load32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void Store32(unsigned char* p, uint32_t v) { std::memcpy(p, &v, 4); }

#if !defined(__SSE2__)
// The neighbour nearest to left + above - above-left; left, then above, on a tie.
inline unsigned char PaethByte(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}
#endif

// One row of four-byte pixels back from its filter; above is the row before, or null for
// the first row, which counts as zeros. False for a filter type the format does not have.
bool Unfilter(int filter, const unsigned char* raw, const unsigned char* above, unsigned char* out, size_t bytes) {
    switch (filter) {
    case 0:
        std::memcpy(out, raw, bytes);
        return true;
    case 1: {
        uint32_t left = 0;
        for (size_t i = 0; i < bytes; i += kPixelBytes) {
            left = AddBytes(Load32(raw + i), left);
            Store32(out + i, left);
        }
        return true;
    }
    case 2: {
        if (above == nullptr) {
            std::memcpy(out, raw, bytes);
            return true;
        }
        size_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= bytes; i += 16) {
            const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
        }
#endif
        for (; i < bytes; i += kPixelBytes)
            Store32(out + i, AddBytes(Load32(raw + i), Load32(above + i)));
        return true;
    }
    case 3: {
        uint32_t left = 0;
        for (size_t i = 0; i < bytes; i += kPixelBytes) {
            const uint32_t up = above != nullptr ? Load32(above + i) : 0;
            left = AddBytes(Load32(raw + i), MeanBytes(left, up));
            Store32(out + i, left);
        }
        return true;
    }
    case 4: {
        if (above == nullptr) {
            // With no row above, the predictor is always the left pixel.
            return Unfilter(1, raw, nullptr, out, bytes);
        }
#if defined(__SSE2__)
        // Each pixel's four bytes as 16-bit lanes: the predictor is the neighbour whose
        // distance is smallest, left before above before above-left on a tie.
        const __m128i zero = _mm_setzero_si128();
        __m128i a = zero; // left
        __m128i c = zero; // above-left
        for (size_t i = 0; i < bytes; i += kPixelBytes) {
            const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(Load32(above + i))), zero);
            const __m128i bc = _mm_sub_epi16(b, c);
            const __m128i ac = _mm_sub_epi16(a, c);
            const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
            const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
            const __m128i abc = _mm_add_epi16(bc, ac);
            const __m128i pc = _mm_max_epi16(abc, _mm_sub_epi16(zero, abc));
            // takeA: pa <= pb and pa <= pc; takeB: otherwise pb <= pc.
            const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
            const __m128i takeB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), notA);
            const __m128i takeC = _mm_andnot_si128(takeB, notA);
            const __m128i predictor =
                _mm_or_si128(_mm_andnot_si128(notA, a), _mm_or_si128(_mm_and_si128(takeB, b), _mm_and_si128(takeC, c)));
            const __m128i value = _mm_add_epi8(_mm_packus_epi16(predictor, predictor),
                                               _mm_cvtsi32_si128(static_cast<int>(Load32(raw + i))));
            const uint32_t pixel = static_cast<uint32_t>(_mm_cvtsi128_si32(value));
            Store32(out + i, pixel);
            a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero);
            c = b;
        }
#else
        for (size_t i = 0; i < bytes; ++i) {
            const int left = i >= kPixelBytes ? out[i - kPixelBytes] : 0;
            const int upLeft = i >= kPixelBytes ? above[i - kPixelBytes] : 0;
            out[i] = static_cast<unsigned char>(raw[i] + PaethByte(left, above[i], upLeft));
        }
#endif
        return true;
    }
    default:
        return false;
    }
}

class Inflater {
public:
    explicit Inflater(const std::vector<PlainChunk>& chunks) : mChunks(chunks) { mOk = inflateInit(&mStream) == Z_OK; }
    ~Inflater() { inflateEnd(&mStream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Fills out exactly; false when the stream fails or ends first. The stream may end
    // right at the last byte asked for.
    bool Fill(unsigned char* out, size_t size) {
        mStream.next_out = out;
        mStream.avail_out = static_cast<uInt>(size);
        while (mStream.avail_out > 0) {
            if (mEnded || !Step())
                return false;
        }
        return true;
    }

    // True when the stream ends here, with its checksum right, and no data follows it.
    bool EndsCleanly() {
        unsigned char spare;
        while (!mEnded) {
            mStream.next_out = &spare;
            mStream.avail_out = 1;
            if (!Step() || mStream.avail_out == 0)
                return false;
        }
        return mStream.avail_in == 0 && mNext == mChunks.size();
    }

private:
    // One call of the inflater, given the next chunk when the last is used up; false on an
    // error or when it can make no progress.
    bool Step() {
        if (!mOk)
            return false;
        while (mStream.avail_in == 0 && mNext < mChunks.size()) {
            mStream.next_in = const_cast<Bytef*>(mChunks[mNext].data);
            mStream.avail_in = mChunks[mNext].length;
            ++mNext;
        }
        const uInt inBefore = mStream.avail_in;
        const uInt outBefore = mStream.avail_out;
        const int result = inflate(&mStream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            mEnded = true;
            return true;
        }
        return result == Z_OK && (mStream.avail_in != inBefore || mStream.avail_out != outBefore);
    }

    const std::vector<PlainChunk>& mChunks;
    z_stream mStream{};
    size_t mNext = 0;
    bool mOk = false;
    bool mEnded = false;
};

// The picture, or null when it is not a plain one or anything about it is off.
std::unique_ptr<Image> DecodePlainPNG(const unsigned char* data, size_t size) {
    if (!HostIsLittleEndian() || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return nullptr;
    size_t pos = sizeof kSignature;
    PlainChunk header{};
    if (!NextChunk(data, size, pos, header) || header.type != kChunkIHDR || header.length != 13)
        return nullptr;
    const uint32_t width = ReadBigEndian(header.data);
    const uint32_t height = ReadBigEndian(header.data + 4);
    const unsigned char* format = header.data + 8; // depth, colour type, compression, filter, interlace
    if (width == 0 || height == 0 || width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide) ||
        format[0] != 8 || format[1] != PNG_COLOR_TYPE_RGB_ALPHA || format[2] != 0 || format[3] != 0 || format[4] != 0)
        return nullptr;
    std::vector<PlainChunk> idat;
    PlainChunk chunk{};
    while (NextChunk(data, size, pos, chunk) && chunk.type == kChunkIDAT)
        idat.push_back(chunk);
    if (idat.empty() || chunk.type != kChunkIEND || chunk.length != 0)
        return nullptr;
    // Only a stream declaring the largest window: with a smaller one, whether a distance
    // past it fails can depend on how the output is cut into calls, so libpng decides.
    const auto firstData = std::find_if(idat.begin(), idat.end(), [](const PlainChunk& c) { return c.length > 0; });
    if (firstData == idat.end() || firstData->data[0] != 0x78)
        return nullptr;

    std::unique_ptr<Image> image(new Image);
    if (!image->Allocate(static_cast<int>(width), static_cast<int>(height), false))
        return nullptr;
    const size_t rowBytes = size_t(width) * kPixelBytes;
    const size_t stride = rowBytes + 1; // each row starts with its filter type
    const size_t rowsPerPiece = std::max<size_t>(1, kStagingBytes / stride);
    std::vector<unsigned char> staging(std::min<size_t>(rowsPerPiece, height) * stride);
    Inflater inflater(idat);
    unsigned char* const pixels = reinterpret_cast<unsigned char*>(image->mBits);
    for (uint32_t y = 0; y < height;) {
        const size_t rows = std::min<size_t>(rowsPerPiece, height - y);
        if (!inflater.Fill(staging.data(), rows * stride))
            return nullptr;
        for (size_t k = 0; k < rows; ++k, ++y) {
            const unsigned char* raw = staging.data() + k * stride;
            unsigned char* out = pixels + size_t(y) * rowBytes;
            if (!Unfilter(raw[0], raw + 1, y > 0 ? out - rowBytes : nullptr, out, rowBytes))
                return nullptr;
            // The row above is swapped only now: unfiltering needed its bytes as they were.
            if (y > 0)
                SwapRedAndBlue(image->mBits + size_t(y - 1) * width, width);
        }
    }
    if (!inflater.EndsCleanly())
        return nullptr;
    SwapRedAndBlue(image->mBits + size_t(height - 1) * width, width);
    return image;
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
    if (std::unique_ptr<Image> plain = DecodePlainPNG(data, size))
        return plain.release();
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
