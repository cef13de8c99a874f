/*
 * Tests the PNG reader and writer in two ways. Hand-built files are assembled from Chunk, Header,
 * FilteredRows and Deflate, prefixed with the signature by Concat and decoded from memory by
 * Decode, so every filter, chunk split and fault is chosen exactly and the pixels must come back
 * bit for bit. Files written by ImageMagick's convert cover the colour types it can write and are
 * compared with convert's own decoding. The writer's output is checked in its header bytes and
 * read back by both. Pixels are 32-bit words with alpha in the top byte and red, green and blue
 * below it.
 */
#include "ImageLibTestSupport.h"

#include <zlib.h>

using namespace Tolo;
using namespace ImageLibTest;

namespace {

// Owns the Image the file reader returns; null means the file was refused.
std::unique_ptr<ImageLib::Image> Load(const std::string& path) {
    return std::unique_ptr<ImageLib::Image>(ImageLib::GetPNGImage(path));
}

// ---- Files put together byte by byte, so every filter, chunk layout and fault is chosen ----

using Bytes = std::vector<unsigned char>;

// Writes the most significant byte first, as PNG stores every multi-byte integer, so 13 gives 00
// 00 00 0D.
void PutBigEndian(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// Lays out the length, the four-letter type, the data and a CRC-32 over type plus data; the length
// lies outside the checksum, hence typeAt. wrongChecksum flips the lowest CRC bit so that only the
// checksum is wrong.
Bytes Chunk(const char* type, const Bytes& data, bool wrongChecksum = false) {
    Bytes out;
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutBigEndian(out, static_cast<uint32_t>(crc) ^ (wrongChecksum ? 1u : 0u));
    return out;
}

// The IHDR data is width, height, bit depth 8, colour type (6, RGBA, by default), compression 0,
// filter 0 and interlace.
Bytes Header(int width, int height, int colourType = 6, int interlace = 0) {
    Bytes data;
    PutBigEndian(data, static_cast<uint32_t>(width));
    PutBigEndian(data, static_cast<uint32_t>(height));
    const unsigned char rest[] = {8, static_cast<unsigned char>(colourType), 0, 0,
                                  static_cast<unsigned char>(interlace)};
    data.insert(data.end(), rest, rest + 5);
    return Chunk("IHDR", data);
}

// The format's predictor from the left, above and above-left bytes.
int Predict(int filter, int left, int above, int aboveLeft) {
    // Filter 0 and any unknown value fall to the default and predict 0. For Paeth, left 10, above
    // 20 and above-left 15 give p = 15 and distances 5, 5 and 0, so above-left wins; on ties left
    // beats above, and above beats above-left. Average uses integer division, so 3 and 4 give 3.
    switch (filter) {
    case 1:
        return left;
    case 2:
        return above;
    case 3:
        return (left + above) / 2;
    case 4: {
        const int p = left + above - aboveLeft;
        const int pa = std::abs(p - left), pb = std::abs(p - above), pc = std::abs(p - aboveLeft);
        if (pa <= pb && pa <= pc)
            return left;
        return pb <= pc ? above : aboveLeft;
    }
    default:
        return 0;
    }
}

// The pixels as R,G,B,A rows, each behind its filter type byte (row y takes filters[y % size]).
Bytes FilteredRows(const Pixels& pixels, int width, int height, const std::vector<int>& filters) {
    const size_t rowBytes = size_t(width) * 4;
    std::vector<Bytes> rows(static_cast<size_t>(height), Bytes(rowBytes));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * width + x];
            unsigned char* at = rows[size_t(y)].data() + size_t(x) * 4;
            // Unpacks each word into R, G, B, A order: red from bits 16 to 23 and alpha from the
            // top byte.
            at[0] = static_cast<unsigned char>(p >> 16);
            at[1] = static_cast<unsigned char>(p >> 8);
            at[2] = static_cast<unsigned char>(p);
            at[3] = static_cast<unsigned char>(p >> 24);
        }
    Bytes out;
    for (int y = 0; y < height; ++y) {
        // Filters cycle through the list, so {0, 1} gives rows filtered 0, 1, 0, 1 and so on.
        const int filter = filters[size_t(y) % filters.size()];
        out.push_back(static_cast<unsigned char>(filter));
        const Bytes& row = rows[size_t(y)];
        for (size_t i = 0; i < rowBytes; ++i) {
            // Neighbours outside the picture count as 0, so the first pixel of a row has no left
            // and the first row has nothing above. Left is four bytes back, which is one pixel.
            const int left = i >= 4 ? row[i - 4] : 0;
            const int above = y > 0 ? rows[size_t(y) - 1][i] : 0;
            const int aboveLeft = y > 0 && i >= 4 ? rows[size_t(y) - 1][i - 4] : 0;
            // The cast wraps the subtraction modulo 256, as the format's filters do, so 5 - 10
            // stores 251.
            out.push_back(static_cast<unsigned char>(row[i] - Predict(filter, left, above, aboveLeft)));
        }
    }
    return out;
}

Bytes Deflate(const Bytes& raw, int windowBits = 15, int level = 6) {
    z_stream z{};
    // A positive windowBits gives the zlib wrapper with its Adler-32 trailer, which the fault
    // cases corrupt; level 0 stores the data without compressing it.
    deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the buffer for the worst case, so a single Z_FINISH call writes the whole
    // stream and total_out trims the buffer to it.
    Bytes out(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Pixels with runs, steps and every alpha, so the filters see both flat and busy rows.
Pixels TestPixels(int width, int height) {
    Pixels pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Dividing x by 3 makes short runs along a row, and the x * y term breaks them up
            // further down the picture.
            const uint32_t v = uint32_t(x / 3 * 37 + y * 101) ^ uint32_t(x * y * 13);
            // Pixels where x + y is a multiple of 5 are fully transparent black. Where v is odd
            // the alpha byte is forced to 0xFF; otherwise alpha is whatever the product leaves in
            // the top byte.
            pixels[size_t(y) * width + x] = (x + y) % 5 == 0 ? 0 : (v * 0x9E3779B1u) | ((v & 1) ? 0xFF000000u : 0);
        }
    return pixels;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    // Starts with PNG's eight signature bytes, then appends the chunks in the order given.
    Bytes out = {137, 80, 78, 71, 13, 10, 26, 10};
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::unique_ptr<ImageLib::Image> Decode(const Bytes& file) {
    return std::unique_ptr<ImageLib::Image>(ImageLib::DecodePNGImage(file.data(), file.size()));
}

// Every filter alone and mixed, at widths around the red-blue swap's steps of four and eight
// words, with the stream in one chunk or cut over several (one of them empty): each gives
// back the pixels exactly.
TEST(ImageLibPNG, EveryFilterAndChunkLayoutGivesThePixels) {
    // The first five sets use one filter on every row, and the last two cycle through several.
    const std::vector<std::vector<int>> filterSets = {{0}, {1}, {2}, {3}, {4}, {0, 1, 2, 3, 4}, {4, 3, 2, 1}};
    for (int width : {1, 2, 4, 5, 8, 37}) {
        for (const std::vector<int>& filters : filterSets) {
            for (int cuts : {0, 3}) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", first filter " << filters[0] << " of "
                                                << filters.size() << ", cuts " << cuts);
                const int height = 7;
                const Pixels pixels = TestPixels(width, height);
                const Bytes stream = Deflate(FilteredRows(pixels, width, height, filters));
                Bytes idat;
                if (cuts == 0) {
                    idat = Chunk("IDAT", stream);
                } else {
                    // With cuts, the stream goes into four IDAT chunks: the first third, an empty
                    // one, the rest minus its last byte, and that byte alone. A 100-byte stream
                    // would split as 33, 0, 66 and 1.
                    const size_t third = stream.size() / 3;
                    for (const Bytes& piece : {Bytes(stream.begin(), stream.begin() + long(third)), Bytes(),
                                               Bytes(stream.begin() + long(third), stream.end() - 1),
                                               Bytes(stream.end() - 1, stream.end())}) {
                        const Bytes chunk = Chunk("IDAT", piece);
                        idat.insert(idat.end(), chunk.begin(), chunk.end());
                    }
                }
                const auto image = Decode(Concat({Header(width, height), idat, Chunk("IEND", {})}));
                ASSERT_TRUE(image);
                ASSERT_EQ(width, image->GetWidth());
                ASSERT_EQ(height, image->GetHeight());
                EXPECT_EQ(pixels, BitsOf(*image));
            }
        }
    }
}

// Files that are off in one way each. A reader takes the rows it needs and stops, so what
// follows them (a missing end, a stray chunk, bytes after the end) does not matter; a fault
// in the rows or their checksums does.
TEST(ImageLibPNG, FaultsAroundThePixelDataAreJudgedAsTheFormatSays) {
    const int width = 23, height = 6;
    const Pixels pixels = TestPixels(width, height);
    const Bytes raw = FilteredRows(pixels, width, height, {0, 1, 2, 3, 4, 4});
    const Bytes stream = Deflate(raw);
    Bytes badAdler = stream;
    // The zlib stream ends with its Adler-32, so flipping a bit of the last byte corrupts only
    // that checksum.
    badAdler.back() ^= 0x10;
    Bytes trailing = stream;
    trailing.insert(trailing.end(), {0, 1, 2});
    Bytes badFilter = raw;
    // Each filtered row is a filter byte plus width * 4 bytes, which is 93 here, so index 279 is
    // row 3's filter byte. The value 5 is past the last filter type, 4.
    badFilter[size_t(3) * (width * 4 + 1)] = 5;
    const Bytes header = Header(width, height);
    const Bytes end = Chunk("IEND", {});
    const Bytes text = Chunk("tEXt", {'k', 0, 'v'});
    Bytes cut = Concat({header, Chunk("IDAT", stream)});
    // Drops the 4-byte chunk CRC and the last 5 bytes of the stream, and leaves no IEND.
    cut.resize(cut.size() - 9);

    const struct {
        const char* name;
        Bytes file;
        bool loads;
    } cases[] = {
        {"plain", Concat({header, Chunk("IDAT", stream), end}), true},
        {"an ancillary chunk before the data", Concat({header, text, Chunk("IDAT", stream), end}), true},
        {"a small window", Concat({header, Chunk("IDAT", Deflate(raw, 9)), end}), true},
        {"stored, not compressed", Concat({header, Chunk("IDAT", Deflate(raw, 15, 0)), end}), true},
        {"no end chunk", Concat({header, Chunk("IDAT", stream)}), true},
        {"bytes after the end", Concat({header, Chunk("IDAT", stream), end, Bytes{1, 2, 3}}), true},
        {"an empty data chunk after the stream", Concat({header, Chunk("IDAT", stream), Chunk("IDAT", {}), end}), true},
        {"bytes after the stream in its chunk", Concat({header, Chunk("IDAT", trailing), end}), true},
        {"the data chunk's checksum wrong", Concat({header, Chunk("IDAT", stream, true), end}), false},
        {"the stream's checksum wrong", Concat({header, Chunk("IDAT", badAdler), end}), false},
        {"an unknown filter type", Concat({header, Chunk("IDAT", Deflate(badFilter)), end}), false},
        {"a row short", Concat({header, Chunk("IDAT", Deflate(Bytes(raw.begin(), raw.end() - 1))), end}), false},
        {"cut inside the data", cut, false},
        {"an unknown critical chunk", Concat({header, Chunk("ABCD", {1}), Chunk("IDAT", stream), end}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = Decode(c.file);
        // Only whether an image came back is compared with loads; any image that loads must hold
        // all the pixels.
        ASSERT_EQ(c.loads, image != nullptr);
        if (image) {
            EXPECT_EQ(pixels, BitsOf(*image));
        }
    }
}

// Every PNG flavour convert can write reads as the pixels convert itself reads back.
TEST(ImageLibPNG, MatchesConvertOnEveryColourType) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const int width = 41, height = 29;
    const Pixels withAlpha = Gradient(width, height, true);
    const Pixels opaque = Gradient(width, height, false);
    Pixels fewColours(size_t(width) * height);
    for (size_t i = 0; i < fewColours.size(); ++i)
        fewColours[i] = (i % 7 == 0) ? 0 : 0xFF000000 | uint32_t((i % 5) * 0x302010);

    const struct {
        const char* name;
        const Pixels& source;
        std::string target;
        const char* options;
    } cases[] = {
        {"RGBA", withAlpha, "png32:", ""},
        {"RGB", opaque, "png24:", ""},
        {"palette with transparency", fewColours, "png8:", ""},
        {"grey", opaque, "", "-colorspace Gray -type Grayscale"},
        {"grey with alpha", withAlpha, "", "-colorspace Gray -type GrayscaleAlpha"},
        {"16 bits per channel", withAlpha, "png64:", "-depth 16"},
        {"interlaced", withAlpha, "png32:", "-interlace PNG"},
        {"1-bit", opaque, "", "-monochrome"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "pic.png";
        // The file is removed first, so a failed encode cannot leave the previous case's file to
        // be loaded.
        std::remove(path.c_str());
        // A target prefix such as png32: makes convert write that PNG flavour whatever the picture
        // needs.
        ASSERT_TRUE(EncodeWithConvert(dir, c.source, width, height, c.options, c.target + Quote(path).substr(0)));
        auto image = Load(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(width, image->GetWidth());
        EXPECT_EQ(height, image->GetHeight());
        Pixels expected = DecodeWithConvert(dir, path);
        if (c.target == "png8:") {
            // Colour of fully transparent palette entries is not ours to compare.
            Pixels got = BitsOf(*image);
            ASSERT_EQ(expected.size(), got.size());
            // Expected pixels with alpha 0 take our colour with alpha 0, so for those pixels only
            // the alpha is really compared.
            for (size_t i = 0; i < got.size(); ++i)
                if ((expected[i] >> 24) == 0)
                    expected[i] = got[i] & 0x00FFFFFF;
        }
        EXPECT_EQ(expected, BitsOf(*image));
    }
}

TEST(ImageLibPNG, WriterOutputIsEightBitRGBAThatConvertReadsExactly) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    ImageLib::Image image;
    ASSERT_TRUE(image.Allocate(33, 21));
    const Pixels source = Gradient(33, 21, true);
    std::copy(source.begin(), source.end(), image.mBits);

    const std::string path = dir / "out.png";
    ASSERT_TRUE(ImageLib::WritePNGImage(path, &image));
    const std::vector<unsigned char> bytes = ReadBytes(path);
    // Signature (8), IHDR length (4) and type (4), width (4), height (4), then depth and colour type.
    ASSERT_GT(bytes.size(), 26u);
    // Compression and filter method follow at bytes 26 and 27, which puts the interlace byte at
    // 28.
    EXPECT_EQ(8, bytes[24]);
    EXPECT_EQ(6, bytes[25]);
    EXPECT_EQ(0, bytes[28]); // no interlace
    // The source keeps its alpha here, so the writer must keep all four channels exactly.
    EXPECT_EQ(source, DecodeWithConvert(dir, path));

    auto again = Load(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(source, BitsOf(*again));
}

} // namespace
