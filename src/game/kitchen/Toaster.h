// The two-slot toaster: toasts bread and cooks raw hash browns, waffles and English muffins.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/Station.h"

namespace Tolo {

class Board;
class SoundInstance;

// The toaster picture's top-left corner is (mX - X_ORIG, mY - Y_ORIG).
extern int X_ORIG;
extern int Y_ORIG;

class Toaster : public Station {
public:
    static constexpr int kSlots = 2;

    Toaster();
    ~Toaster() override;

    // What an item of the type becomes once toasted; 153 when it does not toast.
    static ItemType GetNewType(ItemType type);
    // The slots' points from the picture's corner.
    static const TPoint<int>* GetSlotPoints();

    // Station
    void Update() override;
    void InitLevel(Board* board) override;
    void SetPos(int x, int y) override;
    void StopSound() override;
    bool CheckDrop(Item* item, float& distSq) override;
    // The body is the toaster's picture; the slots' items, their fronts and the knobs are
    // drawn over it each frame.
    BodyLayer BodyLayerAt(int x, int y) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    SmartPtr<Item> GrabItem(Item* item) override;
    bool RemoveItem(Item* item, bool force) override;
    void GetItems(std::vector<Item*>& items) override;
    void GetAvailableItems(AvailableItems& items) override;
    void SetSpeedy(bool speedy) override;
    bool DoSpeedySpawn(ToloVector2& pos, int frames) override;
    void DoSpeedyBlink(int ticks) override;
    void DebugArrange() override;
    bool CreateOutline() override;
    bool NeedDrawOverlay() override;
    void DrawOverlay(Graphics* g) override;
    void DrawStaticBackground(Graphics* g) override;
    void Draw(Graphics* g) override;
    void ElementDraw(Graphics* g) override;
    TRect<int> ElementGetBounds() override;

    // Sets mPairDrop when the drop would take both finished items away as one combination.
    bool CanDrop(Item* item);
    bool DropItem2(Item* item, bool test, SmartPtr<Item>* handBack);
    // Combines the item with a finished slot item (slot -1: any slot).
    bool TryCombineItem(Item* item, bool test, SmartPtr<Item>* handBack, int slot);
    void RemoveItem(int slot);
    // Puts a plain item into the empty slot and starts its toasting.
    void PlaceItem(Item* item, int slot);
    // The slot of the finished item nearest to the item; -1 none.
    int GetClosestItemTo(Item* item);
    void CalcSlotsDoneAndFree();
    void PositionItem(int slot);
    void StartTickSound();
    void AddSound(int soundId);
    // The preview of a raw English muffin dragged near; whether its look changed.
    bool CheckDragItem();
    void DrawKnobs(Graphics* g);
    // How far the slot's knob is down, 0 to 1.
    float KnobFraction(int slot) const;
    // The look of the slot item's toasted result.
    static ItemType ToastedDisplayType(Item* item);

    bool IsDone(int slot) const { return mSlotItem[slot] && mToastCount[slot] >= mToastTime[slot]; }
    TPoint<int> Corner() const { return TPoint<int>(mX - X_ORIG, mY - Y_ORIG); }

    Board* mBoard; // set by InitLevel
    SmartPtr<Item> mSlotItem[kSlots];
    int mToastCount[kSlots];
    int mToastTime[kSlots];
    int mDefToastTime;
    int mFreeSlots;
    int mDoneSlots;
    bool mSpeedy;
    bool mPairHilite;
    bool mTickPaused;
    int mSpeedyBlink;
    bool mPairDrop;
    int mSpeedySpawnDelay;
    SoundInstance* mTickSound; // released, never deleted
};

} // namespace Tolo
