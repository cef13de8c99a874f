// Arbitrary SDL events (any type, any field values, any timing) through the platform's
// event and key translation; the window events handed on must stay within their ranges.
#include "app/platform/PlatformSDL.h"
#include "app/ToloAppBase.h"
#include "core/Ticks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

uint32_t gNow = 0;
uint32_t FuzzTicks() { return gNow; }

class CheckingApp : public Tolo::ToloAppBase {
public:
    bool HandleWinEvent(Tolo::WinEventType type, int param, int x, int y, int* result) override {
        if (type < 0 || type > Tolo::kLastWinEventType)
            __builtin_trap();
        if (type == Tolo::WINEVENT_CHAR && (param < 1 || param > 254))
            __builtin_trap();
        if ((type >= Tolo::WINEVENT_KEYDOWN && type <= Tolo::WINEVENT_SYSKEYUP) && (param < 0 || param > 254))
            __builtin_trap();
        if (x < 0 || x > 65535 || y < 0 || y > 65535)
            __builtin_trap();
        return Tolo::ToloAppBase::HandleWinEvent(type, param, x, y, result);
    }
};

CheckingApp* gApp = nullptr;

constexpr unsigned kSymBits = 0x1FF;
constexpr unsigned kModBits = 0xFFFF;

// Each event is read from this many bytes: a time step, then the event's own bytes.
constexpr size_t kChunk = 1 + sizeof(SDL_Event) < 24 ? 1 + sizeof(SDL_Event) : 24;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Tolo::SetTickSource(&FuzzTicks);
    gApp = new CheckingApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tolo::PlatformSDL* platform = static_cast<Tolo::PlatformSDL*>(gApp->mPlatform);
    gApp->mDeferredEvents.clear();
    gApp->mCtrlDown = false;
    gApp->mShutdown = false;
    for (size_t offset = 0; offset + kChunk <= size; offset += kChunk) {
        gNow += data[offset] * 7u;
        SDL_Event event;
        std::memset(&event, 0, sizeof(event));
        std::memcpy(&event, data + offset + 1, kChunk - 1);
        // Mostly the event types the translation knows, sometimes anything.
        if ((event.type & 0x80) == 0)
            event.type = static_cast<Uint8>(event.type % (SDL_VIDEOEXPOSE + 1));
        // SDL's key fields are enums; keep them within what those types can hold (still
        // beyond every listed symbol) rather than making objects SDL never could.
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            SDL_keysym& key = event.key.keysym;
            unsigned sym = 0;
            unsigned mod = 0;
            static_assert(sizeof(key.sym) == sizeof(sym) && sizeof(key.mod) == sizeof(mod));
            std::memcpy(&sym, &key.sym, sizeof(sym));
            std::memcpy(&mod, &key.mod, sizeof(mod));
            key.sym = static_cast<SDLKey>(sym & kSymBits);
            key.mod = static_cast<SDLMod>(mod & kModBits);
        }
        platform->HandleSDLEvent(event);
        if (data[offset] == 0xFF)
            platform->DoMessageLoop();
    }
    gApp->mDeferredEvents.clear();
    return 0;
}
