/*
 * Keeps one process-wide table of shared images keyed by upper-cased file name and variant, so
 * repeated requests for the same pair share one SharedImage. The first request creates the entry
 * under the lock and loads its pixels after releasing it. CleanSharedImages frees entries whose
 * reference count has fallen to zero.
 */
#include "resources/ResourceImageSource.h"

#include "core/ToloCommon.h"
#include "graphics/ImageLib.h"
#include "graphics/MemoryImage.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Tolo {
namespace ResourceImageSource {

namespace {

struct Table {
    std::mutex mLock;
    std::map<std::pair<std::string, std::string>, SharedImage*> mEntries;
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

SharedImageRef GetSharedImage(ToloAppBase* app, const std::string& fileName, const std::string& variant,
                              bool* isNew) {
    Table& table = TheTable();
    SharedImageRef ref;
    bool created = false;
    {
        std::lock_guard<std::mutex> hold(table.mLock);
        // Keys are upper-cased, so "a.png" and "A.PNG" share one entry; operator[] inserts a null
        // slot for a new key.
        SharedImage*& entry = table.mEntries[{StringToUpper(fileName), StringToUpper(variant)}];
        if (entry == nullptr) {
            entry = new SharedImage();
            created = true;
        }
        ref = entry;
    }
    if (isNew != nullptr)
        *isNew = created;
    // The load runs outside the lock, so another caller for the same key can receive the entry
    // before its image is set.
    if (created) {
        ResourceImage* image = nullptr;
        // Names starting with '!' get an empty native image instead of a file read.
        if (!fileName.empty() && fileName[0] == '!')
            image = CreateNativeImage(app);
        else
            image = GetImage(app, fileName, false);
        ref.mSharedImage->mImage = image;
    }
    return ref;
}

ResourceImage* CreateNativeImage(ToloAppBase* app) { return new ResourceImage(app); }

ResourceImage* GetImage(ToloAppBase* app, const std::string& fileName, bool commitBits) {
    // Returns null when the file cannot be read; unique_ptr frees the decoded bitmap on every
    // return path.
    std::unique_ptr<ImageLib::Image> bitmap(ImageLib::GetImage(fileName, true));
    if (bitmap == nullptr)
        return nullptr;
    auto* image = new ResourceImage(app);
    image->mFilePath = fileName;
    image->SetBits(bitmap->GetBits(), bitmap->GetWidth(), bitmap->GetHeight(), commitBits);
    return image;
}

ResourceImage* SharedImageOf(const SharedImageRef& ref) {
    return static_cast<ResourceImage*>(ref.GetSharedImage());
}

void CleanSharedImages() {
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.mLock);
    for (auto it = table.mEntries.begin(); it != table.mEntries.end();) {
        SharedImage* entry = it->second;
        // Entries that are still referenced stay; a freed entry takes its image with it.
        if (entry->mRefCount == 0) {
            delete entry->mImage;
            delete entry;
            it = table.mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ResourceImageSource
} // namespace Tolo
