#include "graphics/software/FilteredStretchCache.h"

namespace Tolo {

namespace {

// Fills a new image with the filter's result, as the route's temporary image.
void Resample(MemoryImage& picture, Image* src, const TRect<double>& s, int width, int height) {
    picture.Create(width, height);
    // Taken as having both, which spares the scan: the blit's opaque copy and its white
    // run blend store the same words where no alpha lies between 0 and 255.
    picture.SetImageMode(true, true);
    picture.SlowStretchBlt(src, TRect<int>(0, 0, width, height), s, Color::White, DRAW_MODE_NORMAL);
}

} // namespace

void MemoryImage::FreeFilteredStretch() {
    delete mFilteredStretch;
    mFilteredStretch = nullptr;
}

MemoryImage* FilteredResample(Image* src, const TRect<double>& s, int width, int height, const NativeDisplay* display,
                              ToloAppBase* app, std::unique_ptr<MemoryImage>& scratch) {
    auto* memory = dynamic_cast<MemoryImage*>(src);
    if (memory == nullptr) {
        scratch = std::make_unique<MemoryImage>(app);
        Resample(*scratch, src, s, width, height);
        return scratch.get();
    }
    FilteredStretchCache* cache = memory->mFilteredStretch;
    if (cache != nullptr && cache->mSource == s && cache->mWidth == width && cache->mHeight == height &&
        cache->mDisplay == display)
        return &cache->mPicture;
    memory->FreeFilteredStretch();
    auto made = std::make_unique<FilteredStretchCache>();
    made->mSource = s;
    made->mWidth = width;
    made->mHeight = height;
    made->mDisplay = display;
    Resample(made->mPicture, src, s, width, height);
    memory->mFilteredStretch = made.release();
    return &memory->mFilteredStretch->mPicture;
}

} // namespace Tolo
