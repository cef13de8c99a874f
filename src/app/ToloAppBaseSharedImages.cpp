// The shared-image table's look-up. Kept apart from the other image members: it hands
// out references, which belong to the resources.
#include "app/ToloAppBase.h"

#include "app/platform/Platform.h"
#include "core/ToloCommon.h"
#include "graphics/software/NativeImage.h"
#include "resources/SharedImage.h"

namespace Tolo {

SharedImageRef ToloAppBase::GetSharedImage(const std::string& file, const std::string& variant, bool* isNew) {
    const std::pair<std::string, std::string> key(StringToUpper(file), StringToUpper(variant));
    SharedImageRef ref;
    SharedImage* entry = nullptr;
    bool made = false;
    {
        std::lock_guard<std::recursive_mutex> lock(mCritSect);
        auto inserted = mSharedImageMap.emplace(key, SharedImage());
        entry = &inserted.first->second;
        made = inserted.second;
        ref = entry;
    }
    if (isNew != nullptr)
        *isNew = made;
    if (!made)
        return ref;

    // The file is read outside the lock, so two loaders never wait on each other's reading;
    // the image is stored under it, as every reader reads it.
    NativeImage* image = !file.empty() && file[0] == '!' ? mPlatform->CreateNativeImage() : GetImage(file, false);
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    entry->mImage = image;
    return ref;
}

} // namespace Tolo
