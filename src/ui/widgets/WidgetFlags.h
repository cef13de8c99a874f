// The flags that decide which widgets a walk updates, draws, clips, lets the mouse hit and
// gives focus, the per-container change to them, and the state one walk carries.
#pragma once

namespace Tolo {

enum WidgetFlag {
    WF_UPDATE = 1,
    WF_MARK_DIRTY = 2,
    WF_DRAW = 4,
    WF_CLIP = 8,
    WF_ALLOW_MOUSE = 16,
    WF_ALLOW_FOCUS = 32
};

class FlagsMod {
public:
    FlagsMod() = default;
    FlagsMod(int addFlags, int removeFlags) : mAddFlags(addFlags), mRemoveFlags(removeFlags) {}

    int Apply(int flags) const { return (flags | mAddFlags) & ~mRemoveFlags; }

    int mAddFlags = 0;
    int mRemoveFlags = 0;
};

// Widgets met before the base-modal widget in a walk use the under flags, the base-modal
// widget and everything after it the over flags.
class ModalFlags {
public:
    void ModFlags(const FlagsMod& mod) {
        mOverFlags = mod.Apply(mOverFlags);
        mUnderFlags = mod.Apply(mUnderFlags);
    }
    int GetFlags() const { return mIsOver ? mOverFlags : mUnderFlags; }

    int mOverFlags = 0;
    int mUnderFlags = 0;
    bool mIsOver = false;
};

} // namespace Tolo
