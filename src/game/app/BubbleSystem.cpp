#include "game/app/BubbleSystem.h"

namespace Tolo {

BubbleSystem::BubbleSystem(int x, int y, int width, int height, int numSmall, int numLarge, float riseSpeed,
                           float riseVariance, int shadeBase, int shadeRange)
    : mX(x), mY(y), mWidth(width), mHeight(height), mTargetSmall(numSmall), mTargetLarge(numLarge), mNumSmall(0),
      mNumLarge(0), mShadeBase(shadeBase), mShadeRange(shadeRange), mRiseSpeed(riseSpeed),
      mRiseVariance(riseVariance) {
    // OUTLINE: fills the area with its small, then its large bubbles.
}

BubbleSystem::~BubbleSystem() = default;

void BubbleSystem::Draw(Graphics*) {
    // OUTLINE: draws every bubble additively in its grey.
}

void BubbleSystem::Update() {
    // OUTLINE: sways and raises the bubbles and replaces those that left the area.
}

} // namespace Tolo
