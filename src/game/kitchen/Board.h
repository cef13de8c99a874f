// The widget in which one level is played: it owns the stations, the customers and their
// slots, and runs the kitchen once per tick.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/Station.h"
#include "game/kitchen/TipMeter.h"
#include "game/kitchen/TrashCan.h"
#include "game/kitchen/TreatStation.h"
#include "ui/widgets/Widget.h"

#include <list>
#include <string>
#include <vector>

namespace Tolo {

class AvailableItems;
class FloatingTextMgr;
class FrittoProfile;
class GameSettings;
class LevelParser;
class LevelSettings;
class MyApp;
class ParticleMgr;
class SoundMgr;
class TutorialMgr2;

// OUTLINE: the tick, input, drawing, power-ups, dialogs and keys (the Widget overrides)
// join with level play, the hand, the kitchen's drawing and the board's dialogs.
class Board : public Widget {
public:
    static constexpr int kNumPowerupTypes = 6;

    explicit Board(MyApp* app);
    ~Board() override;

    // The station whose id equals the text, letter case ignored; null when none.
    Station* GetStationById(const std::string& id);
    // Rebuilds the level's n customer slots.
    void GenerateCustomerSlots(int n);
    // The profile of the player the board plays for: the application's current one.
    FrittoProfile* GetCurProfile();
    // Loads and starts the profile's play level.
    void Reset();
    bool IsPaused();
    // One simulation tick.
    void DoUpdate();
    void ResetExpiredPowerups();
    void DebugClearCustomers();
    void DebugClearItems();
    // Every station's items in station order, then with withHand the item in the hand.
    void GetAvailableItems(AvailableItems& items, bool withHand);
    void CreatePowerups();

    MyApp* mApp;
    FrittoProfile* mProfile;       // taken at each Reset; may be null
    LevelParser* mLevelParser;     // the level list of the level being set up
    LevelSettings* mLevelSettings; // owned: the board's copy of the level's settings
    GameSettings* mGameSettings;   // owned
    TutorialMgr2* mTutorialMgr; // owned
    FloatingTextMgr* mFloatingTextMgr; // owned
    ParticleMgr* mParticleMgr;  // owned
    SoundMgr* mSoundMgr;        // owned
    bool mRunning;
    bool mPaused;
    bool mEndless; // Challenge and Relax refill the customer queue
    int mLevelIndex;
    SmartPtr<Item> mDragItem; // the player's hand; null when empty

    // Filled by the layout reader, which empties them when a layout starts.
    std::vector<SmartPtr<Station>> mStations; // drawn and updated in this order
    SmartPtr<ConveyorBelt> mBelt;
    SmartPtr<FrittoTron> mFrittoTron;
    SmartPtr<TipMeter> mTipMeter;
    SmartPtr<TreatStation> mTreatStation;
    SmartPtr<TrashCan> mTrashCan;

    std::list<SmartPtr<Customer>> mCustomerQueue; // still to arrive, in arrival order
    std::vector<CustomerSlot> mCustomerSlots;
    int mTotalCustomers;   // the level's customers, compared with served plus lost at the end
    int mTick;             // ticks since the level started
    int mPowerupStartTick; // no power-up is created before this tick
    bool mPowerupExpired[kNumPowerupTypes];
};

} // namespace Tolo
