// The menu-choice catalogue built from the resource folder as the game builds it at start-up:
// the strings, the item file, the dish prototypes and the item trees, then the catalogue.
#pragma once

#include "game/levels/CoordParser.h"
#include "game/levels/LevelParser.h"

#include <string>

namespace Tolo {
namespace Harness {

class CatalogueWorld {
public:
    // False with the failing reader's error text.
    bool Load(std::string* error, int* status);
    ~CatalogueWorld();

private:
    CoordParser mCoords;
    LevelParser mComplexItems;
    bool mLoaded = false;
};

} // namespace Harness
} // namespace Tolo
