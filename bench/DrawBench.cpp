// Software drawing onto an 800x600 image: fills, nearest and filtered stretches, sub-pixel
// and rotated draws and polygon fills, each beside pixman doing the same job on the same
// pixels. The filtered stretch allocates its accumulators per call; that is part of it.
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSprite = 64;
// The stretch target side: a 64-pixel sprite drawn 200 pixels wide is a scale of 200 / 64 = 3.125.
constexpr int kStretched = 200;
// The turn in radians, as std::sin and std::cos take it: about 34 degrees.
constexpr double kAngle = 0.6;

// An opaque gradient in which red rises by 4 per column and green by 4 per row, reaching 252 at
// index 63, over a fixed blue of 0x60.
std::vector<std::uint32_t> Sprite() {
    std::vector<std::uint32_t> words(kSprite * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
            words[y * kSprite + x] = 0xFF000000 | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 4) << 8 | 0x60;
    return words;
}

// The star of the polygon benchmarks, as vertices and as a fan of triangles about its centre.
std::vector<TPoint<int>> Star() {
    std::vector<TPoint<int>> points;
    // Ten points alternate between the outer radius 280 and the inner radius 120, a step of pi /
    // 5. Because y is 300 minus r cos a, point 0 is straight up at (400, 20), and the angle runs
    // clockwise on screen. The int casts truncate toward zero.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 120 : 280;
        const double a = i * 3.14159265358979 / 5;
        points.push_back({400 + int(r * std::sin(a)), 300 - int(r * std::cos(a))});
    }
    return points;
}

struct Ours {
    MemoryImage dest{nullptr};
    MemoryImage sprite{nullptr};
    Ours() {
        // The same background word as the pixman side, so both start from identical pixels.
        const std::vector<std::uint32_t> background(kWidth * kHeight, 0xFF204060);
        dest.SetBits(background.data(), kWidth, kHeight, true);
        const std::vector<std::uint32_t> words = Sprite();
        sprite.SetBits(words.data(), kSprite, kSprite, true);
    }
};

struct Pixman {
    // Members are initialised in declaration order, so both vectors exist before
    // pixman_image_create_bits wraps their storage. Pixman draws straight into background, so
    // these declarations must stay above the images.
    std::vector<std::uint32_t> background = std::vector<std::uint32_t>(kWidth * kHeight, 0xFF204060);
    std::vector<std::uint32_t> spriteWords = Sprite();
    pixman_image_t* dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, background.data(), kWidth * 4);
    pixman_image_t* sprite =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, spriteWords.data(), kSprite * 4);
    // The images are released here, before the member vectors they wrap are destroyed.
    ~Pixman() {
        pixman_image_unref(sprite);
        pixman_image_unref(dest);
    }
    // The destination-to-source mapping of a draw scaled by s and turned by angle about the
    // sprite's centre placed at (cx, cy).
    void SetTransform(double s, double angle, double cx, double cy, pixman_filter_t filter) {
        // Each pixman_f_transform call with a null inverse applies after the previous one. For the
        // stretch, a destination column u within the composite box maps to (u - 100) / 3.125 + 32,
        // so u = 0 reads source column 0 and u = 200 reads column 64.
        pixman_f_transform_t f;
        pixman_f_transform_init_translate(&f, -cx, -cy);
        // The angle is negated because this matrix maps destination pixels back into the source.
        pixman_f_transform_rotate(&f, nullptr, std::cos(-angle), std::sin(-angle));
        pixman_f_transform_scale(&f, nullptr, 1 / s, 1 / s);
        pixman_f_transform_translate(&f, nullptr, kSprite / 2.0, kSprite / 2.0);
        pixman_transform_t t;
        // Pixman composites with the 16.16 fixed-point matrix, so the double matrix is converted
        // before it is set on the sprite.
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(sprite, &t);
        pixman_image_set_filter(sprite, filter, nullptr, 0);
    }
};

// kIsIterationInvariantRate multiplies the count by the iterations and divides by the elapsed
// time.
void Pixels(benchmark::State& state, double pixels) {
    state.counters["pixels/s"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_OursFillOpaque(benchmark::State& state) {
    Ours o;
    for (auto _ : state)
        o.dest.FillRect(TRect<int>(0, 0, kWidth, kHeight), Color(10, 20, 30), DRAW_MODE_NORMAL);
    Pixels(state, kWidth * kHeight);
}

void BM_PixmanFillOpaque(benchmark::State& state) {
    Pixman p;
    // The stride is counted in 32-bit words and the depth is 32 bits. 0xFF0A141E is the opaque
    // ARGB form of Color(10, 20, 30) written by our fill.
    for (auto _ : state)
        pixman_fill(p.background.data(), kWidth, 32, 0, 0, kWidth, kHeight, 0xFF0A141E);
    Pixels(state, kWidth * kHeight);
}

void BM_OursFillTranslucent(benchmark::State& state) {
    Ours o;
    for (auto _ : state)
        o.dest.FillRect(TRect<int>(0, 0, kWidth, kHeight), Color(10, 20, 30, 100), DRAW_MODE_NORMAL);
    Pixels(state, kWidth * kHeight);
}

void BM_PixmanFillTranslucentOver(benchmark::State& state) {
    Pixman p;
    // Pixman wants premultiplied 16-bit channels. For example, 0x0A0A (2570) times 100 / 255 gives
    // 1007 in integer arithmetic, and alpha 0x6464 is 100 at 16 bits.
    const pixman_color_t colour = {0x0A0A * 100 / 255, 0x1414 * 100 / 255, 0x1E1E * 100 / 255, 0x6464};
    // Made once outside the timed loop and released after it.
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, p.dest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    Pixels(state, kWidth * kHeight);
    pixman_image_unref(solid);
}

void RunOursStretch(benchmark::State& state, bool fast) {
    Ours o;
    const TRect<int> dest(100, 100, kStretched, kStretched);
    for (auto _ : state)
        o.dest.StretchBlt(&o.sprite, dest, TRect<int>(0, 0, kSprite, kSprite), TRect<int>(0, 0, kWidth, kHeight),
                          Color::White, DRAW_MODE_NORMAL, fast);
    // Counts the 40,000 destination pixels written per call, not the 4,096 sprite pixels read.
    Pixels(state, kStretched * kStretched);
}

void RunPixmanStretch(benchmark::State& state, pixman_filter_t filter) {
    Pixman p;
    // The centre is placed at (100, 100) within the 200-pixel box, so the sprite fills exactly the
    // box composited at (100, 100).
    p.SetTransform(double(kStretched) / kSprite, 0, kStretched / 2.0, kStretched / 2.0, filter);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, p.sprite, nullptr, p.dest, 0, 0, 0, 0, 100, 100, kStretched,
                                 kStretched);
    Pixels(state, kStretched * kStretched);
}

void BM_OursStretchNearest(benchmark::State& s) { RunOursStretch(s, true); }
void BM_PixmanStretchNearest(benchmark::State& s) { RunPixmanStretch(s, PIXMAN_FILTER_NEAREST); }
void BM_OursStretchFiltered(benchmark::State& s) { RunOursStretch(s, false); }
void BM_PixmanStretchBilinear(benchmark::State& s) { RunPixmanStretch(s, PIXMAN_FILTER_BILINEAR); }

void RunOursTurned(benchmark::State& state, double angle) {
    Ours o;
    for (auto _ : state)
        o.dest.BltRotated(&o.sprite, 100.5f, 100.25f, TRect<int>(0, 0, kSprite, kSprite),
                          TRect<int>(0, 0, kWidth, kHeight), Color::White, DRAW_MODE_NORMAL, angle, kSprite / 2.0f,
                          kSprite / 2.0f);
    // Counts the sprite's 4,096 pixels for both the plain and the rotated draw, so the rates of
    // the two sides compare per sprite pixel.
    Pixels(state, kSprite * kSprite);
}

void RunPixmanTurned(benchmark::State& state, double angle) {
    Pixman p;
    // A 64 square turned by 0.6 radians spans 64 × (cos 0.6 + sin 0.6) ≈ 64 × 1.39 ≈ 89 pixels, so
    // a 92-pixel box holds it with a little margin.
    const int box = angle == 0 ? kSprite : 92;
    // The same quarter and half pixel offsets as ours, so the unturned draw really filters.
    p.SetTransform(1, angle, box / 2.0 + 0.5, box / 2.0 + 0.25, PIXMAN_FILTER_BILINEAR);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, p.sprite, nullptr, p.dest, 0, 0, 0, 0, 100, 100, box, box);
    Pixels(state, kSprite * kSprite);
}

void BM_OursSubPixel(benchmark::State& s) { RunOursTurned(s, 0); }
void BM_PixmanSubPixelBilinear(benchmark::State& s) { RunPixmanTurned(s, 0); }
void BM_OursRotated(benchmark::State& s) { RunOursTurned(s, kAngle); }
void BM_PixmanRotatedBilinear(benchmark::State& s) { RunPixmanTurned(s, kAngle); }

void RunOursPolygon(benchmark::State& state, bool antiAliased) {
    Ours o;
    Graphics g(&o.dest);
    // An opaque colour, matching the full alpha of the pixman colour below.
    g.SetColor(Color(250, 210, 60));
    const std::vector<TPoint<int>> star = Star();
    for (auto _ : state) {
        // The polygon benchmarks set no pixel counter, so only their times compare.
        if (antiAliased)
            g.PolyFillAA(star.data(), static_cast<int>(star.size()));
        else
            g.PolyFill(star.data(), static_cast<int>(star.size()));
    }
}

void BM_OursPolygon(benchmark::State& s) { RunOursPolygon(s, false); }
void BM_OursPolygonAA(benchmark::State& s) { RunOursPolygon(s, true); }

// pixman rasterises the star's triangles into an 8-bit coverage mask, then composites the
// colour through it: the anti-aliased fill's two steps.
void BM_PixmanTrianglesThroughMask(benchmark::State& state) {
    Pixman p;
    const std::vector<TPoint<int>> star = Star();
    std::vector<pixman_triangle_t> fan;
    // Each triangle joins the centre (400, 300) to two neighbouring vertices. The modulo wraps the
    // last vertex back to the first, giving ten triangles that cover the star.
    for (size_t i = 0; i < star.size(); ++i) {
        const TPoint<int>& a = star[i];
        const TPoint<int>& b = star[(i + 1) % star.size()];
        // pixman_int_to_fixed turns the integer coordinates into pixman's 16.16 fixed point.
        fan.push_back({{pixman_int_to_fixed(400), pixman_int_to_fixed(300)},
                       {pixman_int_to_fixed(a.mX), pixman_int_to_fixed(a.mY)},
                       {pixman_int_to_fixed(b.mX), pixman_int_to_fixed(b.mY)}});
    }
    // Null bits with a stride of 0 make pixman allocate the 8-bit mask buffer itself.
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight, nullptr, 0);
    const pixman_color_t colour = {0xFAFA, 0xD2D2, 0x3C3C, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    for (auto _ : state) {
        pixman_image_t* clear = pixman_image_create_solid_fill(&colour);
        // pixman_add_triangles adds coverage to what is already in the mask, so the mask is
        // cleared every iteration. Without this, coverage would build up from run to run.
        pixman_image_composite32(PIXMAN_OP_CLEAR, clear, nullptr, mask, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        pixman_image_unref(clear);
        pixman_add_triangles(mask, 0, 0, static_cast<int>(fan.size()), fan.data());
        pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, p.dest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    }
    pixman_image_unref(solid);
    pixman_image_unref(mask);
}

} // namespace

// Each of our benchmarks is registered next to its pixman counterpart, so the output lists them in
// pairs.
BENCHMARK(BM_OursFillOpaque);
BENCHMARK(BM_PixmanFillOpaque);
BENCHMARK(BM_OursFillTranslucent);
BENCHMARK(BM_PixmanFillTranslucentOver);
BENCHMARK(BM_OursStretchNearest);
BENCHMARK(BM_PixmanStretchNearest);
BENCHMARK(BM_OursStretchFiltered);
BENCHMARK(BM_PixmanStretchBilinear);
BENCHMARK(BM_OursSubPixel);
BENCHMARK(BM_PixmanSubPixelBilinear);
BENCHMARK(BM_OursRotated);
BENCHMARK(BM_PixmanRotatedBilinear);
BENCHMARK(BM_OursPolygon);
BENCHMARK(BM_OursPolygonAA);
BENCHMARK(BM_PixmanTrianglesThroughMask);

BENCHMARK_MAIN();
