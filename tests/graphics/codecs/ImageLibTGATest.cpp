/*
 * Tests the TGA reader and writer, where the reader accepts only uncompressed 32-bit files with a
 * top-left origin. Convert writes the files the reader must accept and the variants it must
 * refuse, and it also reads back what the writer produced. A file built by MakeTGA checks that the
 * ID field is skipped.
 */
#include "ImageLibTestSupport.h"

using namespace Tolo;
using namespace ImageLibTest;

namespace {

// Owns the reader's Image; a null result is a refusal.
std::unique_ptr<ImageLib::Image> Load(const std::string& path) {
    return std::unique_ptr<ImageLib::Image>(ImageLib::GetTGAImage(path));
}

TEST(ImageLibTGA, ReadsTopLeftTrueColorFileMadeByConvert) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const int width = 37, height = 19;
    const Pixels source = Gradient(width, height, true);
    const std::string path = dir / "pic.tga";
    ASSERT_TRUE(
        EncodeWithConvert(dir, source, width, height, "-orient TopLeft -compress None -type TrueColorAlpha", path));

    auto image = Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(width, image->GetWidth());
    EXPECT_EQ(height, image->GetHeight());
    EXPECT_EQ(DecodeWithConvert(dir, path), BitsOf(*image));
    // Uncompressed 32-bit TGA is lossless, so our pixels must equal both convert's reading and the
    // source itself, alpha included.
    EXPECT_EQ(source, BitsOf(*image));
}

// Only uncompressed 32-bit top-left files are read; every other variant is refused.
TEST(ImageLibTGA, RefusesOtherVariants) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const Pixels source = Gradient(8, 6, true);
    const struct {
        const char* name;
        const char* options;
    } cases[] = {
        {"24-bit", "-orient TopLeft -compress None -type TrueColor"},
        {"bottom-left origin", "-orient BottomLeft -compress None -type TrueColorAlpha"},
        {"run-length encoded", "-orient TopLeft -compress RLE -type TrueColorAlpha"},
    };
    // All variants share one path that is overwritten each time. Each file is a valid TGA, so only
    // the reader's own limits can refuse it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "variant.tga";
        ASSERT_TRUE(EncodeWithConvert(dir, source, 8, 6, c.options, path));
        EXPECT_FALSE(Load(path));
    }
}

TEST(ImageLibTGA, SkipsTheImageIdField) {
    const Pixels pixels = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
    std::vector<unsigned char> bytes = MakeTGA(2, 2, pixels);
    const unsigned char id[] = {'h', 'e', 'l', 'l', 'o'};
    // Byte 0 of the 18-byte header gives the ID field's length, and the field sits right after the
    // header. The pixels therefore move 5 bytes on, and the reader must skip them.
    bytes[0] = sizeof id;
    bytes.insert(bytes.begin() + 18, std::begin(id), std::end(id));

    std::unique_ptr<ImageLib::Image> image(ImageLib::DecodeTGAImage(bytes.data(), bytes.size()));
    ASSERT_TRUE(image);
    EXPECT_EQ(pixels, BitsOf(*image));
}

TEST(ImageLibTGA, WriterOutputIsReadBackByConvertAndByUs) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    ImageLib::Image image;
    ASSERT_TRUE(image.Allocate(23, 17));
    const Pixels source = Gradient(23, 17, true);
    std::copy(source.begin(), source.end(), image.mBits);

    const std::string path = dir / "out.tga";
    ASSERT_TRUE(ImageLib::WriteTGAImage(path, &image));
    const std::vector<unsigned char> bytes = ReadBytes(path);
    // An 18-byte header and 4 bytes per pixel with nothing after them, so 23 * 17 pixels give 18 +
    // 1564 = 1582 bytes.
    ASSERT_EQ(18u + source.size() * 4, bytes.size());
    // Byte 16 is the pixel depth and byte 17 the image descriptor.
    EXPECT_EQ(32, bytes[16]);
    EXPECT_EQ(0x28, bytes[17]);
    EXPECT_EQ(source, DecodeWithConvert(dir, path));

    auto again = Load(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(source, BitsOf(*again));
}

} // namespace
