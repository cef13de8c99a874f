// A speech bubble: a word-wrapped text in a box, rendered once into an image, growing in
// and shrinking out.
#pragma once

#include "core/RefCount.h"
#include "core/TRect.h"

#include <string>

namespace Tolo {

class Graphics;
class MemoryImage;

class BubbleText : public RefCount {
public:
    BubbleText();
    ~BubbleText() override;

    // Lays the text out in a box at (x, y) and renders it; a height of 0 sizes the box to
    // the text within the width.
    void Init(const std::string& text, int x, int y, int width, int height);
    void MoveCorner(int x, int y);
    void MoveCenter(int x, int y);
    // The bubble shows up the frames late.
    void DoIntro(int frames);
    // A bubble still waiting out its intro starts growing in now.
    void ShowNow();
    void DoExit();
    void Update();
    bool IsFinished() const;
    // Whether the bubble changes in this frame: while it grows in and while it shrinks out.
    bool IsDirty() const;
    // 0 while not shown.
    float GetScale() const;
    void Draw(Graphics* g);
    TRect<int> GetRect() const;

    std::string mText;
    int mLeft, mTop, mWidth, mHeight; // the box
    int mFrame;     // negative: the intro delay
    int mExitFrame; // 0: not exiting
    int mCenterX, mCenterY;
    int mJustification; // for the word wrapper; centred by default
    int mMaxWidth;      // 0: none
    bool mSmallFont;
    bool mGrow;
    MemoryImage* mImage; // owned; made on first need
};

} // namespace Tolo
