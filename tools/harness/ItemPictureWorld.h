// The application with the resource folder's picture list read, for drawing items as the game
// draws them: the pictures of an item and its parts are loaded before it is drawn, and all of
// them let go with the world.
#pragma once

#include "app/ToloAppBase.h"

#include <memory>
#include <string>

namespace Tolo {

class Item;

namespace Harness {

class ItemPictureWorld {
public:
    ItemPictureWorld();
    ~ItemPictureWorld();
    ItemPictureWorld(const ItemPictureWorld&) = delete;
    ItemPictureWorld& operator=(const ItemPictureWorld&) = delete;

    // False with the picture list's error text and kDataReadFailed.
    bool Load(std::string* error, int* status);
    // Every picture the item and the parts it holds are drawn with.
    void LoadPicturesOf(Item* item);
    // One picture of the resource list, by its resource id.
    void LoadPicture(int id);

private:
    std::unique_ptr<ToloAppBase> mApp;
};

} // namespace Harness
} // namespace Tolo
