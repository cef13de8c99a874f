// The tip meter: fills with the customers' tips and, when full, releases the serving robot,
// which the player drags onto a customer or sends flying through the kitchen with the button.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "game/items/ImageInfo.h"
#include "game/items/RobotItem.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/Station.h"

#include <vector>

namespace Tolo {

class Board;
class LevelSettings;
class MemoryImage;

// Ticks for the robot to rise out of the meter.
extern int RISE_TIME;

class TipMeter : public Station {
public:
    // The robot's home, where it waits for a click: below the belt machine's screen, clear of it
    // while it hovers. With the Big Tip Meter the button stands below the robot's jets.
    static constexpr int kHomeX = 40;
    static constexpr int kHomeY = 207;
    static constexpr int kButtonX = 9;
    static constexpr int kButtonY = kHomeY + 37;
    // The display moves this much a tick towards the fill.
    static constexpr float kDisplayStep = 0.01f;
    // Ticks from the display reaching full to the release.
    static constexpr int kReleaseDelay = 20;
    // Ticks of the full flash.
    static constexpr int kFullFlashTicks = 200;
    // A full meter whose robot waits reminds the player this often.
    static constexpr int kReminderPeriod = 2000;
    static constexpr int kReminderTicks = 140;
    static constexpr int kButtonPressTicks = 30;
    // A robot returning from service restarts the meter at most this full.
    static constexpr float kMaxRestartFill = 0.9f;
    // The robot is accepted back within this squared distance of the meter.
    static constexpr float kDropDistSq = 16000.0f;
    // Flight legs, in ticks.
    static constexpr int kLegTicks = 10;
    static constexpr int kLastItemLegTicks = 20;
    static constexpr int kCustomerLegTicks = 30;
    // A robot dropped on one customer stays there this many ticks of the leg counter.
    static constexpr int kWaitLegCounter = 60;
    // Other customers asked to keep power-ups for themselves.
    static constexpr int kMaxPowerupKeepers = 8;

    explicit TipMeter(Board* board);
    ~TipMeter() override;

    // The meter's fill and drain from the level.
    void InitFromLevelSettings(const LevelSettings& settings);
    // Shows the meter full and releases the robot after the ticks.
    void DelayActivate(int ticks);
    // The next release starts no full flash (the tutorial shows the meter without it).
    void SetSkipCountdown(bool skip);
    // The robot ready at once; risen puts it at the top of its rise.
    void Activate(bool risen);
    void FinishActivate();
    void Deactivate();
    // Empties the meter and returns the robot; whether the meter was full.
    bool ImmediateDeactivate();
    void DebugActivate();
    // The robot is back at the meter.
    void ReturnRobot(RobotItem* robot);
    // Stores the button flag and places the robot at its home point again.
    void SetIs20(bool is20);
    void SetRobotPos();
    // Sets the fill, kept below full.
    void SetPercentFull(float fill);
    void AddTip(float tip);
    bool IsFullyRisen();
    void SetDrawRobot(bool draw);
    TPoint<int> GetRobotPos();
    TPoint<int> GetPermRobotPos(bool is20);

    // The serving robot serves one order line of each customer in turn; false when none can.
    bool DoSingleItemComplete(Item* robot, bool test);
    bool FillNextCustomerOrder();
    // Plans a delivery to the customer; serveNext goes on to further customers afterwards.
    bool FillOrder(Customer* customer, Item* robot, bool serveNext);
    // Leaves in the kitchen the power-up items other customers could use.
    void PrunePowerupsFromDeliverItems(Customer* customer);
    void UpdateDeliver();
    bool CanClick(int x, int y);
    // The robot is out delivering (the player's hand does not count).
    bool IsRobotOut() const { return static_cast<bool>(mDeliverRobot); }

    // Station
    void Update() override;
    void Draw(Graphics* g) override;
    void SetPos(int x, int y) override;
    void DoTranslateFromOldPos() override;
    bool CheckHiliteForClick(int x, int y) override;
    bool CheckClick(int x, int y) override;
    bool CheckDrop(Item* item, float& distSq) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    SmartPtr<Item> GrabItem(Item* item) override;
    bool NeedDrawOverlay() override;
    void DrawOverlay(Graphics* g) override;
    bool CreateOutline() override;

    Board* mBoard;
    float mFullAmount; // tip money that fills the meter
    float mDrainPerTick;
    float mFill; // 0..1
    float mDisplayFill;
    float mTipsDuringDelivery;
    int mFullFlashTicks;
    SmartPtr<RobotItem> mRobot; // at the meter; null while with the player or out
    int mRiseTicks;
    int mActivateDelay;
    int mIdleTicks;
    int mReminderTicks;
    bool mServeNext;
    bool mDrawRobot;
    bool mIs20;
    bool mClickHilite;
    int mButtonPressTicks;
    SmartPtr<RobotItem> mDeliverRobot;
    int mLegTicks, mLegLength;
    float mLegFromX, mLegFromY;
    std::vector<SmartPtr<Item>> mDeliverItems;
    SmartPtr<Customer> mDeliverCustomer;
    SmartPtr<ImageInfo> mMeterImage;
    SmartPtr<ImageInfo> mRiseImage;
    SmartPtr<ImageInfo> mBlastImage;
    MemoryImage* mButtonOutline; // owned; made on first need
    // When set, the next finished activation clears it instead of starting the full flash.
    bool mSkipCountdown;

private:
    void StartLeg(int ticks);
    // The cel of the meter for the display, or 0 while the meter blinks empty.
    bool MeterBlinkedOut() const;
    void DrawButton(Graphics* g);
    void DrawRobotAtMeter(Graphics* g);
};

} // namespace Tolo
