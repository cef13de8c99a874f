// The filtered stretch's resampled picture of a source image, kept with the source so that
// drawing the same part at the same size again is a plain blit of the kept picture.
#pragma once

#include "core/TRect.h"
#include "graphics/MemoryImage.h"

#include <memory>

namespace Tolo {

class Image;
class NativeDisplay;

struct FilteredStretchCache {
    TRect<double> mSource; // the part of the source that was resampled
    int mWidth = 0;        // the size it was resampled to
    int mHeight = 0;
    const NativeDisplay* mDisplay = nullptr; // the display whose format its blits use
    // Unregistered: the application's image walks must not meet it, and its source frees it.
    MemoryImage mPicture{static_cast<ToloAppBase*>(nullptr)};
};

// The part s of src resampled by the filter to width x height, to be blitted onto an image
// of display. A software source keeps the picture until its pixels next change (a drawing
// on its surface included) and hands it out again for the same part, size and display; any
// other source's picture is made in scratch, registered with app. The colour and mode play
// no part here: they apply in the blit that follows.
MemoryImage* FilteredResample(Image* src, const TRect<double>& s, int width, int height, const NativeDisplay* display,
                              ToloAppBase* app, std::unique_ptr<MemoryImage>& scratch);

} // namespace Tolo
