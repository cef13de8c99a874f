// The boiling pot: a filling machine that boils vegetables, potatoes and pasta, and the raw
// vegetables on a dinner plate. The item is changed at the drop; the fill shows it falling
// in, sinking and the cooked item rising.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/FillingStation.h"

namespace Tolo {

class BoilingPot : public FillingStation {
public:
    BoilingPot();
    ~BoilingPot() override;

    // Station
    void Update() override;
    ToloVector2 GetRightClickDropPos() override;
    bool CreateOutline() override;
    bool DoSpeedySpawn(ToloVector2& pos, int frames) override;
    // FillingStation
    FillInfo* GetFillInfo(Item* item, bool& restOnly) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    void FinalizeFill() override;
    void DrawBackground(Graphics* g) override;
    void DrawForeground(Graphics* g) override;

    // The item for this tick of the fill; whether the rim goes over it.
    bool DrawItem(Graphics* g);
    // Where the drawn item stands relative to the pot, and which item shows: 0 none, 1 the
    // raw copy, 2 the held item. Sets the rim flag.
    int ItemPhase(ToloVector2& offset, bool& rim);
    // The lamp stage 0 to 4 (4: all lit).
    int LampStage() const;
    bool IsPotFilling() const { return mHeldItem && mFillCount < mFillTime; }

    FillInfo mOvenFillInfo;  // the dinner plate rule
    SmartPtr<Item> mRawItem; // the item as it was put in
    float mDropOffsetX, mDropOffsetY;
    int mFallTicks; // -1 after an ordinary drop (read as 10), 0 after a right click
    int mBoilPhase;
};

} // namespace Tolo
