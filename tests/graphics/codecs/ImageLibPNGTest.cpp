#include "ImageLibTestSupport.h"

using namespace Tolo;
using namespace ImageLibTest;

namespace {

std::unique_ptr<ImageLib::Image> Load(const std::string& path) {
    return std::unique_ptr<ImageLib::Image>(ImageLib::GetPNGImage(path));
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
        std::remove(path.c_str());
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
    EXPECT_EQ(8, bytes[24]);
    EXPECT_EQ(6, bytes[25]);
    EXPECT_EQ(0, bytes[28]); // no interlace
    EXPECT_EQ(source, DecodeWithConvert(dir, path));

    auto again = Load(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(source, BitsOf(*again));
}

} // namespace
