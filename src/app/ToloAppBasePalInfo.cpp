// The Control+F11 report of how much memory the software images hold.
#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/MemoryImage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>

namespace Tolo {

namespace {

constexpr char kPalInfoFile[] = "_pal.txt";
constexpr char kRule[] = "----------------------------------------------------------"; // 58 dashes

// Largest first; images of equal size keep no particular order.
using BySize = std::multimap<long long, MemoryImage*, std::greater<long long>>;

std::string Amount(long long bytes) { return CommaSeperate(static_cast<int>(std::min<long long>(bytes, INT_MAX))); }

void WriteImages(std::FILE* file, const BySize& images, int bytesPerPixel) {
    for (const auto& [count, image] : images) {
        (void)count;
        const long long pixels = static_cast<long long>(image->mWidth) * image->mHeight;
        std::fprintf(file, "%s\t%s\t\tdim=(%d %d)\n", image->mFilePath.c_str(), Amount(pixels * bytesPerPixel).c_str(),
                     image->mWidth, image->mHeight);
    }
}

} // namespace

void ToloAppBase::DumpPalInfo() {
    BySize palettised;
    BySize direct;
    long long palettisedSum = 0;
    long long directSum = 0;
    // The loading thread may make or delete images meanwhile; the lists point into the set,
    // so the lock stays until the last line is written.
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    for (MemoryImage* image : mMemoryImageSet) {
        const long long pixels = static_cast<long long>(image->mWidth) * image->mHeight;
        if (image->mColorTable != nullptr) {
            palettised.emplace(pixels, image);
            palettisedSum += pixels;
        } else {
            direct.emplace(pixels * 4, image);
            directSum += pixels * 4;
        }
    }
    std::FILE* file = std::fopen(kPalInfoFile, "w");
    if (file == nullptr)
        return;
    std::fprintf(file, "Pal Mem: %s\n", Amount(palettisedSum).c_str());
    std::fprintf(file, "Not Pal Mem: %s\n", Amount(directSum).c_str());
    std::fprintf(file, "Total Mem: %s\n\n", Amount(palettisedSum + directSum).c_str());
    std::fprintf(file, "%s\n\n", kRule);
    // Each line counts three bytes a pixel (the colour without its alpha); the sums count four.
    WriteImages(file, direct, 3);
    std::fprintf(file, "%s\n", kRule);
    std::fprintf(file, "--------------------Already palletted---------------------\n");
    std::fprintf(file, "%s\n\n", kRule);
    WriteImages(file, palettised, 1);
    std::fclose(file);
}

} // namespace Tolo
