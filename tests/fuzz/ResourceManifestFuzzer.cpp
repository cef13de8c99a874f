// Reads arbitrary bytes as the resource manifest, twice: once as a first read and once as a
// re-read into the same manager, which lets entries take new definitions.
#include "core/ToloCommon.h"
#include "resources/ResourceManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The manifest file of the process, removed when it ends.
struct ScratchFile {
    std::string mPath;
    ScratchFile() {
        const char* base = std::getenv("TMPDIR");
        mPath = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/resource_manifest_fuzz_" +
                std::to_string(getpid()) + ".xml";
    }
    ~ScratchFile() { std::remove(mPath.c_str()); }
};

const std::string& ManifestPath() {
    static const ScratchFile file;
    return file.mPath;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(ManifestPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Tolo::gToloWorkingDir.clear();
    Tolo::ResourceManager manager(nullptr);
    manager.ParseResourcesFile(ManifestPath());
    manager.ReparseResourcesFile(ManifestPath());
    manager.GetNumResources("");
    for (const auto& entry : manager.mImageMap)
        manager.GetImageAttributes(entry.first);
    return 0;
}
