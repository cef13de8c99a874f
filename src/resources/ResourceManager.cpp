#include "resources/ResourceManager.h"

#include "core/XMLParser.h"

namespace Tolo {

ResourceManager::ResourceManager(ToloAppBase* app) : mApp(app) {}

ResourceManager::~ResourceManager() {
    for (ResMap* map : {&mImageMap, &mSoundMap, &mFontMap}) {
        for (auto& entry : *map) {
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

const ResourceManager::StringMap& ResourceManager::GetImageAttributes(const std::string& id) const {
    static const StringMap kNoAttributes;
    const auto found = mImageMap.find(id);
    return found != mImageMap.end() ? found->second->mAttributes : kNoAttributes;
}

} // namespace Tolo
