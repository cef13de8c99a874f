#include "ImageLibTestSupport.h"

#include <zlib.h>

#include <sys/resource.h>
#include <unistd.h>
#include <sys/stat.h>

using namespace Tolo;
using namespace ImageLibTest;

namespace {

using ImagePtr = std::unique_ptr<ImageLib::Image>;

// Every test starts from the decoders installed and the settings at their defaults.
class ImageLibLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ImageLib::EnableAllDecoders();
        ImageLib::gAutoLoadAlpha = true;
        ImageLib::gAlphaComposeColor = 0xFFFFFF;
    }
    void TearDown() override { SetUp(); }

    // A TGA file whose size tells which file was loaded.
    void PutTGA(const std::string& name, int width, int height, uint32_t pixel) {
        WriteBytes(mDir / name, MakeTGA(width, height, Filled(width, height, pixel)));
    }

    void PutWithConvert(const std::string& name, int width, int height, uint32_t pixel) {
        ASSERT_TRUE(EncodeWithConvert(mDir, Filled(width, height, pixel), width, height, "-quality 100", mDir / name));
    }

    ImagePtr Get(const std::string& name, bool alpha = false) {
        return ImagePtr(ImageLib::GetImage(mDir / name, alpha));
    }

    TempDir mDir;
};

TEST_F(ImageLibLoad, ExtensionPicksTheDecoderIgnoringCase) {
    SKIP_WITHOUT_CONVERT();
    PutWithConvert("upper.PNG", 5, 3, 0xFF336699);
    PutWithConvert("photo.JpG", 4, 4, 0xFF808080);
    PutTGA("plain.tga", 2, 2, 0x80112233);

    ImagePtr png = Get("upper.PNG");
    ASSERT_TRUE(png);
    EXPECT_EQ(Filled(5, 3, 0xFF336699), BitsOf(*png));
    ImagePtr jpg = Get("photo.JpG");
    ASSERT_TRUE(jpg);
    EXPECT_EQ(4, jpg->GetWidth());
    ImagePtr tga = Get("plain.tga");
    ASSERT_TRUE(tga);
    EXPECT_EQ(Filled(2, 2, 0x80112233), BitsOf(*tga));
}

TEST_F(ImageLibLoad, PathWithoutExtensionTriesEachInOrder) {
    SKIP_WITHOUT_CONVERT();
    // Width tells which file won: tga 1, jpg 2, png 3, gif 4.
    PutWithConvert("all.gif", 4, 1, 0xFF000000);
    PutWithConvert("all.png", 3, 1, 0xFF000000);
    PutWithConvert("all.jpg", 2, 1, 0xFF000000);
    PutTGA("all.tga", 1, 1, 0xFF000000);
    const struct {
        const char* removeFirst;
        int expectedWidth;
    } steps[] = {{nullptr, 1}, {"all.tga", 2}, {"all.jpg", 3}, {"all.png", 4}};
    for (const auto& step : steps) {
        if (step.removeFirst)
            std::remove((mDir / step.removeFirst).c_str());
        ImagePtr image = Get("all");
        ASSERT_TRUE(image);
        EXPECT_EQ(step.expectedWidth, image->GetWidth());
    }
    std::remove((mDir / "all.gif").c_str());
    EXPECT_FALSE(Get("all"));
}

TEST_F(ImageLibLoad, OnlyInstalledDecodersAndKnownExtensionsLoad) {
    SKIP_WITHOUT_CONVERT();
    PutWithConvert("pic.png", 3, 3, 0xFF102030);
    PutWithConvert("pic.bmp", 3, 3, 0xFF102030);
    ASSERT_TRUE(mkdir((mDir / "v1.0").c_str(), 0777) == 0);
    PutWithConvert("v1.0/pic.png", 3, 3, 0xFF102030);

    EXPECT_FALSE(Get("pic.bmp")); // no reader for it
    EXPECT_TRUE(Get("v1.0/pic")); // the folder's dot is no extension
    EXPECT_FALSE(Get("v1.0/pic.gif"));

    ImageLib::EnableJPGDecoder(); // JPEG 2000 and the small JPEG reader never load anything
    ImageLib::EnableJPGSmallDecoder();
    PutWithConvert("photo.jpg", 2, 2, 0xFF808080);
    EXPECT_FALSE(Get("photo.jpg"));
    ImageLib::EnableJPGDecoder();
    EXPECT_TRUE(Get("photo.jpg"));
}

TEST_F(ImageLibLoad, AlphaFileGivesItsBlueChannelAsAlpha) {
    PutTGA("colour.tga", 4, 4, 0xFF112233);
    PutTGA("_colour.tga", 4, 4, 0xFF808080); // grey 128
    ImagePtr image = Get("colour.tga", true);
    ASSERT_TRUE(image);
    EXPECT_EQ(Filled(4, 4, 0x80112233), BitsOf(*image));

    // Only the blue byte counts.
    PutTGA("_colour.tga", 4, 4, 0x12FF0040);
    image = Get("colour.tga", true);
    ASSERT_TRUE(image);
    EXPECT_EQ(Filled(4, 4, 0x40112233), BitsOf(*image));

    // Switched off globally, or not asked for: the colour file alone.
    EXPECT_EQ(Filled(4, 4, 0xFF112233), BitsOf(*Get("colour.tga", false)));
    ImageLib::gAutoLoadAlpha = false;
    EXPECT_EQ(Filled(4, 4, 0xFF112233), BitsOf(*Get("colour.tga", true)));
}

TEST_F(ImageLibLoad, AlphaFileNamesAreTriedInOrder) {
    SKIP_WITHOUT_CONVERT();
    PutWithConvert("sprite.jpg", 4, 4, 0xFF808080);
    // "base_" with any extension is the fallback...
    PutWithConvert("sprite_.png", 4, 4, 0xFF000020);
    ImagePtr image = Get("sprite.jpg", true);
    ASSERT_TRUE(image);
    EXPECT_EQ(0x20u, image->mBits[0] >> 24);
    // ...and "_name" with the colour file's own extension comes first.
    PutWithConvert("_sprite.jpg", 4, 4, 0xFF000000);
    image = Get("sprite.jpg", true);
    ASSERT_TRUE(image);
    EXPECT_EQ(0x00u, image->mBits[0] >> 24);
}

// Each name an alpha file may have is found, whether the picture is named with or without
// its extension, in a folder or in the working folder; a name no decoder would try is not.
TEST_F(ImageLibLoad, EveryAlphaFileNameIsFound) {
    const struct {
        const char* colour; // the picture's file
        const char* asked;  // the name it is loaded by
        const char* alpha;  // its alpha file, or null for none
        bool merged;
    } cases[] = {
        {"a.tga", "a.tga", "_a.tga", true},  {"b.TGA", "b.TGA", "_b.TGA", true}, {"c.tga", "c.tga", "c_.tga", true},
        {"d.tga", "d.tga", "d_.png", true},  {"e.tga", "e", "_e.png", true},     {"f.tga", "f", "f_.tga", true},
        {"g.tga", "g.tga", "_g.png", false}, // "_name" keeps the picture's own extension
        {"h.tga", "h.tga", "h_.bmp", false}, // no decoder reads it
        {"i.tga", "i.tga", nullptr, false},
    };
    const Pixels grey = Filled(2, 2, 0xFF606060);
    // Back to the folder the test began in, however it ends.
    struct WorkingFolder {
        std::string previous = std::filesystem::current_path().string();
        ~WorkingFolder() { std::filesystem::current_path(previous); }
    } restore;
    for (bool inWorkingFolder : {false, true}) {
        TempDir dir;
        if (inWorkingFolder)
            std::filesystem::current_path(dir.Path());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.asked) + (inWorkingFolder ? " in the working folder" : " in a folder"));
            WriteBytes(dir / c.colour, MakeTGA(2, 2, Filled(2, 2, 0xFF112233)));
            if (c.alpha != nullptr) {
                if (std::string(c.alpha).find(".png") != std::string::npos) {
                    ImageLib::Image mask;
                    ASSERT_TRUE(mask.Allocate(2, 2));
                    std::copy(grey.begin(), grey.end(), mask.mBits);
                    ASSERT_TRUE(ImageLib::WritePNGImage(dir / c.alpha, &mask));
                } else {
                    WriteBytes(dir / c.alpha, MakeTGA(2, 2, grey));
                }
            }
            const std::string asked = inWorkingFolder ? std::string(c.asked) : dir / c.asked;
            ImagePtr image(ImageLib::GetImage(asked, true));
            ASSERT_TRUE(image);
            EXPECT_EQ(Filled(2, 2, c.merged ? 0x60112233 : 0xFF112233), BitsOf(*image));
        }
        std::filesystem::current_path(restore.previous);
    }
}

TEST_F(ImageLibLoad, AlphaFileOfAnotherSizeIsIgnored) {
    PutTGA("colour.tga", 4, 4, 0xFF112233);
    PutTGA("_colour.tga", 4, 5, 0xFF000000);
    ImagePtr image = Get("colour.tga", true);
    ASSERT_TRUE(image);
    EXPECT_EQ(Filled(4, 4, 0xFF112233), BitsOf(*image));
}

TEST_F(ImageLibLoad, AlphaFileAloneBecomesAMaskInTheComposeColour) {
    Pixels mask = {0xFF000000, 0xFF404040, 0xFF808080, 0xFFFFFFFF};
    WriteBytes(mDir / "_ghost.tga", MakeTGA(2, 2, mask));
    ImagePtr image = Get("ghost.tga", true);
    ASSERT_TRUE(image);
    EXPECT_EQ((Pixels{0x00FFFFFF, 0x40FFFFFF, 0x80FFFFFF, 0xFFFFFFFF}), BitsOf(*image));

    ImageLib::gAlphaComposeColor = 0x102030;
    image = Get("ghost.tga", true);
    ASSERT_TRUE(image);
    EXPECT_EQ((Pixels{0x00102030, 0x40102030, 0x80102030, 0xFF102030}), BitsOf(*image));

    EXPECT_FALSE(Get("ghost.tga", false));
}

// Damaged files of every format give null (or, where the format allows a partial
// picture, a bitmap of the stated size) and never crash.
TEST(ImageLibDamaged, DamagedFilesAreRefusedSafely) {
    SKIP_WITHOUT_CONVERT();
    TempDir dir;
    const int width = 40, height = 30;
    const Pixels source = Gradient(width, height, true);
    struct Format {
        const char* extension;
        ImageLib::Image* (*read)(const std::string&);
        bool partialOnTruncation; // a cut file still gives its decoded part
    };
    const Format formats[] = {
        {"tga", ImageLib::GetTGAImage, false},
        {"gif", ImageLib::GetGIFImage, true},
        {"png", ImageLib::GetPNGImage, false},
        {"jpg", ImageLib::GetJPEGImage, true},
    };

    // Puts a declared size into each format's header; PNG's chunk checksum is kept valid so
    // only the size limits can refuse it.
    auto declareSize = [](const std::string& ext, std::vector<unsigned char> b, unsigned width, unsigned height) {
        auto put16 = [&b](size_t at, unsigned v, bool bigEndian) {
            b[at + (bigEndian ? 1 : 0)] = static_cast<unsigned char>(v);
            b[at + (bigEndian ? 0 : 1)] = static_cast<unsigned char>(v >> 8);
        };
        if (ext == "tga") {
            put16(12, width, false);
            put16(14, height, false);
        } else if (ext == "gif") {
            // Step over the colour table and the extension blocks to the image descriptor.
            size_t i = 13 + ((b[10] & 0x80) ? 3u << ((b[10] & 7) + 1) : 0u);
            while (i < b.size() && b[i] == '!') {
                i += 2;
                while (i < b.size() && b[i] != 0)
                    i += b[i] + 1u;
                ++i;
            }
            if (i + 9 < b.size() && b[i] == ',') {
                put16(i + 5, width, false);
                put16(i + 7, height, false);
            }
        } else if (ext == "png") {
            for (int i = 0; i < 4; ++i) {
                b[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
                b[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
            }
            const uLong crc = crc32(0, b.data() + 12, 17);
            for (int i = 0; i < 4; ++i)
                b[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        } else {
            for (size_t i = 2; i + 8 < b.size(); ++i)
                if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
                    put16(i + 5, height, true);
                    put16(i + 7, width, true);
                    break;
                }
        }
        return b;
    };
    // Past each format's own field or library limit where it has one, past ours otherwise
    // (JPEG: 20480, within libjpeg's limit).
    auto hugeSize = [&declareSize](const std::string& ext, const std::vector<unsigned char>& b) {
        const unsigned side = ext == "png" ? 0x100000u : ext == "jpg" ? 20480u : 0xFFFFu;
        return declareSize(ext, b, side, side);
    };
    // Sides within the limit of 16384, 33554432 pixels in all: past the limit of 16777216
    // pixels. libjpeg and the GIF reader would give a picture of that size for the file.
    const unsigned kOverWidth = 8192, kOverHeight = 4096;

    for (const Format& format : formats) {
        SCOPED_TRACE(format.extension);
        const std::string good = dir / (std::string("good.") + format.extension);
        const std::string options =
            std::string(format.extension) == "tga" ? "-orient TopLeft -compress None -type TrueColorAlpha" : "";
        ASSERT_TRUE(EncodeWithConvert(dir, source, width, height, options, good));
        const std::vector<unsigned char> bytes = ReadBytes(good);
        ASSERT_TRUE(ImagePtr(format.read(good)));

        const struct {
            const char* name;
            std::vector<unsigned char> bytes;
            bool givesImage;
        } cases[] = {
            {"empty", {}, false},
            {"header only", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 12), false},
            {"cut short", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() * 3 / 4),
             format.partialOnTruncation},
            {"zero-filled", std::vector<unsigned char>(bytes.size(), 0), false},
            {"huge size", hugeSize(format.extension, bytes), false},
            {"over the pixel limit", declareSize(format.extension, bytes, kOverWidth, kOverHeight), false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string path = dir / (std::string("bad.") + format.extension);
            WriteBytes(path, c.bytes);
            testing::internal::CaptureStderr();
            ImagePtr image(format.read(path));
            const std::string told = testing::internal::GetCapturedStderr();
            if (std::string(c.name) == "over the pixel limit") {
                EXPECT_NE(std::string::npos, told.find("8192 x 4096 pixels is refused")) << told;
            }
            if (c.givesImage) {
                ASSERT_TRUE(image);
                EXPECT_EQ(width, image->GetWidth());
                EXPECT_EQ(height, image->GetHeight());
            } else {
                EXPECT_FALSE(image);
            }
        }
        EXPECT_FALSE(ImagePtr(format.read(dir / "missing")));
    }
}

// A writer that fails leaves the earlier file as it was and no stray files behind.
TEST(ImageLibWrite, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    using Writer = bool (*)(const std::string&, ImageLib::Image*);
    ImageLib::Image tooWideForJPEG, tooWideForPNG, tooWideForTGA, empty;
    ASSERT_TRUE(tooWideForJPEG.Allocate(70000, 1));
    ASSERT_TRUE(tooWideForPNG.Allocate(1000001, 1)); // past libpng's default width limit
    ASSERT_TRUE(tooWideForTGA.Allocate(70000, 1));
    const struct {
        const char* name;
        Writer write;
        ImageLib::Image* image;
    } cases[] = {
        {"jpeg, size libjpeg refuses", ImageLib::WriteJPEGImage, &tooWideForJPEG},
        {"png, size libpng refuses", ImageLib::WritePNGImage, &tooWideForPNG},
        {"tga, size the header cannot hold", ImageLib::WriteTGAImage, &tooWideForTGA},
        {"jpeg, empty bitmap", ImageLib::WriteJPEGImage, &empty},
        {"png, empty bitmap", ImageLib::WritePNGImage, &empty},
        {"tga, empty bitmap", ImageLib::WriteTGAImage, &empty},
        {"png, no bitmap", ImageLib::WritePNGImage, nullptr},
    };
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "target";
        WriteBytes(path, old);
        EXPECT_FALSE(c.write(path, c.image));
        EXPECT_EQ(old, ReadBytes(path));
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            files += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(1u, files);
    }

    ImageLib::Image small;
    ASSERT_TRUE(small.Allocate(2, 2));
    EXPECT_FALSE(ImageLib::WritePNGImage(dir / "no-such-folder/out.png", &small));
    EXPECT_FALSE(ImageLib::WriteBMPImage(dir / "out.bmp", &small));
}

} // namespace

// Whole files of sizes around the reader's chunk, a file whose size the system does not
// know beforehand, and paths that are no readable file.
TEST(ImageLibReadFile, ReadsEveryByteOrFails) {
    TempDir dir;
    for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{200003}}) {
        SCOPED_TRACE(size);
        std::vector<unsigned char> written(size);
        for (size_t i = 0; i < size; ++i)
            written[i] = static_cast<unsigned char>(i * 7 + i / 251);
        WriteBytes(dir / "file.bin", written);
        std::vector<unsigned char> read = {1, 2, 3}; // replaced, not added to
        ASSERT_TRUE(ImageLib::ReadFileBytes(dir / "file.bin", read));
        EXPECT_EQ(read, written);
    }
    // Reports a size of 0 but has content.
    std::vector<unsigned char> status;
    ASSERT_TRUE(ImageLib::ReadFileBytes("/proc/self/status", status));
    EXPECT_GT(status.size(), 10u);
    EXPECT_EQ(std::string(status.begin(), status.begin() + 5), "Name:");

    std::vector<unsigned char> none = {1};
    EXPECT_FALSE(ImageLib::ReadFileBytes(dir / "missing", none));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(ImageLib::ReadFileBytes(dir.Path(), none));
    EXPECT_TRUE(none.empty());
}

// A file whose stated size no buffer can hold: the reading fails without throwing, and the
// file is closed on the way out as on every other. Under the address sanitizer such a request stops the run.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLO_READFILE_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOLO_READFILE_UNDER_ASAN 1
#endif
TEST(ImageLibReadFile, AFileTooLargeToHoldFailsWithoutThrowingAndLeavesNoDescriptorOpen) {
#if defined(TOLO_READFILE_UNDER_ASAN)
    GTEST_SKIP() << "the sanitizer stops on the failed allocation";
#else
    TempDir dir;
    const std::string path = dir / "huge.bin";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Sparse: no block is written. 8 TiB, more than the address space allowed below.
        const bool sized = ::ftruncate(::fileno(file), off_t{1} << 43) == 0;
        std::fclose(file);
        if (!sized)
            GTEST_SKIP() << "the file system holds no file this large";
    }
    auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    // However the system would grant memory, the buffer cannot be had.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = rlim_t{1} << 40;
    if (previous.rlim_cur != RLIM_INFINITY && previous.rlim_cur < limited.rlim_cur)
        limited.rlim_cur = previous.rlim_cur;
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
    const auto before = openDescriptors();
    std::vector<unsigned char> bytes;
    bool read = true;
    bool threw = false;
    try {
        read = ImageLib::ReadFileBytes(path, bytes);
    } catch (const std::exception&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_AS, &previous);
    EXPECT_FALSE(threw) << "a file too large to hold is a failed read, not an exception";
    EXPECT_FALSE(read);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(openDescriptors(), before);
#endif
}
