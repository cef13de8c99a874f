// The native blits' and nearest stretches' row paths against the per-pixel arithmetic they
// replaced, kept here as the reference: random scenes on 8-8-8, 5-6-5 and 5-5-5 surfaces
// (random surface words, palettised sources, clipping, mirrors), and every alpha and channel.
#include "../NativeImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Tolo;

namespace {

// ---- The reference: the display's channel layout and the per-pixel formulas.

struct Format {
    // Pixels take 2 bytes when this is set and 4 otherwise. The reference blend also keys its
    // packed-grey route on it.
    bool is16;
    std::uint32_t mask[3];
    int shift[3];
    // Width of each channel in bits. NativeWord keeps the top bits[c] bits of each 8-bit channel.
    int bits[3];
    // Caps a channel index at the channel's largest value, mask >> shift: 31 for red in 5-6-5, 63
    // for its green, 255 in 8-8-8.
    std::uint32_t Clamp(int c, std::uint32_t index) const { return std::min(index, mask[c] >> shift[c]); }
};

// k555 breaks out of the switch to the final return, which any unlisted value also reaches.
Format FormatOf(Layout layout) {
    switch (layout) {
    case Layout::k888:
        return {false, {0xFF0000, 0xFF00, 0xFF}, {16, 8, 0}, {8, 8, 8}};
    case Layout::k565:
        return {true, {0xF800, 0x07E0, 0x001F}, {11, 5, 0}, {5, 6, 5}};
    case Layout::k555:
        break;
    }
    return {true, {0x7C00, 0x03E0, 0x001F}, {10, 5, 0}, {5, 5, 5}};
}

// Clamps a colour component into 0..255, so Color(300, -20, 255, 1000) acts as (255, 0, 255, 255).
std::uint32_t Component(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

// The premultiplied display-format word of an ARGB word.
std::uint32_t NativeWord(const Format& f, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    const std::uint32_t fa = a + 1;
    // Each channel is premultiplied by a + 1 and cut to its width. For 0x80FF0000 in 8-8-8,
    // 0xFF0000 * 129 >> 8 = 0x807F00, which shifted down 16 and back up gives red 0x80.
    const std::uint32_t r = (((((s & 0xFF0000) * fa) >> 8) >> (24 - f.bits[0])) << f.shift[0]) & f.mask[0];
    const std::uint32_t g = (((((s & 0xFF00) * fa) >> 8) >> (16 - f.bits[1])) << f.shift[1]) & f.mask[1];
    const std::uint32_t b = (((((s & 0xFF) * fa) >> 8) >> (8 - f.bits[2])) << f.shift[2]) & f.mask[2];
    // The alpha byte is kept above the channels even for 2-byte layouts; the blends read it as s
    // >> 24, and store drops it.
    return r | g | b | a << 24;
}

// Compares raw members, so a colour that only clamps to white, such as one with alpha 1000, does
// not count as white.
bool IsWhite(const Color& c) { return c.mRed == 255 && c.mGreen == 255 && c.mBlue == 255 && c.mAlpha == 255; }

struct Factors {
    std::uint32_t alpha;
    std::uint32_t k[3];
    // k holds the clamped colour premultiplied by its alpha: Color(255, 160, 64, 200) gives 200,
    // 125 and 50.
    explicit Factors(const Color& c) : alpha(Component(c.mAlpha)) {
        const std::uint32_t cc[3] = {Component(c.mRed), Component(c.mGreen), Component(c.mBlue)};
        for (int i = 0; i < 3; ++i)
            k[i] = alpha * cc[i] / 255;
    }
};

// One pixel of the blit's run blend (white, packed grey, byte grey, general).
std::uint32_t BlitBlend(const Format& f, const Color& color, std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    // With white, an opaque word replaces the destination. A translucent one adds each destination
    // channel, scaled by 256 - a, to the premultiplied source.
    if (IsWhite(color)) {
        if (a == 255)
            return s;
        std::uint32_t sum = s;
        for (int c = 0; c < 3; ++c)
            sum += (((d & f.mask[c]) * (256 - a)) >> 8) & f.mask[c];
        return sum;
    }
    const Factors k(color);
    const bool grey = k.k[0] == k.k[1] && k.k[1] == k.k[2];
    // The spread masks for the 16-bit layouts put the green field in the upper half and red and
    // blue in the lower, so one multiply scales all three with room between them. A value of 0
    // turns this route off on 8-8-8.
    const std::uint32_t packed = !f.is16 ? 0 : f.mask[1] == 0x07E0 ? 0x07E0F81F : 0x03E07C1F;
    if (grey && k.alpha == 255 && packed != 0) {
        const auto spread = [packed](std::uint32_t v) { return ((v & 0xFFFF) | (v << 16)) & packed; };
        const auto fold = [](std::uint32_t t) { return ((t >> 16) | t) & 0xFFFF; };
        // Five-bit weights, k >> 3 for the colour and (256 - a) >> 3 for the destination, so
        // products shift back by 5 rather than 8.
        const std::uint32_t g = k.k[0] >> 3;
        if (a == 255)
            return fold(((spread(s) * g) >> 5) & packed);
        return fold(((spread(d) * ((256 - a) >> 3) + spread(s) * g) >> 5) & packed);
    }
    // Grey on 8-8-8: red and blue are scaled together under 0xFF00FF, and green on its own.
    if (grey && !f.is16) {
        const std::uint32_t kk = k.k[0];
        if (k.alpha == 255 && a == 255)
            return ((((s & 0xFF00FF) * kk) >> 8) & 0xFF00FF) + ((((s & 0xFF00) * kk) >> 8) & 0xFF00);
        // The destination weight comes from the source alpha times the colour alpha: a = 255 with
        // alpha 200 leaves 256 - 200 = 56.
        const std::uint32_t inv = 256 - (a * k.alpha) / 255;
        return ((((d & 0xFF00FF) * inv + (s & 0xFF00FF) * kk) >> 8) & 0xFF00FF) +
               ((((d & 0xFF00) * inv + (s & 0xFF00) * kk) >> 8) & 0xFF00);
    }
    // Any other colour blends each channel on its own mask; an opaque source under an opaque
    // colour ignores the destination.
    std::uint32_t sum = 0;
    if (k.alpha == 255 && a == 255) {
        for (int c = 0; c < 3; ++c)
            sum += (((s & f.mask[c]) * k.k[c]) >> 8) & f.mask[c];
        return sum;
    }
    const std::uint32_t inv = 256 - (a * k.alpha) / 255;
    for (int c = 0; c < 3; ++c)
        sum += ((((d & f.mask[c]) * inv) + ((s & f.mask[c]) * k.k[c])) >> 8) & f.mask[c];
    return sum;
}

// One additive pixel, blit and stretch alike.
std::uint32_t AddPixel(const Format& f, const Color& color, std::uint32_t s, std::uint32_t d) {
    const bool white = IsWhite(color);
    const Factors k(color);
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t m = f.mask[c];
        const int sh = f.shift[c];
        // White adds the masked fields and shifts down. Any other colour adds the source index,
        // scaled by k / 256, to the destination index. In 5-6-5, green 40 plus 40 reaches 80 and
        // Clamp caps it at 63.
        const std::uint32_t index =
            white ? ((d & m) + (s & m)) >> sh : ((d & m) >> sh) + ((((s & m) >> sh) * k.k[c]) >> 8);
        out |= f.Clamp(c, index) << sh;
    }
    // The additive result carries no alpha byte.
    return out;
}

// One pixel of the stretch's normal formulas; false leaves the pixel alone.
bool StretchBlend(const Format& f, const Color& color, std::uint32_t w, std::uint32_t d, std::uint32_t& out) {
    if (IsWhite(color)) {
        const std::uint32_t a = w >> 24;
        // A clear sampled word leaves the destination pixel untouched.
        if (a == 0)
            return false;
        out = w;
        for (int c = 0; c < 3; ++c)
            out += (((d & f.mask[c]) * (256 - a)) >> 8) & f.mask[c];
        return true;
    }
    const Factors k(color);
    // The sample alpha is scaled by the colour alpha before the test: 128 with alpha 200 gives
    // 100, and a colour alpha of 0 skips every pixel.
    const std::uint32_t a = ((w >> 24) * k.alpha) / 255;
    if (a == 0)
        return false;
    out = 0;
    for (int c = 0; c < 3; ++c)
        out += (((d & f.mask[c]) * (256 - a) + (w & f.mask[c]) * k.k[c]) >> 8) & f.mask[c];
    return true;
}

// ---- Scenes.

std::uint32_t RandomAlpha(std::mt19937& rng) {
    // About half the picks take one of the edge alphas; the rest take any value in 0..255.
    static const std::uint32_t kSpecial[] = {0, 255, 1, 254, 128};
    const int p = std::uniform_int_distribution<int>(0, 9)(rng);
    return p < 5 ? kSpecial[p] : std::uniform_int_distribution<std::uint32_t>(0, 255)(rng);
}

// ARGB words in runs of one alpha; black words appear so the additive runs form too.
std::vector<std::uint32_t> RandomWords(std::mt19937& rng, int count) {
    std::vector<std::uint32_t> words(static_cast<size_t>(count));
    std::uint32_t alpha = RandomAlpha(rng);
    for (auto& word : words) {
        // The alpha changes on about one word in five, so runs of equal alpha form; about one word
        // in six has every colour bit zero.
        if (rng() % 5 == 0)
            alpha = RandomAlpha(rng);
        word = alpha << 24 | (rng() % 6 == 0 ? 0 : rng() & 0xFFFFFF);
    }
    return words;
}

Color RandomColor(std::mt19937& rng) {
    // The fixed colours include white, greys, out-of-range components, and white at half and at
    // zero alpha.
    static const Color kFixed[] = {Color::White,         Color(255, 160, 64, 200),   Color(128, 128, 128),
                                   Color(250, 240, 200), Color(300, -20, 255, 1000), Color(255, 255, 255, 128),
                                   Color(0, 0, 0, 0),    Color(90, 90, 90, 255),     Color(255, 255, 255, 0)};
    // Two times in three a fixed colour is used; otherwise the components come from -10..265, so
    // clamping is exercised.
    if (rng() % 3 != 0)
        return kFixed[rng() % (sizeof(kFixed) / sizeof(kFixed[0]))];
    std::uniform_int_distribution<int> component(-10, 265);
    return Color(component(rng), component(rng), component(rng), component(rng));
}

// Plain and mirrored blits, and plain and mirrored nearest stretches.
enum class Draw { kBlt, kBltMirror, kStretch, kStretchMirror };

struct Scene {
    Layout layout;
    Draw draw;
    int drawMode;
    Color color;
    int srcWidth, srcHeight;
    std::vector<std::uint32_t> src; // ARGB
    bool palettise;
    int destWidth, destHeight;
    std::vector<std::uint32_t> surface; // native words
    TRect<int> srcRect, destRect, clip; // destRect: stretches only (blits use its corner)
};

// The source image as the draws see it, palettised when the scene asks and it can be.
std::unique_ptr<MemoryImage> MakeSource(const Scene& scene) {
    auto source = std::make_unique<MemoryImage>(static_cast<ToloAppBase*>(nullptr));
    source->SetBits(scene.src.data(), scene.srcWidth, scene.srcHeight, true);
    // Palettising may not take; Expected checks mColorTable to tell.
    if (scene.palettise)
        source->Palletize();
    return source;
}

std::vector<std::uint32_t> Drawn(const Scene& scene) {
    FormatDisplay display(scene.layout);
    auto dest = MakeFilled(&display, scene.destWidth, scene.destHeight, 0xFF000000);
    // A surface must exist before it can be locked and written.
    EXPECT_TRUE(dest->GenerateDDSurface());
    dest->LockSurface();
    const SDLImage& image = *dest;
    // Address of pixel (x, y) in the locked surface: the row by pitch, then 2 or 4 bytes per
    // pixel.
    const auto at = [&](int x, int y) -> void* {
        auto* row = static_cast<unsigned char*>(image.mLockedBits) + static_cast<long>(y) * image.mLockedPitch;
        return row + x * (FormatOf(scene.layout).is16 ? 2 : 4);
    };
    for (int y = 0; y < scene.destHeight; ++y) {
        for (int x = 0; x < scene.destWidth; ++x) {
            // The scene's raw words overwrite the black fill, so the draw meets random destination
            // values.
            const std::uint32_t word = scene.surface[static_cast<size_t>(y) * scene.destWidth + x];
            if (FormatOf(scene.layout).is16)
                *static_cast<std::uint16_t*>(at(x, y)) = static_cast<std::uint16_t>(word);
            else
                *static_cast<std::uint32_t*>(at(x, y)) = word;
        }
    }
    auto source = MakeSource(scene);
    // Blits use only the destination rectangle's corner. Stretches pass the whole rectangle and
    // the clip, with true for the fast route.
    switch (scene.draw) {
    case Draw::kBlt:
        dest->Blt(source.get(), scene.destRect.mX, scene.destRect.mY, scene.srcRect, scene.color, scene.drawMode);
        break;
    case Draw::kBltMirror:
        dest->BltMirror(source.get(), scene.destRect.mX, scene.destRect.mY, scene.srcRect, scene.color, scene.drawMode);
        break;
    case Draw::kStretch:
        dest->StretchBlt(source.get(), scene.destRect, scene.srcRect, scene.clip, scene.color, scene.drawMode, true);
        break;
    case Draw::kStretchMirror:
        dest->StretchBltMirror(source.get(), scene.destRect, scene.srcRect, scene.clip, scene.color, scene.drawMode,
                               true);
        break;
    }
    std::vector<std::uint32_t> out;
    for (int y = 0; y < scene.destHeight; ++y) {
        for (int x = 0; x < scene.destWidth; ++x) {
            if (FormatOf(scene.layout).is16)
                out.push_back(*static_cast<std::uint16_t*>(at(x, y)));
            else
                out.push_back(*static_cast<std::uint32_t*>(at(x, y)));
        }
    }
    dest->UnlockSurface();
    return out;
}

// Run lengths as the run caches count them: pixels left in the run of equal class.
template <class ClassOf>
std::vector<int> Runs(int width, int height, ClassOf classOf) {
    // Each row is scanned right to left, so run counts the pixels from x to the end of the
    // equal-class stretch, capped at 255. Classes 1, 1, 2 give runs 2, 1, 1.
    std::vector<int> runs(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        int run = 0, next = -1;
        for (int x = width - 1; x >= 0; --x) {
            const int cls = classOf(y * width + x);
            run = cls == next ? run + 1 : 1;
            next = cls;
            runs[static_cast<size_t>(y) * width + x] = std::min(run, 255);
        }
    }
    return runs;
}

std::vector<std::uint32_t> Expected(const Scene& scene) {
    const Format f = FormatOf(scene.layout);
    std::vector<std::uint32_t> out = scene.surface;
    auto source = MakeSource(scene); // for the palette, when it took
    std::vector<std::uint32_t> argb = scene.src;
    // A palettised source is read through its table, so the reference uses the words the draw
    // sees.
    if (source->mColorTable != nullptr)
        for (size_t i = 0; i < argb.size(); ++i)
            argb[i] = source->mColorTable[source->mColorIndices[i]];
    std::vector<std::uint32_t> native(argb.size());
    for (size_t i = 0; i < argb.size(); ++i)
        native[i] = NativeWord(f, argb[i]);
    const auto pixel = [&](int x, int y) -> std::uint32_t& {
        return out[static_cast<size_t>(y) * scene.destWidth + x];
    };
    // Two-byte layouts keep the low half, dropping the alpha byte that native words carry.
    const auto store = [&](std::uint32_t v) { return f.is16 ? v & 0xFFFF : v; };
    const bool normal = scene.drawMode == DRAW_MODE_NORMAL;

    if (scene.draw == Draw::kBlt || scene.draw == Draw::kBltMirror) {
        // Modes other than normal and additive leave the surface as it was.
        if (!normal && scene.drawMode != DRAW_MODE_ADDITIVE)
            return out;
        const bool mirror = scene.draw == Draw::kBltMirror;
        // Both flags look at the whole source, not only the source rectangle.
        bool hasAlpha = false, hasTrans = false;
        for (std::uint32_t w : argb) {
            hasTrans |= (w >> 24) == 0;
            hasAlpha |= (w >> 24) != 0 && (w >> 24) != 255;
        }
        const TRect<int>& r = scene.srcRect;
        // The plain copy route needs normal mode, no mirror, white and no translucent word
        // anywhere. Clear words are skipped only when the source has some.
        if (!mirror && normal && !hasAlpha && IsWhite(scene.color)) {
            for (int row = 0; row < r.mHeight; ++row)
                for (int col = 0; col < r.mWidth; ++col) {
                    const std::uint32_t s = native[static_cast<size_t>(r.mY + row) * scene.srcWidth + r.mX + col];
                    if (!hasTrans || (s >> 24) != 0)
                        pixel(scene.destRect.mX + col, scene.destRect.mY + row) = store(s);
                }
            return out;
        }
        // Run classes: additive splits black words from coloured ones, and normal splits clear,
        // opaque and translucent words.
        const std::vector<int> runs = Runs(scene.srcWidth, scene.srcHeight, [&](int i) {
            const std::uint32_t w = native[static_cast<size_t>(i)];
            if (!normal)
                return (w & 0xFFFFFF) != 0 ? 1 : 0;
            return (w >> 24) == 0 ? 0 : (w >> 24) == 255 ? 1 : 2;
        });
        for (int row = 0; row < r.mHeight; ++row) {
            int column = 0;
            while (column < r.mWidth) {
                const long first = static_cast<long>(r.mY + row) * scene.srcWidth + r.mX + column;
                // The run is cut where the source rectangle ends.
                const int n = std::min(runs[static_cast<size_t>(first)], r.mWidth - column);
                const std::uint32_t w0 = native[static_cast<size_t>(first)];
                // A whole run is judged by its first word, skipped when clear (normal) or black
                // (additive); every word in a run shares that class.
                const bool skip = normal ? (w0 >> 24) == 0 : (w0 & 0xFFFFFF) == 0;
                for (int i = 0; i < n && !skip; ++i) {
                    // A mirrored blit writes column c at destRect.mX + width - 1 - c.
                    const int dx =
                        mirror ? scene.destRect.mX + r.mWidth - 1 - (column + i) : scene.destRect.mX + column + i;
                    std::uint32_t& d = pixel(dx, scene.destRect.mY + row);
                    const std::uint32_t s = native[static_cast<size_t>(first + i)];
                    d = store(normal ? BlitBlend(f, scene.color, s, d) : AddPixel(f, scene.color, s, d));
                }
                column += n;
            }
        }
        return out;
    }

    const bool mirror = scene.draw == Draw::kStretchMirror;
    TRect<double> s;
    TRect<int> d;
    // The helpers give a fractional source rectangle and the cut destination; a false answer draws
    // nothing.
    const bool inside = mirror
                            ? MemoryImage::StretchBltMirrorClipHelper(scene.srcRect, scene.clip, scene.destRect, s, d)
                            : MemoryImage::StretchBltClipHelper(scene.srcRect, scene.clip, scene.destRect, s, d);
    if (!inside)
        return out;
    // Start and step are in 16.16 fixed point, truncated. For example, 7.5 source columns over 15
    // destination columns give a step of 32768, half a column each.
    const auto x0 = static_cast<std::int64_t>(s.mX * 65536);
    const auto y0 = static_cast<std::int64_t>(s.mY * 65536);
    const auto dx = static_cast<std::int64_t>(s.mWidth * 65536 / d.mWidth);
    const auto dy = static_cast<std::int64_t>(s.mHeight * 65536 / d.mHeight);
    std::int64_t sy = y0;
    for (int j = 0; j < d.mHeight; ++j, sy += dy) {
        std::int64_t sx = x0;
        for (int i = 0; i < d.mWidth; ++i, sx += dx) {
            const int x = mirror ? d.mX + d.mWidth - 1 - i : d.mX + i;
            // Nearest sample: the integer parts of sy and sx pick the source word.
            const std::uint32_t w =
                native[static_cast<size_t>(static_cast<int>(sy >> 16)) * scene.srcWidth + static_cast<int>(sx >> 16)];
            std::uint32_t& dest = pixel(x, d.mY + j);
            std::uint32_t result;
            if (normal) {
                if (StretchBlend(f, scene.color, w, dest, result))
                    dest = store(result);
            } else if (w != 0) {
                dest = store(AddPixel(f, scene.color, w, dest));
            }
        }
    }
    return out;
}

Scene RandomScene(std::mt19937& rng) {
    Scene scene;
    static const Layout kLayouts[] = {Layout::k888, Layout::k565, Layout::k555};
    scene.layout = kLayouts[rng() % 3];
    scene.draw = static_cast<Draw>(rng() % 4);
    scene.drawMode = rng() % 2 == 0 ? DRAW_MODE_NORMAL : DRAW_MODE_ADDITIVE;
    scene.color = RandomColor(rng);
    std::uniform_int_distribution<int> size(1, 40);
    scene.srcWidth = size(rng);
    // Source widths run 1..40 and heights 1..11.
    scene.srcHeight = size(rng) / 4 + 1;
    scene.src = RandomWords(rng, scene.srcWidth * scene.srcHeight);
    scene.palettise = rng() % 6 == 0;
    // The source rectangle starts inside the source and ends within it.
    const int rx = std::uniform_int_distribution<int>(0, scene.srcWidth - 1)(rng);
    const int ry = std::uniform_int_distribution<int>(0, scene.srcHeight - 1)(rng);
    scene.srcRect = TRect<int>(rx, ry, std::uniform_int_distribution<int>(1, scene.srcWidth - rx)(rng),
                               std::uniform_int_distribution<int>(1, scene.srcHeight - ry)(rng));
    if (scene.draw == Draw::kBlt || scene.draw == Draw::kBltMirror) {
        // Blit surfaces are 0..8 columns and 0..2 rows larger than the rectangle, so the placed
        // rectangle always fits.
        scene.destWidth = scene.srcRect.mWidth + size(rng) % 9;
        scene.destHeight = scene.srcRect.mHeight + size(rng) % 3;
        scene.destRect =
            TRect<int>(std::uniform_int_distribution<int>(0, scene.destWidth - scene.srcRect.mWidth)(rng),
                       std::uniform_int_distribution<int>(0, scene.destHeight - scene.srcRect.mHeight)(rng),
                       scene.srcRect.mWidth, scene.srcRect.mHeight);
    } else {
        // Stretch surfaces are even widths in 2..80 and heights in 1..21.
        scene.destWidth = size(rng) * 2;
        scene.destHeight = size(rng) / 2 + 1;
        // Enlarged and shrunk, partly outside the clip.
        const int w = std::uniform_int_distribution<int>(1, scene.destWidth + 10)(rng);
        const int h = std::uniform_int_distribution<int>(1, scene.destHeight + 4)(rng);
        scene.destRect = TRect<int>(std::uniform_int_distribution<int>(-5, scene.destWidth - 1)(rng),
                                    std::uniform_int_distribution<int>(-2, scene.destHeight - 1)(rng), w, h);
        // The clip lies inside the surface and is at least 1 by 1.
        const int cx = std::uniform_int_distribution<int>(0, scene.destWidth - 1)(rng);
        const int cy = std::uniform_int_distribution<int>(0, scene.destHeight - 1)(rng);
        scene.clip = TRect<int>(cx, cy, std::uniform_int_distribution<int>(1, scene.destWidth - cx)(rng),
                                std::uniform_int_distribution<int>(1, scene.destHeight - cy)(rng));
    }
    // Surface words are random; 2-byte layouts keep only the low half.
    scene.surface.resize(static_cast<size_t>(scene.destWidth) * scene.destHeight);
    for (auto& word : scene.surface)
        word = FormatOf(scene.layout).is16 ? rng() & 0xFFFF : static_cast<std::uint32_t>(rng());
    return scene;
}

std::string Describe(const Scene& scene) {
    return "layout " + LayoutName(scene.layout) + ", draw " + std::to_string(static_cast<int>(scene.draw)) + ", mode " +
           std::to_string(scene.drawMode) + ", colour (" + std::to_string(scene.color.mRed) + "," +
           std::to_string(scene.color.mGreen) + "," + std::to_string(scene.color.mBlue) + "," +
           std::to_string(scene.color.mAlpha) + "), palettised " + std::to_string(scene.palettise);
}

void ExpectSame(const Scene& scene, const std::string& what) {
    const std::vector<std::uint32_t> expected = Expected(scene);
    const std::vector<std::uint32_t> drawn = Drawn(scene);
    // ASSERT stops at the first differing pixel and prints its place, both words in hex and the
    // scene.
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(drawn[i], expected[i]) << what << ", pixel " << i << " (" << i % scene.destWidth << ","
                                         << i / scene.destWidth << "): drawn " << std::hex << drawn[i] << ", expected "
                                         << expected[i] << "; " << Describe(scene);
}

} // namespace

TEST(NativeExactness, RandomScenesMatchThePerPixelArithmetic) {
    // A fixed seed gives the same 3000 scenes on every run.
    std::mt19937 rng(20270119);
    for (int round = 0; round < 3000; ++round)
        ExpectSame(RandomScene(rng), "round " + std::to_string(round));
}

// Every source alpha against every destination value of one channel at a time, on wide rows,
// for each layout, draw and colour case.
TEST(NativeExactness, EveryAlphaAndChannelValue) {
    // The colours cover white, a non-grey translucent colour, a warm colour, an opaque grey, alpha
    // 254 and white at half alpha.
    const Color colors[] = {Color::White,           Color(255, 160, 64, 200), Color(250, 240, 200),
                            Color(77, 77, 77, 255), Color(3, 250, 129, 254),  Color(255, 255, 255, 128)};
    for (Layout layout : {Layout::k888, Layout::k565, Layout::k555}) {
        // The mirrored blit is not among these draws.
        for (Draw draw : {Draw::kBlt, Draw::kStretch, Draw::kStretchMirror}) {
            for (const Color& color : colors) {
                for (int mode : {DRAW_MODE_NORMAL, DRAW_MODE_ADDITIVE}) {
                    Scene scene;
                    scene.layout = layout;
                    scene.draw = draw;
                    scene.drawMode = mode;
                    scene.color = color;
                    scene.srcWidth = scene.destWidth = 256;
                    scene.srcHeight = scene.destHeight = 64;
                    scene.palettise = false;
                    scene.src.resize(256 * 64);
                    scene.surface.resize(256 * 64);
                    for (std::uint32_t y = 0; y < 64; ++y) {
                        for (std::uint32_t a = 0; a < 256; ++a) {
                            // Column a is the source alpha. v steps through 0..255 down the rows,
                            // four values per row, and the channels take v, 255 - v, and v mixed
                            // with a constant.
                            const std::uint32_t v = y * 4 + (a & 3);
                            scene.src[y * 256 + a] = a << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x5A);
                            // The destination repeats v in every byte, altered by the alpha
                            // column, so each layout meets a spread of channel values.
                            const std::uint32_t d = (v * 0x01010101u) ^ (a << 3);
                            scene.surface[y * 256 + a] = FormatOf(layout).is16 ? d & 0xFFFF : d;
                        }
                    }
                    scene.srcRect = TRect<int>(0, 0, 256, 64);
                    scene.destRect = TRect<int>(0, 0, 256, 64);
                    // Full-size rectangles make the stretches 1:1.
                    scene.clip = TRect<int>(0, 0, 256, 64);
                    ExpectSame(scene, "layout " + LayoutName(layout));
                }
            }
        }
    }
}

// A stretched row whose words are all opaque is copied whole; one translucent word anywhere
// in it, tails of rows of any width included, must still be blended.
TEST(NativeExactness, OneTranslucentWordInAnOpaqueStretchedRowIsBlended) {
    for (Draw draw : {Draw::kStretch, Draw::kStretchMirror}) {
        for (int width : {5, 8, 11}) {
            for (int at = 0; at < width; ++at) {
                Scene scene;
                scene.layout = Layout::k888;
                scene.draw = draw;
                scene.drawMode = DRAW_MODE_NORMAL;
                scene.color = Color::White;
                scene.srcWidth = scene.destWidth = width;
                scene.srcHeight = scene.destHeight = 1;
                scene.palettise = false;
                // An opaque row with one half-alpha word at position at. Widths 5, 8 and 11 also
                // place that word among the last words of a row.
                scene.src.assign(static_cast<size_t>(width), 0xFF306090);
                scene.src[static_cast<size_t>(at)] = 0x80306090;
                // The destination alpha is 0 but its colour is not, so skipping the blend would
                // change the result.
                scene.surface.assign(static_cast<size_t>(width), 0x00C0A080);
                scene.srcRect = scene.destRect = scene.clip = TRect<int>(0, 0, width, 1);
                ExpectSame(scene, "width " + std::to_string(width) + ", translucent word " + std::to_string(at));
            }
        }
    }
}

// A sprite as the game draws them: clear corners, an opaque middle and a translucent rim
// between, every word of its own colour; shrunk, kept and enlarged, plain and mirrored, so
// that whole groups of clear, opaque and mixed words meet every route of the nearest
// stretch.
TEST(NativeExactness, SpritesWithClearCornersAndOpaqueMiddlesStretchedToEverySize) {
    constexpr int kSide = 32;
    std::vector<std::uint32_t> sprite;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Distance of the pixel centre from the sprite centre.
            const double r = std::hypot(x - kSide / 2 + 0.5, y - kSide / 2 + 0.5);
            // Alpha falls from 255 within r 9.6875 to 0 at r 15 and beyond, giving an opaque
            // middle, a translucent rim and clear corners.
            const auto alpha = static_cast<std::uint32_t>(std::clamp((15.0 - r) * 48.0, 0.0, 255.0));
            // The colour comes from x, y and x ^ y, so neighbouring words differ.
            sprite.push_back(alpha << 24 | std::uint32_t(x * 8) << 16 | std::uint32_t(y * 8) << 8 | std::uint32_t(x ^ y));
        }
    }
    const Color colors[] = {Color::White, Color(255, 160, 64, 200)};
    for (Layout layout : {Layout::k888, Layout::k565, Layout::k555}) {
        for (Draw draw : {Draw::kStretch, Draw::kStretchMirror}) {
            // Sizes 13 and 20 shrink, 32 keeps and 45 enlarges; placed at (1, 2), the largest
            // still ends inside the 48 by 48 surface.
            for (int size : {13, 20, 32, 45}) {
                for (const Color& color : colors) {
                    for (int mode : {DRAW_MODE_NORMAL, DRAW_MODE_ADDITIVE}) {
                        Scene scene;
                        scene.layout = layout;
                        scene.draw = draw;
                        scene.drawMode = mode;
                        scene.color = color;
                        scene.srcWidth = scene.srcHeight = kSide;
                        scene.src = sprite;
                        scene.palettise = false;
                        scene.destWidth = scene.destHeight = 48;
                        scene.surface.resize(48 * 48);
                        for (size_t i = 0; i < scene.surface.size(); ++i) {
                            // Multiplying the index by a constant scatters the destination words.
                            const auto d = static_cast<std::uint32_t>(i * 0x9E3779B1u);
                            scene.surface[i] = FormatOf(layout).is16 ? d & 0xFFFF : d;
                        }
                        scene.srcRect = TRect<int>(0, 0, kSide, kSide);
                        scene.destRect = TRect<int>(1, 2, size, size);
                        scene.clip = TRect<int>(0, 0, 48, 48);
                        ExpectSame(scene, "layout " + LayoutName(layout) + ", size " + std::to_string(size));
                    }
                }
            }
        }
    }
}

// The filtered stretch onto a surface draws what its route says: the filter onto a cleared
// temporary image, which is then blitted with the colour and mode. Opaque and clear sources
// take the blit's other routes (the opaque copy) when spelled out.
TEST(NativeExactness, FilteredStretchDrawsWhatItsTemporaryBlitDraws) {
    std::mt19937 rng(20270120);
    for (int round = 0; round < 400; ++round) {
        Scene scene = RandomScene(rng);
        // Kind 1 forces every source word opaque and kind 2 clear; kinds 0 and 3 keep the random
        // words.
        const int kind = round % 4;
        if (kind == 1)
            for (auto& word : scene.src)
                word |= 0xFF000000;
        if (kind == 2)
            for (auto& word : scene.src)
                word &= 0x00FFFFFF;
        const int dw = std::uniform_int_distribution<int>(1, 70)(rng);
        const int dh = std::uniform_int_distribution<int>(1, 20)(rng);
        const TRect<int> destRect(std::uniform_int_distribution<int>(-4, 30)(rng),
                                  std::uniform_int_distribution<int>(-4, 10)(rng), dw, dh);
        // The clip is the whole 64 by 16 surface.
        const TRect<int> clip(0, 0, 64, 16);
        FormatDisplay display(scene.layout);
        auto source = MakeSource(scene);
        const auto surfaceWords = [](SDLImage& image) {
            std::vector<std::uint32_t> out;
            for (int y = 0; y < image.mHeight; ++y)
                for (int x = 0; x < image.mWidth; ++x)
                    out.push_back(SurfacePixel(image, x, y));
            return out;
        };
        std::vector<std::uint32_t> background(64 * 16);
        // A random opaque background, shared by both images.
        for (auto& word : background)
            word = 0xFF000000 | rng();

        auto drawn = MakeImage(&display, 64, 16, background);
        // false selects the filtered route.
        drawn->StretchBlt(source.get(), destRect, scene.srcRect, clip, scene.color, scene.drawMode, false);

        auto spelled = MakeImage(&display, 64, 16, background);
        TRect<double> s;
        TRect<int> d;
        // The route spelled out: cut to the clip, filter into a temporary of the cut size, then
        // blit at the cut corner with the same colour and mode. A false answer draws nothing.
        if (MemoryImage::StretchBltClipHelper(scene.srcRect, clip, destRect, s, d)) {
            MemoryImage temporary(static_cast<ToloAppBase*>(nullptr));
            temporary.Create(d.mWidth, d.mHeight);
            temporary.SlowStretchBlt(source.get(), TRect<int>(0, 0, d.mWidth, d.mHeight), s, scene.color,
                                     scene.drawMode);
            spelled->Blt(&temporary, d.mX, d.mY, TRect<int>(0, 0, d.mWidth, d.mHeight), scene.color, scene.drawMode);
        }
        // Both images get their surfaces before their words are compared.
        ASSERT_TRUE(spelled->GenerateDDSurface());
        ASSERT_TRUE(drawn->GenerateDDSurface());
        ASSERT_EQ(surfaceWords(*drawn), surfaceWords(*spelled)) << "round " << round << "; " << Describe(scene);
    }
}
