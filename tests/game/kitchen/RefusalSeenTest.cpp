// What the player sees when a drop does not go as the item in the hand expects, on a board of
// real machines driven by mouse events: a refused drop sounds the error and flashes the item
// that stays in the hand (a customer shows his own refusal), and a machine that hands back
// another item than the one put in leads sparkles from where it sat to the hand.
#include "KitchenFixture.h"

#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"
#include "game/kitchen/Toaster.h"

namespace Tolo {
namespace test {
namespace {

class RefusalSeen : public KitchenFixture {
protected:
    RefusalSeen() { mExtraPictureTypes = {Bread, Toast, WaffleRaw, Waffle, Meatloaf, ChickenRaw}; }

    // Holds an item of the type at the point and clicks there.
    SmartPtr<Item> DropAt(ItemType type, int x, int y, bool right = false) {
        MoveTo(x, y);
        const SmartPtr<Item> item = Make(type);
        Hold(item);
        mSounds->mPlays.clear();
        Click(x, y, right);
        return item;
    }
    Toaster* AddToaster(int x, int y) {
        auto* toaster = new Toaster();
        toaster->SetPos(x, y);
        toaster->InitLevel(mBoard);
        mBoard->mStations.push_back(SmartPtr<Station>(toaster));
        return toaster;
    }
    int Sparkles() const {
        int count = 0;
        for (const SmartPtr<Particle>& particle : mBoard->mParticleMgr->mParticles)
            count += particle->mType == PARTICLE_SPARKLE ? 1 : 0;
        return count;
    }
};

// Each refusal: the item stays in the hand, the error sounds, and the item's red outline
// blinks over the next ticks, as a dish a customer refuses does.
TEST_F(RefusalSeen, ARefusedDropFlashesTheItemThatStaysInTheHand) {
    AddMachine(MachineCola, 200, 150);
    AddMachine(MachineOven, 500, 300);
    const struct {
        const char* mName;
        ItemType mType;
        int mX, mY;
        bool mRight;
    } cases[] = {
        {"a glass on the cola machine", Glass, 200, 150, false},
        {"a meat loaf into the oven", Meatloaf, 500, 300, false},
        {"a glass put down where nothing takes it", Glass, 700, 550, false},
        {"a meat loaf right-clicked to the oven", Meatloaf, 500, 300, true},
    };
    for (const auto& c : cases) {
        const SmartPtr<Item> held = DropAt(c.mType, c.mX, c.mY, c.mRight);
        EXPECT_EQ(mBoard->mDragItem.get(), held.get()) << c.mName;
        EXPECT_EQ(mSounds->mPlays, std::vector<int>{kError}) << c.mName;
        bool outlined = false, cleared = false;
        for (int tick = 0; tick < 200; ++tick) {
            held->Update();
            outlined = outlined || held->mErrorOutline;
            cleared = held->mErrorFlash == 0 && !held->mErrorOutline;
        }
        EXPECT_TRUE(outlined) << c.mName << ": the item in the hand never showed the red outline";
        EXPECT_TRUE(cleared) << c.mName << ": the flash did not end";
        mBoard->SetDragItem(nullptr);
    }
}

// A taken drop flashes nothing.
TEST_F(RefusalSeen, ATakenDropFlashesNothing) {
    FillingStation* oven = AddMachine(MachineOven, 500, 300);
    const SmartPtr<Item> raw = DropAt(ChickenRaw, 500, 300);
    EXPECT_EQ(oven->mHeldItem.get(), raw.get());
    EXPECT_EQ(raw->mErrorFlash, 0);
    EXPECT_EQ(mSounds->Count(kError), 0);
}

// The toaster takes a raw waffle and gives the finished one back into the hand: sparkles run
// from the slot it sat in to the hand. A drop into an empty slot hands nothing back and shows
// none.
TEST_F(RefusalSeen, AnItemHandedBackInExchangeIsLedToTheHand) {
    Toaster* toaster = AddToaster(300, 300);
    DropAt(WaffleRaw, 290, 300);
    ASSERT_EQ(mBoard->mDragItem.get(), nullptr);
    EXPECT_EQ(Sparkles(), 0) << "nothing came back";
    const int slot = toaster->mSlotItem[0] ? 0 : 1;
    ASSERT_TRUE(toaster->mSlotItem[slot]);
    while (toaster->mToastCount[slot] < toaster->mToastTime[slot])
        toaster->Update();
    const SmartPtr<Item> done = toaster->mSlotItem[slot];
    ASSERT_EQ(done->mType, Waffle);
    const float slotX = done->mX, slotY = done->mY;

    const SmartPtr<Item> raw = DropAt(WaffleRaw, 290, 300);
    ASSERT_EQ(mBoard->mDragItem.get(), done.get()) << "the finished waffle comes to the hand";
    EXPECT_EQ(toaster->mSlotItem[slot].get(), raw.get());
    ASSERT_GT(Sparkles(), 0) << "the exchange shows nothing";
    // The trail starts where the waffle sat and ends at the hand.
    float nearSlot = 1e9f, nearHand = 1e9f;
    for (const SmartPtr<Particle>& particle : mBoard->mParticleMgr->mParticles) {
        const auto distSq = [&](float x, float y) {
            return (particle->mX - x) * (particle->mX - x) + (particle->mY - y) * (particle->mY - y);
        };
        nearSlot = std::min(nearSlot, distSq(slotX, slotY));
        nearHand = std::min(nearHand, distSq(done->mX, done->mY));
    }
    EXPECT_LT(nearSlot, 1.0f);
    EXPECT_LT(nearHand, 8.0f * 8.0f);
}

} // namespace
} // namespace test
} // namespace Tolo
