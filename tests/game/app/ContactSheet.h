// One picture of all the goldens of a folder, for a person to look over: each golden as a
// thumbnail a quarter of its width and height, in rows ordered by file name.
#pragma once

#include "graphics/codecs/ImageLib.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

constexpr char kContactSheetName[] = "contact-sheet.png";

struct ContactSheetLayout {
    static constexpr int kScale = 4;
    static constexpr int kColumns = 6;
    static constexpr int kGap = 4;
    static constexpr std::uint32_t kBackground = 0xFF303030u;
};

// The mean of each kScale by kScale block; the picture's edge keeps what blocks fit.
inline void DrawThumbnail(const ImageLib::Image& picture, ImageLib::Image& sheet, int left, int top) {
    constexpr int kScale = ContactSheetLayout::kScale;
    const int width = picture.mWidth / kScale;
    const int height = picture.mHeight / kScale;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t sum[3] = {};
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    const std::uint32_t pixel = picture.mBits[(y * kScale + dy) * picture.mWidth + x * kScale + dx];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (pixel >> (16 - 8 * c)) & 0xFF;
                }
            }
            std::uint32_t mean = 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                mean |= (sum[c] / (kScale * kScale)) << (16 - 8 * c);
            const int sx = left + x;
            const int sy = top + y;
            if (sx < sheet.mWidth && sy < sheet.mHeight)
                sheet.mBits[sy * sheet.mWidth + sx] = mean;
        }
    }
}

// Writes folder/contact-sheet.png from every other PNG in folder; false when none could be
// read or the sheet could not be written.
inline bool WriteContactSheet(const std::filesystem::path& folder) {
    using Layout = ContactSheetLayout;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".png" && entry.path().filename() != kContactSheetName)
            names.push_back(entry.path());
    }
    std::sort(names.begin(), names.end());
    std::vector<std::unique_ptr<ImageLib::Image>> pictures;
    int cellWidth = 0;
    int cellHeight = 0;
    for (const std::filesystem::path& name : names) {
        std::unique_ptr<ImageLib::Image> picture(ImageLib::GetPNGImage(name.string()));
        if (picture == nullptr)
            continue;
        cellWidth = std::max(cellWidth, picture->mWidth / Layout::kScale);
        cellHeight = std::max(cellHeight, picture->mHeight / Layout::kScale);
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty())
        return false;
    const int count = static_cast<int>(pictures.size());
    const int columns = std::min(count, Layout::kColumns);
    const int rows = (count + columns - 1) / columns;
    ImageLib::Image sheet;
    if (!sheet.Allocate(Layout::kGap + columns * (cellWidth + Layout::kGap),
                        Layout::kGap + rows * (cellHeight + Layout::kGap)))
        return false;
    std::fill(sheet.mBits, sheet.mBits + sheet.mWidth * sheet.mHeight, Layout::kBackground);
    for (int i = 0; i < count; ++i) {
        const int left = Layout::kGap + (i % columns) * (cellWidth + Layout::kGap);
        const int top = Layout::kGap + (i / columns) * (cellHeight + Layout::kGap);
        DrawThumbnail(*pictures[static_cast<size_t>(i)], sheet, left, top);
    }
    return ImageLib::WritePNGImage((folder / kContactSheetName).string(), &sheet);
}

} // namespace test
} // namespace Tolo
