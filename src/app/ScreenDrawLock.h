// Holds the screen image's surface locked for a whole draw, so the many primitives of
// one frame nest inside one lock instead of locking the video surface each.
#pragma once

namespace Tolo {

class ToloAppBase;
class NativeImage;

class ScreenDrawLock {
public:
    explicit ScreenDrawLock(ToloAppBase* app);
    ~ScreenDrawLock();
    ScreenDrawLock(const ScreenDrawLock&) = delete;
    ScreenDrawLock& operator=(const ScreenDrawLock&) = delete;

private:
    NativeImage* mLocked = nullptr;
};

} // namespace Tolo
