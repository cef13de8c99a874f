// Image-font text on an 800x600 image: glyph-layer commands per second for a three-layer
// font, beside blitting the same glyph rectangles directly (the floor) and beside the same
// layout ordered per call with a vector and std::stable_sort (what the buckets save);
// measuring beside a cached advance table; and regenerating the layers after a point-size
// change.
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/FontData.h"
#include "ui/fonts/ImageFont.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Tolo;

namespace {

constexpr int kGlyphWidth = 8;
// An 8 × 12 glyph cell. The 62 characters of kChars make the sheet 496 pixels wide.
constexpr int kGlyphHeight = 12;
const std::string kChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// 77 characters, spaces included, each drawn on every line.
const std::string kLine = "The quick brown fox jumps over the lazy dog 0123456789 Sphinx of black quartz";

Platform* MakePlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// One application and one three-layer font (shadow under, glow over) for all benchmarks.
struct FontSetup {
    FontSetup() {
        ImageLib::EnableAllDecoders();
        // The factory must be set before the application is constructed.
        ToloAppBase::SetPlatformFactory(&MakePlatform);
        mApp = std::make_unique<ToloAppBase>();
        const char* base = std::getenv("TMPDIR");
        // The process id in the prefix keeps concurrent runs from sharing or deleting each other's
        // files.
        mFolder = std::string(base != nullptr ? base : "/tmp") + "/font_bench_" + std::to_string(getpid()) + "_";

        ImageLib::Image sheet;
        const int width = kGlyphWidth * static_cast<int>(kChars.size());
        sheet.Allocate(width, kGlyphHeight);
        // Since 7 and 5 share no factor, exactly every fifth pixel (i divisible by 5) is left as
        // 0, fully transparent. The rest are opaque with varying colour bits.
        for (int i = 0; i < width * kGlyphHeight; ++i)
            sheet.mBits[i] = (i * 7) % 5 == 0 ? 0 : 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        ImageLib::WritePNGImage(mFolder + "sheet.png", &sheet);

        std::string chars;
        std::string widths;
        // Builds the quoted character list and a matching list of widths, one 8 per character, so
        // both the image map and the advances use the same 8-pixel cells.
        for (char c : kChars) {
            chars += std::string(" '") + c + "'";
            widths += " " + std::to_string(kGlyphWidth);
        }
        // Shadow and Glow are copies of Main. Shadow is shifted by (1, 1) with base order -1 and a
        // half-alpha black multiplier. Glow has draw mode 1, base order 1 and a dimming
        // multiplier.
        std::ofstream(mFolder + "font.txt")
            << "SetDefaultPointSize 12;"
            << "CreateHorzSpanRectList Rects (0 0 0 " << kGlyphHeight << ") (" << widths << ");"
            << "CreateLayer Main; LayerSetImage Main '" << mFolder << "sheet.png';"
            << "LayerSetImageMap Main (" << chars << ") Rects;"
            << "LayerSetCharWidths Main (" << chars << ") (" << widths << ");"
            << "LayerSetAscent Main 10; LayerSetPointSize Main 12; LayerSetSpacing Main 1;"
            << "CreateLayerFrom Shadow Main; LayerSetOffset Shadow (1 1); LayerSetBaseOrder Shadow -1;"
            << "LayerSetColorMult Shadow (0 0 0 0.5);"
            << "CreateLayerFrom Glow Main; LayerSetDrawMode Glow 1; LayerSetBaseOrder Glow 1;"
            << "LayerSetColorMult Glow (0.2 0.2 0.2 1);";
        mFont = std::make_unique<ImageFont>(mApp.get(), mFolder + "font.txt");
        // A load failure is only printed; the benchmarks still run and would time a font that did
        // not load.
        if (!mFont->mFontData->mInitialized)
            std::fprintf(stderr, "the benchmark font did not load\n");
        // Prepare runs before any benchmark, so LayOut can read mActiveLayerList and the scaled
        // images.
        mFont->Prepare();
        // The cast picks the MemoryImage constructor that takes an application pointer and passes
        // it no application.
        mFrame = std::make_unique<MemoryImage>(static_cast<ToloAppBase*>(nullptr));
        mFrame->Create(800, 600);
    }
    ~FontSetup() {
        // The font is released before its files are removed. mApp is declared first, so it is
        // destroyed last, after the font and frame.
        mFont.reset();
        std::remove((mFolder + "font.txt").c_str());
        std::remove((mFolder + "sheet.png").c_str());
    }

    std::unique_ptr<ToloAppBase> mApp;
    std::string mFolder;
    std::unique_ptr<ImageFont> mFont;
    std::unique_ptr<MemoryImage> mFrame;
};

FontSetup& Setup() {
    // A function-local static: built by the first benchmark that runs, shared by all, and
    // destroyed at program exit.
    static FontSetup setup;
    return setup;
}

constexpr int kLines = 40;

// The commands one frame of text queues: every line, three layers per glyph.
int64_t CommandsPerFrame() { return int64_t(kLines) * static_cast<int64_t>(kLine.size()) * 3; }

void BM_DrawTextThreeLayers(benchmark::State& state) {
    FontSetup& s = Setup();
    Graphics g(s.mFrame.get());
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line)
            s.mFont->DrawString(&g, 4, 14 + line * 14, kLine, Color::White, TRect<int>());
    }
    state.SetItemsProcessed(state.iterations() * CommandsPerFrame());
}
BENCHMARK(BM_DrawTextThreeLayers);

// One glyph-layer blit. A drawMode of -1 leaves the Graphics' current mode in place.
struct Placed {
    Image* image;
    int x;
    int y;
    TRect<int> source;
    int order;
    Color color;
    int drawMode;
};

// The same glyph rectangles as the font queues, laid out once.
std::vector<Placed> LayOut(FontSetup& s) {
    std::vector<Placed> placed;
    for (int line = 0; line < kLines; ++line) {
        int pen = 4;
        const int baseline = 14 + line * 14;
        for (char c : kLine) {
            int order = 0;
            for (const ActiveFontLayer& active : s.mFont->mActiveLayerList) {
                const FontLayer& layer = *active.mBaseFontLayer;
                const unsigned char code = static_cast<unsigned char>(c);
                // x is the pen plus the layer's offset. y is the baseline minus the layer's ascent
                // plus its offset: with ascent 10, the first line's Main glyphs start at y = 4.
                placed.push_back({active.mScaledImage.Get(), pen + layer.mOffset.mX,
                                  baseline - layer.mAscent + layer.mOffset.mY, active.mScaledCharImageRects[code],
                                  layer.mBaseOrder + order, layer.mColorMult, layer.mDrawMode});
            }
            // The pen moves by the character's width plus one pixel between glyphs.
            pen += s.mFont->CharWidth(c) + 1;
        }
    }
    return placed;
}

void BlitAll(Graphics& g, const std::vector<Placed>& placed) {
    for (const Placed& p : placed) {
        g.SetColor(p.color);
        // The mode is saved and restored around every blit so that one layer's draw mode, such as
        // Glow's, does not carry over to the next glyph.
        const int mode = g.GetDrawMode();
        if (p.drawMode != -1)
            g.SetDrawMode(p.drawMode);
        g.DrawImage(p.image, p.x, p.y, p.source);
        g.SetDrawMode(mode);
    }
}

void BM_BlitGlyphRectanglesDirectly(benchmark::State& state) {
    FontSetup& s = Setup();
    Graphics g(s.mFrame.get());
    // With colourising on, SetColor multiplies each glyph image by the layer's colour.
    g.SetColorizeImages(true);
    std::vector<Placed> placed = LayOut(s);
    // The stable sort keeps text order among equal orders, so every layer is drawn whole, left to
    // right, before the next. It is sorted once, outside the timing.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });
    for (auto _ : state)
        BlitAll(g, placed);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(placed.size()));
}
BENCHMARK(BM_BlitGlyphRectanglesDirectly);

void BM_DrawTextSortedPerCall(benchmark::State& state) {
    FontSetup& s = Setup();
    Graphics g(s.mFrame.get());
    g.SetColorizeImages(true);
    const std::vector<Placed> layout = LayOut(s);
    for (auto _ : state) {
        // What each call would pay without the buckets: copy the glyphs out and order them.
        std::vector<Placed> placed(layout.begin(), layout.end());
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.order < b.order; });
        BlitAll(g, placed);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(layout.size()));
}
BENCHMARK(BM_DrawTextSortedPerCall);

void BM_StringWidth(benchmark::State& state) {
    FontSetup& s = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.mFont->StringWidth(kLine));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLine.size()));
}
BENCHMARK(BM_StringWidth);

void BM_StringWidthCachedAdvances(benchmark::State& state) {
    FontSetup& s = Setup();
    // One advance per byte value, indexed through unsigned char so characters above 127 stay in
    // range.
    int advance[256] = {};
    for (int c = 0; c < 256; ++c)
        advance[c] = s.mFont->CharWidth(static_cast<char>(c));
    for (auto _ : state) {
        int width = 0;
        for (size_t i = 0; i < kLine.size(); ++i)
            width += advance[static_cast<unsigned char>(kLine[i])] + (i + 1 < kLine.size() ? 1 : 0);
        benchmark::DoNotOptimize(width);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLine.size()));
}
BENCHMARK(BM_StringWidthCachedAdvances);

void BM_PrepareAfterPointSizeChange(benchmark::State& state) {
    FontSetup& s = Setup();
    // A copy, so changing its size leaves the shared font untouched for the other benchmarks.
    ImageFont font(*s.mFont);
    int size = 13;
    for (auto _ : state) {
        font.SetPointSize(size);
        font.Prepare();
        // Alternates between 13 and 18 so every iteration changes the point size before Prepare.
        size = size == 13 ? 18 : 13;
    }
}
BENCHMARK(BM_PrepareAfterPointSizeChange);

} // namespace

BENCHMARK_MAIN();
