// The catalogue's look-ups between ids, names and loaded objects, and the copying of a
// group's objects into the globals. The tables themselves are generated from the
// resource catalogue table at build time.
#include "resources/ResourceCatalogue.h"

#include "resources/ResourceManager.h"

#include <cstdint>
#include <map>
#include <string>

namespace Tolo {

bool gNeedRecalcVariableToIdMap = false;

namespace {

bool IsValidId(int id) { return static_cast<unsigned>(id) < static_cast<unsigned>(RESOURCE_ID_MAX); }

// A global's value as one comparable word: a pointer, or a sound id widened like a pointer.
std::uintptr_t ValueOf(int id) {
    switch (gResourceKinds[id]) {
    case RESOURCE_KIND_IMAGE:
        return reinterpret_cast<std::uintptr_t>(*static_cast<Image**>(gResources[id]));
    case RESOURCE_KIND_FONT:
        return reinterpret_cast<std::uintptr_t>(*static_cast<Font**>(gResources[id]));
    case RESOURCE_KIND_SOUND:
        break;
    }
    return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(*static_cast<int*>(gResources[id])));
}

std::map<std::string, int>& NameToId() {
    static std::map<std::string, int> map;
    return map;
}

std::map<std::uintptr_t, int>& ValueToId() {
    static std::map<std::uintptr_t, int> map;
    return map;
}

} // namespace

bool ExtractResourceRange(ResourceManager* manager, int first, int last) {
    gNeedRecalcVariableToIdMap = true;
    try {
        for (int id = first; id <= last; ++id) {
            const std::string name = gResourceNames[id];
            switch (gResourceKinds[id]) {
            case RESOURCE_KIND_IMAGE: {
                SharedImageRef ref = manager->GetImageThrow(name);
                *static_cast<Image**>(gResources[id]) = ref;
                ref.Release();
                break;
            }
            case RESOURCE_KIND_SOUND:
                *static_cast<int*>(gResources[id]) = manager->GetSoundThrow(name);
                break;
            case RESOURCE_KIND_FONT:
                *static_cast<Font**>(gResources[id]) = manager->GetFontThrow(name);
                break;
            }
        }
    } catch (const ResourceManagerException&) {
        // The manager holds the text; the globals set so far keep their new values.
        return false;
    }
    return true;
}

const char* GetStringIdById(int id) { return IsValidId(id) ? gResourceNames[id] : ""; }

int GetIdByStringId(const char* name) {
    std::map<std::string, int>& map = NameToId();
    if (map.empty()) {
        for (int id = 0; id < RESOURCE_ID_MAX; ++id)
            map[gResourceNames[id]] = id;
    }
    const auto found = map.find(name != nullptr ? name : "");
    return found != map.end() ? found->second : RESOURCE_ID_MAX;
}

int GetIdByVariable(const void* value) {
    std::map<std::uintptr_t, int>& map = ValueToId();
    if (gNeedRecalcVariableToIdMap) {
        gNeedRecalcVariableToIdMap = false;
        map.clear();
        // In increasing order, so the highest id wins among globals of equal value.
        for (int id = 0; id < RESOURCE_ID_MAX; ++id)
            map[ValueOf(id)] = id;
    }
    const auto found = map.find(reinterpret_cast<std::uintptr_t>(value));
    return found != map.end() ? found->second : RESOURCE_ID_MAX;
}

int GetIdByImage(Image* image) { return GetIdByVariable(image); }
int GetIdByFont(Font* font) { return GetIdByVariable(font); }
int GetIdBySound(int sound) {
    return GetIdByVariable(reinterpret_cast<const void*>(static_cast<std::intptr_t>(sound)));
}

Image* GetImageById(int id) { return *GetImageRefById(id); }
int GetSoundById(int id) { return *GetSoundRefById(id); }
Font* GetFontById(int id) { return *GetFontRefById(id); }

Image** GetImageRefById(int id) { return static_cast<Image**>(gResources[id]); }
int* GetSoundRefById(int id) { return static_cast<int*>(gResources[id]); }
Font** GetFontRefById(int id) { return static_cast<Font**>(gResources[id]); }

Image* LoadImageById(ResourceManager* manager, int id) {
    SharedImageRef ref = manager->LoadImage(GetStringIdById(id));
    Image* image = ref;
    if (IsValidId(id) && gResourceKinds[id] == RESOURCE_KIND_IMAGE)
        *GetImageRefById(id) = image;
    ref.Release();
    return image;
}

void ReplaceImageById(ResourceManager* manager, int id, Image* image) {
    manager->ReplaceImage(GetStringIdById(id), image);
    if (IsValidId(id) && gResourceKinds[id] == RESOURCE_KIND_IMAGE)
        *GetImageRefById(id) = image;
}

} // namespace Tolo
