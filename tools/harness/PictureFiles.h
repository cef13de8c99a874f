// Pictures the harness writes for the tools to read: a software picture as a PNG file, and an
// item drawn as the game draws it (Item::Draw) on a clear picture just large enough for it.
#pragma once

#include "core/TRect.h"

#include <string>

namespace Tolo {

class Item;
class MemoryImage;

namespace Harness {

// False when the picture has no pixels or the file cannot be written.
bool WritePng(MemoryImage& picture, const std::string& path);
// The item's bounds as its own pictures reach, not as the game's hit tests pad them.
TRect<int> ExactBounds(Item* item);
// The picture made the size of bounds (at least a pixel a side), clear, and the item drawn on
// it where it stands within them.
void DrawItemIn(Item* item, const TRect<int>& bounds, MemoryImage* picture);

} // namespace Harness
} // namespace Tolo
