// Writes a file through a temporary twin in the same folder and renames it over the
// target only once every byte is on disk, so the previous file survives any failure.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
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

// The steps of a write where the disk can refuse it: the temporary file made (a read-only or
// missing folder), its bytes written (a full disk), and the rename over the path (a file or
// folder the system will not let go).
enum class AtomicWriteStep { Create, Write, Replace };
// Stands in for the disk in tests: asked before each step of every write, it answers 0 to let
// the step go on, or the errno the step fails with as the system would have failed it.
using AtomicWriteFault = std::function<int(const std::string& path, AtomicWriteStep step)>;
// Null (the default) puts the plain disk back.
void SetAtomicWriteFault(AtomicWriteFault fault);

// GetError of the last write begun on this thread (by either entry point), empty when it
// succeeded, for callers whose write passed through layers that answer only true or false.
std::string LastAtomicWriteError();

// Open, Write and Commit in one call; on failure the error text goes to *error when given.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

} // namespace Tolo
