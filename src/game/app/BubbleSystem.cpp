/*
 * Simulates fizz in a rectangle: the constructor scatters the target numbers of small and large
 * bubbles over the whole area, and Update sways each bubble sideways, lifts it by its speed,
 * removes it at the top edge and spawns replacements on the bottom row. Draw paints them
 * additively in grey. mNumSmall and mNumLarge track the list's contents so Update knows how many
 * to replace.
 */
#include "game/app/BubbleSystem.h"

#include "game/kitchen/BoardGlobals.h"
#include "graphics/Color.h"
#include "graphics/DrawMode.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"

#include <cmath>
#include <cstdlib>

namespace Tolo {

namespace {

constexpr float kSway = 0.03f;
// Degrees to radians: the sway angle in degrees is the bubble's phase plus gLevelTime.
constexpr double kDegrees = 3.14159265358979323846 / 180.0;
constexpr int kPhases = 10000;
// Speeds take riseSpeed plus up to 999/1000 of riseVariance: with 0.5 and 0.2 and a draw of 500 a
// bubble rises 0.6 per update, stored as -0.6.
constexpr int kVariances = 1000;

// The fizz uses the C library's generator, apart from the game's own.
int CRandom(int range) { return range > 0 ? std::rand() % range : 0; }

} // namespace

BubbleSystem::BubbleSystem(int x, int y, int width, int height, int numSmall, int numLarge, float riseSpeed,
                           float riseVariance, int shadeBase, int shadeRange)
    : mX(x), mY(y), mWidth(width), mHeight(height), mTargetSmall(numSmall), mTargetLarge(numLarge), mNumSmall(0),
      mNumLarge(0), mShadeBase(shadeBase), mShadeRange(shadeRange), mRiseSpeed(riseSpeed),
      mRiseVariance(riseVariance) {
    for (int i = 0; i < mTargetSmall; ++i)
        GenerateBubble(true, true);
    for (int i = 0; i < mTargetLarge; ++i)
        GenerateBubble(false, true);
}

BubbleSystem::~BubbleSystem() = default;

void BubbleSystem::GenerateBubble(bool small, bool anywhere) {
    Bubble bubble;
    bubble.mLarge = !small;
    // CRandom yields 0 to range-1, or 0 for an empty range; base 100 and range 50 give shades 100
    // to 149.
    bubble.mShade = mShadeBase + CRandom(mShadeRange);
    bubble.mSpeed = -(mRiseSpeed + mRiseVariance * static_cast<float>(CRandom(kVariances)) / kVariances);
    bubble.mPhase = CRandom(kPhases);
    bubble.mX = static_cast<float>(mX + CRandom(mWidth));
    bubble.mY = static_cast<float>(anywhere ? mY + CRandom(mHeight) : mY + mHeight - 1);
    mBubbles.push_back(bubble);
    if (small)
        ++mNumSmall;
    else
        ++mNumLarge;
}

void BubbleSystem::Update() {
    const float left = static_cast<float>(mX);
    const float right = static_cast<float>(mX + mWidth);
    for (auto it = mBubbles.begin(); it != mBubbles.end();) {
        Bubble& bubble = *it;
        bubble.mX += kSway * static_cast<float>(std::sin((bubble.mPhase + gLevelTime) * kDegrees));
        // Clamping keeps the sway from carrying a bubble past the area's sides.
        if (bubble.mX < left)
            bubble.mX = left;
        if (bubble.mX > right)
            bubble.mX = right;
        bubble.mY += bubble.mSpeed;
        // A bubble is gone once it reaches or passes the area's top, and its size's count drops.
        if (bubble.mY <= static_cast<float>(mY)) {
            if (bubble.mLarge)
                --mNumLarge;
            else
                --mNumSmall;
            it = mBubbles.erase(it);
        } else {
            ++it;
        }
    }
    while (mNumSmall < mTargetSmall)
        GenerateBubble(true, false);
    while (mNumLarge < mTargetLarge)
        GenerateBubble(false, false);
}

void BubbleSystem::Draw(Graphics* g) {
    g->PushState();
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->SetColorizeImages(true);
    // The bubble image is used only in 3D mode and when loaded; otherwise 1 or 2 pixel squares
    // centred on the bubble are filled.
    const bool smooth = g->mIs3D && IMAGE_SIMPLEBUBBLES != nullptr;
    for (const Bubble& bubble : mBubbles) {
        g->SetColor(Color(bubble.mShade, bubble.mShade, bubble.mShade));
        if (smooth) {
            const TRect<int> source = bubble.mLarge ? TRect<int>(1, 3, 2, 2) : TRect<int>(1, 1, 1, 1);
            g->DrawImageF(IMAGE_SIMPLEBUBBLES, bubble.mX, bubble.mY, source);
        } else {
            const int side = bubble.mLarge ? 2 : 1;
            const float half = static_cast<float>(side) / 2.0f;
            g->FillRect(static_cast<int>(bubble.mX - half), static_cast<int>(bubble.mY - half), side, side);
        }
    }
    g->PopState();
}

void BubbleSystem::Translate(int dx, int dy) {
    mX += dx;
    mY += dy;
    for (Bubble& bubble : mBubbles) {
        bubble.mX += static_cast<float>(dx);
        bubble.mY += static_cast<float>(dy);
    }
}

} // namespace Tolo
