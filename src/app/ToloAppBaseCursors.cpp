// Cursor selection: system cursors through the platform, or the game's images.
#include "app/ToloAppBase.h"

#include "app/platform/Platform.h"

namespace Tolo {

void ToloAppBase::SetCursor(int number) {
    mCursorNum = number;
    EnforceCursor();
}

// Skips EnforceCursor when the number is unchanged, so repeated calls do no platform work.
void ToloAppBase::SetCursorConditional(int number) {
    if (number != mCursorNum)
        SetCursor(number);
}

int ToloAppBase::GetCursor() { return mCursorNum; }

void ToloAppBase::SetCursorImage(int number, Image* image) {
    // The unsigned cast turns a negative number into a huge one, so this one test rejects both -1
    // and anything from kNumCursors up.
    if (static_cast<unsigned>(number) >= static_cast<unsigned>(kNumCursors))
        return;
    mCursorImages[number] = image;
    EnforceCursor();
}

void ToloAppBase::EnableCustomCursors(bool enabled) {
    mCustomCursorsEnabled = enabled;
    EnforceCursor();
}

void ToloAppBase::EnforceCursor() {
    // Without a display nothing is applied; the stored state takes effect on a later call.
    if (mDisplay == nullptr)
        return;
    if (!mCrashed && mMouseIn) {
        Image* image = static_cast<unsigned>(mCursorNum) < static_cast<unsigned>(kNumCursors)
                           ? mCursorImages[mCursorNum]
                           : nullptr;
        // An image is used when custom cursors are on, the number is kCursorImageOnly, or a demo
        // plays.
        if (image != nullptr && (mCustomCursorsEnabled || mCursorNum == kCursorImageOnly || mPlayingDemoBuffer)) {
            if (mPlatform->SetCursorImage(image))
                mCursorPresentRequest = true;
            // During playback the system cursor depends on whether the platform reports the mouse
            // in; otherwise it is made invisible under the image.
            if (mPlayingDemoBuffer)
                mPlatform->SetCursor(mPlatform->IsMouseIn(false) ? kCursorNo : 0);
            else
                mPlatform->SetCursor(kCursorInvisible);
            return;
        }
        mPlatform->SetCursor(mCursorNum);
    } else {
        // Out of range: the platform shows its arrow.
        mPlatform->SetCursor(-1);
    }
    // Reached only when no image was set, so any earlier custom image is removed.
    if (mPlatform->SetCursorImage(nullptr))
        mCursorPresentRequest = true;
}

} // namespace Tolo
