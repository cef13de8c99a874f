// Loads arbitrary bytes as a settings-store file the way RegistryFileOpen does, then
// writes the tree back: a damaged file may only end in ZorvException.
#include "core/DataSync.h"
#include "core/ToloRegistry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace Tolo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegistryFileReset();
    gRegRoot = new FRegKey();
    try {
        DataSync sync;
        sync.OpenReader(data, static_cast<int>(size));
        RegSyncState(sync);
    } catch (const ZorvException&) {
        gRegRoot = new FRegKey();
    }

    std::vector<std::string> names;
    ToloRegistryGetSubKeys("", &names);
    uint8_t buffer[8];
    uint32_t type = 0, length = sizeof(buffer);
    ToloRegistryRead("A", "n", &type, buffer, &length);

    DataSync out;
    out.OpenWriter(1024);
    RegSyncState(out);
    RegistryFileReset();
    return 0;
}
