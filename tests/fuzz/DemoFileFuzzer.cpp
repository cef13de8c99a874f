// Arbitrary demo files through the file check and, when accepted, a whole playback: every
// command the stream holds runs, and sync reads of every kind take recorded results, so a
// damaged header, count or length must end in an error or a quiet stream end.
#include "app/DemoStream.h"
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/Ticks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

uint32_t FuzzTicks() { return 1000; }
void FuzzSleep(uint32_t) {}

// Enough for any stream the fuzzer makes (each command spans at most 15 updates).
constexpr int kMaxUpdates = 200000;

// One sync read of the kind chosen by n, as the game would ask for it during an update.
void SyncRead(Tolo::ToloAppBase& app, int n) {
    switch (n % 7) {
    case 0: {
        int value = 0;
        app.DemoSyncInt(&value);
        break;
    }
    case 1: {
        std::string text;
        app.DemoSyncString(&text);
        break;
    }
    case 2: {
        Tolo::Buffer buffer;
        app.ReadBufferFromFile("fuzz-never-read", &buffer);
        break;
    }
    case 3:
        app.FileExists("fuzz-never-read");
        break;
    case 4: {
        unsigned char data[16];
        unsigned long type = 0;
        unsigned long length = sizeof(data);
        app.DemoRegistryRead([](unsigned long*, unsigned char*, unsigned long*) { return false; }, &type, data,
                             &length);
        break;
    }
    case 5: {
        std::vector<std::string> names;
        app.DemoRegistryGetSubKeys([](std::vector<std::string>*) { return false; }, &names);
        break;
    }
    default: {
        const unsigned char byte = 0;
        app.WriteBytesToFile("fuzz-never-written", &byte, 1);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool setUp = [] {
        Tolo::SetTickSource(&FuzzTicks);
        Tolo::SetSleepFunc(&FuzzSleep);
        Tolo::ToloAppBase::SetPlatformFactory(
            [](Tolo::ToloAppBase* app) -> Tolo::Platform* { return new Tolo::ScriptedPlatform(app); });
        return true;
    }();
    (void)setUp;

    Tolo::Demo::File file;
    std::string error;
    if (!Tolo::Demo::ParseFile(data, size, std::string(), &file, &error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }

    Tolo::ToloAppBase app;
    app.mPlayingDemoBuffer = true;
    app.mDemoTotalUpdates = file.mTotalUpdates;
    app.mDemoStream.SetData(file.mStream);
    app.mDemoStream.SeekFront();
    app.mLoadingThreadCompleted = true; // the live loading is always ready to catch up
    app.DemoReadDisplayMode();
    for (int update = 0; update < kMaxUpdates && !app.mDemoStream.AtEnd() && !app.mShutdown; ++update) {
        app.mUpdateCount = update;
        app.ProcessDemo();
        if (!app.DemoHoldsUpdate() && update % 3 == 0)
            SyncRead(app, update / 3);
    }
    return 0;
}
