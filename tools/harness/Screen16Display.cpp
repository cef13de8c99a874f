/*
 * Gives the harness a 16-bit software screen held in memory. Init frees any earlier surface,
 * creates a 5-6-5 SDL surface, and wraps it in an SDLImage as the screen image. It then fills in
 * the display's format fields before PostInit. ReadScreen locks the surface and widens each pixel
 * into a 32-bit word. FreeScreen serves both Init and the destructor, so calling Init again
 * replaces the surface.
 */
#include "Screen16Display.h"

#include "graphics/SDLImage.h"

namespace Tolo {
namespace Harness {

namespace {

constexpr int kBitsPerPixel = 16;
constexpr Uint32 kRedMask = 0xF800;
constexpr Uint32 kGreenMask = 0x07E0;
constexpr Uint32 kBlueMask = 0x001F;
// As the 32-bit off-screen display: a display that cannot learn its refresh rate says 60 Hz.
constexpr unsigned kRefreshRate = 60;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// The channel's value moved to the top of its byte.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask, int shift, int bits) {
    // For green (mask 0x07E0, shift 5, 6 bits), a full channel gives 63 << 2 = 0xFC; full red
    // gives 31 << 3 = 0xF8, so white reads back as 0xFFF8FCF8.
    return ((pixel & mask) >> shift) << (8 - bits);
}

} // namespace

Screen16Display::Screen16Display(ToloAppBase* app) : SDLDisplay(app) {}

Screen16Display::~Screen16Display() { FreeScreen(); }

void Screen16Display::FreeScreen() {
    // The pointer is cleared after freeing, so Init followed by the destructor never frees the
    // same surface twice.
    Cleanup();
    if (mOwnSurface != nullptr)
        SDL_FreeSurface(mOwnSurface);
    mOwnSurface = nullptr;
}

int Screen16Display::Init(int width, int height) {
    FreeScreen();
    // If creating the surface fails, the display stays uninitialized and mErrorString holds SDL's
    // error text.
    mInitialized = false;
    // An alpha mask of 0 gives the surface no alpha channel.
    mOwnSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, kBitsPerPixel, kRedMask, kGreenMask, kBlueMask, 0);
    if (mOwnSurface == nullptr) {
        mErrorString = SDL_GetError();
        return RESULT_DD_CREATE_FAIL;
    }
    mScreenSurface = mOwnSurface;
    mScreenImage = new SDLImage(this);
    mScreenImage->SetSurface(mOwnSurface);
    mBitsPerPixel = kBitsPerPixel;
    mRedMask = kRedMask;
    mGreenMask = kGreenMask;
    mBlueMask = kBlueMask;
    // The shifts match the masks: red in bits 11 to 15, green in 5 to 10, blue in 0 to 4. They are
    // set before ComputeChannelBits runs.
    mRedShift = 11;
    mGreenShift = 5;
    mBlueShift = 0;
    ComputeChannelBits();
    mRefreshRate = kRefreshRate;
    // Integer division: 1000 / 60 gives 16 ms per frame.
    mMillisPerFrame = 1000 / kRefreshRate;
    PostInit();
    mInitialized = true;
    return RESULT_OK;
}

std::vector<std::uint32_t> Screen16Display::ReadScreen() {
    std::vector<std::uint32_t> words;
    // A failed lock returns an empty vector, the same result as having no screen.
    if (mOwnSurface == nullptr || SDL_LockSurface(mOwnSurface) != 0)
        return words;
    words.reserve(static_cast<size_t>(mOwnSurface->w) * mOwnSurface->h);
    for (int y = 0; y < mOwnSurface->h; ++y) {
        // Rows are stepped by pitch in bytes, not by width times two, because SDL rows may be
        // padded.
        const auto* row =
            reinterpret_cast<const Uint16*>(static_cast<const unsigned char*>(mOwnSurface->pixels) + y * mOwnSurface->pitch);
        for (int x = 0; x < mOwnSurface->w; ++x) {
            const std::uint32_t pixel = row[x];
            words.push_back(kOpaque | Channel(pixel, mRedMask, mRedShift, mRedBits) << 16 |
                            Channel(pixel, mGreenMask, mGreenShift, mGreenBits) << 8 |
                            Channel(pixel, mBlueMask, mBlueShift, mBlueBits));
        }
    }
    SDL_UnlockSurface(mOwnSurface);
    return words;
}

} // namespace Harness
} // namespace Tolo
