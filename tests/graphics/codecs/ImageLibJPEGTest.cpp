/*
 * Checks the JPEG reader and writer against ImageMagick's convert, which makes the input files and
 * gives the reference decoding. Each test encodes a picture into a fresh TempDir, loads it with
 * Load, and compares the size, and the pixels within kDecoderTolerance, with convert's own
 * reading, or expects a refusal. Damaged inputs are made by editing the encoded bytes, either by
 * cutting the file short or by rewriting the frame size in a progressive header.
 */
#include "ImageLibTestSupport.h"

using namespace Tolo;
using namespace ImageLibTest;

namespace {

// Both sides run a JPEG decoder; small rounding differences between decoders are allowed.
constexpr int kDecoderTolerance = 3;

// Takes ownership of the reader's Image so it is freed with the pointer; a null result stays null,
// and the tests treat it as a refused file.
std::unique_ptr<ImageLib::Image> Load(const std::string& path) {
    return std::unique_ptr<ImageLib::Image>(ImageLib::GetJPEGImage(path));
}

TEST(ImageLibJPEG, MatchesConvertWithinRounding) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const int width = 53, height = 37;
    const Pixels source = Gradient(width, height, false);
    const struct {
        const char* name;
        const char* options;
    } cases[] = {
        {"colour 4:2:0", "-quality 85"},
        {"colour 4:4:4", "-quality 90 -sampling-factor 1x1"},
        {"progressive", "-quality 85 -interlace JPEG"},
        {"greyscale", "-quality 85 -colorspace Gray -type Grayscale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes this one path, so each encoding replaces the last before it is loaded.
        const std::string path = dir / "pic.jpg";
        ASSERT_TRUE(EncodeWithConvert(dir, source, width, height, c.options, path));
        auto image = Load(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(width, image->GetWidth());
        EXPECT_EQ(height, image->GetHeight());
        // Compared with convert's decoding of the same file rather than with source, because JPEG
        // loses detail; only the gap between the two decoders is bounded.
        EXPECT_LE(MaxChannelDifference(DecodeWithConvert(dir, path), BitsOf(*image)), kDecoderTolerance);
    }
}

TEST(ImageLibJPEG, GreyPixelBecomesEqualRedGreenBlueAndOpaque) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const std::string path = dir / "grey.jpg";
    // Quality 100 keeps a flat grey exactly.
    ASSERT_TRUE(EncodeWithConvert(dir, Filled(16, 16, 0xFFC8C8C8), 16, 16,
                                  "-quality 100 -colorspace Gray -type Grayscale", path));
    ASSERT_EQ("gray", Identify(dir, "%[channels]", path));
    auto image = Load(path);
    ASSERT_TRUE(image);
    // The single grey channel must become equal red, green and blue with alpha 0xFF, matching the
    // fill exactly.
    EXPECT_EQ(Filled(16, 16, 0xFFC8C8C8), BitsOf(*image));
}

TEST(ImageLibJPEG, TruncatedFileStillGivesTheWholeImage) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const std::string path = dir / "pic.jpg";
    ASSERT_TRUE(EncodeWithConvert(dir, Gradient(64, 64, false), 64, 64, "-quality 90", path));
    std::vector<unsigned char> bytes = ReadBytes(path);
    // Keeps two thirds of the file, so 3000 bytes would become 2000. The header survives, so the
    // stated 64 by 64 must still come back.
    bytes.resize(bytes.size() * 2 / 3);
    WriteBytes(path, bytes);

    auto image = Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(64, image->GetWidth());
    EXPECT_EQ(64, image->GetHeight());
}

TEST(ImageLibJPEG, WriterUsesQuality80RGBBaseline) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const int width = 48, height = 40;
    ImageLib::Image image;
    ASSERT_TRUE(image.Allocate(width, height));
    const Pixels source = Gradient(width, height, true); // alpha is dropped
    std::copy(source.begin(), source.end(), image.mBits);

    const std::string path = dir / "out.jpg";
    ASSERT_TRUE(ImageLib::WriteJPEGImage(path, &image));
    // These identify escapes give quality, channel layout and interlace mode, which pins the
    // writer to quality 80, sRGB colour and non-interlaced coding.
    EXPECT_EQ("80 srgb None", Identify(dir, "%Q %[channels] %[interlace]", path));

    Pixels opaque = source;
    // The writer drops alpha, so the reference is the source with every alpha byte forced to 0xFF.
    for (uint32_t& p : opaque)
        p |= 0xFF000000;
    // Lossy at quality 80: close to the original on a smooth picture.
    EXPECT_LE(MaxChannelDifference(opaque, DecodeWithConvert(dir, path)), 16);
    auto again = Load(path);
    ASSERT_TRUE(again);
    EXPECT_LE(MaxChannelDifference(DecodeWithConvert(dir, path), BitsOf(*again)), kDecoderTolerance);
}

// A progressive file keeps every coefficient in memory; one whose header asks for
// gigabytes of them is refused instead of exhausting memory.
TEST(ImageLibJPEG, ProgressiveFileTooLargeToBufferIsRefused) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const std::string path = dir / "big.jpg";
    ASSERT_TRUE(EncodeWithConvert(dir, Gradient(16, 16, false), 16, 16, "-quality 85 -interlace JPEG", path));
    std::vector<unsigned char> bytes = ReadBytes(path);
    bool patched = false;
    // The loop starts at 2 to step over the start marker, and i + 8 < size keeps every patched
    // byte inside the file. After the marker come the two-byte segment length and the precision
    // byte, then the big-endian height at i+5 and width at i+7.
    for (size_t i = 2; i + 8 < bytes.size() && !patched; ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC2) { // progressive frame header
            bytes[i + 5] = bytes[i + 7] = 0x40;         // 16384 by 16384
            bytes[i + 6] = bytes[i + 8] = 0x00;
            patched = true;
        }
    ASSERT_TRUE(patched);
    WriteBytes(path, bytes);
    EXPECT_FALSE(Load(path));
}

} // namespace
