#include "core/FileOperations.h"

#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/ToloCommon.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace Tolo {

namespace {

class DirectFileOperations : public FileOperations {
public:
    bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool) override {
        return ReadFileDirect(path, buffer);
    }
    bool WriteBytesToFile(const std::string& path, const void* data, size_t length) override {
        return WriteFileDirect(path, data, length);
    }
};

DirectFileOperations gDirectFileOperations;
std::atomic<FileOperations*> gInstalledFileOperations{nullptr};

constexpr size_t kReadChunk = 64 * 1024;

} // namespace

FileOperations& FileOperations::Get() {
    FileOperations* installed = gInstalledFileOperations.load();
    return installed != nullptr ? *installed : gDirectFileOperations;
}

void FileOperations::Install(FileOperations* operations) { gInstalledFileOperations.store(operations); }

bool FileOperations::ReadFileDirect(const std::string& path, Buffer* buffer) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char chunk[kReadChunk];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // A folder opens but does not read; a read error must not pass for a short file.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return false;
    buffer->Clear();
    buffer->SetData(bytes);
    return true;
}

bool FileOperations::WriteFileDirect(const std::string& path, const void* data, size_t length) {
    const std::string dir = GetFileDir(path, false);
    if (!dir.empty())
        MkDir(dir);
    MakeWritable(path);
    return WriteFileAtomically(path, data, length);
}

} // namespace Tolo
