// Whole-file reads and writes for code below the application shell. The application
// installs its own implementation (which demo recording and playback see); until then,
// and in tools and tests without one, plain file access answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tolo {

class Buffer;

class FileOperations {
public:
    // No limit on the size of a file read.
    static constexpr size_t kAnySize = SIZE_MAX;

    virtual ~FileOperations() = default;

    // The whole file into buffer (cleared first, read position at the front); false when
    // it cannot be read or holds more than maxBytes (nothing is kept of it then).
    // dontWriteToDemo keeps the read out of a demo recording.
    virtual bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool dontWriteToDemo,
                                    size_t maxBytes = kAnySize) = 0;
    // Replaces the file with the bytes; false when any part of it fails.
    virtual bool WriteBytesToFile(const std::string& path, const void* data, size_t length) = 0;

    // Never null: the installed implementation or the plain one.
    static FileOperations& Get();
    // Null puts the plain implementation back. The caller keeps ownership.
    static void Install(FileOperations* operations);

    // The plain implementation's two operations, for installed ones to fall back on. A file
    // is read up to maxBytes + 1 bytes at most, so a huge (or sparse) one costs no memory;
    // running out of memory all the same throws std::bad_alloc, with the file closed. An open
    // or a read refused for a passing reason is tried again a few times first (see
    // PassingErrors.h).
    static bool ReadFileDirect(const std::string& path, Buffer* buffer, size_t maxBytes = kAnySize);
    // Why the last ReadFileDirect on this thread gave nothing, as an errno (ENOENT: no file;
    // EFBIG: more than maxBytes); 0 after one that read the file. Every call sets it.
    static int LastReadError();
    // Makes the file's folder, then replaces the file atomically; on failure the old file stays.
    static bool WriteFileDirect(const std::string& path, const void* data, size_t length);
};

} // namespace Tolo
