#include "resources/SharedImage.h"

#include "app/ToloAppBase.h"
#include "graphics/MemoryImage.h"

namespace Tolo {

SharedImageRef::SharedImageRef(SharedImage* sharedImage) : mSharedImage(sharedImage) {
    if (mSharedImage != nullptr)
        ++mSharedImage->mRefCount;
}

SharedImageRef::SharedImageRef(const SharedImageRef& other)
    : mSharedImage(other.mSharedImage), mUnsharedImage(other.mUnsharedImage) {
    if (mSharedImage != nullptr)
        ++mSharedImage->mRefCount;
}

SharedImageRef::~SharedImageRef() { Release(); }

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
    if (this == &other)
        return *this;
    // Count the new entry first: releasing may drop the last reference to that same entry.
    SharedImage* entry = other.mSharedImage;
    if (entry != nullptr)
        ++entry->mRefCount;
    Release();
    mSharedImage = entry;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(SharedImage* sharedImage) {
    if (sharedImage != nullptr)
        ++sharedImage->mRefCount;
    Release();
    mSharedImage = sharedImage;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(MemoryImage* image) {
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
        if (--mSharedImage->mRefCount == 0 && gToloAppBase != nullptr)
            gToloAppBase->mCleanSharedImages = true;
        mSharedImage = nullptr;
    }
}

MemoryImage* SharedImageRef::GetSharedImage() const {
    return mSharedImage != nullptr ? mSharedImage->mImage : nullptr;
}

MemoryImage* SharedImageRef::GetImage() const {
    if (mUnsharedImage != nullptr)
        return mUnsharedImage;
    return GetSharedImage();
}

SharedImageRef::operator Image*() const { return GetImage(); }

} // namespace Tolo
