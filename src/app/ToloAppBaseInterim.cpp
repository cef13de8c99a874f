// Interim bodies of the start-up, volume and screen-mode members the main loop calls,
// kept to what the loop relies on until their own work replaces this file.
#include "app/ToloAppBase.h"

#include "app/Platform.h"

#include <cstdlib>

namespace Tolo {

void ToloAppBase::Shutdown() {
    if (mPrimaryThreadId != 0 && static_cast<int>(mPlatform->GetCurrentThreadId()) != mPrimaryThreadId) {
        mShutdownRequested = true;
        return;
    }
    if (mShutdown)
        return;
    mShutdown = true;
    mExitToTop = true;
}

void ToloAppBase::Popup(const std::string& text, bool fatal) {
    mPlatform->MessageBoxA(text.c_str(), "FATAL ERROR", 0x10, false);
    if (fatal)
        std::exit(1);
}

int ToloAppBase::MsgBox(const std::string& text, const std::string& title, int flags) {
    return mPlatform->MessageBoxA(text.c_str(), title.c_str(), static_cast<unsigned long>(flags), false);
}

void ToloAppBase::LoadingThreadCompleted() {}

void ToloAppBase::Mute(bool autoMute) {
    ++mMuteCount;
    if (autoMute)
        ++mAutoMuteCount;
}

void ToloAppBase::Unmute(bool autoMute) {
    if (mMuteCount <= 0)
        return;
    --mMuteCount;
    if (autoMute)
        --mAutoMuteCount;
}

void ToloAppBase::SetMusicVolume(double) {}

void ToloAppBase::EnforceCursor() {}

void ToloAppBase::DumpPalInfo() {}

void ToloAppBase::Set3DAcclerated(bool, bool) {}

bool ToloAppBase::Is3DAccelerated() { return false; }

void ToloAppBase::CleanSharedImages() { mCleanSharedImages = false; }

std::string ToloAppBase::GetString(const std::string&, const std::string& def) { return def; }

} // namespace Tolo
