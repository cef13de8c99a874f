#include "core/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Tolo {

FolderLock::~FolderLock() { Unlock(); }

FolderLock::Result FolderLock::Lock(const std::string& folder, std::string* why) {
    Unlock();
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += kFileName;
    // Close-on-exec: a program the game starts (a message box) must not inherit the lock and
    // keep it after the game has ended.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access: a lock file made read-only, or one on a folder or file
    // system the game may not write to, still carries the lock.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why != nullptr)
            *why = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    // flock, not fcntl: its lock belongs to this open file, so a second lock object in the
    // same process is refused as another process's is, and no other close in the process
    // drops it.
    int locked;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        if (why != nullptr)
            *why = "cannot lock " + path + ": " + std::strerror(error);
        return Result::Failed;
    }
    mFd = fd;
    return Result::Locked;
}

void FolderLock::Unlock() {
    if (mFd < 0)
        return;
    // Closing the file drops the lock.
    close(mFd);
    mFd = -1;
}

} // namespace Tolo
