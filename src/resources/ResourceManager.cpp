/*
 * Owns the manifest entries for the manager's lifetime and frees them together with their loaded
 * objects. It keeps only the first failure text, counts a group's entries and copies an image
 * entry's options onto its loaded image. While a manifest is open, Fail appends the reader's line
 * and file, so messages raised during parsing point into the file.
 */
#include "resources/ResourceManager.h"

#include "core/XMLParser.h"
#include "graphics/ImageTypes.h"
#include "graphics/MemoryImage.h"
#include "graphics/software/NativeImage.h"

#include <memory>

namespace Tolo {

ResourceManager::ResourceManager(ToloAppBase* app) : mApp(app) {}

ResourceManager::~ResourceManager() {
    for (ResMap* map : {&mImageMap, &mSoundMap, &mFontMap}) {
        for (auto& entry : *map) {
            // DeleteResource runs first, so sound slots go back and image references are released
            // before the entry itself is deleted.
            entry.second->DeleteResource();
            delete entry.second;
        }
        map->clear();
    }
    delete mParser;
}

bool ResourceManager::Fail(const std::string& text) {
    if (mHasFailed)
        return false;
    mHasFailed = true;
    mErrorText = text;
    if (mParser != nullptr) {
        const int line = mParser->GetCurrentLineNum();
        if (line > 0)
            mErrorText += StrFormat(" on Line %d", line);
        if (!mParser->GetFileName().empty())
            mErrorText += " in File '" + mParser->GetFileName() + "'";
    }
    return false;
}

bool ResourceManager::IsGroupLoaded(const std::string& group) const { return mLoadedGroups.count(group) != 0; }

int ResourceManager::CountEntries(const ResMap& map, const std::string& group) const {
    // An empty group counts every entry, including those supplied by the program.
    if (group.empty())
        return static_cast<int>(map.size());
    int count = 0;
    for (const auto& entry : map) {
        if (entry.second->mResGroup == group && !entry.second->mFromProgram)
            ++count;
    }
    return count;
}

int ResourceManager::GetNumImages(const std::string& group) const { return CountEntries(mImageMap, group); }
int ResourceManager::GetNumSounds(const std::string& group) const { return CountEntries(mSoundMap, group); }
int ResourceManager::GetNumFonts(const std::string& group) const { return CountEntries(mFontMap, group); }

int ResourceManager::GetNumResources(const std::string& group) const {
    return GetNumImages(group) + GetNumSounds(group) + GetNumFonts(group);
}

void ResourceManager::ApplyImageSettings(const ImageRes& res, NativeImage* image) {
    image->mPurgeBits = res.mPurgeBits;
    // An opaque image drawn from a display surface needs no pixel words of its own.
    if (res.mNativeSurface) {
        image->CommitBits();
        if (!image->mHasAlpha) {
            // Only opaque images give up their pixel words here; an image with alpha keeps them.
            image->mPurgeBits = true;
            image->mSurfaceWanted = true;
        }
    }
    // The image's own flag: an earlier entry sharing the image may have set it.
    if (res.mPalettize) {
        if (image->mSurfaceWanted)
            image->mWantPalette = true;
        else
            image->Palletize();
    }
    if (res.mA4R4G4B4)
        image->mTextureFlags |= IMAGE_FLAG_A4R4G4B4;
    if (res.mA8R8G8B8)
        image->mTextureFlags |= IMAGE_FLAG_A8R8G8B8;
    if (res.mMinSubdivide)
        image->mTextureFlags |= IMAGE_FLAG_MIN_SUBDIVIDE;
    // Copied only for animated entries, so an entry without anim leaves an image's earlier
    // animation in place.
    if (res.mAnimInfo.mAnimType != ANIM_NONE)
        image->mAnimInfo = std::make_unique<AnimInfo>(res.mAnimInfo);
    image->mCelRows = res.mRows;
    image->mCelCols = res.mCols;
    // Purging comes last, after palettizing. The minimum alpha is set only on images that keep
    // their bits.
    if (image->mPurgeBits)
        image->PurgeBits();
    else
        image->mMinAlpha16 = res.mMinAlpha16;
}

const ResourceManager::StringMap& ResourceManager::GetImageAttributes(const std::string& id) const {
    // A static empty map, so the returned reference stays valid after the call.
    static const StringMap kNoAttributes;
    const auto found = mImageMap.find(id);
    return found != mImageMap.end() ? found->second->mAttributes : kNoAttributes;
}

} // namespace Tolo
