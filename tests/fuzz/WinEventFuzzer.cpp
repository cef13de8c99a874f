// Any sequence of window events, with any parameters, through queueing, dispatch and the
// main loop's steps on a scripted platform and clock; the loop must stay within its states.
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/Ticks.h"

#include <cstdint>
#include <cstring>

namespace {

uint32_t gNow = 1000;
uint32_t FuzzTicks() { return gNow; }
void FuzzSleep(uint32_t ms) { gNow += ms; }

Tolo::Platform* MakeScriptedPlatform(Tolo::ToloAppBase* app) { return new Tolo::ScriptedPlatform(app); }

// Each event: type, 4 bytes of parameter, 2 bytes each of x and y, a time step.
constexpr size_t kChunk = 10;

int32_t ReadInt32(const uint8_t* p) {
    uint32_t value = 0;
    std::memcpy(&value, p, sizeof(value));
    return static_cast<int32_t>(value);
}

int16_t ReadInt16(const uint8_t* p) {
    uint16_t value = 0;
    std::memcpy(&value, p, sizeof(value));
    return static_cast<int16_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tolo::SetTickSource(&FuzzTicks);
    Tolo::SetSleepFunc(&FuzzSleep);
    Tolo::ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
    {
        Tolo::ToloAppBase app;
        app.mPrimaryThreadId = static_cast<int>(app.mPlatform->GetCurrentThreadId());
        app.mMainLoopRunning = true;
        for (size_t at = 0; at + kChunk <= size && !app.mShutdown; at += kChunk) {
            // Types a little outside the valid range as well.
            const int type = static_cast<int8_t>(data[at]) % 26 - 2;
            int result = 7;
            app.HandleWinEvent(static_cast<Tolo::WinEventType>(type), ReadInt32(data + at + 1),
                               ReadInt16(data + at + 5), ReadInt16(data + at + 7), &result);
            gNow += data[at + 9];
            // Some events go on queueing before the loop runs again.
            if (data[at + 9] & 1)
                continue;
            for (int step = 0; step < 4; ++step) {
                if (!app.UpdateAppStep(nullptr))
                    break;
                if (app.mUpdateAppState < 0 || app.mUpdateAppState > 3 || app.mUpdateAppDepth != 0)
                    __builtin_trap();
            }
        }
    }
    Tolo::ToloAppBase::SetPlatformFactory(nullptr);
    return 0;
}
