// The frame as the player sees it, pixel by pixel: at each pixel of the window the picture
// drawn last where it is opaque enough to be seen, and the part of the game (a station, a
// seat's customer or order bubble, the lesson's box) that drew it. The lesson walker samples
// what a step's words name over the pixels it shows, and measures what a lesson box covers.
#pragma once

#include "core/TRect.h"

#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

class HarnessApp;

namespace LessonWalk {

struct SeenPicture {
    std::string mName; // the picture's resource, or "(made WxH)"
    std::string mPart; // the innermost "station:ID", "seat:N:customer", "seat:N:order" or "lesson"; else empty
    TRect<int> mRect;  // where it was drawn, within its clip
    // Whether it is part of the thing that drew it, for sampling: the belt's mask over the
    // robot's chute hides what passes under it but is no part of any station's body.
    bool mPartOfThing = true;
};

class FramePixels {
public:
    // Draws the frame as the window shows it; withLesson false leaves the lesson's box out,
    // to tell what it lies over.
    FramePixels(HarnessApp& app, bool withLesson);

    // The picture seen at the point (an index into Pictures()), or -1.
    int PictureAt(int x, int y) const;
    const std::vector<SeenPicture>& Pictures() const { return mPictures; }
    // Where the picture is seen: up to grid x grid points, in each cell of its rectangle the
    // pixel nearest the cell's middle where it is the picture seen, and seen around it too
    // (a soft edge is no place to click): one it shows clearly (at least half opaque) where
    // the cell has one, else one it shows faintly. None where it is hidden.
    std::vector<TPoint<int>> Samples(int picture, int grid) const;
    // The pixels within the rectangle where a picture of the part is seen.
    int CountPart(const std::string& part, const TRect<int>& rect) const;

private:
    friend class PixelRecorder;
    int mWidth = 0, mHeight = 0;
    std::vector<int> mOwner;
    std::vector<bool> mClear; // the picture seen there shows clearly
    std::vector<SeenPicture> mPictures;
};

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
