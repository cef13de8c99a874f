#include "app/DebugOverlay.h"

#include "app/platform/Platform.h"
#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"
#include "graphics/software/NativeImage.h"
#include "ui/fonts/Font.h"

namespace Tolo {

Font* gFPSFont = nullptr;
MemoryImage* gFPSImage = nullptr;
PerfTimer gFPSTimer;
int gFrameCount = 0;
int gFPSDisplay = 0;
bool gForceDisplay = false;
MemoryImage* gDemoTimeLeftImage = nullptr;
bool gIsFailing = false;

namespace {

// Room around the text: 2 pixels on the left, 4 pixels of height in all.
constexpr int kTextLeft = 2;
constexpr int kExtraHeight = 4;
// Distance of the overlay from the screen's right and bottom edges, and the gap above it
// in which the demo's time left sits.
constexpr int kScreenMargin = 10;
constexpr int kDemoTimeGap = 15;

MemoryImage* MakeOverlayImage(ToloAppBase& app) {
    Image* made = app.mPlatform->CreateNativeImage();
    // Every image a platform makes holds its pixels in memory as well.
    MemoryImage* image = dynamic_cast<MemoryImage*>(made);
    if (image == nullptr) {
        delete made;
        return nullptr;
    }
    image->Create(kFPSImageWidth, gFPSFont->GetHeight() + kExtraHeight);
    image->SetImageMode(false, false);
    image->SetVolatile(true);
    image->PurgeBits();
    return image;
}

// The overlay image at (x, y) of the screen, when it fits there.
void DrawAt(Image* screen, MemoryImage* image, int x, int y) {
    Graphics g(screen);
    const TRect<int> where(x, y, image->mWidth, image->mHeight);
    if (where.Intersection(g.mClipRect) != where)
        return;
    screen->Blt(image, x, y, TRect<int>(0, 0, image->mWidth, image->mHeight), Color::White, DRAW_MODE_NORMAL);
}

} // namespace

bool CreateFPSFont() {
    if (gFPSFont == nullptr && gToloAppBase != nullptr && gToloAppBase->mPlatform != nullptr)
        gFPSFont = gToloAppBase->mPlatform->CreateFont("Tahoma", 8, false, false, false, true);
    return gFPSFont != nullptr;
}

void RenderOverlayText(MemoryImage*& image, const std::string& text) {
    if (gToloAppBase == nullptr || !CreateFPSFont())
        return;
    if (image == nullptr)
        image = MakeOverlayImage(*gToloAppBase);
    if (image == nullptr)
        return;
    Graphics g(image);
    g.SetFont(gFPSFont);
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, image->mWidth, image->mHeight);
    const Color white(255, 255, 255);
    g.SetColor(white);
    gFPSFont->DrawString(&g, kTextLeft, gFPSFont->GetAscent(), text, white, g.mClipRect);
    ++image->mBitsChangedCount;
}

void DrawDebugOverlay(ToloAppBase& app) {
    Image* screen = app.mDisplay != nullptr ? app.mDisplay->GetScreenImage() : nullptr;
    if (screen == nullptr || gFPSImage == nullptr)
        return;
    DrawAt(screen, gFPSImage, app.mWidth - gFPSImage->mWidth - kScreenMargin,
           app.mHeight - gFPSImage->mHeight - kScreenMargin);
    if (app.mPlayingDemoBuffer && gDemoTimeLeftImage != nullptr)
        DrawAt(screen, gDemoTimeLeftImage, app.mWidth - gDemoTimeLeftImage->mWidth - kScreenMargin,
               app.mHeight - gFPSImage->mHeight - gDemoTimeLeftImage->mHeight - kDemoTimeGap);
}

} // namespace Tolo
