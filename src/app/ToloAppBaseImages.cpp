// The application as registry of software images: their display data around a display
// rebuild, display-native images from files, and the shared-image table's clean-up.
#include "app/ToloAppBase.h"

#include "app/platform/Platform.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/NativeDisplay.h"
#include "graphics/software/NativeImage.h"

#include <memory>
#include <vector>

namespace Tolo {

NativeImage* ToloAppBase::GetImage(const std::string& path, bool commitBits) {
    std::unique_ptr<ImageLib::Image> bitmap(ImageLib::GetImage(path, true));
    if (bitmap == nullptr)
        return nullptr;
    NativeImage* image = mPlatform->CreateNativeImage();
    if (image == nullptr)
        return nullptr;
    image->mFilePath = path;
    // The decoded array becomes the image's own: a picture is not copied on loading.
    const int width = bitmap->GetWidth();
    const int height = bitmap->GetHeight();
    if (bitmap->GetBits() != nullptr)
        image->AdoptBits(bitmap->ReleaseBits(), width, height, commitBits);
    else
        image->SetBits(bitmap->GetBits(), width, height, commitBits);
    return image;
}

NativeImage* ToloAppBase::CreateNativeImage() { return mPlatform->CreateNativeImage(); }

void ToloAppBase::CleanSharedImages() {
    // Deleted outside the lock: an image's destructor takes it again to unregister, and
    // another thread waiting on the table need not wait for the frees.
    std::vector<NativeImage*> unused;
    {
        std::lock_guard<std::recursive_mutex> lock(mCritSect);
        if (!mCleanSharedImages)
            return;
        for (auto it = mSharedImageMap.begin(); it != mSharedImageMap.end();) {
            if (it->second.mRefCount == 0) {
                unused.push_back(it->second.mImage);
                it = mSharedImageMap.erase(it);
            } else {
                ++it;
            }
        }
        mCleanSharedImages = false;
    }
    for (NativeImage* image : unused)
        delete image;
}

void ToloAppBase::ReInitImages() {
    // A copy: re-initialising may make or drop images of the set.
    const std::set<MemoryImage*> images = mMemoryImageSet;
    for (MemoryImage* image : images)
        image->ReInit();
}

void ToloAppBase::DeleteNativeImageData() {
    const std::set<MemoryImage*> images = mMemoryImageSet;
    for (MemoryImage* image : images)
        image->DeleteNativeData();
}

void ToloAppBase::DeleteExtraImageData() {
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    for (MemoryImage* image : mMemoryImageSet)
        image->DeleteExtraBuffers();
}

void ToloAppBase::Remove3DData(MemoryImage* image) {
    if (mDisplay != nullptr)
        mDisplay->Remove3DData(image);
}

bool ToloAppBase::Is3DAccelerationSupported() { return mDisplay != nullptr && mDisplay->Is3DSupported(); }

bool ToloAppBase::Is3DAccelerationRecommended() { return mDisplay != nullptr && mDisplay->Is3DRecommended(); }

} // namespace Tolo
