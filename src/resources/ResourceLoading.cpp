// Loading entries: whole groups, one entry per call for the loading thread, and the
// image and sound loaders with the alpha merges.
#include "resources/ResourceManager.h"

#include "app/audio/SoundManager.h"
#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/software/NativeImage.h"

#include <cstdint>
#include <memory>

namespace Tolo {

namespace {

// The compose colour put back after each shared-image read; it equals the default of an entry's
// mAlphaColor, so entries without an alphacolor attribute read with the same value.
constexpr std::uint32_t kDefaultAlphaComposeColor = 0xFFFFFF;

// Pixel keeps its colour and takes the mask's low byte (its blue) as alpha.
std::uint32_t WithAlphaFrom(std::uint32_t pixel, std::uint32_t mask) {
    // Example: pixel 0x80112233 with mask 0x00AABBCC gives 0xCC112233. The pixel's old alpha is
    // dropped, and only the mask's blue byte is read.
    return (pixel & 0x00FFFFFF) | ((mask & 0xFF) << 24);
}

} // namespace

// Without an application there is no sound manager, and DoLoadSound then fails with the free-id
// text.
SoundManager* ResourceManager::GetSoundManager() const { return mApp != nullptr ? mApp->mSoundManager : nullptr; }

// Only a real slot (0 or more) is given back: -2 marks an empty entry and -1 an unloaded one.
// Resetting to -1 makes LoadNextResource treat the entry as unloaded again.
void ResourceManager::SoundRes::DeleteResource() {
    if (mSoundId >= 0 && mSoundManager != nullptr)
        mSoundManager->ReleaseSound(static_cast<unsigned>(mSoundId));
    mSoundId = -1;
    mSoundManager = nullptr;
}

// Empty by default. The image and sound loaders call it after each successful load, so a subclass
// can react to each entry.
void ResourceManager::ResourceLoadedHook(BaseRes*) {}

// Operator[] creates an empty list for an unknown group, so the step loader then finds nothing and
// stops at once.
void ResourceManager::StartLoadResources(const std::string& group) {
    mErrorText.clear();
    mHasFailed = false;
    mCurResGroup = group;
    mCurResGroupList = &mGroupLists[group];
    mCurResGroupItr = mCurResGroupList->begin();
}

// A group counts as loaded only when the whole pass ends without a recorded failure. An unknown
// group, or one with nothing left to load, is still recorded as loaded.
bool ResourceManager::LoadResources(const std::string& group) {
    mErrorText.clear();
    mHasFailed = false;
    StartLoadResources(group);
    while (LoadNextResource()) {
    }
    if (mHasFailed)
        return false;
    mLoadedGroups.insert(group);
    return true;
}

bool ResourceManager::LoadEntry(BaseRes* res) {
    switch (res->mKind) {
    case RES_KIND_IMAGE:
        return DoLoadImage(static_cast<ImageRes*>(res));
    case RES_KIND_SOUND:
        return DoLoadSound(static_cast<SoundRes*>(res));
    case RES_KIND_FONT:
        return DoLoadFont(static_cast<FontRes*>(res));
    }
    return false;
}

// The iterator moves past an entry before loading it, so a failed entry is not retried by the next
// call. The recorded failure makes each later call return false until a new start. Entries
// supplied by the program and entries already holding their object are skipped, so a repeated pass
// loads only what is missing.
bool ResourceManager::LoadNextResource() {
    if (mHasFailed || mCurResGroupList == nullptr)
        return false;
    while (mCurResGroupItr != mCurResGroupList->end()) {
        BaseRes* res = *mCurResGroupItr++;
        if (res->mFromProgram)
            continue;
        bool loaded = false;
        switch (res->mKind) {
        case RES_KIND_IMAGE:
            // Only a shared image counts: an "!empty" or replaced image is loaded again.
            loaded = static_cast<ImageRes*>(res)->mImage.GetSharedImage() != nullptr;
            break;
        case RES_KIND_SOUND:
            loaded = static_cast<SoundRes*>(res)->mSoundId != -1;
            break;
        case RES_KIND_FONT:
            loaded = static_cast<FontRes*>(res)->mFont != nullptr;
            break;
        }
        if (!loaded)
            return LoadEntry(res);
    }
    return false;
}

bool ResourceManager::DoLoadImage(ImageRes* res) {
    // Images come from the application's table and display: a manager without one loads none.
    if (mApp == nullptr)
        return Fail(StrFormat("Failed to load image: %s", res->mPath.c_str()));
    NativeImage* image = nullptr;
    // An "!empty" entry gets a fresh 1x1 image of its own, marked as owned outside the table,
    // rather than a table image.
    if (res->mIsEmpty) {
        image = mApp->CreateNativeImage();
        if (image == nullptr)
            return Fail(StrFormat("Failed to load image: %s", res->mPath.c_str()));
        image->Create(1, 1);
        res->mImage = image;
        res->mImage.mOwnsUnshared = true;
    } else {
        if (!IsPathInsideFolder(res->mPath))
            return Fail(StrFormat("Failed to load image: %s", res->mPath.c_str()));
        bool isNew = false;
        // The compose colour is a global that the file read uses. It is set only around the table
        // lookup and put back before anything can fail.
        ImageLib::gAlphaComposeColor = res->mAlphaColor;
        SharedImageRef ref = mApp->GetSharedImage(gToloWorkingDir + res->mPath, res->mVariant, &isNew);
        ImageLib::gAlphaComposeColor = kDefaultAlphaComposeColor;

        image = static_cast<NativeImage*>(ref.GetSharedImage());
        if (image == nullptr)
            return Fail(StrFormat("Failed to load image: %s", res->mPath.c_str()));
        // The alpha files merge only into a freshly read image: a shared one has them already.
        if (isNew) {
            if (!res->mAlphaImagePath.empty() && !LoadAlphaImage(res, image))
                return false;
            if (!res->mAlphaGridPath.empty() && !LoadAlphaGridImage(res, image))
                return false;
        }
        // Committed after the alpha merges, so the committed pixels include them.
        image->CommitBits();
        res->mImage = ref;
    }
    // Settings are applied to shared images too, so each entry referencing the same image adds its
    // own texture flags to it.
    ApplyImageSettings(*res, image);
    ResourceLoadedHook(res);
    return true;
}

namespace {

std::unique_ptr<ImageLib::Image> ReadMask(const std::string& path) {
    if (!IsPathInsideFolder(path))
        return nullptr;
    return std::unique_ptr<ImageLib::Image>(ImageLib::GetImage(gToloWorkingDir + path, true));
}

} // namespace

bool ResourceManager::LoadAlphaImage(ImageRes* res, NativeImage* image) {
    const std::unique_ptr<ImageLib::Image> mask = ReadMask(res->mAlphaImagePath);
    if (mask == nullptr)
        return Fail(StrFormat("Failed to load image: %s", res->mAlphaImagePath.c_str()));
    if (mask->GetWidth() != image->mWidth || mask->GetHeight() != image->mHeight)
        return Fail(
            StrFormat("AlphaImage size mismatch between %s and %s", res->mPath.c_str(), res->mAlphaImagePath.c_str()));
    std::uint32_t* bits = image->GetBits();
    const std::uint32_t* maskBits = mask->GetBits();
    const long count = static_cast<long>(image->mWidth) * image->mHeight;
    for (long i = 0; i < count; ++i)
        bits[i] = WithAlphaFrom(bits[i], maskBits[i]);
    image->BitsChanged();
    return true;
}

bool ResourceManager::LoadAlphaGridImage(ImageRes* res, NativeImage* image) {
    const std::unique_ptr<ImageLib::Image> grid = ReadMask(res->mAlphaGridPath);
    if (grid == nullptr)
        return Fail(StrFormat("Failed to load image: %s", res->mAlphaGridPath.c_str()));
    // The reader refuses rows and columns below 1.
    const int celWidth = image->mWidth / res->mCols;
    // Integer division: a 100-pixel-wide image with 3 cols has 33-pixel cels, and the grid mask
    // must be exactly 33 wide. The last pixel column then takes no grid alpha.
    const int celHeight = image->mHeight / res->mRows;
    if (grid->GetWidth() != celWidth || grid->GetHeight() != celHeight)
        return Fail(StrFormat("GridAlphaImage size mismatch between %s and %s", res->mPath.c_str(),
                              res->mAlphaGridPath.c_str()));
    std::uint32_t* bits = image->GetBits();
    const std::uint32_t* gridBits = grid->GetBits();
    for (int row = 0; row < res->mRows; ++row) {
        for (int col = 0; col < res->mCols; ++col) {
            for (int y = 0; y < celHeight; ++y) {
                // Start of cel line y in cel (row, col). With celHeight 16, celWidth 32, width 64,
                // row 1, col 1 and y 2, it is (16+2)*64+32 = 1184 words in. The same grid mask
                // applies to every cel.
                std::uint32_t* line = bits + static_cast<long>(row * celHeight + y) * image->mWidth + col * celWidth;
                const std::uint32_t* gridLine = gridBits + static_cast<long>(y) * celWidth;
                for (int x = 0; x < celWidth; ++x)
                    line[x] = WithAlphaFrom(line[x], gridLine[x]);
            }
        }
    }
    image->BitsChanged();
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes* res) {
    if (res->mIsEmpty) {
        res->mSoundId = -2;
        return true;
    }
    SoundManager* sounds = GetSoundManager();
    const int id = sounds != nullptr ? sounds->GetFreeSoundId() : -1;
    if (id < 0)
        return Fail("Out of free sound ids");
    // sounds is non-null here, because id is 0 or more only when a sound manager handed it out.
    if (!IsPathInsideFolder(res->mPath) || !sounds->LoadSound(static_cast<unsigned>(id), res->mPath))
        return Fail(StrFormat("Failed to load sound: %s", res->mPath.c_str()));
    // The parsed defaults, volume -1 and pan 0, leave the sound manager's base values untouched.
    if (res->mVolume >= 0.0)
        sounds->SetBaseVolume(static_cast<unsigned>(id), res->mVolume);
    if (res->mPan != 0)
        sounds->SetBasePan(static_cast<unsigned>(id), res->mPan);
    res->mSoundId = id;
    res->mSoundManager = sounds;
    ResourceLoadedHook(res);
    return true;
}

} // namespace Tolo
