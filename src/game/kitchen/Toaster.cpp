// The toaster's slots at work: what it takes, toasting over time with its sounds, taking the
// finished items out and the speed power-up.
#include "game/kitchen/Toaster.h"

#include "app/ToloAppBase.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "core/Ramps.h"
#include "game/app/SoundMgr.h"
#include "game/items/AvailableItems.h"
#include "game/items/ComplexItem.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemCombiner.h"
#include "game/kitchen/Board.h"
#include "game/levels/CoordParser.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

// The picture's top-left corner sits this far left of and above the reference point (mX, mY).
// Corner() and DoSpeedySpawn both subtract these values, so a toaster at (100, 50) has its picture
// corner at (40, 37).
int X_ORIG = 60;
int Y_ORIG = 13;

namespace {

const char* const kOwner = "toaster";
// Toast times count Update ticks. Each tick adds one to a slot's count until the count reaches the
// slot's time. PlaceItem always overwrites the initial time, so only the default, speedy and
// tutorial times set how long a placed item toasts.
constexpr int kDefaultToastTime = 250;
constexpr int kInitialToastTime = 200;
constexpr int kSpeedyToastTime = 10;
constexpr int kTutorialToastTime = 100;
// The done sound is queued this many ticks before the end. With the default time of 250, it is
// queued at count 230.
constexpr int kDoneSoundLead = 20;
constexpr int kSoundRepeatGap = 5;
// This value is a squared distance, so a drop is taken within 60 pixels of the reference point.
constexpr float kDropRadiusSq = 3600.0f;
// These are the starting best distances for the nearest-slot searches. They are so large that
// almost any finished candidate beats them.
constexpr float kCombineLimitSq = 1e9f;
constexpr float kGrabLimitSq = 1e7f;
// A squared distance of 100 pixels, used for the dragged-muffin preview.
constexpr float kMuffinPreviewSq = 10000.0f;

// These four types are exactly the inputs that GetNewType maps. The two must be kept in step.
bool IsToastable(ItemType type) {
    return type == Bread || type == HashbrownRaw || type == WaffleRaw || type == EnglishMuffinRaw;
}

// Returns null both for null and for plain items, so a caller needs only one check.
ComplexItem* AsDish(Item* item) {
    return item != nullptr && item->IsComplex() ? static_cast<ComplexItem*>(item) : nullptr;
}

// The slots a dish made only of toastable pieces needs; 0 for anything else.
int ToastablePieces(Item* item) {
    ComplexItem* dish = AsDish(item);
    if (dish == nullptr)
        return 0;
    const ItemType types[] = {Bread, HashbrownRaw, WaffleRaw, EnglishMuffinRaw};
    const int pieces = dish->mItemCounter.GetCountOfTypes(types, 4);
    // A dish of two breads and a bacon counts 2 toastable pieces against a total of 3, so it gives
    // 0 and is refused.
    return pieces == dish->mItemCounter.mTotal ? pieces : 0;
}

} // namespace

// The slots start empty, so mFreeSlots equals kSlots and mDoneSlots is 0. These counts must match
// mSlotItem because CanDrop reads them directly.
Toaster::Toaster()
    : mBoard(nullptr), mToastCount{0, 0}, mToastTime{kInitialToastTime, kInitialToastTime},
      mDefToastTime(kDefaultToastTime), mFreeSlots(kSlots), mDoneSlots(0), mSpeedy(false), mPairHilite(false),
      mTickPaused(false), mSpeedyBlink(0), mPairDrop(false), mSpeedySpawnDelay(0), mTickSound(nullptr) {
    mMachineType = MachineToaster;
    mAllowRightClickDrop = true;
}

Toaster::~Toaster() {
    if (mTickSound != nullptr)
        mTickSound->Release();
}

// Does a linear search of the table. Any type that is not listed gives ItemType_None.
ItemType Toaster::GetNewType(ItemType type) {
    struct Toasting {
        ItemType mFrom, mTo;
    };
    static constexpr Toasting kToastings[] = {
        {Bread, Toast},
        {HashbrownRaw, Hashbrown},
        {WaffleRaw, Waffle},
        {EnglishMuffinRaw, EnglishMuffin},
    };
    for (const Toasting& t : kToastings)
        if (t.mFrom == type)
            return t.mTo;
    return ItemType_None;
}

// Slot offsets from Corner(). PositionItem adds the vertical sink depth to these.
const TPoint<int>* Toaster::GetSlotPoints() {
    static const TPoint<int> kPoints[kSlots] = {TPoint<int>(44, 7), TPoint<int>(86, 16)};
    return kPoints;
}

void Toaster::InitLevel(Board* board) { mBoard = board; }

void Toaster::SetPos(int x, int y) {
    mX = x;
    mY = y;
}

// distSq is written only when the drop is accepted, so the caller can compare the distances of
// competing stations.
bool Toaster::CheckDrop(Item* item, float& distSq) {
    if (item == nullptr)
        return false;
    const float d = item->GetDistanceSquaredFrom(ToloVector2(static_cast<float>(mX), static_cast<float>(mY)));
    if (d >= kDropRadiusSq)
        return false;
    distSq = d;
    return true;
}

// Recounts the cached free and finished slots. It must run after every change to mSlotItem and
// whenever a slot finishes toasting, because CanDrop and DropItem2 decide from these counts.
void Toaster::CalcSlotsDoneAndFree() {
    mFreeSlots = 0;
    mDoneSlots = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!mSlotItem[slot])
            mFreeSlots++;
        else if (IsDone(slot))
            mDoneSlots++;
    }
}

bool Toaster::CanDrop(Item* item) {
    // Cleared on every call so that a pair decision from an earlier check cannot leak into
    // DropItem2.
    mPairDrop = false;
    if (item == nullptr)
        return false;
    // A left-click drop may swap a finished item back to the hand, so finished slots count as
    // room. A right-click drop uses empty slots only.
    const int room = mFreeSlots + (Station::mIsRightClickDrop ? 0 : mDoneSlots);
    if (room == 0)
        return false;
    if (!item->IsComplex())
        return IsToastable(item->mType);
    // A dish with nothing in it would vanish into the slots.
    const int n = ToastablePieces(item);
    if (n == 0)
        return false;
    // All pieces fit into empty slots.
    if (n <= mFreeSlots)
        return true;
    if (Station::mIsRightClickDrop)
        return false;
    // One piece too many, with a finished item that can be swapped out. For example, one free
    // slot, one done slot and a dish of two.
    if (n == mFreeSlots + 1 && mDoneSlots > 0)
        return true;
    // Both slots are finished, hold the same type and combine with each other. They leave together
    // as one combination, and the two-piece dish takes both slots.
    if (n == 2 && IsDone(0) && IsDone(1) && mSlotItem[0]->mType == mSlotItem[1]->mType &&
        CombineItems(mSlotItem[0].get(), mSlotItem[1].get(), true, nullptr)) {
        mPairDrop = true;
        return true;
    }
    return false;
}

// Returns the nearest finished slot, or -1 when no slot is finished.
int Toaster::GetClosestItemTo(Item* item) {
    int best = -1;
    float bestDist = kCombineLimitSq;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!IsDone(slot))
            continue;
        const float d = item->GetDistanceSquaredFrom(mSlotItem[slot].get());
        if (d < bestDist) {
            bestDist = d;
            best = slot;
        }
    }
    return best;
}

// Wraps DropItem2. Only a real drop, not a test, tells the tutorial that filling began and stops
// the blink.
bool Toaster::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    if (!DropItem2(item, test, handBack))
        return false;
    if (!test) {
        if (TutorialMgr2* tutorial = GetTutorialMgr2())
            tutorial->NotifyBeginFill();
        mBlinkCount = 0;
    }
    return true;
}

bool Toaster::DropItem2(Item* dropped, bool test, SmartPtr<Item>* handBack) {
    if (dropped == nullptr)
        return false;
    SmartPtr<Item> item(dropped); // the hand may let go of it while it is placed
    const bool rightClick = Station::mIsRightClickDrop;
    // A left-click drop to the right of the reference point prefers slot 1. Right-click drops and
    // drops to the left prefer slot 0.
    const int preferred = !rightClick && item->mX >= static_cast<float>(mX) ? 1 : 0;
    // When the item cannot go into the slots, the drop falls back to combining it with a finished
    // slot item.
    if (!CanDrop(item.get()))
        return TryCombineItem(item.get(), test, handBack, -1);
    ComplexItem* dish = AsDish(item.get());
    // A dish needs one slot per toastable piece. A plain item needs one slot.
    const int needed = dish != nullptr ? ToastablePieces(dish) : 1;

    int slot = -1;
    if (mPairDrop) {
        // Test mode only lights both items and offers the slot 0 item as the handback preview. No
        // slot changes.
        if (test) {
            mPairHilite = true;
            if (handBack != nullptr)
                *handBack = mSlotItem[0];
            return true;
        }
        // A real pair drop needs a hand to receive the combination.
        if (handBack == nullptr)
            return false;
        mPairHilite = false;
        SmartPtr<Item> combined;
        if (!CombineItems(mSlotItem[0].get(), mSlotItem[1].get(), false, &combined))
            return false;
        // If combining succeeds but yields no new item, the slot 1 item is handed back instead.
        if (!combined)
            combined = mSlotItem[1];
        RemoveItem(0);
        RemoveItem(1);
        *handBack = combined;
    } else if (needed > mFreeSlots) {
        slot = GetClosestItemTo(item.get());
        if (slot < 0)
            return false;
        if (handBack != nullptr)
            *handBack = mSlotItem[slot];
        if (!test)
            RemoveItem(slot);
    } else if (!rightClick && IsDone(preferred)) {
        if (handBack != nullptr)
            *handBack = mSlotItem[preferred];
        if (!test)
            RemoveItem(preferred);
        slot = preferred;
    }
    // In test mode, the only changes are the handback and possibly mPairHilite.
    if (test)
        return true;

    if (dish == nullptr) {
        if (slot < 0)
            slot = !mSlotItem[preferred] ? preferred : !mSlotItem[0] ? 0 : !mSlotItem[1] ? 1 : -1;
        if (slot < 0)
            return false;
        PlaceItem(item.get(), slot);
        return true;
    }
    // The dish is taken apart and each piece toasts in its own slot.
    dish->SetOwnerId(kOwner, "");
    // The loop walks a copy of the list, so it does not depend on dish->mItems staying unchanged
    // while pieces are placed.
    const std::vector<SmartPtr<Item>> pieces = dish->mItems;
    for (const SmartPtr<Item>& piece : pieces) {
        // Each piece keeps the dish's powerups and stops being part of the dish.
        piece->SyncPowerupsFrom(dish);
        piece->mInComplex = false;
        // Only empty slots: a finished item there has no hand to go to.
        const int own = piece->mX >= static_cast<float>(mX) ? 1 : 0;
        const int free = !mSlotItem[own] ? own : !mSlotItem[0] ? 0 : !mSlotItem[1] ? 1 : -1;
        // A piece that finds no empty slot is left unplaced.
        if (free >= 0)
            PlaceItem(piece.get(), free);
    }
    return true;
}

// Resets the slot's count. The toast time is 10 when speedy, otherwise the default. The tutorial
// time overrides both, even when speedy.
void Toaster::PlaceItem(Item* item, int slot) {
    item->SetOwnerId(kOwner, "");
    mSlotItem[slot] = item;
    mToastCount[slot] = 0;
    mToastTime[slot] = mSpeedy ? kSpeedyToastTime : mDefToastTime;
    if (IsTutorialActive())
        mToastTime[slot] = kTutorialToastTime;
    // Powerups stay hidden while the item toasts. RemoveItem shows them again.
    item->mShowPowerups = false;
    CalcSlotsDoneAndFree();
    PositionItem(slot);
    // When speedy, the done sound plays and the tick sound is not started.
    if (mSpeedy) {
        PlaySound(SOUND_TOASTER_DONE);
    } else {
        PlaySound(SOUND_TOASTER_DROP);
        StartTickSound();
    }
}

// Right-click drops never combine. Among finished slots (only the given slot when it is 0 or
// more), it picks the nearest item that CombineItems accepts in test mode.
bool Toaster::TryCombineItem(Item* item, bool test, SmartPtr<Item>* handBack, int only) {
    if (Station::mIsRightClickDrop || item == nullptr)
        return false;
    int best = -1;
    float bestDist = kCombineLimitSq;
    for (int slot = 0; slot < kSlots; ++slot) {
        if ((only >= 0 && slot != only) || !IsDone(slot))
            continue;
        const float d = item->GetDistanceSquaredFrom(mSlotItem[slot].get());
        if (d < bestDist && CombineItems(mSlotItem[slot].get(), item, true, nullptr)) {
            bestDist = d;
            best = slot;
        }
    }
    if (best < 0)
        return false;
    if (test) {
        if (handBack != nullptr)
            *handBack = mSlotItem[best];
        return true;
    }
    // A real combine hands the result back and empties the slot.
    SmartPtr<Item> combined;
    if (!CombineItems(mSlotItem[best].get(), item, false, &combined))
        return false;
    if (handBack != nullptr)
        *handBack = combined;
    RemoveItem(best);
    return true;
}

SmartPtr<Item> Toaster::GrabItem(int x, int y, bool test) {
    int chosen = -1;
    float bestDist = kGrabLimitSq;
    const ToloVector2 point(static_cast<float>(x), static_cast<float>(y));
    // Scans slot 1 first, so slot 1 wins when both pass the pixel test. A pixel hit stops the
    // scan; otherwise the nearest item is chosen.
    for (int slot = kSlots - 1; slot >= 0; --slot) {
        Item* item = mSlotItem[slot].get();
        if (item == nullptr)
            continue;
        if (item->Contains(x, y) && item->CheckPixelCollision(x, y)) {
            chosen = slot;
            break;
        }
        const float d = item->GetDistanceSquaredFrom(point);
        if (d < bestDist) {
            bestDist = d;
            chosen = slot;
        }
    }
    // The chosen item must also be finished and its bounds must contain the point. Otherwise
    // nothing is grabbed.
    if (chosen < 0 || !IsDone(chosen) || !mSlotItem[chosen]->Contains(x, y))
        return SmartPtr<Item>();
    SmartPtr<Item> item = mSlotItem[chosen];
    if (!test)
        RemoveItem(chosen);
    return item;
}

// Only a finished item can be taken out by pointer.
SmartPtr<Item> Toaster::GrabItem(Item* item) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (item != nullptr && mSlotItem[slot].get() == item && IsDone(slot)) {
            SmartPtr<Item> taken = mSlotItem[slot];
            RemoveItem(slot);
            return taken;
        }
    }
    return SmartPtr<Item>();
}

// force also removes an item that is still toasting.
bool Toaster::RemoveItem(Item* item, bool force) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (item != nullptr && mSlotItem[slot].get() == item && (force || IsDone(slot))) {
            RemoveItem(slot);
            return true;
        }
    }
    return false;
}

void Toaster::RemoveItem(int slot) {
    Item* item = mSlotItem[slot].get();
    if (item != nullptr) {
        item->SetType(item->mType);
        // Powerups hidden by PlaceItem are shown again as the item leaves.
        item->mShowPowerups = true;
    }
    mSlotItem[slot] = SmartPtr<Item>();
    CalcSlotsDoneAndFree();
}

// Only finished items are listed.
void Toaster::GetItems(std::vector<Item*>& items) {
    for (int slot = 0; slot < kSlots; ++slot)
        if (IsDone(slot))
            items.push_back(mSlotItem[slot].get());
}

void Toaster::GetAvailableItems(AvailableItems& items) {
    for (int slot = 0; slot < kSlots; ++slot) {
        Item* item = mSlotItem[slot].get();
        if (item != nullptr)
            items.AddItem(item, IsDone(slot) ? ItemType_None : GetNewType(item->mType), nullptr);
    }
}

void Toaster::Update() {
    if (mBlinkCount > 0)
        mBlinkCount--;
    CheckDragItem();
    if (!mHilite)
        mPairHilite = false;
    // Once no slot is toasting (every slot is empty or finished), the tick sound is released.
    // StartTickSound creates a new one later.
    if (mFreeSlots + mDoneSlots == kSlots && mTickSound != nullptr) {
        mTickSound->Release();
        mTickSound = nullptr;
    }
    // The speedy counters count down only while speedy is on.
    if (mSpeedy) {
        if (mSpeedyBlink > 0)
            mSpeedyBlink--;
        if (mSpeedySpawnDelay > 0)
            mSpeedySpawnDelay--;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        Item* item = mSlotItem[slot].get();
        if (item == nullptr)
            continue;
        item->Update();
        if (mToastCount[slot] < mToastTime[slot]) {
            // Restarts the tick sound that StopSound paused, as long as a slot is still toasting.
            if (mTickPaused)
                StartTickSound();
            mToastCount[slot]++;
            // With a speedy time of 10, 10 - 20 never equals a count, so no lead sound is queued.
            // SetSpeedy queues one itself.
            if (mToastCount[slot] == mToastTime[slot] - kDoneSoundLead)
                AddSound(SOUND_TOASTER_DONE);
            // When toasting finishes, the item takes its toasted type and the toaster's look, and
            // the counts are redone so the slot counts as finished.
            if (mToastCount[slot] == mToastTime[slot]) {
                const ItemType toasted = GetNewType(item->mType);
                item->SetType(toasted);
                item->SetDisplayType(GetDisplayTypeForMachine(kOwner, toasted));
                CalcSlotsDoneAndFree();
                if (TutorialMgr2* tutorial = GetTutorialMgr2())
                    tutorial->NotifyEndFill();
            }
        }
        // Runs every tick, including for finished items, which stay at their resting depth.
        PositionItem(slot);
    }
}

// Moves the item down by the sink depth d. Each phase passes LinearCombine the ticks into the
// phase, the start and end depths and the phase length. For t = 250 and h = 40: ticks 0–9 go 0 to
// 22, ticks 10–229 go 22 to 35, ticks 230–239 go 35 to -20, and ticks 240–249 go -20 back to 22. A
// finished item rests at 22.
void Toaster::PositionItem(int slot) {
    Item* item = mSlotItem[slot].get();
    if (item == nullptr)
        return;
    const int h = item->GetHeightFromOrigin();
    const int c = mToastCount[slot];
    const int t = mToastTime[slot];
    int d = h - 18;
    if (t >= 11) {
        if (c < 10)
            d = LinearCombine(c, 0, h - 18, 10);
        else if (c < t - 20)
            d = LinearCombine(c - 10, h - 18, h - 5, t - 30);
        else if (c < t - 10)
            d = LinearCombine(c - (t - 20), h - 5, -20, 10);
        else if (c < t)
            d = LinearCombine(c - (t - 10), -20, h - 18, 10);
    } else if (c < t) {
        // Short speedy times use two halves. With t = 10, it sinks to h - 13 over 5 ticks, then
        // settles to h - 18.
        const int half = t / 2;
        d = c < half ? LinearCombine(c, 0, h - 13, half) : LinearCombine(c - half, h - 13, h - 18, t - half);
    }
    const TPoint<int> corner = Corner();
    const TPoint<int> point = GetSlotPoints()[slot];
    item->SetPos(static_cast<float>(corner.mX + point.mX), static_cast<float>(corner.mY + point.mY + d));
}

void Toaster::DebugArrange() {
    for (int slot = 0; slot < kSlots; ++slot)
        PositionItem(slot);
}

void Toaster::SetSpeedy(bool speedy) {
    mSpeedy = speedy;
    mSpeedyBlink = 0;
    if (!speedy)
        return;
    for (int slot = 0; slot < kSlots; ++slot) {
        // A slot with more than 10 ticks left restarts at count 0 with the speedy time, so its
        // sink animation replays. Slots closer to done, and finished slots, keep their times.
        // Turning speedy off does not restore running times.
        if (mSlotItem[slot] && mToastTime[slot] - mToastCount[slot] > kSpeedyToastTime) {
            mToastCount[slot] = 0;
            mToastTime[slot] = kSpeedyToastTime;
            AddSound(SOUND_TOASTER_DONE);
        }
    }
}

bool Toaster::DoSpeedySpawn(ToloVector2& pos, int frames) {
    // The position is Corner() + (26, 64), where DrawKnobs draws the bolt. The delay keeps the
    // bolt hidden until Update counts it down.
    pos = ToloVector2(static_cast<float>(mX - X_ORIG + 26), static_cast<float>(mY - Y_ORIG + 64));
    mSpeedySpawnDelay = frames;
    return true;
}

void Toaster::DoSpeedyBlink(int ticks) { mSpeedyBlink = ticks; }

// Creates the sound instance on first use and keeps it. It does nothing when there is no app or
// sound manager, but the pause flag is cleared either way.
void Toaster::StartTickSound() {
    mTickPaused = false;
    if (mTickSound == nullptr) {
        if (gToloAppBase == nullptr || gToloAppBase->mSoundManager == nullptr)
            return;
        mTickSound = gToloAppBase->mSoundManager->GetSoundInstance(static_cast<unsigned int>(SOUND_TOASTER_TICK));
        if (mTickSound == nullptr)
            return;
    }
    if (mTickSound->IsPlaying())
        return;
    mTickSound->Play(true, false);
}

void Toaster::StopSound() {
    if (mTickSound != nullptr)
        mTickSound->Stop(false);
    // Marks the tick sound as paused so Update restarts it while a slot is still toasting.
    mTickPaused = true;
}

// Silent until InitLevel gives the toaster a board.
void Toaster::AddSound(int soundId) {
    if (mBoard != nullptr && mBoard->mSoundMgr != nullptr)
        mBoard->mSoundMgr->AddSound(soundId, kSoundRepeatGap);
}

bool Toaster::CheckDragItem() {
    if (mBoard == nullptr)
        return false;
    Item* dragged = mBoard->mDragItem.get();
    // Only a raw English muffin gets the side preview. It shows while the muffin is within 100
    // pixels of the reference point.
    if (dragged == nullptr || dragged->mType != EnglishMuffinRaw)
        return false;
    const float d = dragged->GetDistanceSquaredFrom(ToloVector2(static_cast<float>(mX), static_cast<float>(mY)));
    return dragged->SetDisplayType(d < kMuffinPreviewSq ? EnglishMuffinRawSide : EnglishMuffinRaw);
}

bool Toaster::NeedDrawOverlay() { return false; }

void Toaster::DrawOverlay(Graphics*) {}

} // namespace Tolo
