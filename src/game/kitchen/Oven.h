// The oven: a filling machine that grills raw meat and potatoes and bakes pizzas behind
// its door. The item is changed at the drop; the fill only shows the change.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/FillingStation.h"

namespace Tolo {

class Oven : public FillingStation {
public:
    // The layout builder picks the oven's pictures by bottom; the behaviour does not use it.
    explicit Oven(bool bottom);
    ~Oven() override;

    // FillingStation
    FillInfo* GetFillInfo(Item* item, bool& restOnly) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    void FinalizeFill() override;
    bool DoSpeedySpawn(ToloVector2& pos, int frames) override;
    // The door is part of the body: open, it hangs below the oven, over whatever stands there.
    BodyLayer BodyLayerAt(int x, int y) override;
    // While the oven fills, the item and its raw copy are drawn slid back with the door.
    bool HeldItemShows(int x, int y) override;
    void DrawBackground(Graphics* g) override;
    void DrawForeground(Graphics* g) override;

    // The held item over the fading raw copy, slid back by the door's fraction (0 open).
    void DrawItem(Graphics* g, float doorFraction);
    // The door's fraction closed now: 1 shut (and whenever not filling).
    float DoorFraction() const;
    // The door's picture as it is drawn now: open while the oven is idle or done, moving at
    // the start and end of a fill, shut in between. No image when none is drawn.
    struct DoorPicture {
        Image* mImage = nullptr;
        int mCel = 0;
        int mX = 0, mY = 0; // its top left corner
    };
    DoorPicture Door() const;
    // The first row of the lamps picture shown: the lamps light from the bottom.
    int LampRow(int pictureHeight) const;
    bool IsOvenFilling() const { return mHeldItem && mFillCount < mFillTime; }

    // How far the item slides back into the oven as the door shuts.
    static constexpr float kItemSlideX = 25.0f, kItemSlideY = -15.0f;

    FillInfo mOvenFillInfo;  // the pizza rule
    SmartPtr<Item> mRawItem; // the item as it was put in
};

} // namespace Tolo
