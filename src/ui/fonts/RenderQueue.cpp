/*
 * Holds the shared render-queue storage. Each bucket is a singly linked list of pool commands with
 * head and tail pointers, so an append takes constant time and keeps arrival order.
 */
#include "ui/fonts/RenderQueue.h"

#include <algorithm>

namespace Tolo {

RenderCommand gRenderCommandPool[kRenderPoolSize];
RenderCommand* gRenderHead[kRenderBucketCount] = {};
RenderCommand* gRenderTail[kRenderBucketCount] = {};
std::mutex gRenderCritSec;

// Example: order -128 goes to bucket 0, order 0 to bucket 128, and order 200 is clamped to bucket
// 255.
int RenderBucketOf(long long order) {
    return static_cast<int>(std::clamp<long long>(order + kRenderBucketBias, 0, kRenderBucketCount - 1));
}

void ClearRenderBuckets() {
    std::fill(std::begin(gRenderHead), std::end(gRenderHead), nullptr);
    std::fill(std::begin(gRenderTail), std::end(gRenderTail), nullptr);
}

void AppendRenderCommand(RenderCommand* command, int bucket) {
    // A pool command reused from an earlier pass may still link onward, so mNext is cleared first.
    command->mNext = nullptr;
    if (gRenderTail[bucket] != nullptr)
        gRenderTail[bucket]->mNext = command;
    else
        gRenderHead[bucket] = command;
    gRenderTail[bucket] = command;
}

} // namespace Tolo
