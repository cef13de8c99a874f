// A click that puts an item down in a gap of the belt, with the generated art, through the
// board's widget: the item joins only the belt item drawn under the pointer, and otherwise goes
// down in the gap, though it touches a dish that would take it on the far side.
#include "GeneratedArtWorld.h"
#include "KitchenDrawSupport.h"

#include "game/app/FrittoProfile.h"
#include "game/kitchen/ConveyorBelt.h"
#include "ui/profiles/ProfileMgr.h"
#include "ui/widgets/WidgetManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

constexpr float kBeltY = 300.0f;
constexpr float kBeltStartX = 50.0f;
constexpr int kBeltPoints = 700;
// The mug and the plate stand two spacings apart: room for one item between them.
constexpr int kMugSlot = 250;

class BeltGap : public GeneratedArtWorld {
protected:
    void SetUp() override {
        GeneratedArtWorld::SetUp();
        if (HasFatalFailure())
            return;
        DialogSkin::mDefSkin = new DialogSkin(); // the board's menu button is a skin button
        mApp->mHasFocus = true;
        mApp->mProfileMgr->mCurProfile = new FrittoProfile();
        mBoard = new Board(mApp.get());
        mBoard->Resize(0, 0, 800, 600);
        mApp->mWidgetManager->AddWidget(mBoard);
        mApp->mBoard = mBoard;
        mBoard->mRunning = true;
        ConveyorBelt::BELT_SPACING = ConveyorBelt::kDefaultItemSpacing;
        mBelt = new ConveyorBelt();
        for (int i = 0; i < kBeltPoints; i++)
            mBelt->mPath.mPoints.push_back(ToloVector2(kBeltStartX + static_cast<float>(i), kBeltY));
        mBelt->mPath.mCurveStarts = {0};
        mBoard->mStations.push_back(SmartPtr<Station>(mBelt));
    }
    void TearDown() override {
        mApp->mBoard = nullptr;
        mApp->mWidgetManager->RemoveWidget(mBoard);
        delete mBoard;
        DialogSkin::mDefSkin = nullptr;
        GeneratedArtWorld::TearDown();
    }

    void PutOnBelt(Item* item, int slot) {
        item->SetPos(kBeltStartX + static_cast<float>(slot), kBeltY);
        item->mSlot = slot;
        auto at = mBelt->mBeltItems.begin();
        while (at != mBelt->mBeltItems.end() && (*at)->mSlot < slot)
            ++at;
        mBelt->mBeltItems.insert(at, SmartPtr<Item>(item));
        mBelt->mDrawList.push_back(item);
    }

    // The frame of the belt's items, as the belt draws them.
    std::vector<std::uint32_t> Seen() {
        Canvas canvas;
        mBelt->DrawItems(canvas.g());
        const std::uint32_t* bits = canvas.mImage.GetBits();
        return std::vector<std::uint32_t>(bits, bits + 800 * 600);
    }

    Board* mBoard = nullptr;
    ConveyorBelt* mBelt = nullptr;
};

// Where the pointer is, told by the frame: in the gap on either side (the held item's picture
// reaching both neighbours), or on the plate.
enum class Spot { GapBesideMug, GapBesidePlate, OnPlate };

TEST_F(BeltGap, AClickJoinsOnlyTheItemUnderThePointerElsePutsTheItemDownInTheGap) {
    const struct {
        const char* mName;
        Spot mSpot;
        bool mJoins;
    } cases[] = {
        {"in the gap, on the side of the mug that takes no bacon", Spot::GapBesideMug, false},
        {"in the gap, on the side of the plate", Spot::GapBesidePlate, false},
        {"on the plate", Spot::OnPlate, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mBelt->DebugClearItems();
        const SmartPtr<Item> mug(new Item(CoffeeMug));
        const SmartPtr<Item> plate(new Item(PlateEntree));
        PutOnBelt(mug, kMugSlot);
        PutOnBelt(plate, kMugSlot + 2 * ConveyorBelt::BELT_SPACING);
        const SmartPtr<Item> bacon(new Item(Bacon));
        SmartPtr<Item> probe(new Item(Bacon));
        SmartPtr<Item> dish;
        ASSERT_TRUE(CombineItems(probe, plate, true, &dish)) << "the plate takes bacon";
        ASSERT_FALSE(CombineItems(probe, mug, true, &dish)) << "the mug takes no bacon";

        // What the frame shows of each: drawn with and without it.
        const std::vector<std::uint32_t> all = Seen();
        mBelt->mDrawList = {plate.get()};
        const std::vector<std::uint32_t> plateOnly = Seen();
        mBelt->mDrawList = {mug.get()};
        const std::vector<std::uint32_t> mugOnly = Seen();
        mBelt->mDrawList = {mug.get(), plate.get()};
        const int y = static_cast<int>(kBeltY);
        int mugRight = -1, plateLeft = 800;
        for (int x = 0; x < 800; ++x) {
            const size_t i = static_cast<size_t>(y * 800 + x);
            if (mugOnly[i] >> 24)
                mugRight = x;
            if ((plateOnly[i] >> 24) && x < plateLeft)
                plateLeft = x;
        }
        ASSERT_LT(mugRight + 2, plateLeft) << "a gap shows between the mug and the plate";

        // The bacon is held at the gap's middle, where the belt has room for it; the pointer
        // is on it, off both neighbours' pictures and boxes.
        const float gapMiddle = kBeltStartX + static_cast<float>(kMugSlot + ConveyorBelt::BELT_SPACING);
        int px = 0;
        int py = y;
        bool found = false;
        if (c.mSpot == Spot::OnPlate) {
            // The plate's drawn pixel nearest its middle, shown on top there.
            int best = 1 << 30;
            for (int yy = 0; yy < 600; ++yy)
                for (int x = 0; x < 800; ++x) {
                    const size_t i = static_cast<size_t>(yy * 800 + x);
                    const int d =
                        (x - static_cast<int>(plate->mX)) * (x - static_cast<int>(plate->mX)) + (yy - y) * (yy - y);
                    if ((plateOnly[i] >> 24) >= 128 && all[i] == plateOnly[i] && d < best) {
                        best = d;
                        px = x;
                        py = yy;
                        found = true;
                    }
                }
        } else {
            const bool besideMug = c.mSpot == Spot::GapBesideMug;
            for (int k = 0; k <= plateLeft - mugRight && !found; ++k) {
                const int x = besideMug ? mugRight + 1 + k : plateLeft - 1 - k;
                const size_t i = static_cast<size_t>(y * 800 + x);
                if ((all[i] >> 24) == 0 && !mug->Contains(x, y) && !plate->Contains(x, y)) {
                    px = x;
                    found = true;
                }
            }
        }
        ASSERT_TRUE(found) << "no such point in the frame";
        const bool nearerMug = std::abs(px - mugRight) < std::abs(plateLeft - px);
        if (c.mSpot != Spot::OnPlate) {
            ASSERT_EQ(nearerMug, c.mSpot == Spot::GapBesideMug) << "the pointer at x " << px;
        }

        mApp->mWidgetManager->MouseMove(px, py);
        mBoard->SetDragItem(bacon.get());
        mBoard->mDragOffsetX = c.mSpot == Spot::OnPlate ? 0 : static_cast<int>(gapMiddle) - px;
        mBoard->mDragOffsetY = 0;
        mBoard->MoveItem(px, py);
        if (c.mSpot != Spot::OnPlate) {
            ASSERT_TRUE(bacon->Intersects(mug, 0) && bacon->Intersects(plate, 0))
                << "the held bacon touches both neighbours";
        }
        mBoard->CalcHilite();
        const SmartPtr<Item> hilited = mBoard->mHiliteItem;
        mApp->mWidgetManager->MouseDown(px, py, 1);
        mApp->mWidgetManager->MouseUp(px, py, 1);
        const SmartPtr<Item> hand = mBoard->mDragItem;
        mBoard->SetDragItem(nullptr);

        std::vector<Item*> onBelt;
        mBelt->GetItems(onBelt);
        if (c.mJoins) {
            ASSERT_TRUE(hand) << "the plate with the bacon comes to the hand";
            EXPECT_TRUE(hand->IsComplex());
            EXPECT_EQ(onBelt, std::vector<Item*>{mug.get()});
            EXPECT_EQ(hilited, plate) << "the hilite shows the plate a click joins";
            continue;
        }
        EXPECT_FALSE(hand) << "the bacon leaves the hand";
        EXPECT_EQ(onBelt, (std::vector<Item*>{mug.get(), bacon.get(), plate.get()}))
            << "the bacon goes down between the mug and the plate";
        EXPECT_FALSE(plate->IsComplex());
        EXPECT_EQ(bacon->mOwnerId, "belt");
    }
}

} // namespace
} // namespace test
} // namespace Tolo
