// One entry of the application's shared-image table (counted references to it live
// with the resources).
#pragma once

namespace Tolo {

class NativeImage;

// Owned by the table. Both fields are read and written under the application's
// mCritSect: the loading thread fills entries while the main thread cleans the table.
struct SharedImage {
    // Null until the table has loaded it, and null for good when loading failed.
    NativeImage* mImage = nullptr;
    int mRefCount = 0;
};

} // namespace Tolo
