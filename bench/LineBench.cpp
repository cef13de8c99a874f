// Lines, anti-aliased lines and polygons onto an 800x600 32-bit image: ours through a
// graphics context beside SDL_gfx drawing the same shapes on a 32-bit SDL surface.
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Segments per frame; consecutive fan lines differ by 2π/64 radians, about 5.6 degrees.
constexpr int kLines = 64;

struct Segment {
    int x1, y1, x2, y2;
};

// A fan of lines from the middle to points all round the frame: every slope and direction.
std::vector<Segment> Fan() {
    std::vector<Segment> fan;
    for (int i = 0; i < kLines; ++i) {
        const double a = i * 2 * 3.14159265358979 / kLines;
        // Each end lies 290 pixels from the centre (400, 300), so x stays within 110..690 and y
        // within 10..590, inside the 800x600 image; int() truncates toward zero, so i = 16 (a =
        // π/2) gives the end (400, 590).
        fan.push_back({400, 300, 400 + int(290 * std::cos(a)), 300 + int(290 * std::sin(a))});
    }
    return fan;
}

// Ten corners of a five-pointed star, alternating radius 280 (even i, the tips) and 120 (odd i,
// the notches) every π/5; y subtracts the cosine, so i = 0 is the top tip at (400, 20), and the
// polygon is concave.
std::vector<TPoint<int>> Star() {
    std::vector<TPoint<int>> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 120 : 280;
        const double a = i * 3.14159265358979 / 5;
        points.push_back({400 + int(r * std::sin(a)), 300 - int(r * std::cos(a))});
    }
    return points;
}

struct Ours {
    MemoryImage dest{nullptr};
    std::unique_ptr<Graphics> g;
    Ours() {
        // An opaque dark blue fill; the shapes are drawn with alpha 200 and blend onto it, and the
        // same RGBA values go to SDL_gfx so both sides blend.
        const std::vector<std::uint32_t> background(kWidth * kHeight, 0xFF204060);
        dest.SetBits(background.data(), kWidth, kHeight, true);
        g = std::make_unique<Graphics>(&dest);
        g->SetColor(Color(250, 210, 60, 200));
    }
};

struct Surface {
    // 32 bits with red, green and blue masks and an alpha mask in the top byte; the destructor
    // frees it when the benchmark returns.
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    ~Surface() { SDL_FreeSurface(surface); }
};

void BM_OursLines(benchmark::State& state) {
    // The image is set up once outside the timed loop, so every iteration draws the fan again over
    // the earlier ones.
    Ours o;
    const std::vector<Segment> fan = Fan();
    for (auto _ : state)
        for (const Segment& s : fan)
            o.g->DrawLine(s.x1, s.y1, s.x2, s.y2);
}

void BM_SDLGfxLines(benchmark::State& state) {
    Surface s;
    const std::vector<Segment> fan = Fan();
    for (auto _ : state)
        for (const Segment& l : fan)
            lineRGBA(s.surface, l.x1, l.y1, l.x2, l.y2, 250, 210, 60, 200);
}

void BM_OursLinesAA(benchmark::State& state) {
    Ours o;
    const std::vector<Segment> fan = Fan();
    for (auto _ : state)
        for (const Segment& s : fan)
            o.g->DrawLineAA(s.x1, s.y1, s.x2, s.y2);
}

void BM_SDLGfxLinesAA(benchmark::State& state) {
    Surface s;
    const std::vector<Segment> fan = Fan();
    for (auto _ : state)
        for (const Segment& l : fan)
            aalineRGBA(s.surface, l.x1, l.y1, l.x2, l.y2, 250, 210, 60, 200);
}

void BM_OursPolygon(benchmark::State& state) {
    Ours o;
    const std::vector<TPoint<int>> star = Star();
    for (auto _ : state)
        o.g->PolyFill(star.data(), static_cast<int>(star.size()));
}

void BM_OursPolygonAA(benchmark::State& state) {
    Ours o;
    const std::vector<TPoint<int>> star = Star();
    for (auto _ : state)
        o.g->PolyFillAA(star.data(), static_cast<int>(star.size()));
}

void BM_SDLGfxPolygon(benchmark::State& state) {
    Surface s;
    // filledPolygonRGBA takes separate Sint16 x and y arrays; converting before the loop leaves
    // only the fill in the timing.
    std::vector<Sint16> xs, ys;
    for (const TPoint<int>& p : Star()) {
        xs.push_back(static_cast<Sint16>(p.mX));
        ys.push_back(static_cast<Sint16>(p.mY));
    }
    for (auto _ : state)
        filledPolygonRGBA(s.surface, xs.data(), ys.data(), static_cast<int>(xs.size()), 250, 210, 60, 200);
}

} // namespace

// No unit is set, so these results use the library's default of nanoseconds.
BENCHMARK(BM_OursLines);
BENCHMARK(BM_SDLGfxLines);
BENCHMARK(BM_OursLinesAA);
BENCHMARK(BM_SDLGfxLinesAA);
BENCHMARK(BM_OursPolygon);
BENCHMARK(BM_OursPolygonAA);
BENCHMARK(BM_SDLGfxPolygon);

BENCHMARK_MAIN();
