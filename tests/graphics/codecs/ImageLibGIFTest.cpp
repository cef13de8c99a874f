/*
 * Tests the GIF decoder on files built by hand and on files written by the convert tool. MakeGif
 * assembles a GIF89a file from a GifLayout, writing each index as a literal LZW code through
 * PutCode, and Expected works out the pixels those indexes must decode to for a given row order;
 * tests compare these with BitsOf of the decoded image. Further cases cover interlaced row order,
 * truncated data, malformed headers, and the size limits, the last with a tiny file declaring a
 * huge image. The convert tests are skipped through SKIP_WITHOUT_CONVERT.
 */
#include "ImageLibTestSupport.h"

using namespace Tolo;
using namespace ImageLibTest;

namespace {

// Builds GIF files whose LZW data holds every pixel as a literal code, so the expected
// pixels follow from the indexes alone. The code size grows exactly as a decoder's
// table does, and a full table is left full (a deferred clear), as the format permits.
struct GifLayout {
    int width = 0;
    int height = 0;
    // MakeGif pads the table to a power of two with black entries, but Expected treats only
    // indexes below this vector's size as coloured.
    std::vector<uint32_t> globalPalette; // 0xRRGGBB; empty: no global table
    // Codes start at minCodeSize + 1 bits; the clear code is 1 << minCodeSize and the end code one
    // more.
    int minCodeSize = 8;
    // Below zero, no graphic control extension is written and no index is transparent.
    int transparent = -1;
    bool interlaced = false;
    std::vector<int> indexes;    // in file order
    size_t keepBytes = SIZE_MAX; // cut the file after this many bytes
};

// Packs code least significant bit first above the bits already held in acc and flushes whole
// bytes; the caller must write the last partial byte. From empty: code 16 at 5 bits leaves acc 16
// and bits 5, then code 3 adds 96, giving 112, so the byte 0x70 goes out and 2 bits stay.
void PutCode(std::vector<unsigned char>& out, uint32_t& acc, int& bits, int code, int size) {
    acc |= uint32_t(code) << bits;
    bits += size;
    while (bits >= 8) {
        out.push_back(static_cast<unsigned char>(acc));
        acc >>= 8;
        bits -= 8;
    }
}

// Writes the header, the screen descriptor, an optional global table, a comment and an application
// extension, an optional graphic control, an image descriptor at the origin the size of the
// screen, the LZW data in sub-blocks, and the trailer.
std::vector<unsigned char> MakeGif(const GifLayout& layout) {
    std::vector<unsigned char> f = {'G', 'I', 'F', '8', '9', 'a'};
    auto put16 = [&](int v) {
        f.push_back(static_cast<unsigned char>(v));
        f.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto putTable = [&](const std::vector<uint32_t>& table) {
        for (uint32_t c : table) {
            f.push_back(static_cast<unsigned char>(c >> 16));
            f.push_back(static_cast<unsigned char>(c >> 8));
            f.push_back(static_cast<unsigned char>(c));
        }
    };
    // The smallest bit count, at least 1, with 2^bits no less than entries: 2 gives 1, 5 gives 3,
    // 256 gives 8.
    auto tableBits = [](size_t entries) {
        int bits = 1;
        while ((size_t(1) << bits) < entries)
            ++bits;
        return bits;
    };
    put16(layout.width);
    put16(layout.height);
    const bool hasTable = !layout.globalPalette.empty();
    std::vector<uint32_t> table = layout.globalPalette;
    if (hasTable)
        table.resize(size_t(1) << tableBits(table.size()), 0);
    // 0x80 flags a global table and the low three bits hold its bit count less one, so 256 entries
    // give 0x87; without a table the byte is 0.
    f.push_back(hasTable ? static_cast<unsigned char>(0x80 | (tableBits(table.size()) - 1)) : 0);
    f.push_back(0);
    f.push_back(0);
    if (hasTable)
        putTable(table);
    // A comment and an application block the reader must step over.
    for (int b : {int('!'), 0xFE, 3, int('a'), int('b'), int('c'), 0})
        f.push_back(static_cast<unsigned char>(b));
    for (int b : {int('!'), 0xFF, 2, int('x'), int('y'), 1, int('z'), 0})
        f.push_back(static_cast<unsigned char>(b));
    // Four data bytes: flag 1 turns transparency on, a delay of 0, then the transparent index,
    // then the block terminator.
    if (layout.transparent >= 0)
        for (int b : {int('!'), 0xF9, 4, 1, 0, 0, layout.transparent, 0})
            f.push_back(static_cast<unsigned char>(b));
    f.push_back(',');
    put16(0);
    put16(0);
    put16(layout.width);
    put16(layout.height);
    // 0x40 is the interlace flag; there is no local table.
    f.push_back(layout.interlaced ? 0x40 : 0);

    const int clear = 1 << layout.minCodeSize;
    std::vector<unsigned char> lzw;
    uint32_t acc = 0;
    int bits = 0;
    int size = layout.minCodeSize + 1;
    int nextFree = clear + 2;
    PutCode(lzw, acc, bits, clear, size);
    // A decoder adds a table entry for every code after the first, so nextFree only moves from i =
    // 1. With minCodeSize 4 it starts at 18 with 5-bit codes and reaches 32 at i = 14, so the
    // index at i = 15 goes out in 6 bits.
    for (size_t i = 0; i < layout.indexes.size(); ++i) {
        PutCode(lzw, acc, bits, layout.indexes[i], size);
        // Past 4096 entries the table stays full and codes stay at 12 bits, which is the deferred
        // clear the decoder must accept.
        if (i > 0 && nextFree < 4096) {
            ++nextFree;
            if (nextFree == (1 << size) && nextFree < 4096)
                ++size;
        }
    }
    // The end code is written at the current width; leftover bits then fill one last byte.
    PutCode(lzw, acc, bits, clear + 1, size);
    if (bits > 0)
        lzw.push_back(static_cast<unsigned char>(acc));

    f.push_back(static_cast<unsigned char>(layout.minCodeSize));
    // Sub-blocks of at most 255 bytes, each led by its length, followed by a zero-length block.
    for (size_t pos = 0; pos < lzw.size(); pos += 255) {
        const size_t n = std::min<size_t>(255, lzw.size() - pos);
        f.push_back(static_cast<unsigned char>(n));
        f.insert(f.end(), lzw.begin() + pos, lzw.begin() + pos + n);
    }
    f.push_back(0);
    f.push_back(';');
    // The cut is made on the finished file, so it can fall inside the data sub-blocks.
    if (layout.keepBytes < f.size())
        f.resize(layout.keepBytes);
    return f;
}

std::unique_ptr<ImageLib::Image> Decode(const std::vector<unsigned char>& bytes) {
    // The unique_ptr owns the decoder's result; null means the file was refused.
    return std::unique_ptr<ImageLib::Image>(ImageLib::DecodeGIFImage(bytes.data(), bytes.size()));
}

std::vector<uint32_t> Palette(int entries) {
    std::vector<uint32_t> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(uint32_t(i * 0x010203 + 0x102030) & 0xFFFFFF);
    return palette;
}

// Pixels of a literal-coded file, worked out from its indexes and palette.
Pixels Expected(const GifLayout& layout, const std::vector<int>& rowOrder) {
    // Pixels start at 0, transparent black, so pixels that short data never codes stay 0.
    Pixels pixels(size_t(layout.width) * layout.height, 0);
    // Stops at the fewer of indexes and pixels, so surplus codes are ignored.
    for (size_t i = 0; i < layout.indexes.size() && i < pixels.size(); ++i) {
        const int index = layout.indexes[i];
        // rowOrder maps the stored row to its image row: at width 3, i = 7 is stored row 2, column
        // 1.
        const size_t row = rowOrder[i / layout.width];
        // Transparent indexes, indexes past the caller's palette and every index of a file without
        // a table give 0.
        const bool known = index != layout.transparent && size_t(index) < layout.globalPalette.size();
        pixels[row * layout.width + i % layout.width] = known ? 0xFF000000 | layout.globalPalette[index] : 0;
    }
    return pixels;
}

std::vector<int> Sequential(int rows) {
    std::vector<int> order;
    for (int r = 0; r < rows; ++r)
        order.push_back(r);
    return order;
}

TEST(ImageLibGIF, LiteralCodedFilesDecodeToTheirIndexes) {
    auto indexesFor = [](int count, int modulo) {
        std::vector<int> v;
        for (int i = 0; i < count; ++i)
            v.push_back((i * 7 + i / 13) % modulo);
        return v;
    };
    struct Case {
        const char* name;
        GifLayout layout;
    };
    std::vector<Case> cases;
    {
        GifLayout s;
        s.width = 9, s.height = 5, s.globalPalette = Palette(16), s.minCodeSize = 4;
        s.indexes = indexesFor(45, 16);
        cases.push_back({"small, 4-bit codes", s});
    }
    {
        GifLayout s; // 6000 codes: the table fills and stays full without a clear code
        s.width = 100, s.height = 60, s.globalPalette = Palette(256), s.minCodeSize = 8;
        // nextFree starts at 258 and reaches 4096 at i = 3838, so the codes after that all go out
        // at 12 bits.
        s.indexes = indexesFor(6000, 256);
        cases.push_back({"deferred clear", s});
    }
    {
        GifLayout s;
        s.width = 6, s.height = 4, s.globalPalette = Palette(8), s.minCodeSize = 3;
        s.transparent = 5;
        s.indexes = indexesFor(24, 8);
        cases.push_back({"transparent index 5", s});
    }
    {
        GifLayout s; // indexes 2 and 3 lie past a two-entry table
        s.width = 4, s.height = 2, s.globalPalette = Palette(2), s.minCodeSize = 2;
        s.indexes = {0, 1, 2, 3, 3, 2, 1, 0};
        cases.push_back({"indexes past the table", s});
    }
    {
        GifLayout s;
        s.width = 3, s.height = 3, s.minCodeSize = 2;
        s.indexes = {0, 1, 2, 3, 0, 1, 2, 3, 0};
        cases.push_back({"no colour table", s});
    }
    {
        GifLayout s; // too few pixels coded: the rest stays transparent black
        s.width = 5, s.height = 4, s.globalPalette = Palette(4), s.minCodeSize = 2;
        s.indexes = {1, 2, 3, 1, 2, 3, 1};
        cases.push_back({"short data", s});
    }
    {
        GifLayout s; // more pixels coded than the image holds
        s.width = 2, s.height = 2, s.globalPalette = Palette(4), s.minCodeSize = 2;
        s.indexes = {1, 2, 3, 0, 1, 2, 3};
        cases.push_back({"surplus data", s});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = Decode(MakeGif(c.layout));
        ASSERT_TRUE(image);
        EXPECT_EQ(c.layout.width, image->GetWidth());
        EXPECT_EQ(c.layout.height, image->GetHeight());
        // Sequential: stored row n is image row n.
        const Pixels expected = Expected(c.layout, Sequential(c.layout.height));
        EXPECT_EQ(expected, BitsOf(*image));
    }
}

// The hand-built files are valid GIFs: convert reads the same pixels from them.
TEST(ImageLibGIF, ConvertAgreesWithTheLiteralCodedFiles) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    GifLayout layout;
    layout.width = 100, layout.height = 60, layout.globalPalette = Palette(256), layout.minCodeSize = 8;
    layout.transparent = 7;
    for (int i = 0; i < 6000; ++i)
        layout.indexes.push_back((i * 11 + i / 17) % 256);
    const std::string path = dir / "literal.gif";
    WriteBytes(path, MakeGif(layout));

    Pixels byConvert = DecodeWithConvert(dir, path);
    // convert may report any colour under alpha 0, and the decoder gives 0 for a transparent
    // pixel, so those pixels are set to 0 before comparing.
    for (uint32_t& p : byConvert)
        if ((p >> 24) == 0)
            p = 0;
    EXPECT_EQ(Expected(layout, Sequential(layout.height)), byConvert);
    // GetGIFImage reads the file from its path, so the path entry is checked as well as the byte
    // decoder.
    auto image = std::unique_ptr<ImageLib::Image>(ImageLib::GetGIFImage(path));
    ASSERT_TRUE(image);
    EXPECT_EQ(byConvert, BitsOf(*image));
}

TEST(ImageLibGIF, InterlacedRowsArriveInTheFourPassOrder) {
    GifLayout layout;
    layout.width = 3, layout.height = 10, layout.globalPalette = Palette(16), layout.minCodeSize = 4;
    layout.interlaced = true;
    for (int i = 0; i < 30; ++i)
        layout.indexes.push_back(i / 3); // the n-th stored row has index n
    // The four passes store rows 0 and 8 (every 8th from 0), then 4, then 2 and 6 (every 4th from
    // 2), then the odd rows; stored row n lands on order[n].
    const std::vector<int> order = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};

    auto image = Decode(MakeGif(layout));
    ASSERT_TRUE(image);
    EXPECT_EQ(Expected(layout, order), BitsOf(*image));
}

TEST(ImageLibGIF, TruncatedDataKeepsTheRowsDecodedSoFar) {
    GifLayout layout;
    layout.width = 50, layout.height = 40, layout.globalPalette = Palette(64), layout.minCodeSize = 6;
    for (int i = 0; i < 2000; ++i)
        layout.indexes.push_back(i % 64);
    const std::vector<unsigned char> whole = MakeGif(layout);
    // Half of the file: header and table are small, so the cut falls inside the LZW data and some
    // rows decode.
    layout.keepBytes = whole.size() / 2;

    auto image = Decode(MakeGif(layout));
    ASSERT_TRUE(image);
    const Pixels full = Expected(layout, Sequential(layout.height));
    const Pixels got = BitsOf(*image);
    // A prefix of the pixels is right and everything after it is transparent black.
    size_t decoded = 0;
    // No palette colour is 0 and no index is transparent, so a right pixel is never 0 and the run
    // ends at the first missing or wrong one.
    while (decoded < got.size() && got[decoded] == full[decoded] && got[decoded] != 0)
        ++decoded;
    EXPECT_GT(decoded, 100u);
    EXPECT_LT(decoded, got.size());
    for (size_t i = decoded; i < got.size(); ++i)
        ASSERT_EQ(0u, got[i]) << "pixel " << i;
}

// Files made by convert use real LZW compression with clear codes.
TEST(ImageLibGIF, MatchesConvertOnItsOwnFiles) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const int width = 160, height = 120;
    // Many colours over a large area, so the table fills; a block is transparent.
    Pixels source(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // c runs from 0 to 199, giving 200 distinct opaque colours, which leaves room for the
            // transparent entry within 256.
            const uint32_t c = uint32_t((x * 3 + y * 5) % 200);
            source[size_t(y) * width + x] = 0xFF000000 | (c << 16) | ((255 - c) << 8) | (c / 2);
        }
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 30; ++x)
            source[size_t(y) * width + x] = 0;

    // The same path is written plain and then interlaced.
    for (const char* options : {"", "-interlace GIF"}) {
        SCOPED_TRACE(options);
        const std::string path = dir / "pic.gif";
        ASSERT_TRUE(EncodeWithConvert(dir, source, width, height, options, path));
        auto image = std::unique_ptr<ImageLib::Image>(ImageLib::GetGIFImage(path));
        ASSERT_TRUE(image);
        // A transparent pixel reads as transparent black whatever its palette colour.
        Pixels expected = DecodeWithConvert(dir, path);
        for (uint32_t& p : expected)
            if ((p >> 24) == 0)
                p = 0;
        EXPECT_EQ(expected, BitsOf(*image));
    }
}

TEST(ImageLibGIF, RefusesFilesWithoutAnImage) {
    GifLayout layout;
    layout.width = 2, layout.height = 2, layout.globalPalette = Palette(4), layout.minCodeSize = 2;
    layout.indexes = {0, 1, 2, 3};
    const std::vector<unsigned char> good = MakeGif(layout);
    ASSERT_TRUE(Decode(good));

    std::vector<unsigned char> badSignature = good;
    badSignature[3] = '9';
    badSignature[4] = '0';
    // 6 signature bytes, a 7-byte screen descriptor and 4 entries of 3 bytes make 25, so the
    // trailer lands just after the global table, before any extension or image.
    std::vector<unsigned char> trailerFirst(good.begin(), good.begin() + 13 + 12);
    trailerFirst.push_back(';');
    trailerFirst.insert(trailerFirst.end(), good.begin() + 13 + 12, good.end());
    std::vector<unsigned char> zeroWidth = good;
    // None of the extension bytes MakeGif writes without transparency equals ',', so the first ','
    // past the table is the image descriptor.
    const size_t descriptor = [&] {
        for (size_t i = 13 + 12; i < good.size(); ++i)
            if (good[i] == ',')
                return i;
        return size_t(0);
    }();
    ASSERT_NE(0u, descriptor);
    // After ',' come left and top; bytes 5 and 6 hold the width, low byte first.
    zeroWidth[descriptor + 5] = zeroWidth[descriptor + 6] = 0;
    std::vector<unsigned char> tooWide = good;
    tooWide[descriptor + 5] = 0x01; // 16385
    tooWide[descriptor + 6] = 0x40;
    std::vector<unsigned char> badCodeSize = good;
    // Byte 10 is the minimum code size, after the 8 bytes of position and size and the packed
    // byte; 12 is refused.
    badCodeSize[descriptor + 10] = 12;

    const struct {
        const char* name;
        const std::vector<unsigned char>& bytes;
    } cases[] = {
        {"signature", badSignature}, {"trailer before the image", trailerFirst},
        {"zero width", zeroWidth},   {"width over the limit", tooWide},
        {"code size", badCodeSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Decode(c.bytes));
    }
}

} // namespace

namespace {

// A 67-byte file declaring an image of 11519 x 14976 (172 million pixels) whose codes each
// add a longer run of index 0 (every code is the next free one), as a hostile file would.
std::vector<unsigned char> TinyFileDeclaringAHugeImage() {
    // The width and height stand little-endian in bytes 6 to 9, and the packed byte 0x80 declares
    // a two-entry table, whose 6 bytes follow.
    std::vector<unsigned char> f = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0x2C, 0x80, 0x3A, 0x80, 0, 0,
                                    0,   0,   0,   255, 255, 255};
    const unsigned char descriptor[] = {',', 0, 0, 0, 0, 0xFF, 0x2C, 0x80, 0x3A, 0};
    f.insert(f.end(), std::begin(descriptor), std::end(descriptor));
    const int minCodeSize = 2, clear = 1 << minCodeSize;
    std::vector<unsigned char> lzw;
    uint32_t acc = 0;
    int bits = 0, size = minCodeSize + 1, nextFree = clear + 2;
    PutCode(lzw, acc, bits, clear, size);
    // After clear and index 0, each code is the next free one, which a decoder builds from the
    // previous string plus its first index, so the runs of index 0 grow 2, 3, 4 and on while the
    // width climbs to at most 12 bits.
    PutCode(lzw, acc, bits, 0, size);
    while (lzw.size() < 34) {
        PutCode(lzw, acc, bits, nextFree, size);
        if (++nextFree == (1 << size) && size < 12)
            ++size;
    }
    // The data is fixed at 34 bytes in one sub-block, with no end code.
    lzw.resize(34);
    f.push_back(static_cast<unsigned char>(minCodeSize));
    f.push_back(static_cast<unsigned char>(lzw.size()));
    f.insert(f.end(), lzw.begin(), lzw.end());
    f.push_back(0);
    f.push_back(';');
    return f;
}

// The limits are 16384 a side and 16777216 pixels in all; a file declaring more is refused
// before the pixels are reserved, and says why on stderr.
TEST(ImageLibGIF, DeclaredSizesPastTheLimitsAreRefusedAndTold) {
    const std::vector<unsigned char> tiny = TinyFileDeclaringAHugeImage();
    // 19 bytes of header and table, 10 of descriptor, the code size and length bytes, 34 of data,
    // the terminator and the trailer make 67.
    ASSERT_EQ(67u, tiny.size());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Decode(tiny));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, told.find("GIF picture declaring 11519 x 14976 pixels is refused")) << told;

    const struct {
        int width, height;
        bool allowed;
    } cases[] = {
        {4096, 4096, true},   {4097, 4096, false}, {16384, 1024, true},
        {16384, 1025, false}, {1, 16384, true},    {1, 16385, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        GifLayout layout;
        layout.width = c.width, layout.height = c.height, layout.globalPalette = Palette(4), layout.minCodeSize = 2;
        layout.indexes = {1, 2, 3, 1};
        testing::internal::CaptureStderr();
        auto image = Decode(MakeGif(layout));
        const std::string refusal = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.allowed, image != nullptr);
        // An allowed size writes nothing to stderr and a refused one writes its reason.
        EXPECT_EQ(c.allowed, refusal.empty()) << refusal;
        if (image) {
            EXPECT_EQ(c.width, image->GetWidth());
            EXPECT_EQ(c.height, image->GetHeight());
        }
    }
}

} // namespace
