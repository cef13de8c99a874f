// A settings store made of arbitrary bytes, read by the application as at start: its key,
// settings of any type or size, strings, data and subkey lists under it.
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/DataSync.h"
#include "core/ToloRegistry.h"
#include "core/ZorvException.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

Tolo::Platform* MakePlatform(Tolo::ToloAppBase* app) { return new Tolo::ScriptedPlatform(app); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tolo;
    static ToloAppBase* app = [] {
        ToloAppBase::SetPlatformFactory(&MakePlatform);
        return new ToloAppBase();
    }();

    RegistryFileReset();
    gRegRoot = new FRegKey();
    try {
        DataSync sync;
        sync.OpenReader(data, static_cast<int>(size));
        RegSyncState(sync);
    } catch (const ZorvException&) {
        gRegRoot = new FRegKey();
    }

    // Short names, so that a small input can hold the application key "SOFTWARE\A".
    app->mRegistryKey = "A";
    app->ReadFromRegistry();
    std::string text;
    app->RegistryReadString("s", &text);
    unsigned char bytes[16];
    unsigned long length = sizeof(bytes);
    app->RegistryReadData("d", bytes, &length);
    std::vector<std::string> names;
    app->RegistryGetSubKeys("", &names);
    app->WriteToRegistry();
    RegistryFileReset();
    return 0;
}
