// Writes a file through a temporary twin in the same folder and renames it over the
// target only once every byte is on disk, so the previous file survives any failure.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace Tolo {

// Replaces a file so that a crash or a full disk mid-write never loses the previous file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter(); // removes the temporary file unless committed

    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open();  // temp file in the same folder ("<name>.tmpXXXXXX" via mkostemp, close-on-exec); false on failure
    FILE* File(); // the temp file's stream, for writers that need a FILE* (libpng, libjpeg)
    bool Write(const void* data, size_t size);
    bool Commit(); // fflush, fsync, fclose, rename over the path, fsync the folder; false on any failure, old file
                   // intact (a folder that fails to sync after the rename also gives false: the new file is then in
                   // place but may not survive a power cut)
    const std::string& GetError() const;

private:
    bool Fail(const std::string& what, int err);
    void Discard();

    std::string mPath;
    std::string mTempPath;
    FILE* mFile = nullptr;
    bool mFailed = false;
    bool mCommitted = false;
    std::string mError;
};

// Open, Write and Commit in one call; on failure the error text goes to *error when given.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

} // namespace Tolo
