// The render queue every image font lays its text out into: a fixed pool of glyph draw
// commands linked into 256 buckets by draw order, so that drawing needs no allocation and
// no sorting and keeps equal orders in arrival order. Guarded by gRenderCritSec.
#pragma once

#include "core/TRect.h"
#include "graphics/Color.h"

#include <mutex>

namespace Tolo {

class Image;

struct RenderCommand {
    // Null draws nothing.
    Image* mImage = nullptr;
    int mDestX = 0;
    int mDestY = 0;
    TRect<int> mSrcRect;
    // -1 keeps the drawing context's mode.
    int mDrawMode = -1;
    Color mColor;
    RenderCommand* mNext = nullptr;
};

constexpr int kRenderPoolSize = 4096;
constexpr int kRenderBucketCount = 256;
// A draw order of 0 lands in the middle bucket; orders beyond either end share the last.
constexpr int kRenderBucketBias = 128;

extern RenderCommand gRenderCommandPool[kRenderPoolSize];
extern RenderCommand* gRenderHead[kRenderBucketCount];
extern RenderCommand* gRenderTail[kRenderBucketCount];
// Held by every image-font drawing call from layout to the end of drawing. The
// application lock may be taken inside it (scaled glyph images register with the
// application), never the other way round.
extern std::mutex gRenderCritSec;

// The bucket of a draw order.
int RenderBucketOf(long long order);
// Empties every bucket.
void ClearRenderBuckets();
// Links the command at the tail of its bucket.
void AppendRenderCommand(RenderCommand* command, int bucket);

} // namespace Tolo
