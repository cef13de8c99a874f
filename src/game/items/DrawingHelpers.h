// The kitchen's shared drawing: the additive highlight under the mouse, the selection
// outline and its mask, drop shadows, the screen frame, small portrait strips and grey
// copies of resource pictures.
#pragma once

#include "core/TRect.h"
#include "game/items/ItemType.h"
#include "graphics/Color.h"

#include <cstdint>

namespace Tolo {

class Graphics;
class Image;
class ImageInfo;
class Insets;
class MemoryImage;
class Widget;

constexpr int kNumResourceImages = 921;
// A complete small portrait strip: one row per customer kind.
constexpr int kNumPortraitRows = 21;

// The shadow helpers draw only while it is set.
extern bool gEnableShadows;
extern Color gShadowColor;
// The drawing state saved by the one open BeginDrawHilite.
extern int gOldMode;
extern bool gOldColorize;
extern Color gOldColor;
// Grey copies of resource images by id, made on first use; owned.
extern Image* gBWImages[kNumResourceImages];

// Everything drawn until EndDrawHilite lights up what lies below in grey (intensity 0-255).
void BeginDrawHilite(Graphics* g, int intensity);
void EndDrawHilite(Graphics* g);
// Only the light: the image itself must have been drawn first.
void DrawImageHilite(Graphics* g, Image* image, int x, int y, int intensity);
void DrawImageHilite(Graphics* g, Image* image, int x, int y, const TRect<int>& src, int intensity);
// The image, then its light when hilite is set.
void DrawImageHilite(Graphics* g, Image* image, int x, int y, int intensity, bool hilite);
void DrawImageHilite(Graphics* g, Image* image, int x, int y, const TRect<int>& src, int intensity, bool hilite);
void DrawImageHiliteF(Graphics* g, Image* image, float x, float y, int intensity);

// Draws an outline mask thickness pixels up and left of (x, y) in red or green; the colour
// stays set afterwards.
void DrawOutline(Graphics* g, Image* mask, int x, int y, int thickness, bool red);
// The mask of the source's opaque pixels, widened thickness - 2 times, 2 x thickness larger
// than the source area (the given rectangle, or the whole source when null). The caller
// owns it; the colour is chosen when the mask is drawn, so color has no effect.
MemoryImage* CreateOutlineImage(MemoryImage* source, const Color& color, int thickness, const TRect<int>* rect);
// Gives an image already created at its size the outline palette (entry i is white of
// alpha i) and blank index bytes.
void SetupOutlinePal(MemoryImage* image);

void DrawShadow(Graphics* g, ImageInfo* picture);
// alphaAdjust moves the shadow's alpha, kept within 0-255.
void DrawShadow(Graphics* g, Image* image, int x, int y, int alphaAdjust);

void DrawScreenFrame(Graphics* g, bool menu);
void DrawWidget(Graphics* g, Widget* widget);
// Grows box (left, top, right, bottom) to cover the image with its corner at at.
void CalcImageExtent(Image* image, TPoint<int> at, Insets& box);

// Completes the small portrait strips to one row per customer kind; runs on the loading
// thread and touches only the portraits, the new strip and the resource manager.
void MakeSmallCharacterImages();
void MakeSmallCharacterImages(int id);

// The resource image itself, or with blackAndWhite its cached grey copy. Null for an id
// outside the resources, or (with the flag) while the resource's image is not loaded.
Image* GetBWImageById(int id, bool blackAndWhite);
Image* GetBWImageByItemType(ItemType type, bool blackAndWhite);
// The grey of one 0xAARRGGBB word, alpha kept.
std::uint32_t GreyPixel(std::uint32_t pixel);
void DeleteBWImages();

} // namespace Tolo
