// The harness's screen at 16 bits: a 5-6-5 surface in memory in place of the window's, so the
// game draws on it through the same native drawers and images as on a 16-bit SDL display.
#pragma once

#include "graphics/SDLDisplay.h"

#include <cstdint>
#include <vector>

namespace Tolo {
namespace Harness {

class Screen16Display : public SDLDisplay {
public:
    explicit Screen16Display(ToloAppBase* app);
    ~Screen16Display() override;

    // Software only, as the harness draws.
    bool Is3DSupported() override { return false; }
    bool Is3DRecommended() override { return false; }

    // Makes the screen surface of width by height pixels (again on each call); a DisplayResult.
    // The display's own Init() stays callable beside it.
    using SDLDisplay::Init;
    int Init(int width, int height);
    // What the screen holds as opaque 0xAARRGGBB words, each channel's low bits zero; empty
    // when there is no screen.
    std::vector<std::uint32_t> ReadScreen();

private:
    void FreeScreen();

    SDL_Surface* mOwnSurface = nullptr;
};

} // namespace Harness
} // namespace Tolo
