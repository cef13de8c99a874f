// The framework's built-in skin look, drawn in code.
#include "ui/dialogs/DialogSkin.h"

#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {
const Color kWhite(255, 255, 255);

MemoryImage* NewImage(int width, int height) {
    MemoryImage* image = new MemoryImage();
    image->Create(width, height);
    return image;
}

// Filled, with a one-pixel white outline.
Image* MakeFramedImage(int width, int height, const Color& fill) {
    MemoryImage* image = NewImage(width, height);
    Graphics g(image);
    g.SetColor(fill);
    g.FillRect(0, 0, width, height);
    g.SetColor(kWhite);
    // The outline spans width - 1 by height - 1, so it lands on the last column and row instead of
    // one past them.
    g.DrawRect(0, 0, width - 1, height - 1);
    return image;
}

// Three 24-pixel bands, darkest (normal) on top, each outlined in white.
Image* MakeButtonSheet() {
    // 72 rows make three 24-pixel cells, which matches the division by three in the button
    // factory.
    MemoryImage* image = NewImage(33, 72);
    Graphics g(image);
    const Color bands[] = {Color(64, 64, 64), Color(128, 128, 128), kWhite};
    for (int i = 0; i < 3; ++i) {
        const int y = 24 * i;
        g.SetColor(bands[i]);
        g.FillRect(0, y, 33, 24);
        g.SetColor(kWhite);
        // Each band gets its own outline: 32 by 23 inside its 33 by 24 cell.
        g.DrawRect(0, y, 32, 23);
    }
    return image;
}

Image* MakeSliderTrack() {
    MemoryImage* image = NewImage(30, 4);
    Graphics g(image);
    g.SetColor(kWhite);
    // A light top half over a grey bottom half, inset 5 pixels from each side of the 30-pixel
    // width.
    g.FillRect(5, 0, 20, 2);
    g.SetColor(Color(128, 128, 128));
    g.FillRect(5, 2, 20, 2);
    return image;
}
} // namespace

void DialogSkin::DefInit() {
    // Fonts need the application; without one the font holders stay unset, and controls and
    // dialogs get no skin font.
    if (gToloAppBase != nullptr) {
        mHeaderFont.Set(gToloAppBase->CreateFont("Arial", 14, false, false, false, false), true);
        mLinesFont.Set(gToloAppBase->CreateFont("Tahoma", 8, false, false, false, false), true);
        mControlFont.Set(gToloAppBase->CreateFont("Arial", 10, false, false, false, false), true);
    }
    // true gives the skin ownership of each image it makes here.
    mDialogImage.Set(MakeFramedImage(100, 100, Color(0, 0, 0)), true);
    mButtonImage.Set(MakeButtonSheet(), true);
    mSliderTrackImage.Set(MakeSliderTrack(), true);
    mSliderThumbImage.Set(MakeFramedImage(24, 24, Color(0, 0, 128)), true);
}

} // namespace Tolo
