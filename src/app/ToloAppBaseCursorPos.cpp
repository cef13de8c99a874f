// Moving the pointer, from widget coordinates back to the window's.
#include "app/ToloAppBase.h"

#include "app/platform/Platform.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

void ToloAppBase::SetCursorPos(int x, int y, bool onlyWhenFocused) {
    if (!mHasFocus && onlyWhenFocused)
        return;
    if (mWidgetManager != nullptr)
        mWidgetManager->UnRemapMouse(x, y);
    mPlatform->SetCursorPos(x, y);
}

} // namespace Tolo
