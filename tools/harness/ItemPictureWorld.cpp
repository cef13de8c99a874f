/*
 * Builds a ToloAppBase on the scripted platform so that its resource manager can read the picture
 * list without a real window, then loads item pictures on demand. The platform factory is
 * installed before the application is made and cleared only after it is destroyed.
 */
#include "ItemPictureWorld.h"

#include "DataCommandRows.h"

#include "app/platform/ScriptedPlatform.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"

#include <set>

namespace Tolo {
namespace Harness {

namespace {

// Handed to ToloAppBase so that the application constructed next runs on the scripted platform.
Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// Recurses into complex items so nested parts add their display types; the set drops duplicates,
// so each picture loads once per call.
void CollectDisplayTypes(Item* item, std::set<ItemType>* types) {
    types->insert(item->mDisplayType);
    if (item->IsComplex())
        for (const SmartPtr<Item>& child : static_cast<ComplexItem*>(item)->mItems)
            CollectDisplayTypes(child, types);
}

} // namespace

ItemPictureWorld::ItemPictureWorld() {
    ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
    mApp = std::make_unique<ToloAppBase>();
}

ItemPictureWorld::~ItemPictureWorld() {
    // Resources and shared images are let go through the application while it still exists; the
    // factory is cleared last.
    mApp->mResourceManager->DeleteResources("");
    mApp->CleanSharedImages();
    mApp.reset();
    ToloAppBase::SetPlatformFactory(nullptr);
}

bool ItemPictureWorld::Load(std::string* error, int* status) {
    ResourceManager* manager = mApp->mResourceManager;
    if (manager->ParseResourcesFile("properties/resources.xml"))
        return true;
    *error = manager->GetErrorText();
    *status = kDataReadFailed;
    return false;
}

void ItemPictureWorld::LoadPicturesOf(Item* item) {
    std::set<ItemType> types;
    CollectDisplayTypes(item, &types);
    for (ItemType type : types)
        if (type != kNoItemType)
            LoadImageById(mApp->mResourceManager, gItemImageIds[type]);
}

void ItemPictureWorld::LoadPicture(int id) { LoadImageById(mApp->mResourceManager, id); }

} // namespace Harness
} // namespace Tolo
