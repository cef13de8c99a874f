// Loads arbitrary bytes as a settings-store file the way RegistryFileOpen does, then
// writes the tree back: a damaged file may only end in ZorvException. Bytes taken for
// settings must be exactly what the store writes for them: written again they come back
// byte for byte, and those bytes read back give the same settings.
#include "core/DataSync.h"
#include "core/FRegTreeWriter.h"
#include "core/ToloRegistry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "settings taken from these bytes: %s\n", what);
    std::abort();
}

void CheckAcceptedSettings(const std::string& bytes) {
    int32_t newer = 0;
    const SmartPtr<FRegKey> root = ReadRegistryBytes(bytes, nullptr, &newer);
    // A newer store's file is never read, and only a few versions above this one's are newer.
    if (newer != 0 && (root || newer <= kRegistryVersion || newer - kRegistryVersion > kRegistryVersionStep))
        Fail("a newer store's file read, or one of a version no store had taken for one");
    if (!root)
        return;
    std::string written;
    FRegTreeWriter::Write(*root, written);
    if (written != bytes)
        Fail("written again, they differ from the bytes read");
    const SmartPtr<FRegKey> reread = ReadRegistryBytes(written);
    if (!reread)
        Fail("written again, they are no longer taken for settings");
    std::string rewritten;
    FRegTreeWriter::Write(*reread, rewritten);
    if (rewritten != written)
        Fail("read back, they give other settings");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckAcceptedSettings(std::string(reinterpret_cast<const char*>(data), size));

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
