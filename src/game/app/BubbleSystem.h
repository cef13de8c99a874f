// Rising bubbles in a rectangle: the fizz of drinks and drink machines.
#pragma once

#include "core/RefCount.h"

#include <list>

namespace Tolo {

class Graphics;

class BubbleSystem : public RefCount {
public:
    struct Bubble {
        float mX = 0.0f;
        float mY = 0.0f;
        float mSpeed = 0.0f; // vertical, negative upwards
        bool mLarge = false;
        int mShade = 0;
        int mPhase = 0; // 0..9999
    };

    // The area is relative to the translated drawing origin; shades are grey levels.
    BubbleSystem(int x, int y, int width, int height, int numSmall, int numLarge, float riseSpeed,
                 float riseVariance, int shadeBase, int shadeRange);
    ~BubbleSystem() override;

    virtual void Draw(Graphics* g);
    virtual void Update();

    // A new bubble anywhere in the area, or at its bottom row; small or large.
    void GenerateBubble(bool small, bool anywhere);
    // Moves the area and every bubble.
    void Translate(int dx, int dy);

    int mX, mY, mWidth, mHeight;
    std::list<Bubble> mBubbles;
    int mTargetSmall, mTargetLarge;
    int mNumSmall, mNumLarge;
    int mShadeBase, mShadeRange;
    float mRiseSpeed, mRiseVariance;
};

} // namespace Tolo
