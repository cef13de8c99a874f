// What the application shell needs to know of the display, which belongs to the rendering
// layer above; that layer installs these hooks. Without them the shell assumes no display.
#pragma once

#include "app/DisplayResult.h"

#include <string>

namespace Tolo {

class ToloAppBase;

struct DisplayHooks {
    // The display's milliseconds per frame; 0 when there is no display.
    int (*mMillisPerFrame)(ToloAppBase* app) = nullptr;
    // The name of an InitDisplay result followed by the display's error text.
    std::string (*mDescribeFailure)(ToloAppBase* app, int result) = nullptr;
};

extern DisplayHooks gDisplayHooks;

int DisplayMillisPerFrame(ToloAppBase* app);
std::string DescribeDisplayFailure(ToloAppBase* app, int result);

} // namespace Tolo
