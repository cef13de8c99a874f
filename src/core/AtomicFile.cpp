#include "core/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Tolo {

namespace {

constexpr const char* kTempSuffix = ".tmpXXXXXX";

std::mutex gFaultLock;
std::shared_ptr<const AtomicWriteFault> gFault;
thread_local std::string tLastError;

// The injected answer for this step: 0 on the plain disk.
int InjectedFault(const std::string& path, AtomicWriteStep step) {
    std::shared_ptr<const AtomicWriteFault> fault;
    {
        std::lock_guard<std::mutex> hold(gFaultLock);
        fault = gFault;
    }
    return fault && *fault ? (*fault)(path, step) : 0;
}
constexpr mode_t kNewFileMode = 0666; // what fopen asks for before the umask applies

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The process umask without changing it: umask() can only be read by setting it, which
// would race with other threads creating files, so the kernel's report is preferred.
mode_t CurrentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned int mask = 0;
            if (std::sscanf(line, "Umask: %o", &mask) == 1) {
                std::fclose(status);
                return static_cast<mode_t>(mask);
            }
        }
        std::fclose(status);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// A replaced file keeps its mode, as it would when rewritten in place; a new one gets
// the mode a plain fopen would give it.
mode_t ModeFor(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return kNewFileMode & ~CurrentUmask();
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path) : mPath(path) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (!mCommitted)
        Discard();
}

bool AtomicFileWriter::Fail(const std::string& what, int err) {
    mFailed = true;
    mError = what + " '" + mPath + "': " + std::strerror(err);
    tLastError = mError;
    return false;
}

void AtomicFileWriter::Discard() {
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    if (!mTempPath.empty()) {
        ::unlink(mTempPath.c_str());
        mTempPath.clear();
    }
}

bool AtomicFileWriter::Open() {
    // A write's reason is its own: an earlier write's failure does not outlive this one.
    tLastError.clear();
    if (mFile || mCommitted) {
        mError = "AtomicFileWriter for '" + mPath + "' is already in use";
        tLastError = mError;
        return false;
    }
    mFailed = false;
    mError.clear();

    const mode_t mode = ModeFor(mPath);
    std::vector<char> name(mPath.begin(), mPath.end());
    name.insert(name.end(), kTempSuffix, kTempSuffix + std::strlen(kTempSuffix) + 1);
    // Close-on-exec: a child process started meanwhile must not hold the file open.
    if (const int refused = InjectedFault(mPath, AtomicWriteStep::Create))
        return Fail("Cannot create a temporary file for", refused);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail("Cannot create a temporary file for", errno);
    mTempPath = name.data();

    if (::fchmod(fd, mode) != 0) {
        const int err = errno;
        ::close(fd);
        Discard();
        return Fail("Cannot set the mode of the temporary file for", err);
    }
    mFile = ::fdopen(fd, "wb");
    if (!mFile) {
        const int err = errno;
        ::close(fd);
        Discard();
        return Fail("Cannot open the temporary file for", err);
    }
    return true;
}

FILE* AtomicFileWriter::File() { return mFile; }

bool AtomicFileWriter::Write(const void* data, size_t size) {
    if (!mFile) {
        if (mError.empty())
            mError = "AtomicFileWriter for '" + mPath + "' is not open";
        return false;
    }
    if (mFailed)
        return false;
    if (size != 0 && std::fwrite(data, 1, size, mFile) != size)
        return Fail("Cannot write", errno);
    return true;
}

bool AtomicFileWriter::Commit() {
    if (!mFile) {
        if (mError.empty())
            mError = "AtomicFileWriter for '" + mPath + "' is not open";
        return false;
    }
    // A stream another writer (libpng, libjpeg) drove through File() may carry an error
    // that Write never saw.
    if (mFailed || std::ferror(mFile)) {
        if (!mFailed)
            Fail("Cannot write", EIO);
        Discard();
        return false;
    }
    // A full disk may take the bytes into the stream's buffer and refuse them only here.
    if (const int refused = InjectedFault(mPath, AtomicWriteStep::Write)) {
        Discard();
        return Fail("Cannot write", refused);
    }
    if (std::fflush(mFile) != 0) {
        const int err = errno;
        Discard();
        return Fail("Cannot write", err);
    }
    if (::fsync(::fileno(mFile)) != 0) {
        const int err = errno;
        Discard();
        return Fail("Cannot flush to disk", err);
    }
    const int closed = std::fclose(mFile);
    mFile = nullptr;
    if (closed != 0) {
        const int err = errno;
        Discard();
        return Fail("Cannot close", err);
    }
    if (const int refused = InjectedFault(mPath, AtomicWriteStep::Replace)) {
        Discard();
        return Fail("Cannot replace", refused);
    }
    if (::rename(mTempPath.c_str(), mPath.c_str()) != 0) {
        const int err = errno;
        Discard();
        return Fail("Cannot replace", err);
    }
    mTempPath.clear();
    mCommitted = true;

    // Without this the rename itself may be lost on a power cut.
    const int folder = ::open(FolderOf(mPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return Fail("Cannot open the folder of", errno);
    const int synced = ::fsync(folder);
    const int err = errno;
    ::close(folder);
    // Some file systems cannot sync a folder at all; the rename is then as safe as it gets.
    if (synced != 0 && err != EINVAL && err != EROFS)
        return Fail("Cannot flush the folder of", err);
    return true;
}

const std::string& AtomicFileWriter::GetError() const { return mError; }

void SetAtomicWriteFault(AtomicWriteFault fault) {
    std::shared_ptr<const AtomicWriteFault> next =
        fault ? std::make_shared<const AtomicWriteFault>(std::move(fault)) : nullptr;
    std::lock_guard<std::mutex> hold(gFaultLock);
    gFault = std::move(next);
}

std::string LastAtomicWriteError() { return tLastError; }

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* error) {
    AtomicFileWriter writer(path);
    const bool ok = writer.Open() && writer.Write(data, size) && writer.Commit();
    if (!ok) {
        tLastError = writer.GetError();
        if (error)
            *error = writer.GetError();
    }
    return ok;
}

} // namespace Tolo
