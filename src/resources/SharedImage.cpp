/*
 * Counts references to the shared image table's entries and hands out the image a reference stands
 * for. Counting and reading an entry's image happen under the application's recursive lock when
 * there is an application, and unlocked when there is none. Release drops the unshared image,
 * deleting it only when owned, and lowers the entry's count, only flagging the application for
 * clean-up at zero. GetImage prefers the unshared image over the entry's.
 */
#include "resources/SharedImage.h"

#include "app/ToloAppBase.h"
#include "graphics/software/NativeImage.h"

#include <mutex>

namespace Tolo {

namespace {

// The table's lock when there is an application: the loading thread fills entries and
// takes references while the main thread cleans the table.
std::unique_lock<std::recursive_mutex> LockTable() {
    // With no application there is nothing to lock, so an empty lock that owns no mutex is
    // returned.
    if (gToloAppBase == nullptr)
        return std::unique_lock<std::recursive_mutex>();
    return std::unique_lock<std::recursive_mutex>(gToloAppBase->mCritSect);
}

void AddReference(SharedImage* entry) {
    if (entry == nullptr)
        return;
    auto lock = LockTable();
    ++entry->mRefCount;
}

} // namespace

SharedImageRef::SharedImageRef(SharedImage* sharedImage) : mSharedImage(sharedImage) { AddReference(mSharedImage); }

SharedImageRef::SharedImageRef(const SharedImageRef& other)
    : mSharedImage(other.mSharedImage), mUnsharedImage(other.mUnsharedImage) {
    AddReference(mSharedImage);
}

SharedImageRef::~SharedImageRef() { Release(); }

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
    if (this == &other)
        return *this;
    // Count the new entry first: releasing may drop the last reference to that same entry.
    SharedImage* entry = other.mSharedImage;
    AddReference(entry);
    Release();
    mSharedImage = entry;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(SharedImage* sharedImage) {
    // Counting before releasing keeps an entry assigned to itself from reaching zero in between.
    AddReference(sharedImage);
    Release();
    mSharedImage = sharedImage;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(MemoryImage* image) {
    // Release also clears mOwnsUnshared, so the new image is not owned until the holder sets the
    // flag again.
    Release();
    mUnsharedImage = image;
    return *this;
}

void SharedImageRef::Release() {
    if (mOwnsUnshared)
        delete mUnsharedImage;
    mOwnsUnshared = false;
    mUnsharedImage = nullptr;
    if (mSharedImage != nullptr) {
        auto lock = LockTable();
        // A count going from 1 to 0 only raises the flag; the entry and its image stay until the
        // application cleans the table.
        if (--mSharedImage->mRefCount == 0 && gToloAppBase != nullptr)
            gToloAppBase->mCleanSharedImages = true;
        mSharedImage = nullptr;
    }
}

MemoryImage* SharedImageRef::GetSharedImage() const {
    if (mSharedImage == nullptr)
        return nullptr;
    auto lock = LockTable();
    // Read under the lock because the loading thread may still be filling the entry's image.
    return mSharedImage->mImage;
}

MemoryImage* SharedImageRef::GetImage() const {
    if (mUnsharedImage != nullptr)
        return mUnsharedImage;
    return GetSharedImage();
}

SharedImageRef::operator Image*() const { return GetImage(); }

} // namespace Tolo
