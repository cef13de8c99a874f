/*
 * Drops a reference; the object deletes itself at zero or below.
 */
#include "core/RefCount.h"

namespace Tolo {

int32_t RefCount::Release() {
    const int32_t count = InterlockedDecrement(&mRefCount);
    if (count > 0)
        return count;
    delete this;
    return count;
}

} // namespace Tolo
