// Small fixtures of the item model's tests: strips of cels told apart by their grey, pixels
// read back, and string tables written for a test and loaded into the game's table.
#pragma once

#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "game/items/StringLookups.h"
#include "graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace Tolo {
namespace test {

constexpr std::uint32_t kMarker = 0xFFFF00FFu; // opaque magenta: nothing was drawn here

inline std::uint32_t Grey(int n) { return 0xFF000000u | static_cast<std::uint32_t>(n) * 0x010101u; }

// A vertical strip of cels of the given size in which every pixel of cel n is grey n.
inline std::unique_ptr<MemoryImage> MakeGreyStrip(int cels, int width = 1, int height = 1) {
    auto strip = std::make_unique<MemoryImage>();
    strip->Create(width, height * cels);
    std::uint32_t* bits = strip->GetBits();
    for (int y = 0; y < height * cels; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * width + x] = Grey(y / height);
    strip->BitsChanged();
    strip->CommitBits(); // opaque: drawn as a plain copy
    strip->mCelRows = cels;
    return strip;
}

// An image of one colour.
inline std::unique_ptr<MemoryImage> MakeFilled(int width, int height, std::uint32_t pixel) {
    auto image = std::make_unique<MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    std::fill(bits, bits + width * height, pixel);
    image->BitsChanged();
    image->CommitBits();
    return image;
}

inline std::uint32_t PixelAt(MemoryImage& image, int x, int y) { return image.GetBits()[y * image.mWidth + x]; }

// The cel whose grey is at (x, y), or -1 where the marker still shows.
inline int CelAt(MemoryImage& image, int x, int y) {
    const std::uint32_t pixel = PixelAt(image, x, y);
    return pixel == kMarker ? -1 : static_cast<int>(pixel & 0xFF);
}

// A string table of the given rows (id -> attributes and text); the ids between hold
// empty strings. Loaded into the game's table, which is emptied again afterwards.
class StringTable {
public:
    struct Row {
        std::string mText;
        std::string mAttributes; // e.g. score="10"
    };

    void Set(int id, const std::string& text, const std::string& attributes = std::string()) {
        mRows[id] = Row{text, attributes};
    }

    void Load() {
        mPath = ::testing::TempDir() + "strings_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml";
        std::ofstream out(mPath, std::ios::binary);
        const int count = mRows.empty() ? 0 : mRows.rbegin()->first + 1;
        for (int id = 0; id < count; ++id) {
            const auto row = mRows.find(id);
            if (row == mRows.end())
                out << "<String id=\"S" << id << "\"></String>\n";
            else
                out << "<String id=\"S" << id << "\" " << row->second.mAttributes << ">"
                    << XMLEncodeString(row->second.mText) << "</String>\n";
        }
        out.close();
        ASSERT_TRUE(StrLoadData(mPath));
    }

    ~StringTable() {
        gLocalizer.Clear();
        if (!mPath.empty())
            std::remove(mPath.c_str());
    }

private:
    std::map<int, Row> mRows;
    std::string mPath;
};

} // namespace test
} // namespace Tolo
