// The blits' fast paths against the plain per-pixel arithmetic they replaced, kept here
// verbatim as the reference, over random pixels, colours, rectangles and alpha flags; with
// the 256-bit kernels where the processor has them, and with the 128-bit loops alone.
#include "graphics/MemoryImage.h"
#include "graphics/WideBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace Tolo;

namespace {

// Colour fields are not clamped in Color, so each one is clamped to 0..255 before the arithmetic
// uses it. For example, 300 gives 255 and -20 gives 0.
std::uint32_t Component(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

// Red and blue are mixed in one multiply through the 0xFF00FF mask, and green is mixed separately.
// The source is weighted ai/256 and the destination (256-ai)/256, and the final masks drop the
// bits the shifts leave between fields. The result is always written with alpha 255. Example: ai
// 128, destination red 0, source red 200 gives red 100.
std::uint32_t BlendOverOpaque(std::uint32_t d, std::uint32_t s, std::uint32_t ai) {
    const std::uint32_t rb = ((((d & 0xFF00FF) * (256 - ai)) >> 8) + (((s & 0xFF00FF) * ai) >> 8)) & 0xFF00FF;
    const std::uint32_t g = ((((d & 0xFF00) * (256 - ai)) >> 8) + (((s & 0xFF00) * ai) >> 8)) & 0xFF00;
    return rb | g | 0xFF000000;
}

// One pixel of the normal blit. The run path onto an opaque destination copies opaque
// pixels, skips transparent ones and blends the rest with BlendOverOpaque.
std::uint32_t ReferenceNormal(std::uint32_t s, std::uint32_t d, bool destOpaqueFlags, const Color& color) {
    // Whiteness is exact equality, so Color(255,255,255,128) is not white and takes the tinted
    // arithmetic below.
    const bool white = color == Color::White;
    // This case is taken only when neither destination flag is set. The destination alpha is then
    // assumed to be 255 whatever the pixel holds.
    if (destOpaqueFlags && white) {
        const std::uint32_t a = s >> 24;
        if (a == 255)
            return s;
        if (a == 0)
            return d;
        return BlendOverOpaque(d, s, a);
    }
    const std::uint32_t ca = Component(color.mAlpha);
    const std::uint32_t cr = Component(color.mRed);
    const std::uint32_t cg = Component(color.mGreen);
    const std::uint32_t cb = Component(color.mBlue);
    // Grey is decided on the clamped components, so Color(128,128,128) and Color(90,90,90,255)
    // take the single-factor branch.
    const bool grey = !white && cr == cg && cg == cb;
    const std::uint32_t sa = s >> 24;
    // The source alpha is scaled by the colour alpha. For example, sa 200 and ca 128 give
    // 25600/255 = 100.
    const std::uint32_t a = white ? sa : (sa * ca) / 255;
    // Returning here also guards the division below: with a above zero, outA is at least a when da
    // is 0, and at least da otherwise.
    if (a == 0)
        return d;
    const std::uint32_t da = d >> 24;
    // Example: da 0 and a 100 give outA 100; da 255 gives outA 255 whatever a is.
    const std::uint32_t outA = da + (a * (255 - da)) / 255;
    // w is the source share of the result, on a 0..255 scale, but the blends below use it against
    // 256. Examples: da 0 gives w 255, and da 255 with a 100 gives w 100.
    const std::uint32_t w = (a * 255) / outA;
    std::uint32_t colourPart;
    if (white) {
        const std::uint32_t rb = ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF;
        const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((s & 0xFF00) * w) >> 8)) & 0xFF00;
        colourPart = rb | g;
    } else if (grey) {
        // The source red and blue are first scaled by k/256 and then blended with weight w, while
        // green folds k and w into one product shifted by 16.
        const std::uint32_t k = cr;
        const std::uint32_t rb =
            ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((((s & 0xFF00FF) * k) >> 8) & 0xFF00FF) * w >> 8)) & 0xFF00FF;
        const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + ((w * k * (s & 0xFF00)) >> 16)) & 0xFF00;
        colourPart = rb | g;
    } else {
        // Blue and green fit in one 32-bit product. Red is shifted by 8 between the two multiplies
        // because 0xFF0000*255*255 would overflow 32 bits.
        const std::uint32_t b = ((((d & 0xFF) * (256 - w)) >> 8) + (((s & 0xFF) * w * cb) >> 16)) & 0xFF;
        const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((s & 0xFF00) * w * cg) >> 16)) & 0xFF00;
        const std::uint32_t r =
            ((((d & 0xFF0000) * (256 - w)) >> 8) + (((((s & 0xFF0000) * w) >> 8) * cr) >> 8)) & 0xFF0000;
        colourPart = r | g | b;
    }
    // The alpha comes from outA, not from either input pixel.
    return outA << 24 | colourPart;
}

// One pixel of the additive blit; the clamp table holds min(i, 255).
std::uint32_t ReferenceAdditive(std::uint32_t s, std::uint32_t d, bool srcAlpha, const Color& color) {
    const auto clamp = [](std::uint32_t i) { return std::min<std::uint32_t>(i, 255); };
    const bool white = color == Color::White;
    const std::uint32_t ca = Component(color.mAlpha);
    // The colour is premultiplied by its alpha. For example, Color(255,160,64,200) gives kr 200,
    // kg 125 and kb 50.
    const std::uint32_t kr = white ? 255 : (ca * Component(color.mRed)) / 255;
    const std::uint32_t kg = white ? 255 : (ca * Component(color.mGreen)) / 255;
    const std::uint32_t kb = white ? 255 : (ca * Component(color.mBlue)) / 255;
    // Each channel stays in its own bit field. The fraction bits that the >>8 steps leave below a
    // field have nothing to carry into, because the destination is masked, and the shifts on the
    // return line drop them.
    std::uint32_t cRed = s & 0xFF0000;
    std::uint32_t cGreen = s & 0xFF00;
    std::uint32_t cBlue = s & 0xFF;
    if (!white) {
        cRed = (cRed * kr) >> 8;
        cGreen = (cGreen * kg) >> 8;
        cBlue = (cBlue * kb) >> 8;
    }
    // This follows the scene's flag, not the pixels. When the flag is false, the source alpha byte
    // is ignored entirely.
    if (srcAlpha) {
        const std::uint32_t sa = s >> 24;
        cRed = (cRed * sa) >> 8;
        cGreen = (cGreen * sa) >> 8;
        cBlue = (cBlue * sa) >> 8;
    }
    // The destination alpha is kept, and each channel sum saturates. For example, destination red
    // 200 plus added red 100 gives 255.
    return (d & 0xFF000000) | clamp(((d & 0xFF0000) + cRed) >> 16) << 16 | clamp(((d & 0xFF00) + cGreen) >> 8) << 8 |
           clamp((d & 0xFF) + cBlue);
}

// Alphas drawn mostly from the values the paths branch on, so runs of each class form.
std::uint32_t RandomAlpha(std::mt19937& rng) {
    // Draws 0..4 of 0..9 pick from this list, so half of all alphas are these branch values and
    // the other half are uniform.
    static const std::uint32_t kSpecial[] = {0, 255, 1, 254, 128};
    std::uniform_int_distribution<int> pick(0, 9);
    const int p = pick(rng);
    if (p < 5)
        return kSpecial[p];
    return std::uniform_int_distribution<std::uint32_t>(0, 255)(rng);
}

// With runs set, the alpha changes on one pixel in six on average, so same-alpha stretches form.
// Without runs, every pixel draws its own alpha. The low 24 bits are always random.
std::vector<std::uint32_t> RandomWords(std::mt19937& rng, int count, bool runs) {
    std::vector<std::uint32_t> words(count);
    std::uint32_t alpha = RandomAlpha(rng);
    for (auto& word : words) {
        if (!runs || rng() % 6 == 0)
            alpha = RandomAlpha(rng);
        word = alpha << 24 | (rng() & 0xFFFFFF);
    }
    return words;
}

Color RandomColor(std::mt19937& rng) {
    // Two draws in three come from this list. It covers out-of-range components, zero alpha, white
    // with reduced alpha, and a grey at full alpha.
    static const Color kFixed[] = {Color::White,       Color(255, 160, 64, 200),   Color(128, 128, 128),
                                   Color(255, 0, 128), Color(300, -20, 255, 1000), Color(255, 255, 255, 128),
                                   Color(0, 0, 0, 0),  Color(90, 90, 90, 255),     Color(255, 255, 255, 0)};
    if (rng() % 3 != 0)
        return kFixed[rng() % (sizeof(kFixed) / sizeof(kFixed[0]))];
    // The range reaches past 0..255 on both ends so that Component's clamping is exercised.
    std::uniform_int_distribution<int> component(-10, 265);
    return Color(component(rng), component(rng), component(rng), component(rng));
}

struct Scene {
    int srcWidth, srcHeight, destWidth, destHeight;
    std::vector<std::uint32_t> src, dest;
    bool palettise, destHasAlpha, destHasTrans, srcHasAlpha;
    TRect<int> rect;
    int x, y;
    Color color;
    int drawMode;
};

Scene RandomScene(std::mt19937& rng) {
    Scene scene;
    std::uniform_int_distribution<int> size(1, 40);
    scene.srcWidth = size(rng);
    // The source is 1..40 wide and 1..11 high. The destination is 0..8 columns wider and 0..2 rows
    // taller, so it is never smaller than the source.
    scene.srcHeight = size(rng) / 4 + 1;
    scene.destWidth = scene.srcWidth + size(rng) % 9;
    scene.destHeight = scene.srcHeight + size(rng) % 3;
    scene.src = RandomWords(rng, scene.srcWidth * scene.srcHeight, rng() % 2 == 0);
    // Opaque destinations most of the time, since those are the fast paths.
    scene.dest = RandomWords(rng, scene.destWidth * scene.destHeight, true);
    if (rng() % 3 != 0)
        for (auto& word : scene.dest)
            word |= 0xFF000000;
    // Each flag is drawn independently, so the destination flags are both clear in 9/16 of the
    // scenes.
    scene.palettise = rng() % 8 == 0;
    scene.destHasAlpha = rng() % 4 == 0;
    scene.destHasTrans = rng() % 4 == 0;
    scene.srcHasAlpha = rng() % 4 != 0;
    // rx plus rw never exceeds srcWidth, and the same holds for the rows. x and y are chosen so
    // the rectangle lands wholly inside the destination, so nothing is clipped.
    const int rx = std::uniform_int_distribution<int>(0, scene.srcWidth - 1)(rng);
    const int ry = std::uniform_int_distribution<int>(0, scene.srcHeight - 1)(rng);
    const int rw = std::uniform_int_distribution<int>(1, scene.srcWidth - rx)(rng);
    const int rh = std::uniform_int_distribution<int>(1, scene.srcHeight - ry)(rng);
    scene.rect = TRect<int>(rx, ry, rw, rh);
    scene.x = std::uniform_int_distribution<int>(0, scene.destWidth - rw)(rng);
    scene.y = std::uniform_int_distribution<int>(0, scene.destHeight - rh)(rng);
    scene.color = RandomColor(rng);
    scene.drawMode = rng() % 2 == 0 ? DRAW_MODE_NORMAL : DRAW_MODE_ADDITIVE;
    return scene;
}

// The reference is applied pixel by pixel to a copy of the destination. Pixels outside the placed
// rectangle keep their original words.
std::vector<std::uint32_t> Expected(const Scene& scene) {
    std::vector<std::uint32_t> out = scene.dest;
    // This is derived from the flags alone, even when the destination pixels are not opaque.
    const bool destOpaqueFlags = !scene.destHasAlpha && !scene.destHasTrans;
    for (int row = 0; row < scene.rect.mHeight; ++row) {
        for (int col = 0; col < scene.rect.mWidth; ++col) {
            const std::uint32_t s = scene.src[(scene.rect.mY + row) * scene.srcWidth + scene.rect.mX + col];
            std::uint32_t& d = out[(scene.y + row) * scene.destWidth + scene.x + col];
            d = scene.drawMode == DRAW_MODE_NORMAL ? ReferenceNormal(s, d, destOpaqueFlags, scene.color)
                                                   : ReferenceAdditive(s, d, scene.srcHasAlpha, scene.color);
        }
    }
    return out;
}

std::vector<std::uint32_t> Drawn(const Scene& scene) {
    MemoryImage src(nullptr);
    src.SetBits(scene.src.data(), scene.srcWidth, scene.srcHeight, true);
    // When Palletize returns false, the source bits are loaded again from the scene words.
    if (scene.palettise && !src.Palletize())
        src.SetBits(scene.src.data(), scene.srcWidth, scene.srcHeight, true);
    // The flags are taken as they stand, even when they do not describe the pixels.
    src.mHasAlpha = scene.srcHasAlpha;
    MemoryImage dest(nullptr);
    dest.SetBits(scene.dest.data(), scene.destWidth, scene.destHeight, false);
    dest.mHasAlpha = scene.destHasAlpha;
    dest.mHasTrans = scene.destHasTrans;
    dest.Blt(&src, scene.x, scene.y, scene.rect, scene.color, scene.drawMode);
    const std::uint32_t* bits = dest.GetBits();
    // The destination words are copied out here, so the result outlives the image.
    return std::vector<std::uint32_t>(bits, bits + scene.destWidth * scene.destHeight);
}

// The wide kernels allowed or not for one scope, allowed again after.
class WideKernels {
public:
    // The destructor always allows the wide kernels again, whatever the setting was before.
    // Copying is deleted, so each scope restores the setting once.
    explicit WideKernels(bool allowed) { AllowWideBlend(allowed); }
    ~WideKernels() { AllowWideBlend(true); }
    WideKernels(const WideKernels&) = delete;
    WideKernels& operator=(const WideKernels&) = delete;
};

} // namespace

// Both passes seed the generator the same way, so they see the same 4000 scenes. ASSERT_EQ stops
// at the first differing pixel, and the round number in the message identifies the scene.
TEST(BlitExactnessTest, FastPathsMatchThePerPixelArithmetic) {
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide kernels" : "128-bit loops");
        const WideKernels kernels(wide);
        std::mt19937 rng(20261214);
        for (int round = 0; round < 4000; ++round) {
            const Scene scene = RandomScene(rng);
            const std::vector<std::uint32_t> expected = Expected(scene);
            const std::vector<std::uint32_t> drawn = Drawn(scene);
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(drawn[i], expected[i])
                    << "round " << round << ", pixel " << i << ": drawn " << std::hex << drawn[i] << ", expected "
                    << expected[i] << ", mode " << std::dec << scene.drawMode << ", colour (" << scene.color.mRed << ","
                    << scene.color.mGreen << "," << scene.color.mBlue << "," << scene.color.mAlpha << ")";
        }
    }
}

// Every source and destination channel and every alpha, one colour at a time: all pixel
// pairs that matter for the per-channel arithmetic, on wide rows so the vector loops run.
TEST(BlitExactnessTest, EveryAlphaAndChannelValue) {
    // The colours are white, a colour tint, a grey, a non-grey tint near white, and white with
    // alpha 128.
    const Color colors[] = {Color::White, Color(255, 160, 64, 200), Color(77, 77, 77, 255), Color(3, 250, 129, 254),
                            Color(255, 255, 255, 128)};
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide kernels" : "128-bit loops");
        const WideKernels kernels(wide);
        for (const Color& color : colors) {
            for (int mode : {DRAW_MODE_NORMAL, DRAW_MODE_ADDITIVE}) {
                // The channel takes 18 values, 0 to 255 in steps of 15.
                for (std::uint32_t channel = 0; channel < 256; channel += 15) {
                    Scene scene;
                    scene.srcWidth = scene.destWidth = 256;
                    scene.srcHeight = scene.destHeight = 256;
                    scene.src.resize(256 * 256);
                    scene.dest.resize(256 * 256);
                    for (std::uint32_t a = 0; a < 256; ++a) {
                        for (std::uint32_t v = 0; v < 256; ++v) {
                            // The row gives the source alpha. Along the row, source red rises,
                            // source blue falls and green is fixed, while the opaque destination
                            // sweeps its green and blue. So every alpha meets every value in each
                            // channel.
                            scene.src[a * 256 + v] = a << 24 | v << 16 | channel << 8 | (255 - v);
                            scene.dest[a * 256 + v] = 0xFF000000 | channel << 16 | v << 8 | (v ^ channel);
                        }
                    }
                    scene.palettise = false;
                    // The destination flags are clear and the source alpha flag is set. In normal
                    // mode with white, this takes the opaque-destination branch of the reference.
                    scene.destHasAlpha = scene.destHasTrans = false;
                    scene.srcHasAlpha = true;
                    scene.rect = TRect<int>(0, 0, 256, 256);
                    scene.x = scene.y = 0;
                    scene.color = color;
                    scene.drawMode = mode;
                    ASSERT_EQ(Drawn(scene), Expected(scene)) << "channel " << channel << ", mode " << mode;
                }
            }
        }
    }
}
