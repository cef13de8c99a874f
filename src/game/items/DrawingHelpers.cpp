/*
 * Drawing helpers shared by the kitchen's items. The additive grey highlight can be drawn over an
 * image in two ways. One restores mode, colourise flag and colour through a scoped SavedDrawState.
 * The other is the BeginDrawHilite/EndDrawHilite pair, which keeps that state in globals, so a
 * second Begin before End overwrites it. Colourised outlines and drop shadows tint images with one
 * colour. The screen frame is assembled from edge pieces and a corner, widgets are drawn under a
 * translation, and image extents are accumulated into a box.
 */
#include "game/items/DrawingHelpers.h"

#include "game/items/ImageInfo.h"
#include "graphics/DrawMode.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/widgets/Insets.h"
#include "ui/widgets/Widget.h"

#include <algorithm>

namespace Tolo {

bool gEnableShadows = true;
Color gShadowColor(0, 0, 0, 128);
int gOldMode = DRAW_MODE_NORMAL;
bool gOldColorize = false;
Color gOldColor(0, 0, 0, 255);

namespace {
// The frame's right and bottom pieces are placed flush against these edges.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Draw mode, colourise flag and colour, put back when it goes out of scope.
class SavedDrawState {
public:
    explicit SavedDrawState(Graphics* g)
        : mG(g), mMode(g->GetDrawMode()), mColorize(g->GetColorizeImages()), mColor(g->GetColor()) {}
    // Restores colour, mode and colourise flag on every exit, so each scoped highlight leaves the
    // state as it found it.
    ~SavedDrawState() {
        mG->SetColor(mColor);
        mG->SetDrawMode(mMode);
        mG->SetColorizeImages(mColorize);
    }
    // Not copyable, so the state is restored only once.
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

private:
    Graphics* mG;
    int mMode;
    bool mColorize;
    Color mColor;
};

// With additive mode and colourising, the image's opaque pixels add intensity to each channel of
// what lies below. 0 adds nothing, and 255 lights to full.
void SetHiliteState(Graphics* g, int intensity) {
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->SetColorizeImages(true);
    g->SetColor(Color(intensity, intensity, intensity));
}
} // namespace

void BeginDrawHilite(Graphics* g, int intensity) {
    gOldMode = g->GetDrawMode();
    gOldColorize = g->GetColorizeImages();
    gOldColor = g->GetColor();
    SetHiliteState(g, intensity);
}

void EndDrawHilite(Graphics* g) {
    g->SetColor(gOldColor);
    g->SetDrawMode(gOldMode);
    g->SetColorizeImages(gOldColorize);
}

void DrawImageHilite(Graphics* g, Image* image, int x, int y, int intensity) {
    SavedDrawState saved(g);
    SetHiliteState(g, intensity);
    g->DrawImage(image, x, y);
}

void DrawImageHilite(Graphics* g, Image* image, int x, int y, const TRect<int>& src, int intensity) {
    SavedDrawState saved(g);
    SetHiliteState(g, intensity);
    g->DrawImage(image, x, y, src);
}

// Draws the image normally first, since the highlight only adds light on top of it.
void DrawImageHilite(Graphics* g, Image* image, int x, int y, int intensity, bool hilite) {
    g->DrawImage(image, x, y);
    if (hilite)
        DrawImageHilite(g, image, x, y, intensity);
}

void DrawImageHilite(Graphics* g, Image* image, int x, int y, const TRect<int>& src, int intensity, bool hilite) {
    g->DrawImage(image, x, y, src);
    if (hilite)
        DrawImageHilite(g, image, x, y, src, intensity);
}

void DrawImageHiliteF(Graphics* g, Image* image, float x, float y, int intensity) {
    SavedDrawState saved(g);
    SetHiliteState(g, intensity);
    g->DrawImageF(image, x, y);
}

// The mask is 2 x thickness larger than the source, so shifting by thickness centres it.
// Colourising is left off afterwards, whatever it was before.
void DrawOutline(Graphics* g, Image* mask, int x, int y, int thickness, bool red) {
    g->SetColor(red ? Color(255, 0, 0) : Color(0, 255, 0));
    g->SetColorizeImages(true);
    g->DrawImage(mask, x - thickness, y - thickness);
    g->SetColorizeImages(false);
}

// Restores colour and colourise flag but not the draw mode.
void DrawShadow(Graphics* g, ImageInfo* picture) {
    if (!gEnableShadows)
        return;
    const Color color = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetColor(gShadowColor);
    picture->Draw(g);
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

void DrawShadow(Graphics* g, Image* image, int x, int y, int alphaAdjust) {
    if (!gEnableShadows)
        return;
    const Color color = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    Color shadow = gShadowColor;
    // The alpha is clamped: 128 + 200 gives 255, and 128 - 200 gives 0.
    if (alphaAdjust != 0)
        shadow.mAlpha = std::clamp(gShadowColor.mAlpha + alphaAdjust, 0, 255);
    g->SetColorizeImages(true);
    g->SetColor(shadow);
    g->DrawImage(image, x, y);
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

// Left starts at the origin, and top starts just right of it. Right and bottom are flush with the
// screen's edges, and the corner sits in the bottom-right.
void DrawScreenFrame(Graphics* g, bool menu) {
    Image* left = IMAGE_SCREENFRAME_LEFT;
    Image* top = IMAGE_SCREENFRAME_TOP;
    Image* right = IMAGE_SCREENFRAME_RIGHT;
    Image* bottom = IMAGE_SCREENFRAME_BOTTOM;
    Image* corner = menu ? IMAGE_SCREENFRAME_MENUCORNER : IMAGE_SCREENFRAME_CORNER;
    // A piece that is not loaded is left out rather than measured.
    const int leftWidth = left != nullptr ? left->mWidth : 0;
    if (left != nullptr)
        g->DrawImage(left, 0, 0);
    if (top != nullptr)
        g->DrawImage(top, leftWidth, 0);
    if (right != nullptr)
        g->DrawImage(right, kScreenWidth - right->mWidth, 0);
    if (bottom != nullptr)
        g->DrawImage(bottom, leftWidth, kScreenHeight - bottom->mHeight);
    if (corner != nullptr)
        g->DrawImage(corner, kScreenWidth - corner->mWidth, kScreenHeight - corner->mHeight);
}

void DrawWidget(Graphics* g, Widget* widget) {
    // The translation is undone after drawing, so the widget's own coordinates stay relative to
    // its corner.
    g->Translate(widget->mX, widget->mY);
    widget->Draw(g);
    g->Translate(-widget->mX, -widget->mY);
}

// The box must start at extremes, for example left and top large and right and bottom small, for
// the first image to set it. Example: a 10x20 image at (5, 7) on {100, 100, 0, 0} gives {5, 7, 15,
// 27}. A null image leaves the box unchanged.
void CalcImageExtent(Image* image, TPoint<int> at, Insets& box) {
    if (image == nullptr)
        return;
    box.mLeft = std::min(box.mLeft, at.mX);
    box.mTop = std::min(box.mTop, at.mY);
    box.mRight = std::max(box.mRight, at.mX + image->mWidth);
    box.mBottom = std::max(box.mBottom, at.mY + image->mHeight);
}

} // namespace Tolo
