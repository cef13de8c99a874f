/*
 * Adapts the scripted platform for the harness. It supplies silent music and sound, a software
 * display of 24 or 16 bits, and a settings store kept in the chosen application-data folder.
 * Script input arrives through Send, which queues events and moves the pointer at once. Each
 * DoMessageLoop pass first raises the desktop's timer event once 100 ms of clock have passed, then
 * delivers the whole queue before the base loop runs.
 */
#include "HarnessPlatform.h"

#include "HarnessMusic.h"
#include "HarnessSound.h"
#include "Screen16Display.h"
#include "Screen32Display.h"

#include "app/ToloAppBase.h"
#include "app/audio/MusicInterface.h"
#include "app/audio/SoundManager.h"
#include "core/Ticks.h"
#include "core/ToloCommon.h"
#include "core/ToloRegistry.h"
#include "graphics/SDLImage.h"
#include "ui/widgets/WidgetManager.h"

#include <cstdio>

namespace Tolo {
namespace Harness {

namespace {

// As the desktop platform: a timer event every 100 ms, and the settings store's file.
constexpr unsigned kTimerEventMs = 100;
constexpr char kRegistryFileName[] = "registry.bin";

// Relies on every mouse event type lying between WINEVENT_LBUTTONDOWN and WINEVENT_MOUSEMOVE in
// WinEventType.
bool IsMouseEvent(WinEventType type) { return type >= WINEVENT_LBUTTONDOWN && type <= WINEVENT_MOUSEMOVE; }

} // namespace

HarnessPlatform::HarnessPlatform(ToloAppBase* app, std::string appDataFolder, int bits)
    : ScriptedPlatform(app), mAppDataFolder(std::move(appDataFolder)), mBits(bits) {}

HarnessPlatform::~HarnessPlatform() {
    std::string why;
    // The close writes the settings store; a failure is reported only when a store file path was
    // set.
    if (!RegistryFileClose(&why) && !gRegFilePath.empty())
        std::fprintf(stderr, "game_harness: could not write the settings to %s: %s\n", gRegFilePath.c_str(),
                     why.c_str());
}

void HarnessPlatform::AppInit() {
    ScriptedPlatform::AppInit();
    SetAppDataFolder(mAppDataFolder);
}

void HarnessPlatform::OpenSettings() { RegistryFileOpen(mAppDataFolder + kRegistryFileName); }

void HarnessPlatform::DoMessageLoop() {
    const unsigned now = GetTicks();
    // The first pass only takes the clock as the timer's start, so the first timer event comes 100
    // ms later; the unsigned difference stays right if the tick count wraps.
    if (!mTimerStarted) {
        mTimerStarted = true;
        mLastTimerTick = now;
    }
    if (now - mLastTimerTick >= kTimerEventMs && !mApp->mShutdown) {
        mLastTimerTick = now;
        mApp->HandleWinEvent(WINEVENT_TIMER, static_cast<int>(kTimerEventMs), 0, 0, nullptr);
    }
    // Queued events are handed over before the base loop runs, then cleared so each is delivered
    // once.
    if (!mPending.empty()) {
        ScriptPass(mPending);
        mPending.clear();
    }
    ScriptedPlatform::DoMessageLoop();
}

NativeDisplay* HarnessPlatform::MakeDisplay() {
    if (mBits == 16)
        return new Screen16Display(mApp);
    return new Screen32Display(mApp);
}

int HarnessPlatform::InitDisplay(bool first) {
    if (mApp->mDisplay == nullptr) {
        // The answer is not used: the harness draws in software.
        bool is3D = mApp->mDefault3D;
        mApp->RegistryReadBoolean("Is3D", &is3D);
    }
    if (mBits != 16)
        return ScriptedPlatform::InitDisplay(first);
    // A 16-bit screen bypasses the base InitDisplay. The display is made on the first call only
    // and reused after, and on failure the widget manager gets no screen image.
    mCalls.push_back("InitDisplay 0");
    mApp->mPhysWindowed = mApp->mIsWindowed;
    if (mApp->mDisplay == nullptr)
        mApp->mDisplay = MakeDisplay();
    auto* display = static_cast<Screen16Display*>(mApp->mDisplay);
    const int result = display->Init(mApp->mWidth, mApp->mHeight);
    mApp->mWidgetManager->mScreenImage = result == RESULT_OK ? display->mScreenImage : nullptr;
    mApp->DemoSyncRefreshRate();
    return result;
}

NativeImage* HarnessPlatform::CreateNativeImage() {
    // Only a 16-bit display gets SDLImage on its surfaces; a 24-bit one takes the base image.
    if (auto* display = dynamic_cast<Screen16Display*>(mApp->mDisplay))
        return new SDLImage(display);
    return ScriptedPlatform::CreateNativeImage();
}

MusicInterface* HarnessPlatform::CreateMusicInterface() { return new HarnessMusicInterface(); }

int HarnessPlatform::MessageBoxA(const char* text, const char* caption, unsigned long flags, bool modal) {
    std::fprintf(stderr, "game_harness: messagebox %s: %s\n", caption != nullptr ? caption : "",
                 text != nullptr ? text : "");
    // A fatal box ends the run at once.
    std::fflush(stderr);
    return ScriptedPlatform::MessageBoxA(text, caption, flags, modal);
}

SoundManager* HarnessPlatform::CreateSoundManager() { return new HarnessSoundManager(); }

void HarnessPlatform::Send(const std::vector<WinEvent>& events) {
    for (const WinEvent& event : events) {
        // The pointer moves when the event is sent, before the game sees the event in the next
        // pass.
        if (IsMouseEvent(event.mType))
            mMousePos = TPoint<int>(event.mX, event.mY);
    }
    mPending.insert(mPending.end(), events.begin(), events.end());
}

} // namespace Harness
} // namespace Tolo
