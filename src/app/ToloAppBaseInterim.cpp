// Interim bodies of the image and cursor members the main loop calls, kept to what the
// loop relies on until their own work replaces this file.
#include "app/ToloAppBase.h"

namespace Tolo {

void ToloAppBase::SetCursor(int cursorNum) {
    mCursorNum = cursorNum;
    EnforceCursor();
}

void ToloAppBase::EnforceCursor() {}

void ToloAppBase::CleanSharedImages() { mCleanSharedImages = false; }

} // namespace Tolo
