// Handing out loaded objects by id, replacing and freeing them, and the debug listing.
#include "resources/ResourceManager.h"

#include "core/ToloCommon.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {

// Unchecked downcasts: callers pass only entries taken from the matching map.
ResourceManager::ImageRes* AsImage(ResourceManager::BaseRes* res) {
    return static_cast<ResourceManager::ImageRes*>(res);
}
ResourceManager::SoundRes* AsSound(ResourceManager::BaseRes* res) {
    return static_cast<ResourceManager::SoundRes*>(res);
}
ResourceManager::FontRes* AsFont(ResourceManager::BaseRes* res) { return static_cast<ResourceManager::FontRes*>(res); }

} // namespace

// Returns null for an unknown id; a found entry may still hold nothing loaded.
ResourceManager::BaseRes* ResourceManager::FindEntry(ResMap& map, const std::string& id) {
    const auto found = map.find(id);
    return found != map.end() ? found->second : nullptr;
}

// Three outcomes: a loaded image is returned; a program-supplied entry returns an empty reference
// when missing program images are allowed; an unknown id or an unloaded entry records the text
// through Fail and throws it.
SharedImageRef ResourceManager::GetImageThrow(const std::string& id) {
    if (BaseRes* res = FindEntry(mImageMap, id)) {
        if (AsImage(res)->mImage.GetImage() != nullptr)
            return AsImage(res)->mImage;
        if (res->mFromProgram && mAllowMissingProgramImages)
            return SharedImageRef();
    }
    Fail(StrFormat("Image resource not found: %s", id.c_str()));
    throw ResourceManagerException(GetErrorText());
}

// -1 marks an unloaded sound, and the missing-program-images flag covers sounds too.
int ResourceManager::GetSoundThrow(const std::string& id) {
    if (BaseRes* res = FindEntry(mSoundMap, id)) {
        if (AsSound(res)->mSoundId != -1)
            return AsSound(res)->mSoundId;
        if (res->mFromProgram && mAllowMissingProgramImages)
            return -1;
    }
    Fail(StrFormat("Sound resource not found: %s", id.c_str()));
    throw ResourceManagerException(GetErrorText());
}

Font* ResourceManager::GetFontThrow(const std::string& id) {
    if (BaseRes* res = FindEntry(mFontMap, id)) {
        if (AsFont(res)->mFont != nullptr)
            return AsFont(res)->mFont;
        if (res->mFromProgram && mAllowMissingProgramImages)
            return nullptr;
    }
    Fail(StrFormat("Font resource not found: %s", id.c_str()));
    throw ResourceManagerException(GetErrorText());
}

// Never loads anything; it returns an empty reference both for an unknown id and for an unloaded
// entry.
SharedImageRef ResourceManager::GetImage(const std::string& id) {
    BaseRes* res = FindEntry(mImageMap, id);
    return res != nullptr ? AsImage(res)->mImage : SharedImageRef();
}

int ResourceManager::GetSound(const std::string& id) {
    BaseRes* res = FindEntry(mSoundMap, id);
    return res != nullptr ? AsSound(res)->mSoundId : -1;
}

Font* ResourceManager::GetFont(const std::string& id) {
    BaseRes* res = FindEntry(mFontMap, id);
    return res != nullptr ? AsFont(res)->mFont : nullptr;
}

// Loads on demand: a held shared image is returned as is, a program entry is never read from disk,
// and a failed DoLoadImage yields an empty reference.
SharedImageRef ResourceManager::LoadImage(const std::string& id) {
    BaseRes* res = FindEntry(mImageMap, id);
    if (res == nullptr)
        return SharedImageRef();
    ImageRes* image = AsImage(res);
    if (image->mImage.GetSharedImage() != nullptr)
        return image->mImage;
    if (res->mFromProgram)
        return SharedImageRef();
    // An image held only outside the table ("!empty" or replaced) is read again.
    if (!DoLoadImage(image))
        return SharedImageRef();
    return image->mImage;
}

int ResourceManager::LoadSound(const std::string& id) {
    BaseRes* res = FindEntry(mSoundMap, id);
    if (res == nullptr)
        return -1;
    SoundRes* sound = AsSound(res);
    // An unloaded program entry returns its current id, which is -1.
    if (sound->mSoundId != -1 || res->mFromProgram)
        return sound->mSoundId;
    return DoLoadSound(sound) ? sound->mSoundId : -1;
}

Font* ResourceManager::LoadFont(const std::string& id) {
    BaseRes* res = FindEntry(mFontMap, id);
    if (res == nullptr)
        return nullptr;
    FontRes* font = AsFont(res);
    if (font->mFont != nullptr)
        return font->mFont;
    if (res->mFromProgram)
        return nullptr;
    return DoLoadFont(font) ? font->mFont : nullptr;
}

// Returns false only for an unknown id; every other path returns true.
bool ResourceManager::ReplaceImage(const std::string& id, Image* image) {
    BaseRes* res = FindEntry(mImageMap, id);
    if (res == nullptr)
        return false;
    ImageRes* entry = AsImage(res);
    // The image the entry already owns stays: releasing the "old" one first would free the
    // very image it is then handed, and the entry and the id's global would hold a freed one.
    if (image != nullptr && entry->mImage.mOwnsUnshared && image == entry->mImage.mUnsharedImage)
        return true;
    res->DeleteResource();
    MemoryImage* memoryImage = dynamic_cast<MemoryImage*>(image);
    // The entry owns what it is given; an image without pixels of its own cannot be handed
    // out, so it goes at once rather than leak.
    if (memoryImage == nullptr)
        delete image;
    // When the input is null or not a MemoryImage, the entry ends up empty but still marked as
    // owning. DeleteImage relies on this path by passing null.
    entry->mImage = memoryImage;
    entry->mImage.mOwnsUnshared = true;
    return true;
}

bool ResourceManager::DeleteImage(const std::string& id) { return ReplaceImage(id, nullptr); }

bool ResourceManager::ReplaceSound(const std::string& id, int soundId) {
    BaseRes* res = FindEntry(mSoundMap, id);
    if (res == nullptr)
        return false;
    res->DeleteResource();
    AsSound(res)->mSoundId = soundId;
    // The current sound manager is recorded together with the new id.
    AsSound(res)->mSoundManager = GetSoundManager();
    return true;
}

bool ResourceManager::DeleteSound(const std::string& id) { return ReplaceSound(id, -1); }

bool ResourceManager::ReplaceFont(const std::string& id, Font* font) {
    BaseRes* res = FindEntry(mFontMap, id);
    if (res == nullptr)
        return false;
    // The entry takes ownership: FontRes::DeleteResource deletes the font on the next replace or
    // delete.
    res->DeleteResource();
    AsFont(res)->mFont = font;
    return true;
}

bool ResourceManager::DeleteFont(const std::string& id) { return ReplaceFont(id, nullptr); }

// An empty group matches every entry.
void ResourceManager::DeleteResources(ResMap& map, const std::string& group) {
    for (auto& entry : map) {
        if (group.empty() || entry.second->mResGroup == group)
            entry.second->DeleteResource();
    }
}

// Only the objects are freed; the entries stay in the maps and can be loaded again. Only a named
// group leaves mLoadedGroups.
void ResourceManager::DeleteResources(const std::string& group) {
    DeleteResources(mImageMap, group);
    DeleteResources(mSoundMap, group);
    DeleteResources(mFontMap, group);
    if (!group.empty())
        mLoadedGroups.erase(group);
}

// Entries that hold no MemoryImage are skipped; an empty group covers every image.
void ResourceManager::DeleteExtraImageBuffers(const std::string& group) {
    for (auto& entry : mImageMap) {
        if (!group.empty() && entry.second->mResGroup != group)
            continue;
        if (MemoryImage* image = AsImage(entry.second)->mImage.GetImage())
            image->DeleteExtraBuffers();
    }
}

void ResourceManager::DumpCurResGroup(std::string& out) {
    static const char* const kKindLines[] = {
        "     res is an image\r\n",
        "     res is a sound\r\n",
        "     res is a font\r\n",
    };
    const size_t count = mCurResGroupList != nullptr ? mCurResGroupList->size() : 0;
    // out is overwritten rather than appended to.
    out = StrFormat("About to dump %d elements from current res group name %s\r\n", static_cast<int>(count),
                    mCurResGroup.c_str());
    if (mCurResGroupList != nullptr) {
        for (auto it = mCurResGroupList->begin(); it != mCurResGroupList->end();) {
            // The iterator is advanced before the comparison, so the marker follows the entry just
            // before mCurResGroupItr. For example, with mCurResGroupItr on the third element, the
            // marker follows the second; on begin(), it never appears.
            const BaseRes* res = *it++;
            out += StrFormat("%s: %s\r\n", res->mId.c_str(), res->mPath.c_str());
            // mKind indexes kKindLines in image, sound, font order.
            out += res->mFromProgram ? "     res is from program\r\n" : kKindLines[res->mKind];
            if (it == mCurResGroupItr)
                out += "iterator has reached mCurResGroupItr\r\n";
        }
    }
    out += "Done dumping resources\r\n";
}

} // namespace Tolo
