// The map's picture: sky and clouds over the cached background, the buildings as ruins or
// restored with their decorations, the billboard, the pips and the appear animation.
#include "game/screens/MapScreen.h"

#include "core/Ramps.h"
#include "core/Transform.h"
#include "game/app/BubbleText.h"
#include "game/app/FrittoProfile.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/BuildingButton.h"
#include "game/screens/MapDialog.h"
#include "graphics/AnimInfo.h"
#include "graphics/DrawMode.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"
#include "ui/fonts/Font.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The mountains are drawn in two bands split at this row: the band below it is drawn while
// mDrawingBackground is set, so it can be kept in the cached background, and the band above it is
// drawn every frame after the clouds, so the peaks cover any cloud that passes behind them.
constexpr int kMountainSplitY = 110;
// The sun's box runs from x 700 to 720 and y 0 to 60, so it is 20 by 60 pixels; GetSunCover
// divides by these two sizes.
constexpr int kSunLeft = 700;
constexpr int kSunRight = 720;
constexpr int kSunTop = 0;
constexpr int kSunBottom = 60;
// Must equal the number of rows in kBulbs, since DrawBillboardLights reads one row per bulb.
constexpr int kNumBulbs = 38;
// The highest level; once the player's current maximum reaches it, the billboard bulbs switch to
// the flashing pattern in IsBillboardBulbLit.
constexpr int kFinalLevel = 120;
const Color kBillboardText(0x45, 0x44, 0x42);
// The margin kept between a hint bubble and each screen edge.
constexpr int kHintEdge = 10;
// How far a building's hint reaches in over its foot (or its top).
constexpr int kHintOverlap = 30;

// The milestone before levels 4, 7, 10 and 13 of each stage, on the road halfway between the two
// pips.
const int kSeparatorPos[32][2] = {
    {286, 153}, {352, 153}, {416, 160}, {481, 155}, {605, 194}, {651, 241}, {671, 302}, {658, 365},
    {559, 446}, {495, 458}, {430, 453}, {366, 452}, {237, 436}, {182, 401}, {148, 346}, {148, 281},
    {239, 194}, {303, 180}, {368, 185}, {432, 187}, {561, 203}, {614, 240}, {642, 298}, {628, 360},
    {520, 427}, {455, 429}, {391, 419}, {326, 425}, {205, 383}, {173, 327}, {187, 266}, {237, 225},
};

// Top-left corners of the billboard bulbs, in order around the frame: the bottom row right to
// left, the left column upwards, the top row left to right, then the right column downwards.
// Neighbouring indices are neighbouring bulbs, so the even/odd alternation in IsBillboardBulbLit
// gives a chasing pattern.
const int kBulbs[kNumBulbs][2] = {
    {184, 160}, {172, 160}, {160, 160}, {148, 160}, {136, 160}, {124, 160}, {112, 160}, {100, 160},
    {88, 160},  {76, 160},  {64, 160},  {52, 160},  {40, 160},  {31, 153},  {31, 141},  {31, 129},
    {31, 117},  {31, 105},  {31, 93},   {31, 81},   {43, 68},   {55, 68},   {67, 68},   {79, 68},
    {91, 68},   {103, 68},  {115, 68},  {126, 68},  {138, 68},  {151, 68},  {175, 68},  {184, 76},
    {184, 88},  {184, 99},  {184, 111}, {184, 123}, {184, 135}, {184, 147},
};

// One drifting cloud. The image is held as a pointer to the resource pointer, so it is read at
// draw time; speed and offset go to GetCloudAngle, and mY is the height of the cloud's centre at
// rest.
struct CloudRow {
    Image** mImage;
    float mSpeed;
    float mOffset;
    int mY;
};

// Drawn in array order, so the five foreground clouds, which also move faster, pass over the five
// background ones.
const CloudRow kClouds[] = {
    {&IMAGE_MAP_CLOUD_BACKGROUND1, 0.08f, 0.0f, 20},    {&IMAGE_MAP_CLOUD_BACKGROUND2, 0.09f, 300.0f, 20},
    {&IMAGE_MAP_CLOUD_BACKGROUND3, 0.10f, 600.0f, 30},  {&IMAGE_MAP_CLOUD_BACKGROUND4, 0.11f, 900.0f, 40},
    {&IMAGE_MAP_CLOUD_BACKGROUND5, 0.12f, 1200.0f, 30}, {&IMAGE_MAP_CLOUD_FOREGROUND1, 0.18f, 0.0f, 30},
    {&IMAGE_MAP_CLOUD_FOREGROUND2, 0.19f, 500.0f, 40},  {&IMAGE_MAP_CLOUD_FOREGROUND3, 0.20f, 1000.0f, 50},
    {&IMAGE_MAP_CLOUD_FOREGROUND4, 0.21f, 1500.0f, 30}, {&IMAGE_MAP_CLOUD_FOREGROUND5, 0.22f, 2000.0f, 40},
};

// A building's restored picture and its top-left corner, plus the ruin picture and the ruin's own
// corner; mDingy is nullptr when the stage has no ruin.
struct BuildingPlace {
    Image** mShiny;
    int mX, mY;
    Image** mDingy;
    int mDingyX, mDingyY;
};

// Indexed by stage - 1. Only the first diner has no ruin, and DrawBuildings never asks for its
// ruin.
const BuildingPlace kBuildings[MapScreen::kNumStages] = {
    {&IMAGE_MAP_DINER_SHINY, 232, 83, nullptr, 0, 0},
    {&IMAGE_MAP_BOARDWALK_SHINY, 686, 140, &IMAGE_MAP_BOARDWALK_DINGY, 686, 151},
    {&IMAGE_MAP_SALOON_SHINY, 418, 500, &IMAGE_MAP_SALOON_DINGY, 418, 510},
    {&IMAGE_MAP_CITY_SHINY, 5, 250, &IMAGE_MAP_CITY_DINGY, 5, 260},
    {&IMAGE_MAP_CIRCUS_SHINY, 405, 37, &IMAGE_MAP_CIRCUS_DINGY, 405, 37},
    {&IMAGE_MAP_SPORTSBAR_SHINY, 554, 24, &IMAGE_MAP_SPORTSBAR_DINGY, 550, 51},
    {&IMAGE_MAP_BEACHHUT_SHINY, 581, 470, &IMAGE_MAP_BEACHHUT_DINGY, 582, 475},
    {&IMAGE_MAP_PAGODA_SHINY, 12, 401, &IMAGE_MAP_PAGODA_DINGY, 12, 401},
};

// Never less than 1, so the modulo and the min(..., Cels - 1) clamps below cannot divide by zero
// or select a negative cel, even when an image is missing.
int Cels(Image* image) { return image != nullptr ? std::max(1, image->GetNumCels()) : 1; }

// An image centred on (x, y), with a rotation when one is given.
void DrawCentred(Graphics* g, Image* image, float x, float y, const TRect<int>& src, float rotation = 0.0f) {
    Transform transform;
    if (rotation != 0.0f)
        transform.RotateRad(rotation);
    g->DrawImageTransformF(image, transform, src, x, y);
}

// Full alpha draws the cel plainly; a lower alpha tints it white with that alpha. Colourising is
// switched off afterwards in both cases.
void DrawWithAlpha(Graphics* g, Image* image, int x, int y, int cel, int alpha) {
    if (image == nullptr || alpha <= 0)
        return;
    if (alpha < 255) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, alpha));
    }
    g->DrawImageCel(image, x, y, cel);
    g->SetColorizeImages(false);
}

} // namespace

float GetCloudAngle(int t, float speed, float offset) {
    const float p = std::fmod(speed * 0.5f * static_cast<float>(t) + offset, 1200.0f);
    return (2.0f * p / 1200.0f - 1.0f) * -0.2f;
}

// Returns 255 times the fraction of the sun's box that the cloud box covers. Example: a box from x
// 710 to 760 and y -10 to 30 is clamped to 710–720 by 0–30, giving 255 × (10/20) × (30/60) = 63.
int GetSunCover(float left, float top, float right, float bottom) {
    if (right <= kSunLeft - 1 || left > kSunRight)
        return 0;
    left = std::max(left, static_cast<float>(kSunLeft));
    right = std::min(right, static_cast<float>(kSunRight));
    top = std::max(top, static_cast<float>(kSunTop));
    bottom = std::min(bottom, static_cast<float>(kSunBottom));
    // A box that misses the sun's after clamping covers nothing.
    if (right <= left || bottom <= top)
        return 0;
    return static_cast<int>(255.0f * ((right - left) / 20.0f) * ((bottom - top) / 60.0f));
}

// A balloon lives for 200 ticks: cel 0 for ticks 0–179, cel 1 for 180–189 and cel 2 for 190–199.
// It is hidden outside that window, including for the negative t that staggered callers pass.
int GetBalloonCel(int t) {
    if (t < 0 || t >= 200)
        return -1;
    return t < 180 ? 0 : (t < 190 ? 1 : 2);
}

// Plays forwards and then backwards without repeating either end. Example: with 4 cels the cycle
// is 6 steps long, and steps 0 to 5 give cels 0, 1, 2, 3, 2, 1. A negative t is wrapped into the
// cycle.
int GetLanternCel(int t, int cels, int celTicks) {
    // A single picture has nothing to swing between.
    if (cels <= 1 || celTicks <= 0)
        return 0;
    // cycle is at least 2 here, because cels is at least 2.
    const int cycle = 2 * cels - 2;
    int cel = (t / celTicks) % cycle;
    if (cel < 0)
        cel += cycle;
    return cel >= cels ? cycle - cel : cel;
}

bool GetSeparatorPos(const LevelSettings& level, int celCount, int& cel, int& x, int& y) {
    // Gives four milestones per stage. Example: stage 1 levels 4, 7, 10 and 13 give k = 0, 1, 2
    // and 3, and stage 8 level 13 gives 31. Other levels can also produce an index in range, so
    // limiting the marks to levels 4, 7, 10 and 13 is left to DrawPip.
    const int k = 4 * level.mStage + level.mLevelInStage / 3 - 5;
    // The position index is also the cel index, so the separator image needs a cel for every
    // milestone it shows.
    if (k < 0 || k > 31 || k >= celCount)
        return false;
    cel = k;
    x = kSeparatorPos[k][0];
    y = kSeparatorPos[k][1];
    return true;
}

void DrawSeparator(Graphics* g, LevelSettings* level) {
    if (level == nullptr || IMAGE_MAP_SEPARATOR == nullptr)
        return;
    int cel = 0, x = 0, y = 0;
    if (GetSeparatorPos(*level, IMAGE_MAP_SEPARATOR->GetNumCels(), cel, x, y))
        g->DrawImageCel(IMAGE_MAP_SEPARATOR, x, y, cel);
}

// A fish's jump lasts 75 ticks, with its cels spread evenly across them. Example: with 5 cels, t
// 30 shows cel 30 × 5 / 75 = 2. Callers pass time modulo a longer period, so each fish jumps once
// per period.
void DrawFish(Graphics* g, int x, int y, int t) {
    if (IMAGE_MAP_FISH == nullptr || t < 0 || t >= 75)
        return;
    g->DrawImageCel(IMAGE_MAP_FISH, x, y, t * Cels(IMAGE_MAP_FISH) / 75);
}

void DrawBalloon(Graphics* g, Image* image, int x, int y, int t) {
    const int cel = GetBalloonCel(t);
    if (image == nullptr || cel < 0)
        return;
    const int c = std::min(cel, Cels(image) - 1);
    // The balloon is centred half a cel above (x, y), so its bottom starts at y, and it rises 62
    // pixels over its 200 ticks. Example: at t 100 it is 31 pixels higher.
    const float cy = static_cast<float>(y) - image->GetCelHeight() / 2 - t * 62 / 200;
    DrawCentred(g, image, static_cast<float>(x), cy, image->GetCelRect(c));
}

void DrawFlag(Graphics* g, Image* image, int x, int y, int t) {
    if (image == nullptr)
        return;
    // The flag steps to its next cel every 8 ticks.
    g->DrawImageCel(image, x, y, (t / 8) % Cels(image));
}

void DrawLantern(Graphics* g, Image* image, int x, int y, int t, int period, int celTicks) {
    if (image == nullptr || period <= 0)
        return;
    const int cel = GetLanternCel(t, Cels(image), celTicks);
    // The lantern swings on a sine of its own period with an amplitude of π/6 radians, while its
    // cel follows the separate ping-pong timing set by celTicks.
    const float angle = static_cast<float>(std::sin(2.0 * kPi * (t % period) / period) * kPi / 6.0);
    // Rotated about its top centre, which stays at (x, y).
    const float h = static_cast<float>(image->GetCelHeight());
    Transform transform;
    transform.Translate(0.0f, h / 2.0f);
    transform.RotateRad(angle);
    g->DrawImageTransformF(image, transform, image->GetCelRect(cel), static_cast<float>(x), static_cast<float>(y));
}

void MapScreen::Draw(Graphics* g) {
    // Both values are rebuilt during each frame's drawing: CheckStoryButtonHilite sets the hint
    // flag, and each DrawCloud subtracts its cover from the sunbeam alpha, so both must be reset
    // before any cloud or building is drawn.
    mShowHintBubble = false;
    mSunbeamAlpha = 255;
    if (mBackgroundImage != nullptr)
        g->DrawImage(mBackgroundImage, 0, 0);
    DrawClouds(g);
    DrawMountain(g);
    // The selected and hovered pips are drawn here, after the mountain and before the buildings,
    // so a building drawn later can cover them.
    if (mCurMapPoint != nullptr)
        DrawPip(g, *mCurMapPoint);
    if (mHoverMapPoint != nullptr)
        DrawPip(g, *mHoverMapPoint);
    DrawBuildings(g);
    // The hint bubble, and any building that is appearing, are drawn in the priority 2 overlay,
    // above everything drawn here.
    if (mShowHintBubble)
        DeferOverlay(2);
    // Drawn after every cloud, so the alpha already accounts for all the cloud cover in this
    // frame.
    DrawSunbeam(g);
    DeferOverlay(0);
}

// Priority 2 draws the appearing building's zoom and the hint bubble; every other priority draws
// the screen frame.
void MapScreen::DrawOverlay(Graphics* g, int priority) {
    if (priority == 2) {
        if (mAppearCountdown > 0)
            DrawShinyBuilding(g, mAppearStage, true);
        if (mShowHintBubble && mHintBubble != nullptr)
            mHintBubble->Draw(g);
        return;
    }
    DrawScreenFrame(g, true);
}

void MapScreen::DrawClouds(Graphics* g) {
    for (const CloudRow& cloud : kClouds)
        DrawCloud(g, *cloud.mImage, mFrame, cloud.mSpeed, cloud.mOffset, cloud.mY);
}

void MapScreen::DrawCloud(Graphics* g, Image* image, int t, float speed, float offset, int y) {
    if (image == nullptr)
        return;
    const float angle = GetCloudAngle(t, speed, offset);
    // These steps place the cloud on a circle of radius 3000 around (400, y + 3000). At angle 0 it
    // sits centred on (400, y). At ±0.2 radians it is about 3000 × sin 0.2 ≈ 596 pixels to one
    // side and about 60 pixels lower, so the clouds cross the screen along a gentle arc.
    Transform transform;
    transform.Translate(0.0f, -3000.0f);
    transform.RotateRad(angle);
    transform.Translate(400.0f, static_cast<float>(y) + 3000.0f);
    g->DrawImageTransformF(image, transform, 0.0f, 0.0f);

    // The four corners of the image, taken about its centre, are mapped through the same matrix to
    // get the axis-aligned box of the tilted cloud on screen, which is then tested against the
    // sun.
    const ToloTransform2D& m = transform.GetMatrix();
    const float hw = image->mWidth / 2.0f;
    const float hh = image->mHeight / 2.0f;
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (int corner = 0; corner < 4; ++corner) {
        const float cx = corner & 1 ? hw : -hw;
        const float cy = corner & 2 ? hh : -hh;
        const float x = m.m[0][0] * cx + m.m[0][1] * cy + m.m[0][2];
        const float yy = m.m[1][0] * cx + m.m[1][1] * cy + m.m[1][2];
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, yy);
        bottom = std::max(bottom, yy);
    }
    // Overlapping clouds can push the alpha below zero; DrawSunbeam then skips the beam.
    mSunbeamAlpha -= GetSunCover(left, top, right, bottom);
}

void MapScreen::DrawMountain(Graphics* g) {
    if (IMAGE_MAP_MOUNTAINS == nullptr)
        return;
    g->PushState();
    if (mDrawingBackground)
        g->ClipRect(0, kMountainSplitY, 800, 600 - kMountainSplitY);
    else
        g->ClipRect(0, 0, 800, kMountainSplitY);
    g->DrawImage(IMAGE_MAP_MOUNTAINS, 622, 68);
    g->PopState();
}

// The beam is drawn with the alpha left after the clouds' cover, capped at 255.
void MapScreen::DrawSunbeam(Graphics* g) {
    if (mSunbeamAlpha <= 0 || IMAGE_MAP_SUNBEAM == nullptr)
        return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, std::min(mSunbeamAlpha, 255)));
    g->DrawImage(IMAGE_MAP_SUNBEAM, 289, 16);
    g->SetColorizeImages(false);
}

Image* MapScreen::GetPipImage(const MapPoint& point) const {
    // A point with no level shows the plain pip.
    if (point.mLevel == nullptr)
        return IMAGE_MAP_PIP;
    const LevelSettings& level = *point.mLevel;
    // Only the last level of the last stage uses the big pip pictures.
    const bool big = level.mStage == kNumStages && level.mLevelInStage == kLevelsPerStage;
    // A service rating of exactly 5 takes precedence over an expert result.
    if (mProfile != nullptr && mProfile->GetLevelService(level.mIndex) == 5.0f)
        return big ? IMAGE_MAP_PIP_PERFECT_BIG : IMAGE_MAP_PIP_PERFECT;
    if (mProfile != nullptr && mProfile->GotExpert(level.mIndex))
        return big ? IMAGE_MAP_PIP_EXPERT_BIG : IMAGE_MAP_PIP_EXPERT;
    return big ? IMAGE_MAP_PIP_BIG : IMAGE_MAP_PIP;
}

TRect<int> MapScreen::GetPipRect(const MapPoint& point) const {
    Image* image = GetPipImage(point);
    // Without a picture, the rectangle is empty and sits at the pip's centre.
    if (image == nullptr)
        return TRect<int>(point.mX, point.mY, 0, 0);
    return TRect<int>(point.mX - image->mWidth / 2, point.mY - image->GetCelHeight() / 2, image->mWidth,
                      image->GetCelHeight());
}

void MapScreen::DrawPip(Graphics* g, MapPoint& point) {
    // The separator is drawn first so the pip lies on top of it. It is drawn only before levels 4,
    // 7, 10 and 13, which meet both tests.
    if (point.mLevel != nullptr && point.mLevel->mLevelInStage > 3 && (point.mLevel->mLevelInStage - 1) % 3 == 0)
        DrawSeparator(g, point.mLevel);
    Image* image = GetPipImage(point);
    if (image == nullptr)
        return;
    // An unselected pip shows cel 2, or the image's last cel if it has fewer. The selected pip
    // alternates between cels 0 and 1 as mPipBlinkOn toggles.
    int cel = std::min(2, Cels(image) - 1);
    if (&point == mCurMapPoint)
        cel = std::min(mPipBlinkOn ? 0 : 1, Cels(image) - 1);
    const TRect<int> place = GetPipRect(point);
    const int x = place.mX;
    const int y = place.mY;
    g->DrawImageCel(image, x, y, cel);
    // The hovered pip is drawn a second time, additively in grey, to brighten it.
    if (&point == mHoverMapPoint) {
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->SetColorizeImages(true);
        g->SetColor(Color(100, 100, 100));
        g->DrawImageCel(image, x, y, cel);
        g->SetColorizeImages(false);
        g->SetDrawMode(DRAW_MODE_NORMAL);
    }
}

namespace {

// A hint's corner moved inside the screen's edges.
TPoint<int> KeepHintOnScreen(TPoint<int> corner, int width, int height, int screenWidth, int screenHeight) {
    // Example: on an 800-wide screen a hint 200 wide at x 650 would end at 850, past 790, so it
    // moves to x 590. A corner at x 9 or less moves to x 10. The vertical test works the same way.
    if (corner.mX + width > screenWidth - kHintEdge)
        corner.mX = screenWidth - kHintEdge - width;
    else if (corner.mX <= 9)
        corner.mX = kHintEdge;
    if (corner.mY + height > screenHeight - kHintEdge)
        corner.mY = screenHeight - kHintEdge - height;
    else if (corner.mY <= 9)
        corner.mY = kHintEdge;
    return corner;
}

} // namespace

void MapScreen::CheckStoryButtonHilite(int n, Graphics* g, Image* image, int x, int y) {
    // n counts from 1: buttons 1 to 8 are the buildings and 9 is the billboard.
    if (n < 1 || n > kNumBuildingButtons)
        return;
    BuildingButton* button = mBuildingButtons[n - 1];
    // Nothing is highlighted and no hint is placed unless the button is visible and the mouse is
    // over it.
    if (button == nullptr || !button->mVisible || !button->mOver)
        return;
    if (image != nullptr) {
        // Redrawing the picture additively in grey brightens the building while it is hovered.
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->SetColorizeImages(true);
        g->SetColor(Color(128, 128, 128));
        g->DrawImage(image, x, y);
        g->SetColorizeImages(false);
        g->SetDrawMode(DRAW_MODE_NORMAL);
    }
    if (mHintBubble == nullptr)
        return;
    // Under the building's foot; where that lies on the level dialog (the hint is drawn over
    // it) or would have to move up over the building to stay on the screen (a building by the
    // bottom edge), over the building's top, then wholly above or below it, then beside it: the
    // first place clear of the dialog that the screen's top and bottom edges leave where it is.
    const int w = mHintBubble->mWidth;
    const int h = mHintBubble->mHeight;
    const int centreX = button->mX + (button->mWidth - w) / 2;
    const int centreY = button->mY + (button->mHeight - h) / 2;
    const int bottom = button->mY + button->mHeight;
    const TPoint<int> places[] = {{centreX, bottom - kHintOverlap}, {centreX, button->mY + kHintOverlap - h},
                                  {centreX, button->mY - h},        {centreX, bottom},
                                  {button->mX - w, centreY},        {button->mX + button->mWidth, centreY}};
    const bool dialogShown = mMapDialog != nullptr && mMapDialog->mVisible;
    TPoint<int> chosen;
    // The first candidate, clamped to the screen, is the fallback. A candidate that the clamp had
    // to move vertically is skipped, while a horizontal shift is accepted. Example: a button at y
    // 500 that is 80 high, with a hint 60 high on a 600-high screen, puts the first candidate at
    // 550; it overflows 590 and is moved to 530, so it is skipped, and the second candidate at 470
    // fits.
    for (size_t i = 0; i < sizeof(places) / sizeof(places[0]); ++i) {
        const TPoint<int> place = KeepHintOnScreen(places[i], w, h, mWidth, mHeight);
        if (i == 0)
            chosen = place;
        if (place.mY != places[i].mY)
            continue;
        // With the dialog hidden, the first candidate that fits vertically is taken.
        if (!dialogShown || !TRect<int>(place.mX, place.mY, w, h).Intersects(mMapDialog->GetRect())) {
            chosen = place;
            break;
        }
    }
    mHintBubble->MoveCorner(chosen.mX, chosen.mY);
    // Draw reads this flag after the buildings are drawn and then defers the priority 2 overlay
    // that draws the bubble.
    mShowHintBubble = true;
}

Image* MapScreen::GetBuildingPicture(int button, TPoint<int>* at) const {
    // button counts from 0 here. The billboard's index 8 returns nullptr and leaves *at unset;
    // otherwise at must point to storage.
    if (button < 0 || button >= kNumStages)
        return nullptr;
    const BuildingPlace& place = kBuildings[button];
    *at = TPoint<int>(place.mX, place.mY);
    return *place.mShiny;
}

void MapScreen::DrawShinyBuilding(Graphics* g, int stage, bool overlay) {
    if (stage < 1 || stage > kNumStages)
        return;
    const BuildingPlace& place = kBuildings[stage - 1];
    Image* image = *place.mShiny;
    if (image == nullptr)
        return;
    // While this stage is appearing, the normal pass only requests the priority 2 overlay, and the
    // overlay pass draws the zoom, so the building appears over the pips, the other buildings and
    // the sunbeam.
    if (mAppearStage == stage && mAppearCountdown > 0) {
        if (!overlay) {
            DeferOverlay(2);
            return;
        }
        // The alpha rises as the countdown falls. Example: a countdown of 25 gives 255 - 127 =
        // 128. At the full countdown of 50 the alpha is 0 and nothing is drawn.
        const int alpha = std::max(0, std::min(255, 255 - mAppearCountdown * 255 / kAppearTicks));
        const float scale = LinearCombineF(mAppearCountdown, 1.0f, 4.0f, kAppearTicks);
        if (alpha <= 0)
            return;
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, alpha));
        Transform transform;
        transform.Scale(scale, scale);
        // The scaled image is centred on the centre of its resting place.
        g->DrawImageTransformF(image, transform, place.mX + image->mWidth / 2.0f, place.mY + image->mHeight / 2.0f);
        g->SetColorizeImages(false);
        return;
    }
    g->DrawImage(image, place.mX, place.mY);
    // The hover highlight and hint are handled only on the normal, non-appearing draw.
    CheckStoryButtonHilite(stage, g, image, place.mX, place.mY);
}

bool MapScreen::DrawDirtyBuilding(Graphics* g, int stage, int x, int y) {
    // Returns true when it has shown a ruin, telling the caller to skip the restored building and
    // its decorations. Stages up to the active one, and the stage that is appearing, always return
    // false.
    if (stage <= mActiveStage || (mAppearStage == stage && mAppearCountdown > 0))
        return false;
    Image* image = stage >= 1 && stage <= kNumStages && kBuildings[stage - 1].mDingy != nullptr
                       ? *kBuildings[stage - 1].mDingy
                       : nullptr;
    if (image != nullptr)
        g->DrawImage(image, x, y);
    // Only the stage at the front of the dust queue shows dust, and only while the countdown is
    // between 0 and 199.
    if (!mDustQueue.empty() && mDustQueue.front() == stage && mDustCountdown < 200 && mDustCountdown >= 0 &&
        IMAGE_MAP_DUST != nullptr) {
        // The dust fades in over the first 20 ticks, holds, and fades out between ticks 180 and
        // 200; its cel steps every 20 ticks.
        const int alpha = LinearRamp4(mDustCountdown, 0, 255, 255, 0, 20, 180, 200);
        if (alpha >= 1) {
            const int cel = (mDustCountdown / 20) % Cels(IMAGE_MAP_DUST);
            const int w = image != nullptr ? image->mWidth : 0;
            const int h = image != nullptr ? image->mHeight : 0;
            // The dust is centred on the ruin. Without a ruin picture it is centred on the corner
            // itself.
            const int dx = x + (w - IMAGE_MAP_DUST->GetCelWidth()) / 2;
            const int dy = y + (h - IMAGE_MAP_DUST->GetCelHeight()) / 2;
            DrawWithAlpha(g, IMAGE_MAP_DUST, dx, dy, cel, alpha);
        }
    }
    return true;
}

void MapScreen::DrawTumbleweed(Graphics* g) {
    // The tumbleweed repeats every 800 ticks: it rolls during the first 400, from (548, 550) to
    // (450, 576), and is hidden for the rest. Example: at t 200 it is at (499, 563).
    const int t = mFrame % 800;
    if (t >= 400 || IMAGE_MAP_TUMBLEWEED == nullptr)
        return;
    const float p = t / 400.0f;
    const float x = 548.0f + (450.0f - 548.0f) * p;
    const float y = 550.0f + (576.0f - 550.0f) * p;
    const float spin = p * 10.0f;
    // b goes from 0 to 1 as a bounce and lifts the tumbleweed by up to 10 pixels; it also spins
    // through 10 radians over the roll.
    const float b = std::sin(spin + 2.0f) * 0.5f + 0.5f;
    // The tumbleweed fades in over the first 40 ticks and out over the last 40.
    const float f = t < 40 ? t / 40.0f : (t > 360 ? (400 - t) / 40.0f : 1.0f);
    if (f <= 0.0f)
        return;
    if (IMAGE_MAP_TUMBLEWEED_SHADOW != nullptr) {
        // The shadow is strongest, at 255, when the tumbleweed is on the ground and weakest, at
        // 80, at the top of a bounce, scaled by the fade.
        const int shadow = static_cast<int>(std::max(0.0f, std::min(255.0f, (1.0f - b) * 175.0f + 80.0f)) * f);
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, shadow));
        DrawCentred(g, IMAGE_MAP_TUMBLEWEED_SHADOW, x, y + 8.0f,
                    TRect<int>(0, 0, IMAGE_MAP_TUMBLEWEED_SHADOW->mWidth, IMAGE_MAP_TUMBLEWEED_SHADOW->mHeight));
        g->SetColorizeImages(false);
    }
    if (f < 1.0f) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, static_cast<int>(255.0f * f)));
    }
    Transform transform;
    transform.Translate(0.0f, -2.0f);
    transform.RotateRad(spin);
    g->DrawImageTransformF(IMAGE_MAP_TUMBLEWEED, transform, x, y - 10.0f * b);
    g->SetColorizeImages(false);
}

void MapScreen::DrawCityLights(Graphics* g) {
    Image* image = IMAGE_MAP_CITY_LIGHTS;
    if (image == nullptr)
        return;
    // Each 250-tick half of the 500-tick cycle holds one cel for 200 ticks and then cross-fades to
    // the other over 50 ticks. The first half goes from cel 0 to cel 1 and the second half back
    // again. Example: at t 225, a is 25 × 255 / 50 = 127, so cel 0 is drawn at 128 and cel 1 at
    // 127.
    const int t = mFrame % 500;
    const int h = t > 249 ? 1 : 0;
    const int u = t - 250 * h;
    const int other = std::min(1 - h, Cels(image) - 1);
    const int cel = std::min(h, Cels(image) - 1);
    if (u < 200) {
        g->DrawImageCel(image, 20, 268, cel);
        return;
    }
    const int a = (u - 200) * 255 / 50;
    DrawWithAlpha(g, image, 20, 268, cel, 255 - a);
    DrawWithAlpha(g, image, 20, 268, other, a);
}

void MapScreen::DrawCircusExtras(Graphics* g) {
    // Balloons start at ticks 0, 100, 250, 400 and 475 of the 700-tick cycle, and each lasts 200
    // ticks. The yellow balloon at (511, 99) is launched twice, and its two flights overlap
    // between ticks 475 and 449 + 200... more exactly, the second flight starts while the first is
    // still airborne between ticks 475 and 449 are not both live; the two flights cover ticks
    // 250–449 and 475–674.
    const int t = mFrame % 700;
    DrawBalloon(g, IMAGE_MAP_BALLOON_PURPLE, 459, 99, t);
    DrawBalloon(g, IMAGE_MAP_BALLOON_GREEN, 502, 99, t - 100);
    DrawBalloon(g, IMAGE_MAP_BALLOON_YELLOW, 511, 99, t - 250);
    DrawBalloon(g, IMAGE_MAP_BALLOON_RED, 456, 99, t - 400);
    DrawBalloon(g, IMAGE_MAP_BALLOON_YELLOW, 511, 99, t - 475);
    DrawFlag(g, IMAGE_MAP_FLAG_ORANGE, 487, 38, mFrame);
}

void MapScreen::DrawCircusBall(Graphics* g) {
    Image* ball = IMAGE_MAP_CIRCUS_BALL;
    if (ball == nullptr)
        return;
    const int t = mFrame % 150;
    // The phase is wrapped into [0, π] and its sine gives a height from 0 to 1, so the ball rises
    // up to 25 pixels. At t 0 the phase is 2.98, just under π, so the ball starts near the ground
    // and touches it at about t 7.5, where the phase wraps to 0.
    double phase = t / 150.0 * kPi + 2.9845130;
    if (phase > kPi)
        phase -= kPi;
    const float h = static_cast<float>(std::sin(phase));
    if (IMAGE_MAP_TUMBLEWEED_SHADOW != nullptr) {
        const int alpha = static_cast<int>(std::max(0.0f, std::min(255.0f, (1.0f - h) * 175.0f + 80.0f)));
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, alpha));
        DrawCentred(g, IMAGE_MAP_TUMBLEWEED_SHADOW, 536.0f, 108.0f,
                    TRect<int>(0, 0, IMAGE_MAP_TUMBLEWEED_SHADOW->mWidth, IMAGE_MAP_TUMBLEWEED_SHADOW->mHeight));
        g->SetColorizeImages(false);
    }
    // The ball's cels play only during the first 50 ticks of each bounce; the rest of the bounce
    // holds cel 0.
    const int cel = t < 50 ? std::min(t * Cels(ball) / 50, Cels(ball) - 1) : 0;
    DrawCentred(g, ball, 536.0f, 104.0f - 25.0f * h, ball->GetCelRect(cel));
}

void MapScreen::DrawBuildings(Graphics* g) {
    // Stages are drawn from back to front. For each stage from 2 to 8, dirty() draws the ruin
    // first, and only when there is no ruin are the restored building and its decorations drawn.
    // Decorations are left out while their own building is appearing.
    auto appearing = [this](int stage) { return mAppearStage == stage && mAppearCountdown > 0; };
    auto dirty = [&](int stage) {
        const BuildingPlace& place = kBuildings[stage - 1];
        return DrawDirtyBuilding(g, stage, place.mDingyX, place.mDingyY);
    };

    // The first diner, with its flickering sign.
    DrawShinyBuilding(g, 1, false);
    if (!appearing(1)) {
        // Lights 3 to 5 switch the diner sign's letters: each letter is drawn only while its
        // light's state is 0.
        if (mLights[3].mState == 0 && IMAGE_MAP_DINER_FRITTO != nullptr)
            g->DrawImage(IMAGE_MAP_DINER_FRITTO, 300, 95);
        if (mLights[4].mState == 0 && IMAGE_MAP_DINER_RUZA != nullptr)
            g->DrawImage(IMAGE_MAP_DINER_RUZA, 332, 92);
        if (mLights[5].mState == 0 && IMAGE_MAP_DINER_2 != nullptr)
            g->DrawImage(IMAGE_MAP_DINER_2, 353, 91);
    }

    if (!dirty(2)) {
        DrawShinyBuilding(g, 2, false);
        if (!appearing(2) && IMAGE_MAP_BOAT != nullptr)
            g->DrawImageCel(IMAGE_MAP_BOAT, 740, 300, (mFrame / 10) % Cels(IMAGE_MAP_BOAT));
    }

    if (!dirty(3)) {
        DrawShinyBuilding(g, 3, false);
        if (!appearing(3))
            DrawTumbleweed(g);
    }

    if (!dirty(4)) {
        DrawShinyBuilding(g, 4, false);
        if (!appearing(4))
            DrawCityLights(g);
    }

    if (!dirty(5)) {
        // The balloons are drawn before the tent so they pass behind it, and the ball is drawn
        // after the tent so it stays in front.
        if (!appearing(5))
            DrawCircusExtras(g);
        DrawShinyBuilding(g, 5, false);
        if (!appearing(5))
            DrawCircusBall(g);
    }

    // Each wave plays its animation once at the start of its own period (420, 400 or 450 ticks)
    // and is hidden for the rest of the period.
    if (mWaveAnim2 != nullptr && IMAGE_MAP_WAVE2 != nullptr && mFrame % 420 < mWaveAnim2->mTotalAnimTime)
        g->DrawImageCel(IMAGE_MAP_WAVE2, 470, 340,
                        std::min(mWaveAnim2->GetCel(mFrame % 420), Cels(IMAGE_MAP_WAVE2) - 1));
    if (!dirty(6)) {
        if (!appearing(6)) {
            DrawFlag(g, IMAGE_MAP_FLAG_WHITE, 667, 39, mFrame);
            DrawFlag(g, IMAGE_MAP_FLAG_ORANGE, 622, 25, mFrame);
            DrawFlag(g, IMAGE_MAP_FLAG_WHITE, 577, 39, mFrame);
        }
        DrawShinyBuilding(g, 6, false);
    }
    // This one point is drawn again after the sports bar, while it is active, so it shows over
    // that building.
    if (mMapPoints.size() >= 76 && mMapPoints[75].mActive)
        DrawPip(g, mMapPoints[75]);

    // Each fish jumps only once the stage beyond the first, sixth or seventh has been reached.
    if (mActiveStage > 1)
        DrawFish(g, 745, 380, (mFrame + 50) % 400);
    if (mActiveStage > 6)
        DrawFish(g, 300, 300, (mFrame + 300) % 450);
    if (mWaveAnim != nullptr && IMAGE_MAP_WAVE2 != nullptr && mFrame % 400 < mWaveAnim->mTotalAnimTime)
        g->DrawImageCel(IMAGE_MAP_WAVE2, 728, 450, std::min(mWaveAnim->GetCel(mFrame % 400), Cels(IMAGE_MAP_WAVE2) - 1));
    if (!dirty(7)) {
        if (IMAGE_MAP_TIKI_PALM != nullptr) {
            const int cels = Cels(IMAGE_MAP_TIKI_PALM);
            // The palm plays its cels forwards, then again from cel 1, then holds cel 0 for the
            // rest of the 500 ticks. Example: with 20 cels, step 25 shows cel 6 and step 45 shows
            // cel 0.
            int c = (mFrame % 500) / 10;
            if (c >= cels) {
                c = c - cels + 1;
                if (c >= cels)
                    c = 0;
            }
            g->DrawImageCel(IMAGE_MAP_TIKI_PALM, 618, 450, c);
        }
        DrawShinyBuilding(g, 7, false);
        if (!appearing(7) && IMAGE_MAP_TIKI_FLAME != nullptr) {
            const int cel = (mFrame / 10) % Cels(IMAGE_MAP_TIKI_FLAME);
            g->DrawImageCel(IMAGE_MAP_TIKI_FLAME, 602, 507, cel);
            g->DrawImageCel(IMAGE_MAP_TIKI_FLAME, 669, 493, cel);
        }
    }

    if (mWaveAnim != nullptr && IMAGE_MAP_WAVE2 != nullptr && mFrame % 450 < mWaveAnim->mTotalAnimTime)
        g->DrawImageCel(IMAGE_MAP_WAVE2, 50, 540, std::min(mWaveAnim->GetCel(mFrame % 450), Cels(IMAGE_MAP_WAVE2) - 1));
    if (mActiveStage > 7)
        DrawFish(g, 86, 520, (mFrame + 200) % 510);
    if (!dirty(8)) {
        DrawShinyBuilding(g, 8, false);
        if (!appearing(8)) {
            DrawLantern(g, IMAGE_MAP_LANTERN_MEDIUM, 30, 434, mFrame, 310, 19);
            DrawLantern(g, IMAGE_MAP_LANTERN_BIG, 62, 449, mFrame + 30, 320, 20);
            DrawLantern(g, IMAGE_MAP_LANTERN_MEDIUM, 90, 453, mFrame + 50, 330, 21);
            DrawLantern(g, IMAGE_MAP_LANTERN_SMALL, 116, 446, mFrame + 70, 340, 22);
        }
    }

    // The billboard is drawn last, over every building.
    DrawBillboard(g);
}

bool MapScreen::IsBillboardBulbLit(int i) const {
    const int curLevel = mProfile != nullptr ? mProfile->GetCurMaxLevel() : 0;
    // At the final level, the first 150 ticks of every 300 flash all the bulbs together, lit
    // during ticks 25–49, 75–99 and 125–149. At other times, and below the final level, even and
    // odd bulbs take turns every 20 ticks.
    if (curLevel >= kFinalLevel && mFrame % 300 < 150)
        return ((mFrame % 300) / 25) % 2 == 1;
    return i % 2 == (mFrame / 20) % 2;
}

void MapScreen::DrawBillboardLights(Graphics* g) {
    if (IMAGE_MAP_BILLBOARD_LIGHT == nullptr)
        return;
    for (int i = 0; i < kNumBulbs; ++i) {
        if (IsBillboardBulbLit(i))
            g->DrawImage(IMAGE_MAP_BILLBOARD_LIGHT, kBulbs[i][0], kBulbs[i][1]);
    }
}

void MapScreen::DrawBillboard(Graphics* g) {
    if (IMAGE_MAP_BILLBOARD != nullptr) {
        g->DrawImage(IMAGE_MAP_BILLBOARD, 11, 26);
        // The billboard is button 9, and its own picture serves as its highlight.
        CheckStoryButtonHilite(9, g, IMAGE_MAP_BILLBOARD, 11, 26);
    }
    DrawBillboardLights(g);
    // Lights 0 to 2 switch the three parts of the billboard's sign, in the same way as the diner's
    // letters.
    if (mLights[0].mState == 0 && IMAGE_MAP_BILLBOARD_FRITTO != nullptr)
        g->DrawImage(IMAGE_MAP_BILLBOARD_FRITTO, 25, 37);
    if (mLights[1].mState == 0 && IMAGE_MAP_BILLBOARD_RUZA != nullptr)
        g->DrawImage(IMAGE_MAP_BILLBOARD_RUZA, 125, 35);
    if (mLights[2].mState == 0 && IMAGE_MAP_BILLBOARD_2 != nullptr)
        g->DrawImage(IMAGE_MAP_BILLBOARD_2, 184, 38);

    int money = mProfile != nullptr ? mProfile->GetMoneyTotal() : 0;
    if (gMapDebugMoney >= 0)
        money = gMapDebugMoney;
    g->SetColor(kBillboardText);
    constexpr int kBoxX = 46;
    constexpr int kBoxWidth = 136;
    constexpr int kCentreX = 114;
    // The list is rebuilt on every draw, one rectangle for each line actually written.
    mBillboardTextRects.clear();
    // Where a line centred on the board at this baseline is written.
    auto centredLine = [this](Font* font, const std::string& text, int baseline) {
        const int width = font->StringWidth(text);
        mBillboardTextRects.emplace_back(kCentreX - width / 2, baseline - font->GetAscent(), width, font->GetHeight());
    };
    // Without the medium font the total is skipped and mediumHeight stays 0, so the rank text
    // moves up.
    int mediumHeight = 0;
    if (FONT_MEDIUM != nullptr) {
        g->SetFont(FONT_MEDIUM);
        const std::string total = StrSub(560, GetMoneyString(money, true));
        DrawCenteredString(g, total, kCentreX, 80 + FONT_MEDIUM->GetAscent());
        centredLine(FONT_MEDIUM, total, 80 + FONT_MEDIUM->GetAscent());
        mediumHeight = FONT_MEDIUM->GetHeight();
    }
    int next = -1;
    const std::string title =
        GetFrittoRankEx(mProfile != nullptr ? mProfile->mCurStory : 0, money, &next, nullptr, nullptr, nullptr);
    // Without the tiny font, only the total's rectangle is recorded.
    if (FONT_TINY == nullptr)
        return;
    g->SetFont(FONT_TINY);
    const std::string rank = StrSub(561, title);
    int top = 80 + mediumHeight + 2;
    const int rankHeight = g->GetWordWrappedHeight(kBoxWidth, rank, 12);
    // A rank text shorter than 36 pixels is moved down 6 pixels.
    if (rankHeight < 36)
        top += 6;
    WriteWordWrapped(g, TRect<int>(kBoxX, top, kBoxWidth, 0), rank, 12, 0);
    mBillboardTextRects.emplace_back(kBoxX, top, kBoxWidth, rankHeight);
    // The next-rank line is written only when GetFrittoRankEx reports a next threshold, which it
    // leaves at -1 otherwise.
    if (next >= 0) {
        const std::string nextRank = StrSub(562, GetMoneyString(next, true));
        DrawCenteredString(g, nextRank, kCentreX, 153);
        centredLine(FONT_TINY, nextRank, 153);
    }
}

} // namespace Tolo
