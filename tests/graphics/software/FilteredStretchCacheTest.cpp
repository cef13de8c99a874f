// The filtered stretch keeps its resampled picture with the source: repeated draws at kept and
// changed sizes draw what the route draws with a fresh picture each time, and every change of
// the source's pixels shows in the next draw.
#include "../NativeImageTestSupport.h"

#include "graphics/software/FilteredStretchCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// The route spelled out: the filter onto a new cleared image of the destination's size,
// blitted with the colour and mode.
void SpelledStretch(SDLImage& dest, MemoryImage& source, const TRect<int>& destRect, const TRect<int>& srcRect,
                    const TRect<int>& clip, const Color& color, int drawMode) {
    TRect<double> s;
    TRect<int> d;
    if (!MemoryImage::StretchBltClipHelper(srcRect, clip, destRect, s, d))
        return;
    MemoryImage fresh(static_cast<ToloAppBase*>(nullptr));
    fresh.Create(d.mWidth, d.mHeight);
    fresh.SlowStretchBlt(&source, TRect<int>(0, 0, d.mWidth, d.mHeight), s, color, drawMode);
    dest.Blt(&fresh, d.mX, d.mY, TRect<int>(0, 0, d.mWidth, d.mHeight), color, drawMode);
}

std::vector<std::uint32_t> SurfaceWords(SDLImage& image) {
    EXPECT_TRUE(image.GenerateDDSurface());
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
            out.push_back(SurfacePixel(image, x, y));
    return out;
}

std::vector<std::uint32_t> RandomPicture(std::mt19937& rng, int count) {
    std::vector<std::uint32_t> words(static_cast<size_t>(count));
    for (auto& word : words) {
        const std::uint32_t pick = rng() % 4;
        const std::uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : rng() & 0xFF;
        word = alpha << 24 | (rng() & 0xFFFFFF);
    }
    return words;
}

constexpr int kDestWidth = 48;
constexpr int kDestHeight = 20;

// Draws the same source stretched once and again onto one image and the spelled route onto
// another; the two must agree after every draw.
struct Pair {
    FormatDisplay display;
    std::unique_ptr<SDLImage> drawn;
    std::unique_ptr<SDLImage> spelled;
    explicit Pair(Layout layout, const std::vector<std::uint32_t>& background) : display(layout) {
        drawn = MakeImage(&display, kDestWidth, kDestHeight, background);
        spelled = MakeImage(&display, kDestWidth, kDestHeight, background);
    }
    void Stretch(MemoryImage& source, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>& clip,
                 const Color& color, int drawMode) {
        drawn->StretchBlt(&source, destRect, srcRect, clip, color, drawMode, false);
        SpelledStretch(*spelled, source, destRect, srcRect, clip, color, drawMode);
    }
};

} // namespace

// Each round draws one source several times, mostly at one size and clip and sometimes at
// another, with changing colours, modes and positions: the kept picture must serve only
// the part, size and display it was made for.
TEST(FilteredStretchCache, RepeatedDrawsMatchTheRouteWithAFreshPicture) {
    std::mt19937 rng(20261214);
    static const Layout kLayouts[] = {Layout::k888, Layout::k565, Layout::k555};
    static const Color kColors[] = {Color::White, Color(255, 160, 64, 200), Color(128, 128, 128),
                                    Color(255, 255, 255, 90)};
    for (int round = 0; round < 150; ++round) {
        const Layout layout = kLayouts[round % 3];
        const int sw = std::uniform_int_distribution<int>(1, 30)(rng);
        const int sh = std::uniform_int_distribution<int>(1, 12)(rng);
        MemoryImage source(static_cast<ToloAppBase*>(nullptr));
        source.SetBits(RandomPicture(rng, sw * sh).data(), sw, sh, true);
        if (round % 5 == 0)
            source.Palletize();
        std::vector<std::uint32_t> background(kDestWidth * kDestHeight);
        for (auto& word : background)
            word = 0xFF000000 | rng();
        Pair pair(layout, background);

        const auto randomRect = [&](int maxW, int maxH) {
            return TRect<int>(std::uniform_int_distribution<int>(-6, kDestWidth - 4)(rng),
                              std::uniform_int_distribution<int>(-3, kDestHeight - 2)(rng),
                              std::uniform_int_distribution<int>(1, maxW)(rng),
                              std::uniform_int_distribution<int>(1, maxH)(rng));
        };
        const TRect<int> whole(0, 0, sw, sh);
        const TRect<int> part(0, 0, std::max(1, sw / 2), sh);
        const TRect<int> fullClip(0, 0, kDestWidth, kDestHeight);
        const TRect<int> usual = randomRect(60, 24);
        const TRect<int> other = randomRect(60, 24);
        for (int draw = 0; draw < 6; ++draw) {
            const int pick = static_cast<int>(rng() % 6);
            TRect<int> destRect = pick < 4 ? usual : other;
            // Moved by whole pixels the picture stays the same, unless the clip cuts it.
            if (pick == 1)
                destRect = TRect<int>(destRect.mX + 3, destRect.mY + 1, destRect.mWidth, destRect.mHeight);
            const TRect<int> srcRect = pick == 5 ? part : whole;
            const TRect<int> clip = pick == 2 ? TRect<int>(2, 1, kDestWidth - 6, kDestHeight - 4) : fullClip;
            const Color color = kColors[rng() % 4];
            const int mode = rng() % 3 == 0 ? DRAW_MODE_ADDITIVE : DRAW_MODE_NORMAL;
            pair.Stretch(source, destRect, srcRect, clip, color, mode);
            ASSERT_EQ(SurfaceWords(*pair.drawn), SurfaceWords(*pair.spelled))
                << "round " << round << ", draw " << draw << ", layout " << LayoutName(layout);
        }
        // The same source onto a display of another format: its picture's display copy differs.
        FormatDisplay otherDisplay(layout == Layout::k888 ? Layout::k565 : Layout::k888);
        auto drawn = MakeImage(&otherDisplay, kDestWidth, kDestHeight, background);
        auto spelled = MakeImage(&otherDisplay, kDestWidth, kDestHeight, background);
        drawn->StretchBlt(&source, usual, whole, fullClip, Color::White, DRAW_MODE_NORMAL, false);
        SpelledStretch(*spelled, source, usual, whole, fullClip, Color::White, DRAW_MODE_NORMAL);
        ASSERT_EQ(SurfaceWords(*drawn), SurfaceWords(*spelled)) << "round " << round << ", other display";
    }
}

// Every way the source's picture can change, each followed by the same stretch as before:
// what is drawn is the source as it is now.
TEST(FilteredStretchCache, EveryChangeOfTheSourceIsDrawn) {
    struct Change {
        const char* name;
        std::function<void(SDLImage& source, FormatDisplay& display)> apply;
    };
    const std::vector<std::uint32_t> blue(8 * 4, 0xC00000FF);
    const std::vector<Change> changes = {
        {"new pixels", [&](SDLImage& s, FormatDisplay&) { s.SetBits(blue.data(), 8, 4, true); }},
        {"written in place, then announced",
         [](SDLImage& s, FormatDisplay&) {
             s.GetBits()[9] = 0xFF00FF00;
             s.BitsChanged();
         }},
        {"drawn on",
         [](SDLImage& s, FormatDisplay&) {
             const std::uint32_t white = 0xC0FFFFFF;
             MemoryImage dot(static_cast<ToloAppBase*>(nullptr));
             dot.SetBits(&white, 1, 1, true);
             s.Blt(&dot, 2, 1, TRect<int>(0, 0, 1, 1), Color::White, DRAW_MODE_NORMAL);
         }},
        {"filled", [](SDLImage& s, FormatDisplay&) { s.FillRect(TRect<int>(0, 0, 3, 2), Color(0, 255, 0), 0); }},
        // Purged, the words come back from the display-format copy, which may round them.
        {"purged", [](SDLImage& s, FormatDisplay&) { s.PurgeBits(); }},
    };
    for (const Change& change : changes) {
        for (bool opaque : {false, true}) {
            FormatDisplay display(Layout::k565);
            std::vector<std::uint32_t> words(8 * 4);
            for (size_t i = 0; i < words.size(); ++i)
                words[i] = (opaque ? 0xFF000000 : (i % 3 == 0 ? 0x80000000 : 0xFF000000)) |
                           static_cast<std::uint32_t>(i * 0x0A1B2C);
            auto source = MakeImage(&display, 8, 4, words);
            const TRect<int> to(1, 1, 21, 9);
            const TRect<int> whole(0, 0, 8, 4);
            const TRect<int> clip(0, 0, 24, 12);
            auto first = MakeFilled(&display, 24, 12, 0xFF102030);
            first->StretchBlt(source.get(), to, whole, clip, Color::White, DRAW_MODE_NORMAL, false);
            const std::vector<std::uint32_t> before = SurfaceWords(*first);

            change.apply(*source, display);
            auto drawn = MakeFilled(&display, 24, 12, 0xFF102030);
            drawn->StretchBlt(source.get(), to, whole, clip, Color::White, DRAW_MODE_NORMAL, false);
            auto spelled = MakeFilled(&display, 24, 12, 0xFF102030);
            SpelledStretch(*spelled, *source, to, whole, clip, Color::White, DRAW_MODE_NORMAL);
            const std::vector<std::uint32_t> after = SurfaceWords(*drawn);
            EXPECT_EQ(after, SurfaceWords(*spelled)) << change.name << (opaque ? ", opaque" : "");
            if (std::string(change.name) != "purged") {
                EXPECT_NE(after, before) << change.name << (opaque ? ", opaque" : "") << ": the change must show";
            }
        }
    }
}

// A display rebuild drops the display-format copies of every image: the kept picture's
// copy goes with its source's.
TEST(FilteredStretchCache, DroppedWithTheSourcesDisplayData) {
    FormatDisplay display(Layout::k888);
    std::vector<std::uint32_t> words(6 * 3, 0x80FF8040);
    auto source = MakeImage(&display, 6, 3, words);
    auto dest = MakeFilled(&display, 20, 10, 0xFF000000);
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 15, 7), TRect<int>(0, 0, 6, 3), TRect<int>(0, 0, 20, 10),
                     Color::White, DRAW_MODE_NORMAL, false);
    ASSERT_NE(source->mFilteredStretch, nullptr);
    source->DeleteNativeData();
    EXPECT_EQ(source->mFilteredStretch, nullptr);
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 15, 7), TRect<int>(0, 0, 6, 3), TRect<int>(0, 0, 20, 10),
                     Color::White, DRAW_MODE_NORMAL, false);
    source->DeleteExtraBuffers();
    EXPECT_EQ(source->mFilteredStretch, nullptr);
}
