/*
 * Keeps an Image with its cel count, place and loop range, and picks the cel to draw. The
 * constructor sets the count before the loop because SetLoop fills an open loop end from mNumCels.
 * Every cel drawn goes through DrawCel, which skips cels at or past the count.
 */
#include "game/items/ImageInfo.h"

#include "core/Ramps.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/MemoryImage.h"

#include <algorithm>
#include <cstdint>

namespace Tolo {

ImageInfo::ImageInfo(Image* image, int x, int y, int numCels, int loopStart, int loopEnd, bool showIdle)
    : mImage(image), mX(x), mY(y), mShowIdle(showIdle) {
    SetNumFrames(numCels);
    SetLoop(loopStart, loopEnd);
}

void ImageInfo::SetNumFrames(int n) {
    mNumCels = n;
    if (mImage != nullptr)
        mImage->mCelRows = n;
}

void ImageInfo::SetLoop(int start, int end) {
    mLoopStart = start;
    mLoopEnd = end;
    if (start == kNoLoop)
        return;
    if (mLoopEnd == kNoLoop)
        mLoopEnd = mNumCels;
    if (mLoopEnd <= mLoopStart) {
        mLoopStart = kNoLoop;
        mLoopEnd = kNoLoop;
    }
}

void ImageInfo::Draw(Graphics* g) {
    if (mNumCels < 2)
        g->DrawImage(mImage, mX, mY);
    else
        g->DrawImageCel(mImage, mX, mY, 0);
}

void ImageInfo::DrawCel(Graphics* g, int cel) {
    if (cel < mNumCels)
        g->DrawImageCel(mImage, mX, mY, cel);
}

void ImageInfo::DrawLoop(Graphics* g, int n) {
    if (mNumCels > 0)
        DrawCel(g, n % mNumCels);
}

void ImageInfo::DrawAnim(Graphics* g, float fraction) {
    // A fraction of 1 would give mNumCels, one past the last cel, so it is capped: 4 cels at 0.5
    // give cel 2, and at 1 give cel 3.
    const int cel = std::min(static_cast<int>(static_cast<float>(mNumCels) * fraction), mNumCels - 1);
    DrawCel(g, cel);
}

int ImageInfo::GetAnimCel(int time, int total) const {
    // A fill of no length is already over: its last cel, and no division by it.
    if (total < 1)
        return mNumCels - 1;
    if (mLoopStart == kNoLoop || total < mNumCels)
        return static_cast<int>((static_cast<long long>(mNumCels) * time) / total);

    // Time and total are measured in cel steps at mSpeed: the default 60 turns 100 ticks into 60
    // steps.
    const int a = (time * mSpeed) / 100;
    const int b = (total * mSpeed) / 100;
    if (a < mLoopStart)
        return a;
    const int remaining = b - a;
    const int outro = mNumCels - mLoopEnd;
    if (remaining > outro) {
        const int loopLength = mLoopEnd - mLoopStart;
        const int loopSteps = b - mLoopStart - outro;
        // Whole loops, rounded up, squeezed or stretched over the steps before the outro.
        const int wholeLoops = loopLength * ((loopLength + loopSteps - 1) / loopLength);
        const int phase = LinearCombine(a - mLoopStart, 0, wholeLoops, loopSteps);
        return mLoopStart + phase % loopLength;
    }
    // In the outro the cel counts up to the last one: with 10 cels, loop end 6 and 60 steps in
    // all, step 57 leaves 3 and shows cel 7.
    return std::clamp(mNumCels - remaining, 0, mNumCels - 1);
}

void ImageInfo::DrawAnim(Graphics* g, int time, int total) { DrawCel(g, GetAnimCel(time, total)); }

TRect<int> ImageInfo::GetBounds() const {
    if (mImage == nullptr)
        return TRect<int>(mX, mY, 0, 0);
    return TRect<int>(mX, mY, mImage->GetCelWidth(), mImage->GetCelHeight());
}

void ImageInfo::DoUnion(TRect<int>& r) const {
    if (r.mWidth < 0)
        r = GetBounds();
    else
        r = r.Union(GetBounds());
}

bool ImageInfo::Covers(int x, int y) const {
    constexpr std::uint32_t kHalfOpaque = 128;
    auto* image = dynamic_cast<MemoryImage*>(mImage);
    if (image == nullptr || !GetBounds().Contains(x, y))
        return false;
    const TRect<int> cel = image->GetCelRect(0);
    const std::uint32_t* bits = image->GetBits();
    if (bits == nullptr)
        return false;
    // The offset is cel 0's place within the whole bitmap plus the point's offset from mX, mY,
    // with rows of the full image width; the top byte is alpha.
    const std::uint32_t pixel = bits[static_cast<long>(cel.mY + y - mY) * image->mWidth + (cel.mX + x - mX)];
    return (pixel >> 24) >= kHalfOpaque;
}

} // namespace Tolo
