// Grey copies of resource pictures, for the items a screen shows as not yet available.
#include "game/items/DrawingHelpers.h"
#include "game/items/ItemTypes.h"

#include "game/items/ItemTypes.h"
#include "graphics/ImageHelpers.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

static_assert(kNumResourceImages == RESOURCE_ID_MAX, "one grey slot per resource");

Image* gBWImages[kNumResourceImages] = {};

namespace {
constexpr int kPaletteSize = 256;

// Dark drinks turn black in plain grey; they are lightened instead.
bool IsDarkDrink(int id) {
    switch (id) {
    case IMAGE_FOOD_CoffeeMug_ID:
    case IMAGE_FOOD_SmallCola_ID:
    case IMAGE_FOOD_LargeCola_ID:
    case IMAGE_FOOD_SmallVanillaColaFloat_ID:
    case IMAGE_FOOD_LargeVanillaColaFloat_ID:
    case IMAGE_FOOD_Coffee_ID:
    case IMAGE_FOOD_MilkMug_ID:
    case IMAGE_FOOD_FudgeMug_ID:
    case IMAGE_FOOD_HotChocolate_ID:
        return true;
    default:
        return false;
    }
}

MemoryImage* MakeGreyCopy(MemoryImage* source) {
    MemoryImage* copy = new MemoryImage(source->mApp);
    copy->mWidth = source->mWidth;
    copy->mHeight = source->mHeight;
    const long count = static_cast<long>(source->mWidth) * source->mHeight;
    if (source->mColorTable != nullptr && source->mColorIndices != nullptr) {
        copy->mColorTable = new std::uint32_t[kPaletteSize];
        std::transform(source->mColorTable, source->mColorTable + kPaletteSize, copy->mColorTable, GreyPixel);
        copy->mColorIndices = new unsigned char[static_cast<size_t>(std::max(count, 1L))];
        std::copy(source->mColorIndices, source->mColorIndices + count, copy->mColorIndices);
    } else {
        const std::uint32_t* bits = source->GetBits();
        copy->mBits = new std::uint32_t[count + 1];
        std::transform(bits, bits + count, copy->mBits, GreyPixel);
        copy->mBits[count] = MemoryImage::kGuardWord;
    }
    copy->BitsChanged();
    return copy;
}
} // namespace

std::uint32_t GreyPixel(std::uint32_t pixel) {
    const float red = static_cast<float>((pixel >> 16) & 0xFF);
    const float green = static_cast<float>((pixel >> 8) & 0xFF);
    const float blue = static_cast<float>(pixel & 0xFF);
    // The order of the sum is part of the rule: it decides the last bit of some greys.
    const std::uint32_t grey = static_cast<std::uint32_t>(0.13f * blue + (0.29f * red + 0.58f * green));
    return (pixel & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
}

Image* GetBWImageById(int id, bool blackAndWhite) {
    if (id < 0 || id >= kNumResourceImages)
        return nullptr;
    if (!blackAndWhite)
        return GetImageById(id);
    if (gBWImages[id] != nullptr)
        return gBWImages[id];
    // Nothing to copy yet: a later call, once the image is loaded, makes the copy.
    auto* source = dynamic_cast<MemoryImage*>(GetImageById(id));
    if (source == nullptr)
        return nullptr;
    MemoryImage* copy = IsDarkDrink(id) ? HSLShiftImage(source, 0, -255, 50) : MakeGreyCopy(source);
    // Cels of the grey copy are those of the picture.
    copy->CopyAttributes(source);
    gBWImages[id] = copy;
    return copy;
}

Image* GetBWImageByItemType(ItemType type, bool blackAndWhite) {
    return GetBWImageById(gItemImageIds[type], blackAndWhite);
}

void DeleteBWImages() {
    for (Image*& image : gBWImages) {
        delete image;
        image = nullptr;
    }
}

} // namespace Tolo
