// Native blits and fills onto 32-bit (8-8-8) and 16-bit (5-6-5) surfaces: ours (opaque,
// alpha, colourised, additive) beside SDL_BlitSurface (plain; SDL_SRCALPHA) and pixman
// OVER / ADD from premultiplied a8r8g8b8 into x8r8g8b8 / r5g6b5; fills beside SDL_FillRect
// and pixman_fill. Measurements only.
#include "BlitBenchSupport.h"
#include "graphics/SDLImage.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Tolo;
using namespace Tolo::bench;

namespace {

// Builds a display-format destination from the opaque background, then tiles the sprite over a
// kSpritesX by kSpritesY grid each iteration, passing the colour and draw mode to every Blt;
// opaque chooses MakeSprite's opaque or alpha sprite.
void RunOurs(benchmark::State& state, bool is16, bool opaque, const Color& color, int drawMode) {
    BenchDisplay display(is16);
    SDLImage dest(&display);
    const std::vector<std::uint32_t> background(kFrameWidth * kFrameHeight, 0xFF204060);
    dest.SetBits(background.data(), kFrameWidth, kFrameHeight, true);
    dest.GenerateDDSurface();
    // The sprite is a MemoryImage built without an application, unlike the display-format
    // destination.
    MemoryImage sprite(static_cast<ToloAppBase*>(nullptr));
    const std::vector<std::uint32_t> words = MakeSprite(opaque);
    sprite.SetBits(words.data(), kSprite, kSprite, true);
    const TRect<int> whole(0, 0, kSprite, kSprite);
    dest.LockSurface(); // as during a screen draw
    for (auto _ : state) {
        for (int sy = 0; sy < kSpritesY; ++sy)
            for (int sx = 0; sx < kSpritesX; ++sx)
                dest.Blt(&sprite, sx * kSprite, sy * kSprite, whole, color, drawMode);
        // Keeps the written pixels observable so the blits are not dropped.
        benchmark::DoNotOptimize(dest.mLockedBits);
    }
    dest.UnlockSurface();
    Count(state, kPixelsPerFrame);
}

void RunSDL(benchmark::State& state, bool is16, bool opaque) {
    // Destinations with no alpha mask: 16-bit uses 5-6-5 masks (red 0xF800, green 0x07E0, blue
    // 0x001F), 32-bit 8-8-8.
    SDL_Surface* dest =
        is16 ? SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameWidth, kFrameHeight, 16, 0xF800, 0x07E0, 0x001F, 0)
             : SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameWidth, kFrameHeight, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    std::vector<std::uint32_t> words = MakeSprite(opaque);
    // The surface points at words rather than copying them, so words must outlive src, which is
    // freed at the end before words leaves scope; the opaque sprite gets no alpha mask and takes
    // the plain blit.
    SDL_Surface* src = SDL_CreateRGBSurfaceFrom(words.data(), kSprite, kSprite, 32, kSprite * 4, 0xFF0000, 0xFF00, 0xFF,
                                                opaque ? 0 : 0xFF000000);
    // Only the alpha sprite enables per-pixel blending.
    if (!opaque)
        SDL_SetAlpha(src, SDL_SRCALPHA, 255);
    // Filled once before timing; each frame draws over what the previous one left.
    SDL_FillRect(dest, nullptr, 0x204060);
    for (auto _ : state) {
        for (int sy = 0; sy < kSpritesY; ++sy) {
            for (int sx = 0; sx < kSpritesX; ++sx) {
                // SDL_BlitSurface reads only x and y of the destination rectangle and takes the
                // size from the source, so w and h stay 0.
                SDL_Rect to{static_cast<Sint16>(sx * kSprite), static_cast<Sint16>(sy * kSprite), 0, 0};
                SDL_BlitSurface(src, nullptr, dest, &to);
            }
        }
        benchmark::DoNotOptimize(dest->pixels);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dest);
    Count(state, kPixelsPerFrame);
}

// Picks pixman's destination format and its bytes per pixel: r5g6b5 at 2, x8r8g8b8 at 4.
void RunPixman(benchmark::State& state, bool is16, bool opaque, pixman_op_t op, const pixman_color_t* tint) {
    if (is16)
        RunPixmanSprites(state, PIXMAN_r5g6b5, 2, opaque, op, tint);
    else
        RunPixmanSprites(state, PIXMAN_x8r8g8b8, 4, opaque, op, tint);
}

// 200 rectangles of 40 x 30 per frame.
constexpr int kFills = 200;
// Each rectangle's corner is ((i * 37) mod (kFrameWidth - 40), (i * 53) mod (kFrameHeight - 30)),
// so the whole rectangle stays inside the frame; i = 0 fills from (0, 0).
constexpr int kFillW = 40;
constexpr int kFillH = 30;

// The colour's alpha chooses the case: the captures pass Color(128, 192, 64) for an opaque fill
// and alpha 128 for a blended one.
void RunOurFills(benchmark::State& state, bool is16, const Color& color) {
    BenchDisplay display(is16);
    SDLImage dest(&display);
    const std::vector<std::uint32_t> background(kFrameWidth * kFrameHeight, 0xFF204060);
    dest.SetBits(background.data(), kFrameWidth, kFrameHeight, true);
    dest.GenerateDDSurface();
    dest.LockSurface();
    for (auto _ : state) {
        for (int i = 0; i < kFills; ++i)
            dest.FillRect(
                TRect<int>((i * 37) % (kFrameWidth - kFillW), (i * 53) % (kFrameHeight - kFillH), kFillW, kFillH),
                color, DRAW_MODE_NORMAL);
        benchmark::DoNotOptimize(dest.mLockedBits);
    }
    dest.UnlockSurface();
    // 200 × 40 × 30 = 240,000 pixels per frame; int64_t keeps the product wide.
    Count(state, int64_t(kFills) * kFillW * kFillH);
}

void RunSDLFills(benchmark::State& state, bool is16) {
    SDL_Surface* dest = SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameWidth, kFrameHeight, is16 ? 16 : 32,
                                             is16 ? 0xF800 : 0xFF0000, is16 ? 0x07E0 : 0xFF00, is16 ? 0x1F : 0xFF, 0);
    for (auto _ : state) {
        for (int i = 0; i < kFills; ++i) {
            SDL_Rect r{static_cast<Sint16>((i * 37) % (kFrameWidth - kFillW)),
                       static_cast<Sint16>((i * 53) % (kFrameHeight - kFillH)), kFillW, kFillH};
            // The raw pixel word 0x80C040 holds the same red 128, green 192, blue 64 as our fills'
            // colour, in 8-8-8 layout.
            SDL_FillRect(dest, &r, 0x80C040);
        }
        benchmark::DoNotOptimize(dest->pixels);
    }
    SDL_FreeSurface(dest);
    Count(state, int64_t(kFills) * kFillW * kFillH);
}

// pixman_fill writes straight into a word buffer with no image; its stride is counted in 32-bit
// words, so a 16-bit row of kFrameWidth pixels spans kFrameWidth / 2 words and uses half the
// buffer.
void RunPixmanFills(benchmark::State& state, bool is16) {
    std::vector<std::uint32_t> background(kFrameWidth * kFrameHeight, 0xFF204060);
    for (auto _ : state) {
        for (int i = 0; i < kFills; ++i)
            pixman_fill(background.data(), is16 ? kFrameWidth / 2 : kFrameWidth, is16 ? 16 : 32,
                        (i * 37) % (kFrameWidth - kFillW), (i * 53) % (kFrameHeight - kFillH), kFillW, kFillH,
                        0x80C040);
        benchmark::DoNotOptimize(background.data());
    }
    Count(state, int64_t(kFills) * kFillW * kFillH);
}

// Forwards the captured arguments to RunOurs, taking the colour by value.
void BM_Ours(benchmark::State& s, bool is16, bool opaque, Color color, int mode) {
    RunOurs(s, is16, opaque, color, mode);
}

} // namespace

// Arguments are is16, opaque, colour and draw mode: every case but Opaque blits the alpha sprite,
// kTint colourises it and DRAW_MODE_ADDITIVE adds it.
BENCHMARK_CAPTURE(BM_Ours, Opaque32, false, true, Color::White, DRAW_MODE_NORMAL);
BENCHMARK_CAPTURE(BM_Ours, Alpha32, false, false, Color::White, DRAW_MODE_NORMAL);
BENCHMARK_CAPTURE(BM_Ours, Colourised32, false, false, kTint, DRAW_MODE_NORMAL);
BENCHMARK_CAPTURE(BM_Ours, Additive32, false, false, Color::White, DRAW_MODE_ADDITIVE);
BENCHMARK_CAPTURE(BM_Ours, Opaque565, true, true, Color::White, DRAW_MODE_NORMAL);
BENCHMARK_CAPTURE(BM_Ours, Alpha565, true, false, Color::White, DRAW_MODE_NORMAL);
BENCHMARK_CAPTURE(BM_Ours, Colourised565, true, false, kTint, DRAW_MODE_NORMAL);
BENCHMARK_CAPTURE(BM_Ours, Additive565, true, false, Color::White, DRAW_MODE_ADDITIVE);
// Arguments are is16 and opaque: Plain copies the opaque sprite, SrcAlpha blends the alpha sprite.
BENCHMARK_CAPTURE(RunSDL, Plain32, false, true);
BENCHMARK_CAPTURE(RunSDL, SrcAlpha32, false, false);
BENCHMARK_CAPTURE(RunSDL, Plain565, true, true);
BENCHMARK_CAPTURE(RunSDL, SrcAlpha565, true, false);
// Every pixman case uses the alpha sprite; the Tinted ones pass kPixmanTint where the others pass
// no tint.
BENCHMARK_CAPTURE(RunPixman, Over32, false, false, PIXMAN_OP_OVER, nullptr);
BENCHMARK_CAPTURE(RunPixman, OverTinted32, false, false, PIXMAN_OP_OVER, &kPixmanTint);
BENCHMARK_CAPTURE(RunPixman, Add32, false, false, PIXMAN_OP_ADD, nullptr);
BENCHMARK_CAPTURE(RunPixman, Over565, true, false, PIXMAN_OP_OVER, nullptr);
BENCHMARK_CAPTURE(RunPixman, OverTinted565, true, false, PIXMAN_OP_OVER, &kPixmanTint);
BENCHMARK_CAPTURE(RunPixman, Add565, true, false, PIXMAN_OP_ADD, nullptr);
BENCHMARK_CAPTURE(RunOurFills, Opaque32, false, Color(128, 192, 64));
BENCHMARK_CAPTURE(RunOurFills, Translucent32, false, Color(128, 192, 64, 128));
BENCHMARK_CAPTURE(RunOurFills, Opaque565, true, Color(128, 192, 64));
BENCHMARK_CAPTURE(RunOurFills, Translucent565, true, Color(128, 192, 64, 128));
// The SDL and pixman fills write one opaque colour, so they pair with the Opaque fills above.
BENCHMARK_CAPTURE(RunSDLFills, Fill32, false);
BENCHMARK_CAPTURE(RunSDLFills, Fill565, true);
BENCHMARK_CAPTURE(RunPixmanFills, Fill32, false);
BENCHMARK_CAPTURE(RunPixmanFills, Fill565, true);

BENCHMARK_MAIN();
