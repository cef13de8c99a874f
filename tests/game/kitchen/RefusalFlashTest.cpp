// A dish the customer refuses says why both in his bubble and where the player looks, at the
// dish in the hand: a missing piece flashes in the bubble's order and is drawn, outlined red,
// over the dish in the hand; a piece too many flashes on the dish in the hand and the order in
// the bubble is outlined red. Over the generated item records and pictures.
#include "GeneratedArtWorld.h"

#include "game/items/ComplexItem.h"
#include "game/kitchen/Customer.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

#include <memory>
#include <vector>

namespace Tolo {
namespace test {
namespace {

constexpr int kCanvasSize = 300;
constexpr std::uint32_t kBlank = 0xFF123456u;
constexpr float kHandX = 150.0f, kHandY = 200.0f;

SmartPtr<Item> Sandwich(std::vector<ItemType> parts) {
    SmartPtr<Item> item = gItemCombiner.ConstructForLevel(ItemType::Sandwich);
    EXPECT_TRUE(item && item->IsComplex());
    auto* dish = static_cast<ComplexItem*>(item.get());
    dish->BeginAddMultiple();
    for (ItemType part : parts)
        EXPECT_TRUE(dish->AddItem(SmartPtr<Item>(new Item(part)), true)) << GetItemTypeName(part);
    dish->FinishCreateFromLevel();
    dish->EndAddMultiple(true);
    return item;
}

class RefusalFlash : public GeneratedArtWorld {
protected:
    // Pixels the board's drawing of the dish in the hand changes above the dish's top.
    int DrawnAboveTheHand(Item* held) {
        auto canvas = std::make_unique<MemoryImage>();
        canvas->Create(kCanvasSize, kCanvasSize);
        std::fill(canvas->GetBits(), canvas->GetBits() + kCanvasSize * kCanvasSize, kBlank);
        canvas->BitsChanged();
        {
            Graphics g(canvas.get());
            held->Draw(&g);
            held->DrawLackingPiece(&g);
        }
        const int top = held->GetBoundingRectExact().mY;
        int changed = 0;
        for (int y = 0; y < top && y < kCanvasSize; ++y) {
            for (int x = 0; x < kCanvasSize; ++x)
                changed += canvas->GetBits()[y * kCanvasSize + x] != kBlank ? 1 : 0;
        }
        return changed;
    }
};

TEST_F(RefusalFlash, TheBubbleAndTheHandBothShowWhyTheDishWasRefused) {
    struct Case {
        const char* mName;
        std::vector<ItemType> mOffered;
        ItemType mMissing; // flashes in the bubble and is drawn over the hand
        ItemType mExtra;   // flashes on the dish in the hand, the order outlined
    };
    const Case cases[] = {
        {"a sandwich without its patty", {BottomBun, TopBun}, BeefPatty, ItemType_None},
        {"a sandwich without its top bun", {BottomBun, BeefPatty}, TopBun, ItemType_None},
        {"a sandwich with a cheese too many", {BottomBun, BeefPatty, Cheese, TopBun}, ItemType_None, Cheese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        auto customer = SmartPtr<Customer>(new Customer());
        customer->AddItem(Sandwich({BottomBun, BeefPatty, TopBun}), false);
        auto* ordered = static_cast<ComplexItem*>(customer->mItems[0].mItem.get());
        const SmartPtr<Item> held = Sandwich(c.mOffered);
        held->SetPos(kHandX, kHandY);
        ASSERT_EQ(0, DrawnAboveTheHand(held.get())) << "nothing over the dish before the refusal";

        EXPECT_FALSE(customer->DropItem(held, false, nullptr));
        auto* offered = static_cast<ComplexItem*>(held.get());
        EXPECT_EQ(c.mMissing, ordered->mFlashIngredient);
        EXPECT_EQ(c.mExtra, offered->mFlashIngredient);
        if (c.mMissing != ItemType_None) {
            EXPECT_EQ(c.mMissing, held->mLackingPiece);
            EXPECT_EQ(Item::kLackingFlashTicks, held->mLackingFlash);
            EXPECT_EQ(0, ordered->mErrorFlash);
            // Shown at once, gone in the blink's off span, back in the next on span, for two
            // seconds: longer than the bubble's flash.
            EXPECT_GT(DrawnAboveTheHand(held.get()), 0);
            std::vector<bool> shown;
            for (int tick = 1; tick <= Item::kLackingFlashTicks; ++tick) {
                held->Update();
                if (tick % Item::kBlinkSpan == Item::kBlinkSpan / 2)
                    shown.push_back(DrawnAboveTheHand(held.get()) > 0);
            }
            const std::vector<bool> blinks = {false, true, false, true, false, true, false, true, false, true};
            EXPECT_EQ(blinks, shown);
            EXPECT_EQ(0, DrawnAboveTheHand(held.get())) << "ended";
            EXPECT_GT(Item::kLackingFlashTicks, ComplexItem::kFlashTicks);
        } else {
            EXPECT_EQ(0, held->mLackingFlash);
            EXPECT_EQ(Item::kErrorFlashTicks, ordered->mErrorFlash) << "the order in the bubble outlined";
            EXPECT_EQ(0, DrawnAboveTheHand(held.get()));
        }
    }
}

} // namespace
} // namespace test
} // namespace Tolo
