/*
 * Builds four pictures from pixel functions and draws one of three test scenes over a gradient
 * background. Scene 0 adds colourised, mirrored and additive sprites to the fills and lines, scene
 * 1 draws the fills and lines alone, and scene 2 hands over to DrawTransformed for stretched,
 * mirrored and rotated sprites. Pixels are 32-bit words with alpha in the top byte, then red,
 * green and blue. Only scene 0 moves, sliding its additive row with the frame count, so only it
 * marks itself dirty on each update. Every scene leaves the draw mode normal and colourising off
 * when Draw returns.
 */
#include "ShowcaseScene.h"

#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/software/NativeImage.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

namespace {

// The scene's size, matching the app's 800 x 600 window; the background gradient divides by each
// less one.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSprite = 64;

// Fills a temporary buffer row by row at index y * width + x, then hands it to the new image
// through SetBits.
std::unique_ptr<NativeImage> MakeImage(ToloAppBase* app, int width, int height, std::uint32_t (*pixel)(int x, int y)) {
    std::unique_ptr<NativeImage> image(app->CreateNativeImage());
    std::vector<std::uint32_t> words(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words[static_cast<size_t>(y) * width + x] = pixel(x, y);
    image->SetBits(words.data(), width, height, true);
    return image;
}

std::uint32_t BackgroundPixel(int x, int y) {
    // Red rises from 0 at the left edge to 255 at x = 799, and green likewise down to y = 599; for
    // example, x = 400 gives 400 * 255 / 799 = 127.
    const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / (kWidth - 1));
    const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / (kHeight - 1));
    // Blue alternates between 0x60 and 0x30 in a checkerboard of 40-pixel squares.
    const std::uint32_t b = ((x / 40 + y / 40) % 2 == 0) ? 0x60 : 0x30;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

std::uint32_t OpaqueSpritePixel(int x, int y) {
    // An arrow pointing right, so mirroring shows.
    const bool arrow = x >= y / 2 && x < kSprite - std::abs(y - kSprite / 2);
    return arrow ? 0xFFF0E020u : 0xFF2040A0u;
}

std::uint32_t AlphaSpritePixel(int x, int y) {
    // A disc with a soft rim and transparent corners.
    const double r = std::hypot(x - kSprite / 2 + 0.5, y - kSprite / 2 + 0.5);
    // Alpha is 255 within about 22 pixels of the centre and falls by 32 per pixel to 0 at 30; for
    // example, r = 26 gives (30 - 26) * 32 = 128.
    const int a = static_cast<int>(std::clamp((30.0 - r) * 32.0, 0.0, 255.0));
    // Red and green ramp with x and y up to 63 * 4 = 252, so neither spills out of its byte.
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(x * 4) << 16 |
           static_cast<std::uint32_t>(y * 4) << 8 | 0xC0;
}

std::uint32_t AlphaArrowPixel(int x, int y) {
    // The arrow again, clear around it and fading in from its tail, so a turn shows its
    // direction and the blend its alpha.
    const bool arrow = x >= y / 2 && x < kSprite - std::abs(y - kSprite / 2);
    if (!arrow)
        return 0;
    // Alpha runs from 96 at x = 0 to 96 + 159 = 255 at x = 63, while a pixel outside the arrow is
    // 0 and fully transparent.
    const std::uint32_t a = static_cast<std::uint32_t>(96 + x * 159 / (kSprite - 1));
    return a << 24 | 0x30F070u;
}

} // namespace

ShowcaseScene::ShowcaseScene(ToloAppBase* app, int scene)
    : mScene(scene), mBackground(MakeImage(app, kWidth, kHeight, &BackgroundPixel)),
      mOpaqueSprite(MakeImage(app, kSprite, kSprite, &OpaqueSpritePixel)),
      mAlphaSprite(MakeImage(app, kSprite, kSprite, &AlphaSpritePixel)),
      mAlphaArrow(MakeImage(app, kSprite, kSprite, &AlphaArrowPixel)) {
    Resize(0, 0, kWidth, kHeight);
}

ShowcaseScene::~ShowcaseScene() = default;

void ShowcaseScene::Update() {
    Widget::Update();
    // The frame count rises in every scene, but only scene 0's additive row reads it.
    ++mFrame;
    if (mScene == 0)
        MarkDirty();
}

void ShowcaseScene::Draw(Graphics* g) {
    const TRect<int> all(0, 0, kSprite, kSprite);
    // The additive row slides right one pixel per frame and jumps back every 100 frames.
    const int shift = mFrame % 100;
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColorizeImages(false);
    // The full background is drawn every time, covering whatever the previous frame left.
    g->DrawImage(mBackground.get(), 0, 0);
    if (mScene == 2) {
        DrawTransformed(g);
        return;
    }
    if (mScene == 0) {
        // Rows 1 and 2: plain, grey, tinted and translucent, then the same mirrored.
        const Color colours[] = {Color::White, Color(128, 128, 128), Color(255, 64, 64), Color(255, 255, 255, 128)};
        g->SetColorizeImages(true);
        for (int i = 0; i < 4; ++i) {
            g->SetColor(colours[i]);
            g->DrawImage(mOpaqueSprite.get(), 20 + i * 90, 20, all);
            g->DrawImage(mAlphaSprite.get(), 20 + i * 90, 110, all);
            g->DrawImageMirror(mOpaqueSprite.get(), 400 + i * 90, 20, all);
            g->DrawImageMirror(mAlphaSprite.get(), 400 + i * 90, 110, all);
        }
        g->SetColor(Color::White);
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        // Eight discs sit 40 apart, closer than the 64-pixel sprite is wide, so each overlap shows
        // the additive sum.
        for (int i = 0; i < 8; ++i)
            g->DrawImage(mAlphaSprite.get(), 20 + i * 40 + shift, 200, all);
        g->SetColorizeImages(false);
    }
    // Fills: opaque, translucent, additive.
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColor(Color(200, 40, 40));
    g->FillRect(20, 300, 120, 80);
    g->SetColor(Color(40, 200, 40, 128));
    g->FillRect(100, 340, 120, 80);
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->SetColor(Color(40, 40, 200, 160));
    g->FillRect(180, 380, 120, 80);
    // Lines: a fan of plain, anti-aliased and additive lines.
    for (int i = 0; i <= 12; ++i) {
        // Thirteen lines run from (520, 560) with radius 200, in 7.5-degree steps from 0 to 90
        // degrees; i = 12 ends straight up at (520, 360). The mode cycles through plain,
        // anti-aliased and additive.
        const double angle = i * 3.14159265358979 / 24.0;
        const int x = static_cast<int>(std::lround(520 + 200 * std::cos(angle)));
        const int y = static_cast<int>(std::lround(560 - 200 * std::sin(angle)));
        const int mode = i % 3;
        g->SetDrawMode(mode == 2 ? DRAW_MODE_ADDITIVE : DRAW_MODE_NORMAL);
        if (mode == 0) {
            g->SetColor(Color(255, 255, 255));
            g->DrawLine(520, 560, x, y);
        } else if (mode == 1) {
            g->SetColor(Color(255, 255, 0));
            g->DrawLineAA(520, 560, x, y);
        } else {
            g->SetColor(Color(255, 0, 255, 200));
            g->DrawLine(520, 560, x, y);
        }
    }
    g->SetDrawMode(DRAW_MODE_NORMAL);
}

void ShowcaseScene::DrawTransformed(Graphics* g) {
    const TRect<int> all(0, 0, kSprite, kSprite);
    const Color tint(255, 96, 96);
    // Row 1: stretched to twice the width, to a tall narrow strip and to twice the size,
    // sampling the nearest pixel, then the alpha arrow nearest and filtered.
    g->SetFastStretch(true);
    // The five-argument DrawImage draws into the given width and height, here 128 x 64 from the 64
    // x 64 sprite.
    g->DrawImage(mOpaqueSprite.get(), 20, 20, 128, 64);
    g->DrawImage(mOpaqueSprite.get(), 160, 20, 32, 128);
    g->DrawImage(mAlphaArrow.get(), 210, 20, 160, 80);
    g->SetFastStretch(false);
    g->DrawImage(mOpaqueSprite.get(), 390, 20, 128, 128);
    g->DrawImage(mAlphaArrow.get(), 530, 20, 160, 80);
    // Fast stretch is turned back on before the mirrored row, so row 2 again samples the nearest
    // pixel.
    g->SetFastStretch(true);
    // Row 2: mirrored at its own size, stretched and mirrored, tinted and additive.
    g->DrawImageMirror(mOpaqueSprite.get(), 20, 180);
    // The destination rectangle comes first and the source second; all is the whole sprite.
    g->DrawImageMirror(mAlphaArrow.get(), TRect<int>(100, 180, 128, 64), all);
    g->DrawImageMirror(mOpaqueSprite.get(), TRect<int>(250, 180, 96, 96), all);
    g->SetColorizeImages(true);
    g->SetColor(tint);
    g->DrawImageMirror(mAlphaArrow.get(), TRect<int>(370, 180, 128, 96), all);
    g->SetColorizeImages(false);
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->DrawImageMirror(mAlphaSprite.get(), TRect<int>(520, 180, 128, 96), all);
    g->SetDrawMode(DRAW_MODE_NORMAL);
    // Rows 3 and 4: the arrows turned in steps of 30 degrees about their centres.
    for (int i = 0; i < 6; ++i) {
        // Six steps of pi/6 run from 0 to 150 degrees, with the arrows 120 pixels apart.
        const double angle = i * 3.14159265358979 / 6.0;
        g->DrawImageRotated(mOpaqueSprite.get(), 40 + i * 120, 320, angle);
        g->DrawImageRotated(mAlphaArrow.get(), 40 + i * 120, 430, angle);
    }
    // Row 5: turned tinted, and turned additively over one another.
    g->SetColorizeImages(true);
    g->SetColor(tint);
    g->DrawImageRotated(mOpaqueSprite.get(), 40, 520, 0.4);
    g->DrawImageRotated(mAlphaArrow.get(), 160, 520, -0.8);
    g->SetColorizeImages(false);
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    // Three arrows 30 pixels apart, turned 0, 0.7 and 1.4 radians, overlap so the additive sum
    // shows.
    for (int i = 0; i < 3; ++i)
        g->DrawImageRotated(mAlphaArrow.get(), 300 + i * 30, 520, i * 0.7);
    g->SetDrawMode(DRAW_MODE_NORMAL);
}

} // namespace Tolo
