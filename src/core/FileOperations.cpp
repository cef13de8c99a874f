/*
 * Get hands out the installed FileOperations or, when none is installed, a static plain one that
 * reads and writes the disk through ReadFileDirect and WriteFileDirect. The plain read runs inside
 * RetryWhilePassing and collects 64 KB chunks into a vector. That vector reaches the caller's
 * Buffer only on success. Every read leaves its errno in a per-thread slot for LastReadError.
 */
#include "core/FileOperations.h"

#include "core/AtomicFile.h"
#include "core/Buffer.h"
#include "core/PassingErrors.h"
#include "core/ToloCommon.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace Tolo {

namespace {

class DirectFileOperations : public FileOperations {
public:
    // dontWriteToDemo has no effect here, since plain access records nothing.
    bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool, size_t maxBytes) override {
        return ReadFileDirect(path, buffer, maxBytes);
    }
    bool WriteBytesToFile(const std::string& path, const void* data, size_t length) override {
        return WriteFileDirect(path, data, length);
    }
};

DirectFileOperations gDirectFileOperations;
std::atomic<FileOperations*> gInstalledFileOperations{nullptr};

constexpr size_t kReadChunk = 64 * 1024;

thread_local int tLastReadError = 0;

} // namespace

FileOperations& FileOperations::Get() {
    FileOperations* installed = gInstalledFileOperations.load();
    return installed != nullptr ? *installed : gDirectFileOperations;
}

void FileOperations::Install(FileOperations* operations) { gInstalledFileOperations.store(operations); }

bool FileOperations::ReadFileDirect(const std::string& path, Buffer* buffer, size_t maxBytes) {
    std::vector<unsigned char> bytes;
    // A refusal that may pass (too many open files, an I/O error) is tried again first.
    const int error = RetryWhilePassing([&]() -> int {
        // Each attempt starts empty, so a retry does not append to a partial read.
        bytes.clear();
        // Closed on every way out, a std::bad_alloc from the vector included.
        const std::unique_ptr<FILE, int (*)(FILE*)> file(OpenForReading(path), &std::fclose);
        if (!file)
            return errno != 0 ? errno : EIO;
        unsigned char chunk[kReadChunk];
        size_t got = 0;
        // Cleared so that a stale errno is not reported when fread fails without setting one.
        errno = 0;
        while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0) {
            // Compared by subtraction, which cannot wrap because bytes never holds more than
            // maxBytes; adding to kAnySize would overflow instead. Example: with maxBytes 100, a
            // 150-byte file fails on its first chunk with EFBIG.
            if (got > maxBytes - bytes.size())
                return EFBIG;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        // A folder opens but does not read; a read error must not pass for a short file.
        if (std::ferror(file.get()) != 0)
            return errno != 0 ? errno : EIO;
        return 0;
    });
    tLastReadError = error;
    if (error != 0)
        return false;
    buffer->Clear();
    buffer->SetData(bytes);
    return true;
}

int FileOperations::LastReadError() { return tLastReadError; }

bool FileOperations::WriteFileDirect(const std::string& path, const void* data, size_t length) {
    const std::string dir = GetFileDir(path, false);
    // MkDir's result is ignored because the folder may already exist; the atomic write's result
    // decides.
    if (!dir.empty())
        MkDir(dir);
    MakeWritable(path);
    return WriteFileAtomically(path, data, length);
}

} // namespace Tolo
