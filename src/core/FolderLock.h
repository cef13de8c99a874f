// A lock held on a folder for the life of the object, so that one process at a time works
// in it: the system drops it when the process ends, however it ends.
#pragma once

#include <string>

namespace Tolo {

class FolderLock {
public:
    enum class Result {
        Locked,        // this object holds the lock now
        HeldElsewhere, // another process (or another lock object) holds it
        Failed,        // the lock file could not be made or locked
    };

    // The file in the folder that carries the lock; it stays there when the lock is dropped.
    static constexpr const char* kFileName = "running.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on folder (which must exist) without waiting; with Failed, *why says why
    // when given. A lock already held by this object is dropped first.
    Result Lock(const std::string& folder, std::string* why = nullptr);
    void Unlock();
    bool Held() const { return mFd >= 0; }

private:
    int mFd = -1;
};

} // namespace Tolo
