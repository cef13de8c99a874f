// Plays a short cel animation again and again, with a random pause between the runs in
// which nothing is shown; the story's closing pictures use it.
#pragma once

#include <string>

namespace Tolo {

class AnimInfo;
class Graphics;
class Image;

class AnimHelper {
public:
    AnimHelper() = default;
    AnimHelper(const AnimHelper&) = delete;
    AnimHelper& operator=(const AnimHelper&) = delete;
    virtual ~AnimHelper();

    void InitImage(Image* image, int x, int y);
    // text: "once", "pingpong" (letter case ignored) or a cel list such as "1,2,3:20".
    // A frameDelay of 0 or less keeps the current one.
    void InitAnimInfo(const std::string& text, int pauseMin, int pauseRange, int frameDelay);
    // Appends the cels of a list (counted from 1) to the animation.
    void InitAnimInfoFromString(const std::string& text);
    void InitCountdown();
    // One tick; true when the cel shown changed.
    bool Update();
    void Draw(Graphics* g);

    Image* mImage = nullptr;       // not owned
    AnimInfo* mAnimInfo = nullptr; // owned
    int mCel = -1;                 // -1 shows nothing
    int mNumCels = 0;
    int mX = 0;
    int mY = 0;
    int mFrameDelay = 8;
    int mFrame = 0;     // ticks into the current run
    int mCountdown = 0; // pause ticks left before the next run
    int mPauseMin = 0;
    int mPauseRange = 0;
};

} // namespace Tolo
