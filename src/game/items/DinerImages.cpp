// The diner's background pictures, loaded by name from the level lists.
#include "game/items/InterfaceHelpers.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/software/NativeImage.h"

namespace Tolo {

// The five picture slots GetDinerImage fills and DeleteDinerImages frees; each holds an image the
// slot owns, or null when nothing is loaded.
Image* gDinerImage = nullptr;
Image* gCounterImage = nullptr;
Image* gCloudImage1 = nullptr;
Image* gCloudImage2 = nullptr;
Image* gDinerFrontImage = nullptr;
// Chooses between the "images/diners/old/" and "images/diners/" folders for every path
// GetDinerImage builds.
bool gTryOldDinerImages = false;
// Makes GetDinerImage reload even when the slot already holds the image from the same path.
bool gForceLoadDinerImage = false;

// Keeps the slot's image when its recorded path matches the new path, ignoring case. Otherwise it
// deletes the image and loads the new one. The slot is left null for an empty name, a name outside
// the folder or no running app.
void GetDinerImage(Image*& slot, const std::string& name) {
    const std::string path = gToloWorkingDir + (gTryOldDinerImages ? "images/diners/old/" : "images/diners/") + name;
    if (slot != nullptr) {
        if (!gForceLoadDinerImage && stricmp(slot->mFilePath.c_str(), path.c_str()) == 0)
            return;
        delete slot;
    }
    // Cleared before the checks below, so every early return leaves null rather than a freed
    // pointer.
    slot = nullptr;
    // The name comes from the level lists: one that leads out of the diners' folder is
    // treated as a missing picture.
    if (name.empty() || !IsPathInsideFolder(name) || gToloAppBase == nullptr)
        return;
    slot = gToloAppBase->GetImage(path, true);
}

// The extension is taken from the last dot: "room.png" gives "room_front.png", while a name with
// no dot gives an empty string.
std::string DinerFrontImageName(const std::string& roomImage) {
    const std::string::size_type dot = roomImage.rfind('.');
    if (roomImage.empty() || dot == std::string::npos)
        return std::string();
    return roomImage.substr(0, dot) + "_front" + roomImage.substr(dot);
}

// "room.png" with layout "big.xml" gives "room.big.png". A layout name without a dot is used
// whole, since substr(0, npos) takes everything.
std::string DinerKitchenImageName(const std::string& roomImage, const std::string& layoutFile) {
    const std::string::size_type dot = roomImage.rfind('.');
    const std::string::size_type layoutDot = layoutFile.rfind('.');
    if (roomImage.empty() || layoutFile.empty() || dot == std::string::npos)
        return std::string();
    return roomImage.substr(0, dot) + "." + layoutFile.substr(0, layoutDot) + roomImage.substr(dot);
}

// timeOfDay counts from zero and names from one: "room.png" with 0 gives "room_intro1.png". A
// negative value gives an empty string.
std::string DinerIntroImageName(const std::string& roomImage, int timeOfDay) {
    const std::string::size_type dot = roomImage.rfind('.');
    if (roomImage.empty() || dot == std::string::npos || timeOfDay < 0)
        return std::string();
    return roomImage.substr(0, dot) + "_intro" + std::to_string(timeOfDay + 1) + roomImage.substr(dot);
}

std::string DinerPortraitImageName(const std::string& roomImage, int timeOfDay) {
    const std::string::size_type dot = roomImage.rfind('.');
    if (roomImage.empty() || dot == std::string::npos || timeOfDay < 0)
        return std::string();
    return roomImage.substr(0, dot) + "_portrait" + std::to_string(timeOfDay + 1) + roomImage.substr(dot);
}

// Each slot is nulled after the delete, so a later GetDinerImage or second call does not delete
// the same image again.
void DeleteDinerImages() {
    for (Image** slot : {&gDinerImage, &gCounterImage, &gCloudImage1, &gCloudImage2, &gDinerFrontImage}) {
        delete *slot;
        *slot = nullptr;
    }
}

} // namespace Tolo
