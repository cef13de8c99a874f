// The small portrait strips: the rows the data leaves out are drawn from the portraits.
#include "game/items/DrawingHelpers.h"

#include "app/ToloAppBase.h"
#include "game/items/CustomerAnim.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <memory>

namespace Tolo {

namespace {
// Row k of a strip is filled from the portrait with id kFirstPortraitId + k, so strip rows and
// portrait ids share one order.
constexpr int kFirstPortraitId = IMAGE_CUSTOMER_ALIEN_ID;
// The dog-bag customer's portrait shows its dog in the strips.
constexpr int kDogBagKind = IMAGE_CUSTOMER_DOGBAG_ID - IMAGE_CUSTOMER_ALIEN_ID;
} // namespace

// Both strip sizes are completed the same way, one image id per call.
void MakeSmallCharacterImages() {
    MakeSmallCharacterImages(IMAGE_CUSTOMERS_MICRO_ID);
    MakeSmallCharacterImages(IMAGE_CUSTOMERS_SMALL_ID);
}

void MakeSmallCharacterImages(int id) {
    Image* image = GetImageById(id);
    // Nothing is done without the source image or the application, or when the image already has
    // all kNumPortraitRows rows, as a strip built here does.
    if (image == nullptr || image->mCelRows >= kNumPortraitRows || gToloAppBase == nullptr)
        return;
    const int celWidth = image->GetCelWidth();
    const int celHeight = image->GetCelHeight();
    const int given = image->mCelRows;

    MemoryImage* strip = new MemoryImage();
    strip->Create(image->mWidth, celHeight * kNumPortraitRows);
    strip->Clear();
    strip->mCelRows = kNumPortraitRows;
    Graphics g(strip);
    // The rows the data supplies are copied unchanged at the top; only rows from given onward are
    // drawn below them.
    g.DrawImage(image, 0, 0);

    for (int kind = given; kind < kNumPortraitRows; ++kind) {
        Image* portrait = GetImageById(kFirstPortraitId + kind);
        if (portrait == nullptr)
            continue;
        const TRect<int> cel = portrait->GetCelRect(0);
        // An empty cel is skipped, which also keeps the width below from dividing by zero.
        if (cel.mWidth < 1 || cel.mHeight < 1)
            continue;
        // Holds the portrait with its dog drawn on; it lives until the end of this pass, after the
        // draw that reads it.
        std::unique_ptr<MemoryImage> composed;
        if (kind == kDogBagKind) {
            composed = std::make_unique<MemoryImage>();
            composed->Create(cel.mWidth, cel.mHeight);
            composed->Clear();
            Graphics cg(composed.get());
            cg.DrawImage(portrait, 0, 0);
            CustomerAnim dog(IMAGE_CUSTOMER_DOGBAG_DOG_ID);
            dog.DrawNormalFrame(&cg, 0, 0);
            portrait = composed.get();
        }
        // The portrait keeps its proportions, fills the cel's height and is centred in it.
        const int width = static_cast<int>(static_cast<float>(cel.mWidth) / static_cast<float>(cel.mHeight) *
                                           static_cast<float>(celHeight));
        // Example: a 100x150 cel in 30-pixel rows gives width 20, and with 40-pixel cels x = 10; a
        // portrait wider than the cel gets a negative x.
        const int x = (celWidth - width) / 2;
        g.DrawImage(portrait, TRect<int>(x, kind * celHeight, width, celHeight), cel);
    }
    ReplaceImageById(gToloAppBase->mResourceManager, id, strip);
}

} // namespace Tolo
