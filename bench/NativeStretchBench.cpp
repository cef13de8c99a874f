// Stretched, mirrored and rotated blits onto 32-bit (8-8-8) and 16-bit (5-6-5) surfaces: ours
// beside SDL (SDL_SoftStretch, a nearest copy between surfaces of one format; SDL_gfx's
// zoomSurface and rotozoomSurface, a new surface per draw that is then blitted) and pixman
// composing the same with a scale, mirror or rotation transform, premultiplied a8r8g8b8 (or
// x8r8g8b8 for the opaque sprite) into x8r8g8b8 / r5g6b5. A frame is a grid of 8 x 6 draws of
// the 64 x 64 sprite, stretched to the argument's size (96: enlarged, 40: shrunk) or turned
// by 0.6 rad. Our filtered stretch keeps its resampled picture with the sprite, so the draws
// after the first at one size blit it.
// Measurements only.
#include "BlitBenchSupport.h"
#include "graphics/SDLImage.h"

#include <SDL.h>
#include <SDL_rotozoom.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using namespace Tolo;
using namespace Tolo::bench;

namespace {

constexpr int kCols = 8;
constexpr int kRows = 6;
// Cells start 100 pixels apart, more than the largest draw (96) and the turned box (92), so no two
// draws of a frame overlap; cells start at x 0..700 and y 0..500.
constexpr int kPitch = 100;
// Radians for ours and pixman; SDL_gfx is given the same turn in degrees, about 34.4.
constexpr double kAngle = 0.6;
// The turned sprite's bounding box: 64 (|cos| + |sin|) = 89, rounded up.
constexpr int kTurnedBox = 92;
// Opaque background; its low 24 bits are the red 0x20, green 0x40, blue 0x60 that NewSDLFrame
// fills with too.
constexpr std::uint32_t kBackground = 0xFF204060;

const TRect<int> kWholeSprite(0, 0, kSprite, kSprite);
// Every draw's clip rectangle: the whole frame.
const TRect<int> kWholeFrame(0, 0, kFrameWidth, kFrameHeight);

// kSurfaceSprite puts the opaque sprite on a display-format SDLImage; kOpaqueSprite and
// kAlphaSprite keep the opaque or alpha sprite's words in a MemoryImage.
enum SpriteKind { kSurfaceSprite, kOpaqueSprite, kAlphaSprite };

// Calls draw(x, y) for every cell of the frame's grid.
template <class Draw>
void ForEachCell(Draw draw) {
    // Row by row, 8 × 6 = 48 calls per frame, each given the cell's top-left corner.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            draw(col * kPitch, row * kPitch);
}

// The background in the frame's own layout.
std::uint32_t BackgroundWord(bool is16) { return is16 ? 0x220C : (kBackground & 0xFFFFFF); }

// Reports how many frame pixels the draws changed, so that a peer doing less work than the
// others shows.
void CountCovered(benchmark::State& state, const void* bits, int pitch, bool is16) {
    // Runs after the timed loop, so the scan is not timed; every iteration draws into the same
    // cells, so the count shows where a frame's draws land.
    std::int64_t covered = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
        // Rows are addressed by the byte pitch, which may exceed the width times the pixel size.
        const auto* row = static_cast<const unsigned char*>(bits) + std::int64_t(y) * pitch;
        for (int x = 0; x < kFrameWidth; ++x) {
            // In 32-bit frames only the colour bytes are compared; the top byte is ignored.
            const std::uint32_t word = is16 ? reinterpret_cast<const std::uint16_t*>(row)[x]
                                            : reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
            // BackgroundWord gives 0x220C for 16 bits, the 5-6-5 form of 0x204060: red 0x20 >> 3 =
            // 4, green 0x40 >> 2 = 16, blue 0x60 >> 3 = 12, and (4 << 11) | (16 << 5) | 12 =
            // 0x220C. A drawn pixel that equals the background is not counted.
            covered += word != BackgroundWord(is16) ? 1 : 0;
        }
    }
    state.counters["covered"] = double(covered);
}

std::int64_t StretchedPixels(benchmark::State& state) {
    // 48 draws of size × size: 442,368 pixels at 96 and 76,800 at 40.
    return std::int64_t(kCols) * kRows * state.range(0) * state.range(0);
}

// Our destination: the frame on a display-format surface, locked as during a screen draw.
struct OurFrame {
    // Declared first because dest and surfaceSprite are built with its address, and members are
    // constructed in declaration order.
    BenchDisplay display;
    SDLImage dest;
    SDLImage surfaceSprite;
    MemoryImage memorySprite{static_cast<ToloAppBase*>(nullptr)};

    // Only one of surfaceSprite and memorySprite is filled, depending on kind; the other stays
    // empty.
    OurFrame(bool is16, SpriteKind kind) : display(is16), dest(&display), surfaceSprite(&display) {
        const std::vector<std::uint32_t> background(kFrameWidth * kFrameHeight, kBackground);
        dest.SetBits(background.data(), kFrameWidth, kFrameHeight, true);
        dest.GenerateDDSurface();
        const std::vector<std::uint32_t> words = MakeSprite(kind != kAlphaSprite);
        if (kind == kSurfaceSprite) {
            surfaceSprite.SetBits(words.data(), kSprite, kSprite, true);
            surfaceSprite.GenerateDDSurface();
        } else {
            memorySprite.SetBits(words.data(), kSprite, kSprite, true);
        }
        mSprite = kind == kSurfaceSprite ? static_cast<Image*>(&surfaceSprite) : &memorySprite;
        // Stays locked for the frame's life; the destructor unlocks it.
        dest.LockSurface();
    }
    ~OurFrame() { dest.UnlockSurface(); }

    Image* mSprite;
};

// fast true picks the nearest stretch and false the filtered one; mirror picks StretchBltMirror.
void OursStretch(benchmark::State& state, bool is16, SpriteKind kind, Color color, int mode, bool mirror, bool fast) {
    OurFrame frame(is16, kind);
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ForEachCell([&](int x, int y) {
            // The source is always the whole 64 x 64 sprite and the clip the whole frame; only the
            // target size varies with the argument.
            const TRect<int> to(x, y, size, size);
            if (mirror)
                frame.dest.StretchBltMirror(frame.mSprite, to, kWholeSprite, kWholeFrame, color, mode, fast);
            else
                frame.dest.StretchBlt(frame.mSprite, to, kWholeSprite, kWholeFrame, color, mode, fast);
        });
        benchmark::DoNotOptimize(frame.dest.mLockedBits);
    }
    CountCovered(state, frame.dest.mLockedBits, frame.dest.mLockedPitch, is16);
    Count(state, StretchedPixels(state));
}

void OursRotated(benchmark::State& state, bool is16) {
    OurFrame frame(is16, kAlphaSprite);
    // (92 - 64) / 2 = 14, so the unturned sprite sits centred in the cell's 92-pixel box and its
    // centre, the pivot (32, 32), lands on the box centre x + 46, y + 46.
    const float inset = (kTurnedBox - kSprite) / 2.0f;
    for (auto _ : state) {
        ForEachCell([&](int x, int y) {
            frame.dest.BltRotated(frame.mSprite, x + inset, y + inset, kWholeSprite, kWholeFrame, Color::White,
                                  DRAW_MODE_NORMAL, kAngle, kSprite / 2.0f, kSprite / 2.0f);
        });
        benchmark::DoNotOptimize(frame.dest.mLockedBits);
    }
    CountCovered(state, frame.dest.mLockedBits, frame.dest.mLockedPitch, is16);
    // Counts the unturned sprite's area, 48 × 4096 = 196,608, as the pixman and SDL_gfx turns do,
    // so the rates compare.
    Count(state, std::int64_t(kCols) * kRows * kSprite * kSprite);
}

SDL_Surface* NewSDLFrame(bool is16) {
    SDL_Surface* frame =
        is16 ? SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameWidth, kFrameHeight, 16, 0xF800, 0x07E0, 0x001F, 0)
             : SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameWidth, kFrameHeight, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // SDL_MapRGB gives the colour as a word in the frame's own format, matching BackgroundWord in
    // both layouts.
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 0x20, 0x40, 0x60));
    return frame;
}

// The sprite as a 32-bit surface with its alpha (a view of words, which must outlive it).
SDL_Surface* SpriteSurface(std::vector<std::uint32_t>& words) {
    // A 32-bit view of words with an alpha mask; SDL_SRCALPHA turns on per-pixel blending when it
    // is blitted.
    SDL_Surface* sprite =
        SDL_CreateRGBSurfaceFrom(words.data(), kSprite, kSprite, 32, kSprite * 4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SDL_SetAlpha(sprite, SDL_SRCALPHA, 255);
    return sprite;
}

void SDLSoftStretch(benchmark::State& state, bool is16) {
    SDL_Surface* dest = NewSDLFrame(is16);
    std::vector<std::uint32_t> words = MakeSprite(true);
    SDL_Surface* view = SpriteSurface(words);
    // A converted copy, owned apart from view; it is freed before view, then dest.
    SDL_Surface* sprite = SDL_ConvertSurface(view, dest->format, SDL_SWSURFACE); // one format, as it requires
    // SDL_Rect's width and height are Uint16.
    const auto size = static_cast<Uint16>(state.range(0));
    for (auto _ : state) {
        ForEachCell([&](int x, int y) {
            SDL_Rect from{0, 0, kSprite, kSprite};
            SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), size, size};
            // A nearest copy with no blending, so the opaque sprite is used.
            SDL_SoftStretch(sprite, &from, dest, &to);
        });
        benchmark::DoNotOptimize(dest->pixels);
    }
    CountCovered(state, dest->pixels, dest->pitch, is16);
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(view);
    SDL_FreeSurface(dest);
    Count(state, StretchedPixels(state));
}

// SDL_gfx makes a new surface for every zoomed or turned draw; it is blitted with its alpha
// and freed.
template <class Make>
void SDLGfxDraws(benchmark::State& state, bool is16, Make make, std::int64_t pixelsPerFrame) {
    // make runs per cell inside the timed loop, so allocating, zooming or turning, blending and
    // freeing each new surface are all timed.
    SDL_Surface* dest = NewSDLFrame(is16);
    std::vector<std::uint32_t> words = MakeSprite(false);
    SDL_Surface* sprite = SpriteSurface(words);
    for (auto _ : state) {
        ForEachCell([&](int x, int y) {
            SDL_Surface* made = make(sprite);
            // Enables blending with the made surface's per-pixel alpha, as the sprite had.
            SDL_SetAlpha(made, SDL_SRCALPHA, 255);
            // Only x and y of the target are used; the made surface gives the size, so a turned
            // surface starts at the cell's corner.
            SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
            SDL_BlitSurface(made, nullptr, dest, &to);
            SDL_FreeSurface(made);
        });
        benchmark::DoNotOptimize(dest->pixels);
    }
    CountCovered(state, dest->pixels, dest->pitch, is16);
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(dest);
    Count(state, pixelsPerFrame);
}

void SDLGfxZoomed(benchmark::State& state, bool is16) {
    // 96 / 64 = 1.5 enlarges and 40 / 64 = 0.625 shrinks, the same factor on both axes.
    const double zoom = double(state.range(0)) / kSprite;
    SDLGfxDraws(
        state, is16, [&](SDL_Surface* s) { return zoomSurface(s, zoom, zoom, SMOOTHING_ON); }, StretchedPixels(state));
}

void SDLGfxRotated(benchmark::State& state, bool is16) {
    // 0.6 × 180 / π ≈ 34.38 degrees.
    const double degrees = kAngle * 180.0 / M_PI;
    SDLGfxDraws(
        state, is16, [&](SDL_Surface* s) { return rotozoomSurface(s, degrees, 1.0, SMOOTHING_ON); },
        std::int64_t(kCols) * kRows * kSprite * kSprite);
}

// pixman: the destination-to-source transform of each draw's box, set once.
struct PixmanFrame {
    // background and words are declared before the images, so they are filled before the
    // constructor body wraps them; the buffer holds kFrameWidth × kFrameHeight 32-bit words, of
    // which a 16-bit frame uses half.
    std::vector<std::uint32_t> background = std::vector<std::uint32_t>(kFrameWidth * kFrameHeight, kBackground);
    std::vector<std::uint32_t> words;
    pixman_image_t* dest;
    pixman_image_t* sprite;
    pixman_image_t* mask = nullptr;

    bool is16;

    // pixman takes premultiplied colour, so the sprite's words are premultiplied before they are
    // wrapped.
    PixmanFrame(bool is16Frame, bool opaque, const pixman_color_t* tint)
        : words(Premultiplied(MakeSprite(opaque))), is16(is16Frame) {
        // Strides are in bytes: 2 or 4 per pixel.
        dest = is16 ? pixman_image_create_bits(PIXMAN_r5g6b5, kFrameWidth, kFrameHeight, background.data(),
                                               kFrameWidth * 2)
                    : pixman_image_create_bits(PIXMAN_x8r8g8b8, kFrameWidth, kFrameHeight, background.data(),
                                               kFrameWidth * 4);
        // The opaque sprite is read as x8r8g8b8, so its top byte is ignored.
        sprite = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, kSprite, kSprite, words.data(),
                                          kSprite * 4);
        if (tint != nullptr) {
            mask = pixman_image_create_solid_fill(tint);
            // With component alpha each channel of the tint scales the matching channel of the
            // sprite.
            pixman_image_set_component_alpha(mask, 1);
        }
        // The vector was filled with 32-bit words; this refills it in the frame's own layout, with
        // the stride in 32-bit words, so a 16-bit frame holds 0x220C in every pixel.
        pixman_fill(background.data(), is16 ? kFrameWidth / 2 : kFrameWidth, is16 ? 16 : 32, 0, 0, kFrameWidth,
                    kFrameHeight, BackgroundWord(is16));
    }
    ~PixmanFrame() {
        if (mask != nullptr)
            pixman_image_unref(mask);
        pixman_image_unref(sprite);
        pixman_image_unref(dest);
    }
    // pixman maps each destination pixel back to the sprite through this transform, converted from
    // doubles to fixed point; the filter decides how the sprite is sampled there.
    void SetTransform(const pixman_f_transform_t& f, pixman_filter_t filter) {
        pixman_transform_t t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(sprite, &t);
        pixman_image_set_filter(sprite, filter, nullptr, 0);
    }
    // Scans the wrapped buffer with a byte pitch of 2 or 4 per pixel.
    void Covered(benchmark::State& state) {
        CountCovered(state, background.data(), kFrameWidth * (is16 ? 2 : 4), is16);
    }
    void Frame(pixman_op_t op, int box) {
        // Each draw fills a box × box area at the cell; the transform, not the source offset 0, 0,
        // maps it onto the sprite, and the solid mask needs no offset.
        ForEachCell(
            [&](int x, int y) { pixman_image_composite32(op, sprite, mask, dest, 0, 0, 0, 0, x, y, box, box); });
        benchmark::DoNotOptimize(background.data());
    }
};

void PixmanStretch(benchmark::State& state, bool is16, bool opaque, pixman_op_t op, const pixman_color_t* tint,
                   pixman_filter_t filter, bool mirror) {
    PixmanFrame frame(is16, opaque, tint);
    const int size = static_cast<int>(state.range(0));
    // Source pixels per destination pixel: 64 / 96 ≈ 0.667 when enlarging, 64 / 40 = 1.6 when
    // shrinking.
    const double k = double(kSprite) / size;
    pixman_f_transform_t f;
    pixman_f_transform_init_scale(&f, mirror ? -k : k, k);
    if (mirror)
        pixman_f_transform_translate(&f, nullptr, kSprite, 0);
    // Set once before timing, so the timed loop holds only the composites.
    frame.SetTransform(f, filter);
    for (auto _ : state)
        frame.Frame(op, size);
    frame.Covered(state);
    Count(state, StretchedPixels(state));
}

void PixmanRotated(benchmark::State& state, bool is16) {
    PixmanFrame frame(is16, false, nullptr);
    // Ours turns the sprite by kAngle counter-clockwise on the screen; the box's centre maps
    // back to the sprite's.
    pixman_f_transform_t f;
    // Traced for the box centre: (46, 46) becomes (0, 0), stays there under the rotation, and ends
    // at the sprite's centre (32, 32).
    pixman_f_transform_init_translate(&f, -kTurnedBox / 2.0, -kTurnedBox / 2.0);
    // (cos 0.6, sin 0.6) ≈ (0.825, 0.565).
    pixman_f_transform_rotate(&f, nullptr, std::cos(kAngle), std::sin(kAngle));
    pixman_f_transform_translate(&f, nullptr, kSprite / 2.0, kSprite / 2.0);
    frame.SetTransform(f, PIXMAN_FILTER_BILINEAR);
    for (auto _ : state)
        frame.Frame(PIXMAN_OP_OVER, kTurnedBox);
    frame.Covered(state);
    Count(state, std::int64_t(kCols) * kRows * kSprite * kSprite);
}

// Values for state.range(0): a 96-pixel target enlarges the 64-pixel sprite and a 40-pixel target
// shrinks it.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(96)->Arg(40); }

} // namespace

// Nearest: an opaque surface copied between surfaces of one format.
BENCHMARK_CAPTURE(OursStretch, SurfaceCopy32, false, kSurfaceSprite, Color::White, DRAW_MODE_NORMAL, false, true)
    ->Apply(Sizes);
// The SDL peer for the surface copy: SDL_SoftStretch between surfaces of one format.
BENCHMARK_CAPTURE(SDLSoftStretch, Copy32, false)->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, SurfaceCopy565, true, kSurfaceSprite, Color::White, DRAW_MODE_NORMAL, false, true)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(SDLSoftStretch, Copy565, true)->Apply(Sizes);
// Nearest from an image's words: opaque, alpha, mirrored, colourised, additive.
BENCHMARK_CAPTURE(OursStretch, Opaque32, false, kOpaqueSprite, Color::White, DRAW_MODE_NORMAL, false, true)
    ->Apply(Sizes);
// The opaque sprite with PIXMAN_OP_SRC, a plain nearest copy, pairs with Opaque32.
BENCHMARK_CAPTURE(PixmanStretch, NearestSrc32, false, true, PIXMAN_OP_SRC, nullptr, PIXMAN_FILTER_NEAREST, false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Alpha32, false, kAlphaSprite, Color::White, DRAW_MODE_NORMAL, false, true)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestOver32, false, false, PIXMAN_OP_OVER, nullptr, PIXMAN_FILTER_NEAREST, false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Mirror32, false, kAlphaSprite, Color::White, DRAW_MODE_NORMAL, true, true)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestOverMirror32, false, false, PIXMAN_OP_OVER, nullptr, PIXMAN_FILTER_NEAREST,
                  true)
    ->Apply(Sizes);
// kTint on our side, kPixmanTint as a component-alpha mask on pixman's.
BENCHMARK_CAPTURE(OursStretch, Colourised32, false, kAlphaSprite, kTint, DRAW_MODE_NORMAL, false, true)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestOverTinted32, false, false, PIXMAN_OP_OVER, &kPixmanTint, PIXMAN_FILTER_NEAREST,
                  false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Additive32, false, kAlphaSprite, Color::White, DRAW_MODE_ADDITIVE, false, true)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestAdd32, false, false, PIXMAN_OP_ADD, nullptr, PIXMAN_FILTER_NEAREST, false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Opaque565, true, kOpaqueSprite, Color::White, DRAW_MODE_NORMAL, false, true)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestSrc565, true, true, PIXMAN_OP_SRC, nullptr, PIXMAN_FILTER_NEAREST, false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Alpha565, true, kAlphaSprite, Color::White, DRAW_MODE_NORMAL, false, true)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestOver565, true, false, PIXMAN_OP_OVER, nullptr, PIXMAN_FILTER_NEAREST, false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Mirror565, true, kAlphaSprite, Color::White, DRAW_MODE_NORMAL, true, true)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestOverMirror565, true, false, PIXMAN_OP_OVER, nullptr, PIXMAN_FILTER_NEAREST,
                  true)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Colourised565, true, kAlphaSprite, kTint, DRAW_MODE_NORMAL, false, true)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestOverTinted565, true, false, PIXMAN_OP_OVER, &kPixmanTint, PIXMAN_FILTER_NEAREST,
                  false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Additive565, true, kAlphaSprite, Color::White, DRAW_MODE_ADDITIVE, false, true)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, NearestAdd565, true, false, PIXMAN_OP_ADD, nullptr, PIXMAN_FILTER_NEAREST, false)
    ->Apply(Sizes);
// Filtered.
BENCHMARK_CAPTURE(OursStretch, Filtered32, false, kAlphaSprite, Color::White, DRAW_MODE_NORMAL, false, false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, BilinearOver32, false, false, PIXMAN_OP_OVER, nullptr, PIXMAN_FILTER_BILINEAR, false)
    ->Apply(Sizes);
// SDL_gfx's zoomSurface with smoothing is the third filtered peer.
BENCHMARK_CAPTURE(SDLGfxZoomed, Smooth32, false)->Apply(Sizes);
BENCHMARK_CAPTURE(OursStretch, Filtered565, true, kAlphaSprite, Color::White, DRAW_MODE_NORMAL, false, false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanStretch, BilinearOver565, true, false, PIXMAN_OP_OVER, nullptr, PIXMAN_FILTER_BILINEAR, false)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(SDLGfxZoomed, Smooth565, true)->Apply(Sizes);
// Turned by 0.6 rad, bilinear.
BENCHMARK_CAPTURE(OursRotated, Alpha32, false);
// The turned cases take no size argument, so Sizes is not applied.
BENCHMARK_CAPTURE(PixmanRotated, BilinearOver32, false);
BENCHMARK_CAPTURE(SDLGfxRotated, Smooth32, false);
BENCHMARK_CAPTURE(OursRotated, Alpha565, true);
BENCHMARK_CAPTURE(PixmanRotated, BilinearOver565, true);
BENCHMARK_CAPTURE(SDLGfxRotated, Smooth565, true);

BENCHMARK_MAIN();
