// Drawing the belt's items and the marker that points at the belt while it asks for attention.
#include "game/kitchen/ConveyorBelt.h"

#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/ItemYSorter.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {
// The marker: a downward triangle whose tip is at (420, 160), ten rows high.
constexpr int kMarkerX = 420;
constexpr int kMarkerTipY = 160;
constexpr int kMarkerRows = 10;
constexpr int kBlinkHalf = 20;
// Where the robot's front part lies over the items it has just set down.
constexpr int kMaskX = 0;
constexpr int kMaskY = 59;
} // namespace

void ConveyorBelt::Draw(Graphics* g) {
    if (mDrawOwnItems)
        DrawItems(g);
    if (mBlinkCount >= 1 && (mBlinkCount / kBlinkHalf) % 2 == 0) {
        g->SetColor(Color(255, 255, 0));
        for (int r = 0; r < kMarkerRows; r++)
            g->FillRect(kMarkerX - r, kMarkerTipY - r, 2 * r + 1, 1);
    }
}

void ConveyorBelt::DrawItems(Graphics* g) {
    if (BoardIsPausedAndPlaying())
        return;
    ItemYSorter::Sort(mDrawList);
    // A dish is wider than the spacing the belt keeps: drawn before the single items, it never
    // hides the one beside it, whatever order the two came on the belt in.
    std::stable_partition(mDrawList.begin(), mDrawList.end(), [](Item* item) { return item->IsComplex(); });
    for (Item* item : mDrawList)
        item->Draw(g);
    if ((mFrittoTron == nullptr || mFrittoTron->mImage == nullptr) && IMAGE_FRITTOTRON_MASK != nullptr)
        g->DrawImage(IMAGE_FRITTOTRON_MASK, kMaskX, kMaskY);
}

} // namespace Tolo
