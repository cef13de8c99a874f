// One picture of a machine or a meter at a fixed point: a vertical strip of cels that is
// drawn still, as one cel, or played over the length of a fill with an optional loop.
#pragma once

#include "core/RefCount.h"
#include "core/TRect.h"

namespace Tolo {

class Graphics;
class Image;

class ImageInfo : public RefCount {
public:
    static constexpr int kNoLoop = -1;
    static constexpr int kDefaultSpeed = 60;

    ImageInfo() = default;
    // The image's cel rows become numCels; the loop range is checked as SetLoop does.
    ImageInfo(Image* image, int x, int y, int numCels, int loopStart, int loopEnd, bool showIdle);

    void SetNumFrames(int n);
    // An end of -1 means the last cel; a range that ends at or before its start is dropped.
    void SetLoop(int start, int end);

    void Draw(Graphics* g);
    // Nothing for a cel at or past the last.
    void DrawCel(Graphics* g, int cel);
    void DrawLoop(Graphics* g, int n);
    void DrawAnim(Graphics* g, float fraction);
    // The cel for time ticks into an animation of total ticks: the intro, whole loops
    // stretched over the middle and the outro ending exactly at total.
    void DrawAnim(Graphics* g, int time, int total);
    // The cel DrawAnim (g, time, total) draws; a cel outside 0 to mNumCels - 1 means none.
    int GetAnimCel(int time, int total) const;

    TRect<int> GetBounds() const;
    // A rectangle of negative width is taken as empty.
    void DoUnion(TRect<int>& r) const;
    // Whether the first cel, where it stands, shows the point: a pixel at least half opaque.
    bool Covers(int x, int y) const;

    Image* mImage = nullptr; // not owned
    int mX = 0;
    int mY = 0;
    int mNumCels = 1;
    int mLoopStart = kNoLoop;
    int mLoopEnd = kNoLoop;
    int mSpeed = kDefaultSpeed; // cels per 100 ticks
    bool mShowIdle = false;
};

} // namespace Tolo
