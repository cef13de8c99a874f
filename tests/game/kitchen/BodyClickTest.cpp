// A click anywhere on a station as it is drawn reaches it, as the lessons tell the player
// ("click the fryer to take the fries", "click the toaster", "click the trash can"): the
// fryer gives its finished box at a click on its body, away from the box; the work table, the
// toaster and the trash can take what the hand holds at a click on their pictures, however
// far from their middle; the treat tray comes away at a click on its stand. Each picture is
// an opaque block installed in place of the generated one, so where it is drawn is where a
// click must reach.
#include "KitchenFixture.h"

#include "game/items/SamplerItem.h"
#include "game/kitchen/SandwichStation.h"
#include "game/kitchen/Toaster.h"
#include "game/kitchen/TrashCan.h"
#include "game/kitchen/TreatStation.h"

#include <utility>

namespace Tolo {
namespace test {
namespace {

class BodyClick : public KitchenFixture {
protected:
    void TearDown() override {
        for (auto& [global, old] : mInstalled)
            *global = old;
        mInstalled.clear();
        KitchenFixture::TearDown();
    }
    // The stations go with the board, before the pictures they were built with, and these
    // before the app they are known to.
    void BoardGone() override { mBlocks.clear(); }

    // An opaque picture of the size in place of the global's, for this test.
    void Install(Image*& global, int width, int height) {
        auto block = std::make_unique<MemoryImage>();
        block->Create(width, height);
        std::uint32_t* bits = block->GetBits();
        std::fill(bits, bits + width * height, 0xFF808080u);
        block->BitsChanged();
        mInstalled.emplace_back(&global, global);
        global = block.get();
        mBlocks.push_back(std::move(block));
    }

    // A click with the pointer moved there first, as the board's hit test follows the mouse.
    void ClickAt(int x, int y) {
        MoveTo(x, y);
        mBoard->CalcHilite();
        Click(x, y);
    }

    // The hand holding an item of the type, carried with the pointer.
    SmartPtr<Item> Hold(ItemType type) {
        SmartPtr<Item> item = Make(type);
        mBoard->SetDragItem(item.get());
        return item;
    }

    std::vector<std::pair<Image**, Image*>> mInstalled;
    std::vector<std::unique_ptr<MemoryImage>> mBlocks;
};

TEST_F(BodyClick, TheFryerGivesItsFinishedBoxAtAClickOnItsBodyAwayFromTheBox) {
    Install(IMAGE_FRENCHFRY_MACHINE, 90, 110);
    FillingStation* fryer = AddMachine(MachineFries, 330, 378);
    ASSERT_FALSE(fryer->mStaticImages.empty());
    const TRect<int> body = fryer->mStaticImages.front()->GetBounds();
    fryer->mHeldItem = Make(LargeFries, static_cast<float>(fryer->mX), static_cast<float>(fryer->mY));
    fryer->mFillCount = 0;
    fryer->mFillTime = 100;
    // The body's top corner lies well away from the box, which stands at the machine's point.
    const int x = body.mX + 2, y = body.mY + 2;
    ASSERT_FALSE(fryer->mHeldItem->Contains(x, y));
    EXPECT_FALSE(fryer->GrabItem(x, y, true)) << "still frying";
    fryer->mFillCount = fryer->mFillTime;
    EXPECT_EQ(fryer->GrabItem(x, y, true).get(), fryer->mHeldItem.get());
    EXPECT_FALSE(fryer->GrabItem(body.mX - 20, body.mY - 20, true)) << "beside the machine";
    const SmartPtr<Item> fries = fryer->mHeldItem;
    ClickAt(x, y);
    EXPECT_EQ(mBoard->mDragItem.get(), fries.get());
    EXPECT_FALSE(fryer->mHeldItem);
}

TEST_F(BodyClick, AStationTakesWhatTheHandHoldsAtAClickOnItsPictureFarFromItsMiddle) {
    Install(IMAGE_CONVEYOR_WORKTABLE, 110, 70);
    Install(IMAGE_TOASTER, 110, 80);
    Install(IMAGE_RECYCLER_LEFT, 60, 40);
    Install(IMAGE_RECYCLER_RIGHT, 60, 90);
    auto* table = new SandwichStation();
    table->SetPos(600, 360);
    auto* toaster = new Toaster();
    toaster->SetPos(330, 320);
    auto* trash = new TrashCan(mBoard);
    for (Station* station :
         {static_cast<Station*>(table), static_cast<Station*>(toaster), static_cast<Station*>(trash)})
        mBoard->mStations.push_back(SmartPtr<Station>(station));
    // Each picture's corner farthest from the station's point, as the drawing places it.
    const TPoint<int> corner = toaster->Corner();
    const struct {
        const char* mWhat;
        Station* mStation;
        ItemType mHeld;
        int mX, mY;
    } clicks[] = {
        {"the work table's far corner", table, PlateEntreeSmall, 517 + 108, 352 + 68},
        {"the toaster's far corner", toaster, Bread, corner.mX + 108, corner.mY + 78},
        {"the trash can's left half", trash, PlateEntreeSmall, 191 + 2, 133 + 38},
        {"the trash can's right half", trash, PlateEntreeSmall, 377 + 58, 44 + 2},
    };
    for (const auto& c : clicks) {
        ASSERT_NE(c.mStation->BodyLayerAt(c.mX, c.mY), Station::BodyLayer::None) << c.mWhat;
        float distSq = 0.0f;
        const SmartPtr<Item> held = Hold(c.mHeld);
        held->SetPos(static_cast<float>(c.mX), static_cast<float>(c.mY));
        EXPECT_FALSE(c.mStation->CheckDrop(held.get(), distSq)) << c.mWhat << ": too far to be near it";
        ClickAt(c.mX, c.mY);
        EXPECT_FALSE(mBoard->mDragItem) << c.mWhat << " takes it";
        mBoard->SetDragItem(nullptr);
        table->mItem = SmartPtr<Item>();
    }
}

TEST_F(BodyClick, TheTreatTrayComesAwayAtAClickOnItsStand) {
    Install(IMAGE_SNACKTRAY_BASE, 100, 60);
    auto* treats = new TreatStation(mBoard);
    mBoard->mStations.push_back(SmartPtr<Station>(treats));
    treats->SetNumTreats(3);
    // The stand's lower corner, drawn at (508, 260), under the tray.
    const int x = 508 + 2, y = 260 + 58;
    ASSERT_FALSE(treats->mTrayOnStation->Contains(x, y));
    ClickAt(x, y);
    ASSERT_TRUE(mBoard->mDragItem);
    EXPECT_EQ(mBoard->mDragItem->mType, ItemType_Sampler);
}

} // namespace
} // namespace test
} // namespace Tolo
