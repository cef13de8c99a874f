// A text that drifts and fades out: money gained, notices on the board.
#pragma once

#include "core/RefCount.h"

#include <string>

namespace Tolo {

class Graphics;

class FloatingText : public RefCount {
public:
    FloatingText();
    ~FloatingText() override;

    // The text's width in its font.
    void CalcWidth();
    // For a text used alone; false once its life is over.
    bool Update();
    void Draw(Graphics* g);

    int mAge;  // negative: a delay
    int mLife; // 0 or less: endless
    float mX, mY;
    float mVelX, mVelY; // pixels per tick
    std::string mText;
    int mColor;       // 0xRRGGBB
    int mShadowColor; // 0xRRGGBB; 0: no shadow
    int mWidth;
    int mFont; // a resource id
};

} // namespace Tolo
