// Debug export of example dishes as numbered PNG pictures in the folder "samplepics" under
// the working folder, for reference pictures of the menu; none of it runs in normal play.
#pragma once

#include "game/items/ItemType.h"

#include <string>

namespace Tolo {

class Item;

// The folder the pictures go to, under the working folder.
extern const char* const kSamplePicsFolder;

// Writes the item as "samplepics/<name><number, 4 digits or more>.png", its bounds' corner
// moved to (0, 0); true when the file was written.
bool SaveItemImage(Item* item, const std::string& name, int number);
// The item CreateFromIngredients makes of the types (ItemType_None ends the list).
bool SaveItemImage(const std::string& name, int number, ItemType first, ItemType second = ItemType_None,
                   ItemType third = ItemType_None, ItemType fourth = ItemType_None, ItemType fifth = ItemType_None);
// The first item of each dish definition of the dish type in the application's
// "levels/ComplexItems.xml", single picks taking their first choice.
void DebugCreateSpecialImages(const std::string& name, ItemType dishType);

void DebugCreateDonutImages();
void DebugCreateDessertImages();
void DebugCreatePancakePlateImages();
void DebugCreateBreakfastPlateImages();
void DebugCreateToastImages();
void DebugCreatePancakeWaffleImages();
void DebugCreateDrinkImages();
void DebugCreateCerealImages();
void DebugCreateBreakfastSandwiches();
void DebugCreateSaladImages();
void DebugCreateSoupImages();
void DebugCreatePotatoItemImages();
void DebugCreatePizzaImages();
void DebugCreatePastaItemImages();
void DebugCreateDinnerItemImages();
void DebugCreateSnackImages();
void DebugCreateSandwichImages();
// "samplepics/gradient.png": a strip of hues around the middle.
void DebugCreateGradient();
// The main menu's debug key hook: does nothing.
void DebugCreateImages();

} // namespace Tolo
