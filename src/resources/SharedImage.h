// Shared images: one table entry per (file, variant) in the application, and counted
// references to an entry. The last reference only marks the table for clean-up; the
// application deletes images whose count is zero on its next clean-up, so an entry
// released and asked for again in between comes back with its image.
#pragma once

#include "app/SharedImageEntry.h"

namespace Tolo {

class Image;
class MemoryImage;

// A counted reference to a table entry, or a plain image held outside the table
// (owned or not).
class SharedImageRef {
public:
    SharedImageRef() = default;
    // Counts a reference on the entry (nothing for null).
    SharedImageRef(SharedImage* sharedImage);
    // Shares the entry and reads the other's unshared image without owning it, so a copy of
    // an owning reference never deletes the image.
    SharedImageRef(const SharedImageRef& other);
    ~SharedImageRef();

    // The other's unshared image is not carried over: only copy construction carries it.
    SharedImageRef& operator=(const SharedImageRef& other);
    // The entry must not be null.
    SharedImageRef& operator=(SharedImage* sharedImage);
    // Holds the image outside the table; a holder that wants it owned sets mOwnsUnshared.
    SharedImageRef& operator=(MemoryImage* image);

    void Release();

    // The entry's image only (the unshared image is not considered).
    MemoryImage* GetSharedImage() const;
    // The unshared image when there is one, else the entry's image, else null.
    MemoryImage* GetImage() const;
    operator Image*() const;
    operator MemoryImage*() const { return GetImage(); }
    MemoryImage* operator->() const { return GetImage(); }

    SharedImage* mSharedImage = nullptr;
    MemoryImage* mUnsharedImage = nullptr;
    bool mOwnsUnshared = false;
};

} // namespace Tolo
