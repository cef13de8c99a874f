/*
 * Writes pictures to PNG files and draws single items into their own pictures, for the harness to
 * save and compare. ExactBounds gives the tight rectangle that DrawItemIn then sizes the picture
 * to.
 */
#include "PictureFiles.h"

#include "game/items/Item.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/codecs/ImageLib.h"

#include <algorithm>
#include <cstdint>

namespace Tolo {
namespace Harness {

bool WritePng(MemoryImage& picture, const std::string& path) {
    ImageLib::Image out;
    const std::uint32_t* bits = picture.GetBits();
    if (bits == nullptr || !out.Allocate(picture.mWidth, picture.mHeight))
        return false;
    // Width is widened to size_t before multiplying, so the pixel count cannot overflow int.
    std::copy(bits, bits + static_cast<size_t>(picture.mWidth) * picture.mHeight, out.mBits);
    return ImageLib::WritePNGImage(path, &out);
}

TRect<int> ExactBounds(Item* item) {
    const bool exact = Item::mBoundingRectExact;
    // The static flag is set only for this call and then put back as it was, so game hit tests go
    // on padding as before.
    Item::mBoundingRectExact = true;
    const TRect<int> bounds = item->GetBoundingRect();
    Item::mBoundingRectExact = exact;
    return bounds;
}

void DrawItemIn(Item* item, const TRect<int>& bounds, MemoryImage* picture) {
    const float x = item->mX;
    const float y = item->mY;
    // The item is moved so that the bounds' top-left corner falls at the picture's origin; its
    // position is put back once the Graphics scope has ended.
    item->mX -= static_cast<float>(bounds.mX);
    item->mY -= static_cast<float>(bounds.mY);
    picture->Create(std::max(bounds.mWidth, 1), std::max(bounds.mHeight, 1));
    picture->SetImageMode(true, true);
    {
        Graphics g(picture);
        item->Draw(&g);
    }
    item->mX = x;
    item->mY = y;
}

} // namespace Harness
} // namespace Tolo
