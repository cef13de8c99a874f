/*
 * Routes two display queries through optional function pointers in gDisplayHooks, each falling
 * back to the application's display when its hook is unset.
 */
#include "app/DisplayHooks.h"

#include "app/ToloAppBase.h"
#include "graphics/NativeDisplay.h"

namespace Tolo {

DisplayHooks gDisplayHooks;

// Without an installed hook the application's own display answers.
int DisplayMillisPerFrame(ToloAppBase* app) {
    if (gDisplayHooks.mMillisPerFrame != nullptr)
        return gDisplayHooks.mMillisPerFrame(app);
    return app != nullptr && app->mDisplay != nullptr ? static_cast<int>(app->mDisplay->mMillisPerFrame) : 0;
}

std::string DescribeDisplayFailure(ToloAppBase* app, int result) {
    if (gDisplayHooks.mDescribeFailure != nullptr)
        return gDisplayHooks.mDescribeFailure(app, result);
    // Fallback text: the result's name and a space, then the display's error string; without an
    // app or display it ends at the space.
    std::string text = NativeDisplay::ResultToString(result) + " ";
    if (app != nullptr && app->mDisplay != nullptr)
        text += app->mDisplay->mErrorString;
    return text;
}

} // namespace Tolo
