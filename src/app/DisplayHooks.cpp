#include "app/DisplayHooks.h"

namespace Tolo {

DisplayHooks gDisplayHooks;

int DisplayMillisPerFrame(ToloAppBase* app) {
    return gDisplayHooks.mMillisPerFrame != nullptr ? gDisplayHooks.mMillisPerFrame(app) : 0;
}

std::string DescribeDisplayFailure(ToloAppBase* app, int result) {
    if (gDisplayHooks.mDescribeFailure != nullptr)
        return gDisplayHooks.mDescribeFailure(app, result);
    return std::to_string(result);
}

} // namespace Tolo
