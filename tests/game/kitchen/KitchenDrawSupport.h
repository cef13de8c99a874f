// Pictures of known colours and sizes for the kitchen's drawing checks, and a board-sized
// canvas to draw them on.
#pragma once

#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/dialogs/DialogSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Tolo {
namespace test {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kClear = 0x00000000u;

// A vertical strip of cels, each cel filled with its own colour.
inline std::unique_ptr<MemoryImage> Strip(int width, int celHeight, std::initializer_list<std::uint32_t> cels) {
    auto image = std::make_unique<MemoryImage>();
    const int rows = static_cast<int>(cels.size());
    image->Create(width, celHeight * rows);
    std::uint32_t* bits = image->GetBits();
    int row = 0;
    for (std::uint32_t colour : cels) {
        std::fill(bits + row * celHeight * width, bits + (row + 1) * celHeight * width, colour);
        row++;
    }
    image->BitsChanged();
    image->CommitBits();
    image->mCelRows = rows;
    return image;
}

inline std::unique_ptr<MemoryImage> Solid(int width, int height, std::uint32_t colour) {
    return Strip(width, height, {colour});
}

// A cleared canvas of the board's size (or another) to draw into.
struct Canvas {
    explicit Canvas(int width = 800, int height = 600) {
        mImage.Create(width, height);
        mGraphics = std::make_unique<Graphics>(&mImage);
    }
    std::uint32_t At(int x, int y) {
        if (x < 0 || y < 0 || x >= mImage.mWidth || y >= mImage.mHeight)
            return 0;
        return mImage.GetBits()[y * mImage.mWidth + x];
    }
    int Channel(int x, int y, int shift) { return static_cast<int>((At(x, y) >> shift) & 0xFF); }
    int Red(int x, int y) { return Channel(x, y, 16); }
    int Green(int x, int y) { return Channel(x, y, 8); }
    int Blue(int x, int y) { return Channel(x, y, 0); }
    // Equal within the blitters' rounding of a unit or two per channel.
    bool Is(int x, int y, std::uint32_t colour) {
        const std::uint32_t pixel = At(x, y);
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((pixel >> shift) & 0xFF);
            const int b = static_cast<int>((colour >> shift) & 0xFF);
            if (a - b > 2 || b - a > 2)
                return false;
        }
        return true;
    }
    // The length of the run of pixels of the colour starting at x on row y.
    int RunFrom(int x, int y, std::uint32_t colour) {
        int n = 0;
        while (x + n < mImage.mWidth && Is(x + n, y, colour))
            n++;
        return n;
    }
    Graphics* g() { return mGraphics.get(); }

    MemoryImage mImage;
    std::unique_ptr<Graphics> mGraphics;
};

// Boards make a skin button; the tests give them a plain skin.
class PlainSkinTest : public ::testing::Test {
protected:
    void SetUp() override { DialogSkin::mDefSkin = new DialogSkin(); }
    void TearDown() override { DialogSkin::mDefSkin = nullptr; }
};

} // namespace test
} // namespace Tolo
