// Helpers shared by the image reader tests: a temporary folder, calls to ImageMagick's
// convert (an independent decoder and encoder) and small pixel comparisons.
#pragma once

#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ImageLibTest {

using Pixels = std::vector<uint32_t>; // 0xAARRGGBB, rows from the top

inline bool HaveConvert() {
    static const bool have = std::system("convert -version >/dev/null 2>&1") == 0;
    return have;
}

#define SKIP_WITHOUT_CONVERT()                                                                                         \
    do {                                                                                                               \
        if (!ImageLibTest::HaveConvert())                                                                              \
            GTEST_SKIP() << "ImageMagick's convert is missing";                                                        \
    } while (0)

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "imagelibXXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()))
            mPath = name.data();
    }
    ~TempDir() {
        std::error_code ignored;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ignored);
    }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// convert with the given arguments; the paths come from our own temporary folder.
inline bool Convert(const std::string& args) { return std::system(("convert " + args + " 2>/dev/null").c_str()) == 0; }

inline std::string Quote(const std::string& path) { return "'" + path + "'"; }

// Writes pixels as raw RGBA bytes and has convert encode them into `target`, with
// `options` between input and output (e.g. "-interlace GIF").
inline bool EncodeWithConvert(const TempDir& dir, const Pixels& pixels, int width, int height,
                              const std::string& options, const std::string& target) {
    std::vector<unsigned char> raw;
    for (uint32_t p : pixels) {
        raw.push_back(static_cast<unsigned char>(p >> 16));
        raw.push_back(static_cast<unsigned char>(p >> 8));
        raw.push_back(static_cast<unsigned char>(p));
        raw.push_back(static_cast<unsigned char>(p >> 24));
    }
    const std::string rawPath = dir / "encode-input.rgba";
    WriteBytes(rawPath, raw);
    return Convert("-size " + std::to_string(width) + "x" + std::to_string(height) +
                   " -depth 8 rgba:" + Quote(rawPath) + " " + options + " " + Quote(target));
}

// The pixels convert decodes from `source` (first frame), as 0xAARRGGBB.
inline Pixels DecodeWithConvert(const TempDir& dir, const std::string& source) {
    const std::string rawPath = dir / "decoded.rgba";
    std::remove(rawPath.c_str());
    if (!Convert(Quote(source + "[0]") + " -depth 8 rgba:" + Quote(rawPath)))
        return {};
    const std::vector<unsigned char> raw = ReadBytes(rawPath);
    Pixels pixels(raw.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (uint32_t(raw[i * 4 + 3]) << 24) | (uint32_t(raw[i * 4]) << 16) | (uint32_t(raw[i * 4 + 1]) << 8) |
                    raw[i * 4 + 2];
    return pixels;
}

// What identify reports about `path` for the given format (e.g. "%Q"), or "" on failure.
inline std::string Identify(const TempDir& dir, const std::string& format, const std::string& path) {
    const std::string out = dir / "identify.txt";
    if (std::system(
            ("identify -format " + Quote(format) + " " + Quote(path) + " > " + Quote(out) + " 2>/dev/null").c_str()) !=
        0)
        return "";
    const std::vector<unsigned char> text = ReadBytes(out);
    return std::string(text.begin(), text.end());
}

inline Pixels BitsOf(const Tolo::ImageLib::Image& image) {
    return Pixels(image.mBits, image.mBits + size_t(image.mWidth) * size_t(image.mHeight));
}

// Largest difference of any channel between two equally sized pixel lists, or 256
// when the sizes differ.
inline int MaxChannelDifference(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
            worst = std::max(worst, d);
        }
    return worst;
}

// A deterministic test picture: smooth colour ramps with a varying alpha.
inline Pixels Gradient(int width, int height, bool withAlpha) {
    Pixels pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t r = uint32_t(x * 255 / std::max(1, width - 1));
            const uint32_t g = uint32_t(y * 255 / std::max(1, height - 1));
            const uint32_t b = uint32_t((x + y) * 255 / std::max(1, width + height - 2));
            const uint32_t a = withAlpha ? uint32_t((x * 7 + y * 13) % 256) : 255u;
            pixels[size_t(y) * width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return pixels;
}

// A raw 32-bit top-left TGA built byte by byte from the file format.
inline std::vector<unsigned char> MakeTGA(int width, int height, const Pixels& pixels, unsigned char depth = 32,
                                          unsigned char descriptor = 0x28) {
    std::vector<unsigned char> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<unsigned char>(width);
    bytes[13] = static_cast<unsigned char>(width >> 8);
    bytes[14] = static_cast<unsigned char>(height);
    bytes[15] = static_cast<unsigned char>(height >> 8);
    bytes[16] = depth;
    bytes[17] = descriptor;
    for (uint32_t p : pixels) {
        bytes.push_back(static_cast<unsigned char>(p));
        bytes.push_back(static_cast<unsigned char>(p >> 8));
        bytes.push_back(static_cast<unsigned char>(p >> 16));
        bytes.push_back(static_cast<unsigned char>(p >> 24));
    }
    return bytes;
}

inline Pixels Filled(int width, int height, uint32_t pixel) { return Pixels(size_t(width) * height, pixel); }

} // namespace ImageLibTest
