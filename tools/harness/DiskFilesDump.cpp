/*
 * Lists the player folder's .dat files, each with its size in bytes and its first four bytes read
 * as a signed little-endian number. Entries go through a sorted map, so the JSON object's key
 * order does not depend on the order the folder lists them in.
 */
#include "DiskFilesDump.h"

#include "ui/profiles/Profile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

namespace Tolo {
namespace Harness {

Json DumpDiskFiles() {
    // By name, whatever order the folder lists them in.
    std::map<std::string, Json> files;
    // One error code serves every filesystem call here; when the folder cannot be opened, the
    // iterator starts at its end and the loop never runs.
    std::error_code failure;
    // A folder not made yet holds no files.
    std::filesystem::directory_iterator it(Profile::mProfileDir, failure);
    for (const std::filesystem::directory_entry& entry : it) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".dat" || !entry.is_regular_file(failure))
            continue;
        Json file = Json::MakeObject();
        file.Set("size", static_cast<int64_t>(entry.file_size(failure)));
        unsigned char bytes[4] = {0, 0, 0, 0};
        std::ifstream in(path, std::ios::binary);
        Json first;
        // A file shorter than four bytes fails this read and leaves firstLong null.
        if (in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
            const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                   static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
            // Reinterpreted as signed, so the bytes FF FF FF FF give -1 rather than 4294967295.
            first = Json(static_cast<int64_t>(static_cast<int32_t>(value)));
        }
        file.Set("firstLong", std::move(first));
        files[path.stem().string()] = std::move(file);
    }
    Json json = Json::MakeObject();
    for (auto& [name, file] : files)
        json.Set(name, std::move(file));
    return json;
}

} // namespace Harness
} // namespace Tolo
