// GIF87a and GIF89a files, first image only, decoded by our own LZW reader.
#include "graphics/codecs/ImageLib.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace Tolo {
namespace ImageLib {

namespace {

// The signature holds six bytes, but only its first five are compared when a file is checked.
constexpr size_t kSignatureSize = 6;
constexpr size_t kScreenDescriptorSize = 7;
constexpr size_t kImageDescriptorSize = 9;
constexpr unsigned char kExtensionIntroducer = '!';
constexpr unsigned char kImageSeparator = ',';
constexpr unsigned char kTrailer = ';';
constexpr unsigned char kGraphicControlLabel = 0xF9;
constexpr unsigned char kColorTableFlag = 0x80;
constexpr unsigned char kInterlaceFlag = 0x40;
constexpr unsigned char kColorTableSizeMask = 0x07;
constexpr unsigned char kTransparencyFlag = 0x01;
constexpr size_t kTransparentIndexByte = 3;
constexpr int kMaxCodes = 4096; // 12-bit codes
constexpr int kMaxCodeSize = 12;
constexpr int kMinCodeSizeLow = 1;
// The first code width is one more than the minimum code size, so this bound keeps that width
// within 12 bits.
constexpr int kMinCodeSizeHigh = kMaxCodeSize - 1;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr int kNoTransparency = -1;

// Interlaced images store rows in four passes: start row and step of each.
struct InterlacePass {
    int start;
    int step;
};
// Rows are visited pass by pass. For a height of 10 the order is 0, 8, then 4, then 2, 6, then 1,
// 3, 5, 7, 9.
constexpr InterlacePass kInterlacePasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

// Bounds-checked reading over the file's bytes.
class ByteReader {
public:
    ByteReader(const unsigned char* data, size_t size) : mData(data), mSize(size) {}

    bool AtEnd() const { return mPos >= mSize; }
    bool Read(void* out, size_t count) {
        // The test subtracts so that a large count cannot wrap mPos + count. mPos never passes
        // mSize, so the subtraction cannot wrap either.
        if (mSize - mPos < count)
            return false;
        std::memcpy(out, mData + mPos, count);
        mPos += count;
        return true;
    }
    // -1 marks the end of the data, so callers must test for a negative value before using the
    // byte.
    int ReadByte() { return mPos < mSize ? mData[mPos++] : -1; }

    // Concatenates data sub-blocks up to the terminating empty block or the end of
    // the data; a sub-block cut short by the end keeps the bytes that are there.
    void ReadSubBlocks(std::vector<unsigned char>* out) {
        for (;;) {
            const int length = ReadByte();
            // 0 is the terminating empty block and -1 is the end of the data, and either one ends
            // the chain.
            if (length <= 0)
                return;
            const size_t available = std::min(static_cast<size_t>(length), mSize - mPos);
            // A null out skips the blocks, as is done for extensions the decoder does not use.
            if (out)
                out->insert(out->end(), mData + mPos, mData + mPos + available);
            mPos += available;
        }
    }

private:
    const unsigned char* mData;
    size_t mSize;
    size_t mPos = 0;
};

std::vector<uint32_t> ReadColorTable(ByteReader& reader, unsigned char flags, bool* ok) {
    // The low three flag bits n give 2^(n+1) entries: 0 gives 2 entries and 7 gives 256 entries
    // (768 bytes).
    const size_t entries = size_t(1) << ((flags & kColorTableSizeMask) + 1);
    std::vector<unsigned char> rgb(entries * 3);
    *ok = reader.Read(rgb.data(), rgb.size());
    std::vector<uint32_t> table(entries);
    for (size_t i = 0; i < entries; ++i)
        table[i] = kOpaque | (uint32_t(rgb[i * 3]) << 16) | (uint32_t(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    return table;
}

// Places decoded indexes into the bitmap in file order, following the interlace passes.
class PixelSink {
public:
    PixelSink(Image& image, const std::vector<uint32_t>& palette, int transparent, bool interlaced)
        : mImage(image), mPalette(palette), mTransparent(transparent), mInterlaced(interlaced) {}

    // A row at or past the height means every row has been written. The interlace walk also ends
    // this way after its last pass.
    bool Done() const { return mRow >= mImage.mHeight; }

    void Put(int index) {
        if (Done())
            return;
        // Indexes past the table and the transparent index stay transparent black.
        uint32_t pixel = 0;
        // mTransparent is -1 when there is no transparency, and no index equals -1.
        if (index != mTransparent && static_cast<size_t>(index) < mPalette.size())
            pixel = mPalette[index];
        mImage.mBits[static_cast<size_t>(mRow) * mImage.mWidth + mX] = pixel;
        if (++mX == mImage.mWidth) {
            mX = 0;
            NextRow();
        }
    }

private:
    void NextRow() {
        if (!mInterlaced) {
            ++mRow;
            return;
        }
        mRow += kInterlacePasses[mPass].step;
        // The loop moves to the next pass whose start row lies inside the image. After the fourth
        // pass mRow stays past the height, so Done becomes true.
        while (mRow >= mImage.mHeight && ++mPass < int(std::size(kInterlacePasses)))
            mRow = kInterlacePasses[mPass].start;
    }

    Image& mImage;
    const std::vector<uint32_t>& mPalette;
    int mTransparent;
    bool mInterlaced;
    int mX = 0;
    int mRow = 0;
    int mPass = 0;
};

// Decodes the LZW stream into the sink until the end code, a bad code, the end of the
// data or a full image.
void DecodeLZW(int minCodeSize, const std::vector<unsigned char>& data, PixelSink& sink) {
    // With a minimum code size of 2, codes 0-3 are colours, 4 clears and 5 ends, so the first new
    // entry is 6.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;

    // Only entries below nextFree are read. The entries at clearCode and endCode are never output.
    unsigned short prefix[kMaxCodes];
    unsigned char suffix[kMaxCodes];
    unsigned char first[kMaxCodes]; // first character of each entry's string
    unsigned char stack[kMaxCodes];
    for (int i = 0; i < clearCode; ++i) {
        prefix[i] = 0;
        suffix[i] = static_cast<unsigned char>(i);
        first[i] = static_cast<unsigned char>(i);
    }

    int codeSize = minCodeSize + 1;
    int nextFree = clearCode + 2;
    int previous = -1;
    size_t bitPos = 0;
    const size_t totalBits = data.size() * 8;

    auto output = [&](int code) {
        int depth = 0;
        // The loop walks the prefix chain back to a root code, collecting suffixes last character
        // first, and the stack then replays them in order.
        while (code >= clearCode) {
            stack[depth++] = suffix[code];
            code = prefix[code];
        }
        stack[depth++] = suffix[code];
        // Characters that arrive after the image is full are dropped.
        while (depth > 0 && !sink.Done())
            sink.Put(stack[--depth]);
    };

    // Decoding stops when fewer bits remain than one code needs, so a trailing partial code is
    // ignored.
    while (!sink.Done() && totalBits - bitPos >= static_cast<size_t>(codeSize)) {
        int code = 0;
        for (int bit = 0; bit < codeSize; ++bit, ++bitPos)
            code |= ((data[bitPos >> 3] >> (bitPos & 7)) & 1) << bit;

        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            nextFree = clearCode + 2;
            previous = -1;
            continue;
        }
        // A code beyond the next free entry cannot be defined yet, so decoding stops there.
        if (code == endCode || code > nextFree)
            return;
        if (previous < 0) {
            if (code >= clearCode) // nothing defined yet to refer to
                return;
            output(code);
            previous = code;
            continue;
        }

        // When code equals nextFree it names the entry being added now. That entry's string is the
        // previous string plus the previous string's first character.
        const unsigned char firstChar = code == nextFree ? first[previous] : first[code];
        // A full table stays as it is until the next clear code (a deferred clear).
        if (nextFree < kMaxCodes) {
            prefix[nextFree] = static_cast<unsigned short>(previous);
            suffix[nextFree] = firstChar;
            // A new entry extends the previous string, so it starts with the same character.
            first[nextFree] = first[previous];
            ++nextFree;
            // The code width grows as soon as the next entry would need another bit, for example
            // from 3 to 4 bits when nextFree reaches 8. It stays at 12 bits once the table holds
            // 4096 entries.
            if (nextFree == (1 << codeSize) && nextFree < kMaxCodes)
                ++codeSize;
        }
        output(code);
        previous = code;
    }
}

} // namespace

Image* DecodeGIFImage(const unsigned char* data, size_t size) {
    if (!data)
        return nullptr;
    ByteReader reader(data, size);
    unsigned char signature[kSignatureSize];
    if (!reader.Read(signature, sizeof signature) ||
        (std::memcmp(signature, "GIF87", 5) != 0 && std::memcmp(signature, "GIF89", 5) != 0))
        return nullptr;

    unsigned char screen[kScreenDescriptorSize];
    if (!reader.Read(screen, sizeof screen))
        return nullptr;
    std::vector<uint32_t> palette;
    bool ok = true;
    // screen[4] holds the packed flags. A global table becomes the palette unless the image brings
    // its own.
    if (screen[4] & kColorTableFlag) {
        palette = ReadColorTable(reader, screen[4], &ok);
        if (!ok)
            return nullptr;
    }

    int transparent = kNoTransparency;
    for (;;) {
        const int block = reader.ReadByte();
        // A trailer, or the end of the data, before any image yields no result.
        if (block < 0 || block == kTrailer)
            return nullptr;
        if (block == kImageSeparator)
            break;
        // Any other byte is passed over one at a time.
        if (block != kExtensionIntroducer)
            continue;
        const int label = reader.ReadByte();
        if (label == kGraphicControlLabel) {
            std::vector<unsigned char> control;
            reader.ReadSubBlocks(&control);
            // The transparent index is the fourth byte of the control block. A later control
            // extension that sets the flag replaces an earlier index.
            if (control.size() > kTransparentIndexByte && (control[0] & kTransparencyFlag))
                transparent = control[kTransparentIndexByte];
        } else {
            reader.ReadSubBlocks(nullptr);
        }
    }

    unsigned char descriptor[kImageDescriptorSize];
    if (!reader.Read(descriptor, sizeof descriptor))
        return nullptr;
    // The sizes are little-endian. Bytes 0-3, the image's position on the logical screen, are not
    // used, so the image fills its own bitmap from the top-left.
    const int width = descriptor[4] | (descriptor[5] << 8);
    const int height = descriptor[6] | (descriptor[7] << 8);
    if (!DeclaredSizeAllowed("GIF", width, height))
        return nullptr;
    const unsigned char flags = descriptor[8];
    if (flags & kColorTableFlag) {
        palette = ReadColorTable(reader, flags, &ok);
        if (!ok)
            return nullptr;
    }

    const int minCodeSize = reader.ReadByte();
    // This range keeps the first code width, minCodeSize + 1, within 12 bits.
    if (minCodeSize < kMinCodeSizeLow || minCodeSize > kMinCodeSizeHigh)
        return nullptr;
    std::vector<unsigned char> lzw;
    // A stream that is cut short is decoded as far as it goes.
    reader.ReadSubBlocks(&lzw);

    std::unique_ptr<Image> image(new Image);
    if (!image->Allocate(width, height))
        return nullptr;
    PixelSink sink(*image, palette, transparent, (flags & kInterlaceFlag) != 0);
    DecodeLZW(minCodeSize, lzw, sink);
    // The image is returned even if the stream ended early, with the rows not reached left as
    // Allocate made them. The caller owns the returned image.
    return image.release();
}

Image* GetGIFImage(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes))
        return nullptr;
    return DecodeGIFImage(bytes.data(), bytes.size());
}

} // namespace ImageLib
} // namespace Tolo
