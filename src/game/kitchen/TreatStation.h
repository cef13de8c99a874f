// The sampler tray's station: holds the tray of treats that the player carries to waiting
// customers, and takes it back by hand or by a short flight.
#pragma once

#include "core/SmartPtr.h"
#include "core/ToloVector2.h"
#include "game/items/SamplerItem.h"
#include "game/kitchen/Station.h"

namespace Tolo {

class Board;
class ConveyorBelt;
class Item;

class TreatStation : public Station {
public:
    static constexpr int kStartTreats = 4;
    static constexpr int kReturnTicks = 20;
    // A tray is taken back within this squared distance of the station.
    static constexpr float kDropDistSq = 2500.0f;

    explicit TreatStation(Board* board);
    ~TreatStation() override;

    // Adds n treats, flying from the item when one is given, else at once.
    void AddTreat(Item* from, int n);
    // The player takes one treat instead of the whole tray.
    void SetSampleTraySinglePickup(bool single);
    // Links the belt; with drawItems the tray draws the belt's items.
    void SetConveyorBelt(ConveyorBelt* belt, bool drawItems);
    int GetNumTreats();
    void SetNumTreats(int n);
    bool IsFull();
    // Starts the tray's flight back; false while a tray stands here or another flies.
    bool SetItemFly(Item* tray);
    // One treat from the tray as an item of its own; null when the tray is empty.
    SmartPtr<Item> GrabSingleItem();
    void PositionTray();
    ToloVector2 GetTrayPos();

    // Station
    void Update() override;
    void Draw(Graphics* g) override;
    void SetPos(int x, int y) override;
    void DoTranslateFromOldPos() override;
    bool CheckDrop(Item* item, float& distSq) override;
    // The body is the tray's stand, still, and the tray with its treats, drawn each frame.
    BodyLayer BodyLayerAt(int x, int y) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    SmartPtr<Item> GrabItem(Item* item) override;
    bool NeedDrawOverlay() override;
    void DrawOverlay(Graphics* g) override;
    void DrawStaticBackground(Graphics* g) override;
    bool CreateOutline() override;

    SmartPtr<SamplerItem> mTrayOnStation; // null while carried or flying back
    SmartPtr<SamplerItem> mTray;
    SmartPtr<SamplerItem> mReturningTray;
    int mReturnTimer;
    float mReturnFromX, mReturnFromY;
    Board* mBoard;
    bool mSinglePickup;
    ConveyorBelt* mBelt; // a belt whose items this station draws

private:
    // The tray really taken by the player.
    SmartPtr<Item> TakeTray();
};

} // namespace Tolo
