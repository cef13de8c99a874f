/*
 * Renders items into offscreen pictures and saves them as PNG files under the samplepics folder,
 * plus debug helpers that export sample dishes and a colour strip. Every write goes through
 * WritePicture, which makes the folder and lends the picture's pixels to an ImageLib image.
 * SaveItemImage moves the item to the origin, sizes a MemoryImage to its bounds and draws into it.
 * The ingredient overload and DebugCreateSpecialImages build items first and hand them to
 * SaveItemImage.
 */
#include "game/levels/ItemImageExport.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "game/app/MyApp.h"
#include "game/items/ComplexItem.h"
#include "game/items/Item.h"
#include "game/items/ItemCombiner.h"
#include "game/levels/EvalChance.h"
#include "game/levels/EvalItem.h"
#include "game/levels/LevelParser.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/codecs/ImageLib.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace Tolo {

const char* const kSamplePicsFolder = "samplepics";

namespace {

// Writes the picture's pixels as a PNG without copying them: the wrapper lends them and
// gives them back before the picture is freed.
bool WritePicture(MemoryImage* picture, const std::string& fileName) {
    MkDir(kSamplePicsFolder);
    ImageLib::Image wrapper;
    wrapper.mWidth = picture->mWidth;
    wrapper.mHeight = picture->mHeight;
    wrapper.mBits = picture->GetBits();
    const bool written = ImageLib::WritePNGImage(std::string(kSamplePicsFolder) + "/" + fileName, &wrapper);
    wrapper.mBits = nullptr;
    return written;
}

} // namespace

bool SaveItemImage(Item* item, const std::string& name, int number) {
    if (item == nullptr)
        return false;
    // The item is moved to the origin before its bounds are read, and then drawn into a picture of
    // just that size.
    item->ElementSetUpperLeftCorner(0, 0);
    const TRect<int> bounds = item->ElementGetBounds();
    // An item with no width or height writes no file and returns false.
    if (bounds.mWidth < 1 || bounds.mHeight < 1)
        return false;
    std::unique_ptr<MemoryImage> picture(new MemoryImage());
    picture->Create(bounds.mWidth, bounds.mHeight);
    {
        Graphics g(picture.get());
        item->Draw(&g);
    }
    char fileName[64];
    // The number is zero-padded to four digits and appended to the name: name "fries" with number
    // 7 gives fries0007.png.
    std::snprintf(fileName, sizeof(fileName), "%04d.png", number);
    return WritePicture(picture.get(), name + fileName);
}

bool SaveItemImage(const std::string& name, int number, ItemType first, ItemType second, ItemType third,
                   ItemType fourth, ItemType fifth) {
    SmartPtr<Item> item = CreateFromIngredients(first, second, third, fourth, fifth);
    return SaveItemImage(item, name, number);
}

void DebugCreateSpecialImages(const std::string& name, ItemType dishType) {
    MyApp* app = dynamic_cast<MyApp*>(gToloAppBase);
    if (app == nullptr || app->mComplexItemParser == nullptr)
        return;
    int number = 0;
    for (const SmartPtr<EvalItem>& definition : app->mComplexItemParser->mConfigItems) {
        if (definition == nullptr || definition->mType != dishType)
            continue;
        // The static flag is set only around this Eval and reset right after. Only the first
        // evaluated item is saved, and numbering counts saved pictures only, starting at 1.
        EvalChance::mAlwaysPickFirstOne = true;
        std::vector<SmartPtr<Item>> items;
        definition->Eval(items);
        EvalChance::mAlwaysPickFirstOne = false;
        if (!items.empty())
            SaveItemImage(items.front(), name, ++number);
    }
}

void DebugCreateGradient() {
    constexpr int kWidth = 800;
    constexpr int kHeight = 100;
    constexpr int kStripe = 10;
    if (gToloAppBase == nullptr)
        return;
    std::unique_ptr<MemoryImage> picture(new MemoryImage());
    picture->Create(kWidth, kHeight);
    std::uint32_t* bits = picture->GetBits();
    // Each 10-pixel stripe gets one colour, computed from its left edge.
    for (int x = 0; x < kWidth; x += kStripe) {
        // Hue is 0 at the middle and grows toward both ends: x = 0 gives 400 * 0.07 = 28 and x =
        // 790 gives 27, so hue % 255 never wraps here.
        const int hue = static_cast<int>(static_cast<float>(std::abs(x - kWidth / 2)) * 0.07f);
        // Alpha is forced to full; only the colour bits of HSLToRGB are kept.
        const std::uint32_t colour = 0xFF000000u | (gToloAppBase->HSLToRGB(hue % 255, 255, 128) & 0x00FFFFFFu);
        for (int y = 0; y < kHeight; ++y)
            for (int dx = x; dx < x + kStripe && dx < kWidth; ++dx)
                bits[y * kWidth + dx] = colour;
    }
    picture->BitsChanged();
    WritePicture(picture.get(), "gradient.png");
}

void DebugCreateImages() {}

} // namespace Tolo
