// The application's table of shared images: one entry per (file, variant), counted by
// SharedImageRef, and freed only by the clean-up the main loop runs after an update.
#include "app/ToloAppBase.h"

#include "app/Platform.h"
#include "core/ToloCommon.h"
#include "graphics/ImageLib.h"
#include "graphics/MemoryImage.h"
#include "resources/SharedImage.h"

#include <memory>

namespace Tolo {

namespace {

// A blank image for "!" names; the display-native kind when the platform makes one.
MemoryImage* MakeBlankImage(ToloAppBase* app) {
    Image* native = app->mPlatform != nullptr ? app->mPlatform->CreateNativeImage() : nullptr;
    if (MemoryImage* image = dynamic_cast<MemoryImage*>(native))
        return image;
    delete native;
    return new MemoryImage(app);
}

MemoryImage* ReadImage(ToloAppBase* app, const std::string& fileName) {
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::GetImage(fileName, true));
    if (decoded == nullptr)
        return nullptr;
    MemoryImage* image = new MemoryImage(app);
    image->SetBits(decoded->GetBits(), decoded->mWidth, decoded->mHeight, false);
    image->mFilePath = fileName;
    return image;
}

} // namespace

SharedImageRef ToloAppBase::GetSharedImage(const std::string& fileName, const std::string& variant, bool* isNew) {
    SharedImageRef ref;
    bool created = false;
    {
        std::lock_guard<std::recursive_mutex> lock(mCritSect);
        SharedImage*& entry = mSharedImageMap[std::make_pair(StringToUpper(fileName), StringToUpper(variant))];
        if (entry == nullptr) {
            entry = new SharedImage();
            created = true;
        }
        // Counted inside the lock, so a clean-up cannot take the entry before we hold it.
        ref = entry;
    }
    if (isNew != nullptr)
        *isNew = created;
    if (created)
        ref.mSharedImage->mImage = !fileName.empty() && fileName[0] == '!' ? MakeBlankImage(this)
                                                                             : ReadImage(this, fileName);
    return ref;
}

void ToloAppBase::CleanSharedImages() {
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    if (!mCleanSharedImages)
        return;
    for (auto it = mSharedImageMap.begin(); it != mSharedImageMap.end();) {
        if (it->second->mRefCount == 0) {
            delete it->second->mImage;
            delete it->second;
            it = mSharedImageMap.erase(it);
        } else {
            ++it;
        }
    }
    mCleanSharedImages = false;
}

void ToloAppBase::FreeSharedImages() {
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    for (auto& entry : mSharedImageMap) {
        delete entry.second->mImage;
        delete entry.second;
    }
    mSharedImageMap.clear();
}

} // namespace Tolo
