// The game's developer keys: the string reload, the kitchen's resource reload and the
// re-layout of the shown board, credits or story panel.
#include "game/app/MyApp.h"

#include "app/platform/KeyCodes.h"
#include "core/ToloCommon.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/StoryScreen.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/widgets/WidgetManager.h"

#include <string>
#include <vector>

namespace Tolo {

namespace {
constexpr int kKeyR = 'R';
constexpr int kFirstKitchenSound = 30;
constexpr int kLastKitchenSound = 108;
constexpr int kFirstKitchenImage = 450;
constexpr int kLastKitchenImage = 751;
constexpr int kBlankSize = 10;

std::vector<int> KitchenImageIds() {
    std::vector<int> ids;
    for (int id = kFirstKitchenImage; id <= kLastKitchenImage; ++id)
        ids.push_back(id);
    ids.push_back(446); // IMAGE_CHECKERBOX1_OVER
    ids.push_back(345); // IMAGE_PATIENCE_WIDGET
    ids.push_back(777); // IMAGE_FAME_TAB_BACK
    return ids;
}
} // namespace

bool MyApp::DebugKeyDown(int key) {
    // A key reads as held only while a widget manager exists.
    auto held = [this](KeyCode code) { return mWidgetManager != nullptr && mWidgetManager->mKeyState[code]; };
    if (key == KEYCODE_F1) {
        // The key is the game's either way: without cheats it does nothing.
        if (!CheatEnabled())
            return true;
        // Shift+Control+F1 toggles gLocalize and Shift+F1 toggles gMacBuild; plain F1 only
        // reloads, and each case reloads the strings.
        if (held(KEYCODE_SHIFT)) {
            if (held(KEYCODE_CONTROL))
                gLocalize = !gLocalize;
            else
                gMacBuild = gMacBuild != 0 ? 0 : 1;
        }
        LoadStrings();
        gStringsReloaded = true;
        return true;
    }
    // With Shift, the key after F1 reloads the kitchen resources, without the cheat check F1
    // makes.
    if (key == KEYCODE_F1 + 1 && held(KEYCODE_SHIFT)) {
        ReloadResources();
        return true;
    }
    // Every other key goes to the base first, and its answer is returned even when the menu-key R
    // below reparses a screen.
    const bool handled = ToloAppBase::DebugKeyDown(key);
    if (key == kKeyR && held(KEYCODE_MENU) && CheatEnabled()) {
        // Only one screen is reparsed: the board if shown, else the credits, else the story panel.
        if (Board* board = mBoard)
            board->ReparseModVal();
        else if (CreditsScreen* credits = mCreditsScreen)
            credits->ReparseModVal();
        else if (StoryScreen* story = mStoryScreen)
            story->ReparseModVal();
    }
    return handled;
}

void MyApp::ReloadResources() {
    if (!mLoaded)
        return;
    if (!mResourceManager->ReparseResourcesFile("properties/resources.xml")) {
        ShowResourceError(true);
        return;
    }
    std::string failed;
    // Sounds 30 to 108 inclusive, 79 ids; each reference takes the new handle, -1 when loading
    // failed.
    for (int id = kFirstKitchenSound; id <= kLastKitchenSound; ++id) {
        const std::string name = GetStringIdById(id);
        mResourceManager->DeleteSound(name);
        const int sound = mResourceManager->LoadSound(name);
        *GetSoundRefById(id) = sound;
        if (sound == -1)
            failed += name + "\r\n";
    }
    const std::vector<int> images = KitchenImageIds();
    // All images, the 302 of the range and the three extras, are dropped and their references
    // nulled before any is loaded, with CleanSharedImages run between the two passes.
    for (int id : images) {
        mResourceManager->DeleteImage(GetStringIdById(id));
        *GetImageRefById(id) = nullptr;
    }
    CleanSharedImages();
    for (int id : images) {
        if (LoadImageById(mResourceManager, id) != nullptr)
            continue;
        // A failed image becomes a 10 by 10 blank, so its reference is not left null; its name
        // still goes into the message.
        auto* blank = new MemoryImage();
        blank->Create(kBlankSize, kBlankSize);
        ReplaceImageById(mResourceManager, id, blank);
        failed += std::string(GetStringIdById(id)) + "\r\n";
    }
    // One popup lists every failure, one name per line; none shows when all loaded.
    if (!failed.empty())
        Popup(StrFormat("Unable to load:\r\n\r\n%s", failed.c_str()), false);
    ClearUpdateBacklog(false);
}

} // namespace Tolo
