// Handing loaded objects out by id, and putting program-made images in place of loaded ones.
// Loading an entry that is not loaded yet arrives with the loaders; until then LoadImage
// hands out only what is already loaded.
#include "resources/ResourceManager.h"

#include "graphics/MemoryImage.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {

template <typename Res>
Res* FindEntry(const ResourceManager::ResMap& map, const std::string& id) {
    const auto found = map.find(id);
    return found != map.end() ? static_cast<Res*>(found->second) : nullptr;
}

} // namespace

void ResourceManager::FontRes::DeleteResource() {
    delete mFont;
    mFont = nullptr;
    delete mGlyphImage;
    mGlyphImage = nullptr;
}

SharedImageRef ResourceManager::GetImageThrow(const std::string& id) {
    ImageRes* res = FindEntry<ImageRes>(mImageMap, id);
    if (res != nullptr) {
        if (res->mImage.GetImage() != nullptr)
            return res->mImage;
        if (res->mFromProgram && mAllowMissingProgramImages)
            return SharedImageRef();
    }
    Fail("Image resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

int ResourceManager::GetSoundThrow(const std::string& id) {
    SoundRes* res = FindEntry<SoundRes>(mSoundMap, id);
    if (res != nullptr) {
        if (res->mSoundId != -1)
            return res->mSoundId;
        if (res->mFromProgram && mAllowMissingProgramImages)
            return -1;
    }
    Fail("Sound resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

Font* ResourceManager::GetFontThrow(const std::string& id) {
    FontRes* res = FindEntry<FontRes>(mFontMap, id);
    if (res != nullptr) {
        if (res->mFont != nullptr)
            return res->mFont;
        if (res->mFromProgram && mAllowMissingProgramImages)
            return nullptr;
    }
    Fail("Font resource not found: " + id);
    throw ResourceManagerException(GetErrorText());
}

SharedImageRef ResourceManager::LoadImage(const std::string& id) {
    ImageRes* res = FindEntry<ImageRes>(mImageMap, id);
    if (res == nullptr || res->mImage.GetSharedImage() == nullptr)
        return SharedImageRef();
    return res->mImage;
}

bool ResourceManager::ReplaceImage(const std::string& id, Image* image) {
    ImageRes* res = FindEntry<ImageRes>(mImageMap, id);
    if (res == nullptr)
        return false;
    res->DeleteResource();
    MemoryImage* memoryImage = dynamic_cast<MemoryImage*>(image);
    if (memoryImage == nullptr) {
        // The entry holds memory images only; ownership of anything else still passed here.
        delete image;
        return true;
    }
    res->mImage = memoryImage;
    res->mImage.mOwnsUnshared = true;
    return true;
}

} // namespace Tolo
