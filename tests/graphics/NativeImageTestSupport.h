// A display whose pixel format is set by hand (no window), and SDL surfaces in that
// format behind SDLImages, for the native drawers' tests.
#pragma once

#include "graphics/SDLDisplay.h"
#include "graphics/SDLImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tolo {

enum class Layout { k888, k565, k555 };

inline std::string LayoutName(Layout layout) {
    switch (layout) {
    case Layout::k888:
        return "888";
    case Layout::k565:
        return "565";
    case Layout::k555:
        return "555";
    }
    return "?";
}

// An SDLDisplay without a video mode: its format is one of the three layouts.
class FormatDisplay : public SDLDisplay {
public:
    explicit FormatDisplay(Layout layout) : SDLDisplay(nullptr) {
        switch (layout) {
        case Layout::k888:
            mBitsPerPixel = 32;
            mRedMask = 0xFF0000, mGreenMask = 0xFF00, mBlueMask = 0xFF;
            mRedShift = 16, mGreenShift = 8, mBlueShift = 0;
            break;
        case Layout::k565:
            mBitsPerPixel = 16;
            mRedMask = 0xF800, mGreenMask = 0x07E0, mBlueMask = 0x001F;
            mRedShift = 11, mGreenShift = 5, mBlueShift = 0;
            break;
        case Layout::k555:
            mBitsPerPixel = 16;
            mRedMask = 0x7C00, mGreenMask = 0x03E0, mBlueMask = 0x001F;
            mRedShift = 10, mGreenShift = 5, mBlueShift = 0;
            break;
        }
        ComputeChannelBits();
        PostInit();
    }
};

// An image of the given ARGB words (row by row).
inline std::unique_ptr<SDLImage> MakeImage(SDLDisplay* display, int width, int height,
                                           const std::vector<std::uint32_t>& words) {
    auto image = std::make_unique<SDLImage>(display);
    image->SetBits(words.data(), width, height, true);
    return image;
}

inline std::unique_ptr<SDLImage> MakeFilled(SDLDisplay* display, int width, int height, std::uint32_t argb) {
    return MakeImage(display, width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height, argb));
}

// The native word of a surface pixel.
inline std::uint32_t SurfacePixel(SDLImage& image, int x, int y) {
    SDL_Surface* surface = image.mSurface;
    if (surface == nullptr)
        return 0xDEADBEEF;
    SDL_LockSurface(surface);
    const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
    std::uint32_t value;
    if (surface->format->BitsPerPixel == 16)
        value = reinterpret_cast<const std::uint16_t*>(row)[x];
    else
        value = reinterpret_cast<const std::uint32_t*>(row)[x];
    SDL_UnlockSurface(surface);
    return value;
}

// Writes native words straight onto the surface (made first when needed).
inline void SetSurfacePixel(SDLImage& image, int x, int y, std::uint32_t value) {
    ASSERT_TRUE(image.GenerateDDSurface());
    SDL_Surface* surface = image.mSurface;
    SDL_LockSurface(surface);
    auto* row = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch;
    if (surface->format->BitsPerPixel == 16)
        reinterpret_cast<std::uint16_t*>(row)[x] = static_cast<std::uint16_t>(value);
    else
        reinterpret_cast<std::uint32_t*>(row)[x] = value;
    SDL_UnlockSurface(surface);
}

} // namespace Tolo
