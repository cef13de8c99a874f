// One whole frame onto the screen surface at 32 bits (8-8-8) and 16 bits (5-6-5): an
// 800 x 600 background, 200 alpha sprites, 50 additive sprites and 2,000 glyph-sized alpha
// blits from a glyph strip, ours (surface locked for the frame, as a screen draw holds it)
// beside pixman composing the same frame from premultiplied a8r8g8b8 (SRC, OVER, ADD).
// Measurements only.
#include "BenchSupport.h"
#include "graphics/SDLImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Tolo;
using bench::BenchDisplay;
using bench::Premultiplied;

namespace {

// Every draw lands wholly inside this 800 x 600 screen: FrameLayout keeps sprite corners below the
// screen size minus the sprite side, and the glyph grid ends at x 729 and y 560.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Sides of the square alpha sprite and additive glow, each made by Disc at that size.
constexpr int kSprite = 48;
constexpr int kAdditive = 64;
// One glyph cell is 8 x 12; the strip holds 64 cells side by side, so it is 512 pixels wide and 12
// high.
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 12;
constexpr int kGlyphsInStrip = 64;
constexpr int kAlphaSprites = 200;
constexpr int kAdditiveSprites = 50;
constexpr int kGlyphs = 2000;

// Where each draw of the frame goes, the same for both sides.
struct Placement {
    int x;
    int y;
    int glyph; // glyphs only: which one of the strip
};

// Built from a fixed seed, so RunOurs and RunPixman each build an identical layout and draw the
// same frame in the same order on every run.
struct FrameLayout {
    std::vector<Placement> alpha;
    std::vector<Placement> additive;
    std::vector<Placement> glyphs;

    FrameLayout() {
        std::uint32_t seed = 12345;
        // Returns 0 to limit - 1. It drops the low eight bits, which cycle with short periods in a
        // power-of-two linear congruential generator.
        const auto next = [&seed](int limit) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(limit));
        };
        // The limit keeps the whole sprite on screen: x runs 0 to 751, so a 48-wide sprite ends at
        // 799 or before.
        for (int i = 0; i < kAlphaSprites; ++i)
            alpha.push_back({next(kWidth - kSprite), next(kHeight - kSprite), 0});
        for (int i = 0; i < kAdditiveSprites; ++i)
            additive.push_back({next(kWidth - kAdditive), next(kHeight - kAdditive), 0});
        // Lines of text: 80 glyphs to a line, 25 lines.
        for (int i = 0; i < kGlyphs; ++i)
            glyphs.push_back({10 + (i % 80) * 9, 20 + (i / 80) * 22, next(kGlyphsInStrip)});
    }
};

// Opaque gradient: the byte at 16 rises with x and the byte at 8 with y, each from 0 to 254 (799 *
// 255 / 800 = 254), and the low byte is fixed at 0x40.
std::vector<std::uint32_t> Background() {
    std::vector<std::uint32_t> words(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            words[y * kWidth + x] =
                0xFF000000u | std::uint32_t(x * 255 / kWidth) << 16 | std::uint32_t(y * 255 / kHeight) << 8 | 0x40;
    return words;
}

// A disc with a soft rim: alpha 0 in the corners, partial at the rim, opaque inside.
std::vector<std::uint32_t> Disc(int size) {
    std::vector<std::uint32_t> words(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the cell centre at (size / 2 - 0.5), so the disc is symmetric; for
            // size 48 the centre is 23.5.
            const double r = std::hypot(x - size / 2 + 0.5, y - size / 2 + 0.5);
            // Alpha falls off across a 4-pixel rim. For size 48, 22 - r is scaled by 64: r up to
            // about 18 gives 255, r = 20 gives 128, and r of 22 or more, the corners included,
            // gives 0.
            const int a = static_cast<int>(std::clamp((size / 2 - 2 - r) * 64.0, 0.0, 255.0));
            words[y * size + x] = std::uint32_t(a) << 24 | std::uint32_t(x * 255 / size) << 16 | 0x8000 | 0xC0;
        }
    }
    return words;
}

// Glyph-like coverage: strokes of alpha 255 with anti-aliased edges, clear elsewhere.
std::vector<std::uint32_t> GlyphStrip() {
    const int width = kGlyphWidth * kGlyphsInStrip;
    // Starts all clear, so row 0, row 11 and the first and last columns of every cell stay at
    // alpha 0.
    std::vector<std::uint32_t> words(width * kGlyphHeight, 0);
    for (int g = 0; g < kGlyphsInStrip; ++g) {
        for (int y = 1; y < kGlyphHeight - 1; ++y) {
            for (int x = 1; x < kGlyphWidth - 1; ++x) {
                // The g % 3 and g % 7 terms give neighbouring glyphs different strokes. The edge
                // column sits just right of the vertical stroke and gets 96 unless a stroke
                // already covers it.
                const bool stroke = x == 1 + g % 3 || y == 2 + g % 7 || (x + y + g) % 5 == 0;
                const bool edge = x == 2 + g % 3;
                const std::uint32_t a = stroke ? 255 : edge ? 96 : 0;
                // White colour bits, so the tint alone sets the drawn colour; the index steps
                // across the strip by g * 8 within row y.
                words[y * width + g * kGlyphWidth + x] = a << 24 | 0xFFFFFF;
            }
        }
    }
    return words;
}

void CountFrames(benchmark::State& state) {
    // With kIsIterationInvariantRate the 1 is multiplied by the iteration count and divided by the
    // elapsed time, which gives frames per second.
    state.counters["frames/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void RunOurs(benchmark::State& state, bool is16) {
    BenchDisplay display(is16);
    const FrameLayout layout;
    SDLImage screen(&display);
    const std::vector<std::uint32_t> black(kWidth * kHeight, 0xFF000000);
    screen.SetBits(black.data(), kWidth, kHeight, true);
    screen.GenerateDDSurface();
    // The background lives on its own surface, as an opaque image drawn every frame does.
    SDLImage background(&display);
    const std::vector<std::uint32_t> backgroundWords = Background();
    background.SetBits(backgroundWords.data(), kWidth, kHeight, true);
    background.GenerateDDSurface();
    MemoryImage sprite(static_cast<ToloAppBase*>(nullptr));
    const std::vector<std::uint32_t> spriteWords = Disc(kSprite);
    sprite.SetBits(spriteWords.data(), kSprite, kSprite, true);
    MemoryImage glow(static_cast<ToloAppBase*>(nullptr));
    const std::vector<std::uint32_t> glowWords = Disc(kAdditive);
    glow.SetBits(glowWords.data(), kAdditive, kAdditive, true);
    MemoryImage strip(static_cast<ToloAppBase*>(nullptr));
    const std::vector<std::uint32_t> stripWords = GlyphStrip();
    strip.SetBits(stripWords.data(), kGlyphWidth * kGlyphsInStrip, kGlyphHeight, true);

    // Colourises the white glyphs; the pixman tint below uses the same 250, 240, 200.
    const Color textColour(250, 240, 200);
    // Locked once, outside the timed loop, and unlocked only after it, so locking is not part of
    // the per-frame time.
    screen.LockSurface();
    for (auto _ : state) {
        // The opaque background covers every screen pixel, so additive glows from the previous
        // frame never build up.
        screen.Blt(&background, 0, 0, TRect<int>(0, 0, kWidth, kHeight), Color::White, DRAW_MODE_NORMAL);
        for (const Placement& p : layout.alpha)
            screen.Blt(&sprite, p.x, p.y, TRect<int>(0, 0, kSprite, kSprite), Color::White, DRAW_MODE_NORMAL);
        for (const Placement& p : layout.additive)
            screen.Blt(&glow, p.x, p.y, TRect<int>(0, 0, kAdditive, kAdditive), Color::White, DRAW_MODE_ADDITIVE);
        for (const Placement& p : layout.glyphs)
            screen.Blt(&strip, p.x, p.y, TRect<int>(p.glyph * kGlyphWidth, 0, kGlyphWidth, kGlyphHeight), textColour,
                       DRAW_MODE_NORMAL);
        // Keeps the screen stores from being optimised away.
        benchmark::DoNotOptimize(screen.mLockedBits);
    }
    screen.UnlockSurface();
    CountFrames(state);
}

void RunPixman(benchmark::State& state, bool is16) {
    const FrameLayout layout;
    const pixman_format_code_t format = is16 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8;
    // Bytes per row: 1,600 at 5-6-5 and 3,200 at 32 bits. The word vector below holds 1,920,000
    // bytes, enough for either.
    const int stride = is16 ? kWidth * 2 : kWidth * 4;
    std::vector<std::uint32_t> screenWords(kWidth * kHeight, 0);
    pixman_image_t* screen = pixman_image_create_bits(format, kWidth, kHeight, screenWords.data(), stride);
    // The background converted to the screen's format once, as our surface holds it.
    std::vector<std::uint32_t> backgroundWords(kWidth * kHeight, 0);
    pixman_image_t* background = pixman_image_create_bits(format, kWidth, kHeight, backgroundWords.data(), stride);
    std::vector<std::uint32_t> source = Background();
    pixman_image_t* backgroundSource =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, source.data(), kWidth * 4);
    // SRC converts the a8r8g8b8 source to the screen format once, so each frame copies
    // like-for-like as our surface does; the source image is released right after.
    pixman_image_composite32(PIXMAN_OP_SRC, backgroundSource, nullptr, background, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(backgroundSource);

    // Pixman's a8r8g8b8 is premultiplied, so each source goes through Premultiplied first.
    std::vector<std::uint32_t> spriteWords = Premultiplied(Disc(kSprite));
    pixman_image_t* sprite =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, spriteWords.data(), kSprite * 4);
    std::vector<std::uint32_t> glowWords = Premultiplied(Disc(kAdditive));
    pixman_image_t* glow =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kAdditive, kAdditive, glowWords.data(), kAdditive * 4);
    std::vector<std::uint32_t> stripWords = Premultiplied(GlyphStrip());
    pixman_image_t* strip = pixman_image_create_bits(PIXMAN_a8r8g8b8, kGlyphWidth * kGlyphsInStrip, kGlyphHeight,
                                                     stripWords.data(), kGlyphWidth * kGlyphsInStrip * 4);
    // The text colour as a component-alpha mask, as our colourised blit multiplies by it.
    const pixman_color_t tint = {0xFAFA, 0xF0F0, 0xC8C8, 0xFFFF};
    pixman_image_t* textColour = pixman_image_create_solid_fill(&tint);
    pixman_image_set_component_alpha(textColour, 1);

    for (auto _ : state) {
        // Replaces the whole frame, as the Blt of the background does on our side.
        pixman_image_composite32(PIXMAN_OP_SRC, background, nullptr, screen, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        for (const Placement& p : layout.alpha)
            pixman_image_composite32(PIXMAN_OP_OVER, sprite, nullptr, screen, 0, 0, 0, 0, p.x, p.y, kSprite, kSprite);
        for (const Placement& p : layout.additive)
            pixman_image_composite32(PIXMAN_OP_ADD, glow, nullptr, screen, 0, 0, 0, 0, p.x, p.y, kAdditive, kAdditive);
        for (const Placement& p : layout.glyphs)
            pixman_image_composite32(PIXMAN_OP_OVER, strip, textColour, screen, p.glyph * kGlyphWidth, 0, 0, 0, p.x,
                                     p.y, kGlyphWidth, kGlyphHeight);
        benchmark::DoNotOptimize(screenWords.data());
    }
    // The images borrow the vectors' storage, so they are released here, before those vectors go
    // out of scope.
    pixman_image_unref(textColour);
    pixman_image_unref(strip);
    pixman_image_unref(glow);
    pixman_image_unref(sprite);
    pixman_image_unref(background);
    pixman_image_unref(screen);
    CountFrames(state);
}

// One benchmark per side and depth; false picks 32 bits and true picks 5-6-5.
void BM_OursFrame32(benchmark::State& s) { RunOurs(s, false); }
void BM_PixmanFrame32(benchmark::State& s) { RunPixman(s, false); }
void BM_OursFrame16(benchmark::State& s) { RunOurs(s, true); }
void BM_PixmanFrame16(benchmark::State& s) { RunPixman(s, true); }

} // namespace

// Frame times are reported in milliseconds.
BENCHMARK(BM_OursFrame32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanFrame32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursFrame16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanFrame16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
