// The toaster on a running board: which slot a drop takes, exchanges and combinations, the
// toasting timeline with its sounds, the speed power-up, where the items stand and taking
// them out.
#include "KitchenFixture.h"

#include "game/items/AvailableItems.h"
#include "game/items/ToasterItem.h"
#include "game/kitchen/Toaster.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {
namespace test {
namespace {

// These are distinct sound ids so the recording sound system can count each toaster sound
// separately.
constexpr int kToasterDrop = 911, kToasterTick = 912, kToasterDone = 913;

// The fixture puts a toaster at (200, 200) on the board's stations. Its helpers fill slots in a
// chosen state, render both slots as text, and find the looping tick sound.
class ToasterFix : public KitchenFixture {
protected:
    // These are the states a case can ask for: an empty slot, an item toasting from its start, or
    // a finished item.
    enum Slot { Empty, Toasting, Done };

    ToasterFix() {
        mExtraPictureTypes = {Bread,     Toast,  HashbrownRaw,     Hashbrown,
                              WaffleRaw, Waffle, EnglishMuffinRaw, EnglishMuffin};
    }
    void SetUp() override {
        KitchenFixture::SetUp();
        // The ids are set before any toaster call, so every sound it plays carries a test id.
        SOUND_TOASTER_DROP = kToasterDrop;
        SOUND_TOASTER_TICK = kToasterTick;
        SOUND_TOASTER_DONE = kToasterDone;
        mToaster = new Toaster();
        mToaster->SetPos(200, 200);
        mToaster->InitLevel(mBoard);
        // The board's station list holds the toaster; mToaster is only a raw pointer into it.
        mBoard->mStations.push_back(SmartPtr<Station>(mToaster));
    }
    // Puts an item of the type into the slot, toasting from its start or already done.
    SmartPtr<Item> Put(int slot, Slot state, ItemType type = Bread) {
        if (state == Empty)
            return SmartPtr<Item>();
        SmartPtr<Item> item = Make(type);
        mToaster->PlaceItem(item.get(), slot);
        if (state == Done) {
            // For a finished item the count is set one short of the slot's time, so a single
            // Update finishes it. For example, 249 of 250 becomes Toast@250/250.
            mToaster->mToastCount[slot] = mToaster->mToastTime[slot] - 1;
            mToaster->Update();
        }
        return item;
    }
    // Both slots emptied, then filled as the case says.
    void SetUp2(Slot slot0, Slot slot1) {
        // Both slots are emptied first so that Put always fills a free slot.
        for (int slot = 0; slot < Toaster::kSlots; ++slot)
            mToaster->RemoveItem(slot);
        Put(0, slot0);
        Put(1, slot1);
    }
    // The dish is a ToasterItem built from fresh pieces, and each AddItem must succeed.
    SmartPtr<ComplexItem> Dish(std::initializer_list<ItemType> pieces, float x, float y) {
        SmartPtr<ComplexItem> dish(new ToasterItem());
        for (ItemType type : pieces)
            EXPECT_TRUE(dish->AddItem(Make(type).get(), true));
        dish->SetPos(x, y);
        return dish;
    }
    // Each slot is written as "-" or Type@count/time, with one space after slot 0, as in
    // "Toast@250/250 Bread@0/250".
    std::string Slots() const {
        std::string s;
        for (int slot = 0; slot < Toaster::kSlots; ++slot) {
            const Item* item = mToaster->mSlotItem[slot].get();
            s += item == nullptr
                     ? std::string("-")
                     : std::string(GetItemTypeName(item->mType)) + "@" + std::to_string(mToaster->mToastCount[slot]) +
                           "/" + std::to_string(mToaster->mToastTime[slot]);
            s += slot == 0 ? " " : "";
        }
        return s;
    }

    // Returns the first recorded instance with the tick id, or nullptr if none was started.
    RecordingSounds::Instance* TickInstance() const {
        for (const auto& instance : mSounds->mInstances)
            if (instance->mId == static_cast<unsigned>(kToasterTick))
                return instance.get();
        return nullptr;
    }

    Toaster* mToaster = nullptr;
};

// Bread dropped at x 200 + dx prefers slot 1 at or right of 200 and slot 0 left of it, while a
// right click prefers slot 0. A finished item in the preferred slot goes to the hand, but one in
// the other slot stays. A full toaster exchanges a finished item only on a left click.
TEST_F(ToasterFix, ADropTakesThePreferredSlotExchangesADoneOneAndIsRefusedWithoutRoom) {
    const struct {
        const char* mName;
        Slot mSlot0, mSlot1;
        int mDx;
        bool mRightClick;
        bool mAccepted;
        int mLandsIn;       // -1 nowhere
        ItemType mHandBack; // 153: nothing handed back
    } cases[] = {
        {"right half", Empty, Empty, 5, false, true, 1, ItemType_None},
        {"left half", Empty, Empty, -5, false, true, 0, ItemType_None},
        {"own position", Empty, Empty, 0, false, true, 1, ItemType_None},
        {"right click prefers slot 0", Empty, Empty, 5, true, true, 0, ItemType_None},
        {"preferred slot taken", Empty, Toasting, 5, false, true, 0, ItemType_None},
        {"done toast in the preferred slot goes to the hand", Empty, Done, 5, false, true, 1, Toast},
        {"done toast elsewhere stays", Done, Empty, 5, false, true, 1, ItemType_None},
        {"full, one done: exchange", Done, Toasting, 5, false, true, 0, Toast},
        {"full, none done", Toasting, Toasting, 5, false, false, -1, ItemType_None},
        {"right click never exchanges", Done, Toasting, 5, true, false, -1, ItemType_None},
        {"right click into a free slot beside a done one", Empty, Done, 5, true, true, 0, ItemType_None},
    };
    for (const auto& c : cases) {
        SetUp2(c.mSlot0, c.mSlot1);
        SmartPtr<Item> bread = Make(Bread, static_cast<float>(200 + c.mDx), 200.0f);
        SmartPtr<Item> handBack;
        // The static flag is set around the single call and cleared straight away, so no later
        // case sees it.
        Station::mIsRightClickDrop = c.mRightClick;
        EXPECT_EQ(mToaster->DropItem(bread.get(), false, &handBack), c.mAccepted) << c.mName;
        Station::mIsRightClickDrop = false;
        // The bread must sit in mLandsIn and in no other slot; −1 means neither slot holds it.
        for (int slot = 0; slot < 2; ++slot)
            if (slot == c.mLandsIn)
                EXPECT_EQ(mToaster->mSlotItem[slot].get(), bread.get()) << c.mName << " slot " << slot;
            else
                EXPECT_NE(mToaster->mSlotItem[slot].get(), bread.get()) << c.mName << " slot " << slot;
        EXPECT_EQ(handBack ? handBack->mType : ItemType_None, c.mHandBack) << c.mName;
    }
}

TEST_F(ToasterFix, OnlyToastablePiecesAreTaken) {
    for (ItemType type : {Bread, HashbrownRaw, WaffleRaw, EnglishMuffinRaw})
        EXPECT_TRUE(mToaster->CanDrop(Make(type).get())) << GetItemTypeName(type);
    for (ItemType type : {Toast, SmallCola, Ketchup})
        EXPECT_FALSE(mToaster->CanDrop(Make(type).get())) << GetItemTypeName(type);
    // An empty dish has no pieces to put in: taking it would lose it.
    const SmartPtr<ComplexItem> empty = Dish({}, 205.0f, 200.0f);
    EXPECT_FALSE(mToaster->DropItem(empty.get(), false, nullptr));
}

TEST_F(ToasterFix, ATestDropChangesNothingButThePairHilite) {
    // Slot 1 is given a count of 40, so any test drop that touched the counts would change the
    // text. With only slot 0 finished, the pair hilite stays off.
    const SmartPtr<Item> done = Put(0, Done);
    const SmartPtr<Item> toasting = Put(1, Toasting);
    mToaster->mToastCount[1] = 40;
    const std::string before = Slots();
    for (ItemType type : {Bread, Toast, SmallCola}) {
        SmartPtr<Item> handBack;
        mToaster->DropItem(Make(type, 205.0f, 200.0f).get(), true, &handBack);
        EXPECT_EQ(Slots(), before) << GetItemTypeName(type);
    }
    const SmartPtr<ComplexItem> dish = Dish({Bread, Bread}, 205.0f, 200.0f);
    mToaster->DropItem(dish.get(), true, nullptr);
    EXPECT_EQ(Slots(), before);
    EXPECT_FALSE(mToaster->mPairHilite);
}

TEST_F(ToasterFix, ATwoBreadDishNeedsTwoSlots) {
    // Two free slots: one piece in each.
    {
        // Each piece of the dish takes its own slot from 0/250 and is no longer marked as part of
        // a complex.
        const SmartPtr<ComplexItem> dish = Dish({Bread, Bread}, 205.0f, 200.0f);
        SmartPtr<Item> handBack;
        ASSERT_TRUE(mToaster->DropItem(dish.get(), false, &handBack));
        EXPECT_EQ(Slots(), "Bread@0/250 Bread@0/250");
        EXPECT_FALSE(handBack);
        EXPECT_FALSE(mToaster->mSlotItem[0]->mInComplex);
    }
    // One free slot and a finished toast: the toast goes to the hand.
    mToaster->RemoveItem(0);
    mToaster->RemoveItem(1);
    Put(0, Done);
    {
        const SmartPtr<ComplexItem> dish = Dish({Bread, Bread}, 205.0f, 200.0f);
        SmartPtr<Item> handBack;
        ASSERT_TRUE(mToaster->DropItem(dish.get(), false, &handBack));
        EXPECT_EQ(Slots(), "Bread@0/250 Bread@0/250");
        ASSERT_TRUE(handBack);
        EXPECT_EQ(handBack->mType, Toast);
    }
    // One free slot and one still toasting: no room.
    mToaster->RemoveItem(0);
    mToaster->RemoveItem(1);
    Put(0, Toasting);
    EXPECT_FALSE(mToaster->DropItem(Dish({Bread, Bread}, 205.0f, 200.0f).get(), false, nullptr));
}

TEST_F(ToasterFix, TwoEqualDoneItemsThatCombineGoToTheHandAsOne) {
    // Two finished waffles sit side by side. A test drop of a two-bread dish lights the pair
    // hilite. The real drop returns the combined waffles as one complex item and starts bread in
    // both slots.
    Put(0, Done, WaffleRaw);
    Put(1, Done, WaffleRaw);
    SmartPtr<Item> probe;
    if (!CombineItems(mToaster->mSlotItem[0].get(), mToaster->mSlotItem[1].get(), true, nullptr))
        GTEST_SKIP() << "two waffles do not combine with this item data";
    const SmartPtr<ComplexItem> dish = Dish({Bread, Bread}, 205.0f, 200.0f);
    EXPECT_TRUE(mToaster->DropItem(dish.get(), true, &probe));
    EXPECT_TRUE(mToaster->mPairHilite);
    EXPECT_FALSE(mToaster->DropItem(dish.get(), false, nullptr)) << "a pair drop needs a hand";
    SmartPtr<Item> handBack;
    ASSERT_TRUE(mToaster->DropItem(dish.get(), false, &handBack));
    ASSERT_TRUE(handBack);
    EXPECT_TRUE(handBack->IsComplex());
    EXPECT_EQ(Slots(), "Bread@0/250 Bread@0/250");
    EXPECT_FALSE(mToaster->mPairHilite);
}

TEST_F(ToasterFix, ADishsPiecesNeverPushAFinishedItemOut) {
    // The dish lands right, so slot 1 is preferred; its piece would prefer slot 0, which holds
    // a finished toast with no hand to take it.
    const SmartPtr<Item> toast = Put(0, Done);
    const SmartPtr<ComplexItem> dish = Dish({Bread}, 260.0f, 200.0f);
    SmartPtr<Item> handBack;
    ASSERT_TRUE(mToaster->DropItem(dish.get(), false, &handBack));
    // The piece takes the free slot 1, and the finished toast in slot 0 keeps 250/250.
    EXPECT_EQ(mToaster->mSlotItem[0].get(), toast.get());
    EXPECT_EQ(Slots(), "Toast@250/250 Bread@0/250");
}

// The drop sound plays once. The done sound comes on update 230, twenty updates before the bread
// turns into Toast on update 250.
TEST_F(ToasterFix, ToastingTimelineWithItsSounds) {
    SmartPtr<Item> bread = Make(Bread, 210.0f, 200.0f);
    ASSERT_TRUE(mToaster->DropItem(bread.get(), false, nullptr));
    EXPECT_EQ(mSounds->Count(kToasterDrop), 1);
    int doneAt = 0, toastAt = 0;
    for (int update = 1; update <= 300; ++update) {
        const int before = mSounds->Count(kToasterDone);
        mToaster->Update();
        if (mSounds->Count(kToasterDone) > before)
            doneAt = update;
        if (toastAt == 0 && bread->mType == Toast)
            toastAt = update;
    }
    EXPECT_EQ(doneAt, 230);
    EXPECT_EQ(toastAt, 250);
    EXPECT_EQ(mToaster->mDoneSlots, 1);
    EXPECT_EQ(mToaster->mFreeSlots, 1);
}

TEST_F(ToasterFix, SpeedPowerUp) {
    // In speedy mode the bread dropped at x 210 gets 10 ticks in slot 1. There is no drop sound
    // and no tick sound, the done sound plays at once, and ten updates make Toast.
    mToaster->SetSpeedy(true);
    SmartPtr<Item> bread = Make(Bread, 210.0f, 200.0f);
    ASSERT_TRUE(mToaster->DropItem(bread.get(), false, nullptr));
    EXPECT_EQ(Slots(), "- Bread@0/10");
    EXPECT_EQ(mSounds->Count(kToasterDrop), 0);
    EXPECT_EQ(mSounds->Count(kToasterDone), 1);
    EXPECT_EQ(TickInstance(), nullptr);
    for (int i = 0; i < 10; ++i)
        mToaster->Update();
    EXPECT_EQ(bread->mType, Toast);

    // Switching it on restarts a slot with more than 10 ticks left, not one nearly done.
    mToaster->SetSpeedy(false);
    mToaster->RemoveItem(1);
    Put(0, Toasting);
    Put(1, Toasting);
    // Slot 0 at 100 of 250 has 150 ticks left, more than 10, so it restarts at 0/10. Slot 1 at 241
    // has 9 left and keeps 241/250.
    mToaster->mToastCount[0] = 100;
    mToaster->mToastCount[1] = 241;
    mToaster->SetSpeedy(true);
    EXPECT_EQ(Slots(), "Bread@0/10 Bread@241/250");
}

TEST_F(ToasterFix, HowLongANewItemToasts) {
    const struct {
        const char* mName;
        bool mSpeedy, mTutorial;
        int mTime;
    } cases[] = {{"plain", false, false, 250},
                 {"speedy", true, false, 10},
                 {"tutorial", false, true, 100},
                 {"tutorial and speedy", true, true, 100}};
    // A drop at x 190 lands in slot 0. Any tutorial state other than kStateNone gives 100 ticks
    // even when speedy.
    for (const auto& c : cases) {
        SetUp2(Empty, Empty);
        mToaster->SetSpeedy(c.mSpeedy);
        mBoard->mTutorialMgr->mState = c.mTutorial ? 1 : TutorialMgr2::kStateNone;
        ASSERT_TRUE(mToaster->DropItem(Make(Bread, 190.0f, 200.0f).get(), false, nullptr)) << c.mName;
        EXPECT_EQ(mToaster->mToastTime[0], c.mTime) << c.mName;
    }
    // The tutorial state is reset so the test leaves no tutorial running on the board.
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone;
}

TEST_F(ToasterFix, TheInventoryCountsToastingItemsAsWhatTheyBecome) {
    Put(0, Toasting);
    Put(1, Done, WaffleRaw);
    std::vector<Item*> finished;
    // GetItems lists only finished items. GetAvailableItems also counts the toasting bread, but
    // under Toast, so Bread has no entry.
    mToaster->GetItems(finished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]->mType, Waffle);
    AvailableItems items(mBoard);
    mToaster->GetAvailableItems(items);
    EXPECT_EQ(items.mItemLists[Toast].size(), 1u) << "the bread still toasting";
    EXPECT_EQ(items.mItemLists[Waffle].size(), 1u);
    EXPECT_EQ(items.mItemLists[Bread].size(), 0u);
}

TEST_F(ToasterFix, WhereTheItemStandsAndHowFarTheKnobIsDown) {
    const SmartPtr<Item> bread = Put(1, Toasting);
    const int h = bread->GetHeightFromOrigin();
    // Slot 1's reference point comes out as y 200 − 13 + 16 = 203 and x 200 − 60 + 86 = 226. The
    // rows give the item's y offset from 203 at each count, where h is its height from its origin.
    const int slotY = 200 - 13 + 16;
    const struct { int mCount, mD; } rows[] = {{0, 0}, {10, h - 18}, {230, h - 5}, {240, -20}, {250, h - 18}};
    for (const auto& row : rows) {
        mToaster->mToastCount[1] = row.mCount;
        mToaster->PositionItem(1);
        EXPECT_EQ(static_cast<int>(bread->mY) - slotY, row.mD) << row.mCount;
        EXPECT_EQ(static_cast<int>(bread->mX), 200 - 60 + 86);
    }
    const struct {
        int mCount;
        float mF;
    } knobs[] = {{0, 0.0f}, {225, 1.0f}, {229, 0.2f}, {230, 0.0f}};
    // The knob reads 0 at the start and 1 at count 225. It falls by 0.2 a tick to 0.2 at 229 and
    // reaches 0 at 230, the update on which the done sound plays.
    for (const auto& knob : knobs) {
        mToaster->mToastCount[1] = knob.mCount;
        EXPECT_FLOAT_EQ(mToaster->KnobFraction(1), knob.mF) << knob.mCount;
    }
}

TEST_F(ToasterFix, ARawMuffinDraggedNearShowsItsSide) {
    SmartPtr<Item> muffin = Make(EnglishMuffinRaw);
    mBoard->mDragItem = muffin;
    // (299, 200) is 99 pixels from the toaster's point, (300, 200) 100.
    const struct {
        float mX;
        ItemType mLook;
        bool mChanged;
    } steps[] = {{400.0f, EnglishMuffinRaw, false},
                 {299.0f, EnglishMuffinRawSide, true},
                 {260.0f, EnglishMuffinRawSide, false},
                 {300.0f, EnglishMuffinRaw, true}};
    // CheckDragItem returns true only when the look changes. Moving from 299 to 260 keeps the side
    // view without a change, and at 300 the distance of 100 restores the raw look, so the bound is
    // strict.
    for (const auto& step : steps) {
        muffin->SetPos(step.mX, 200.0f);
        EXPECT_EQ(mToaster->CheckDragItem(), step.mChanged) << step.mX;
        EXPECT_EQ(muffin->mDisplayType, step.mLook) << step.mX;
    }
    // The drag item is cleared so the board no longer holds the muffin.
    mBoard->mDragItem = SmartPtr<Item>();
}

TEST_F(ToasterFix, TheTickSoundPausesResumesAndIsReleasedWhenNothingToasts) {
    ASSERT_TRUE(mToaster->DropItem(Make(Bread, 210.0f, 200.0f).get(), false, nullptr));
    RecordingSounds::Instance* tick = TickInstance();
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->mPlaying && tick->mLooping && !tick->mAutoRelease);
    // StopSound pauses the tick instance without killing it, and the next Update plays it again.
    mToaster->StopSound();
    EXPECT_FALSE(tick->mPlaying);
    EXPECT_FALSE(tick->mKilled);
    mToaster->Update();
    EXPECT_TRUE(tick->mPlaying);
    // That update plus 249 more make the 250 that finish the bread. The tick sound is released
    // only on the following update and the toaster's pointer is cleared.
    for (int i = 0; i < 249; ++i)
        mToaster->Update();
    EXPECT_FALSE(tick->mReleased) << "released on the next tick with nothing toasting";
    mToaster->Update();
    EXPECT_TRUE(tick->mReleased);
    EXPECT_EQ(mToaster->mTickSound, nullptr);
}

TEST_F(ToasterFix, OnlyAFinishedItemHitByTheClickIsTaken) {
    const SmartPtr<Item> toast = Put(1, Done);
    const SmartPtr<Item> bread = Put(0, Toasting);
    const int x = static_cast<int>(toast->mX);
    const int y = static_cast<int>(toast->mY);
    // The click 60 pixels right of the toast misses even though slot 1 is nearest, and the
    // toasting bread cannot be taken. The exact click takes the toast, empties slot 1, and leaves
    // one free slot beside the bread.
    EXPECT_FALSE(mToaster->GrabItem(x + 60, y, true)) << "nearest, but missed";
    EXPECT_FALSE(mToaster->GrabItem(static_cast<int>(bread->mX), static_cast<int>(bread->mY), true)) << "toasting";
    const SmartPtr<Item> taken = mToaster->GrabItem(x, y, false);
    EXPECT_EQ(taken.get(), toast.get());
    EXPECT_EQ(toast->mDisplayType, Toast);
    EXPECT_FALSE(mToaster->mSlotItem[1]);
    EXPECT_EQ(mToaster->mFreeSlots, 1);
}

} // namespace
} // namespace test
} // namespace Tolo
