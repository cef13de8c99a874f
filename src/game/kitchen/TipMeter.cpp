/*
 * Keeps a fill from 0 to 1 that tips raise and each tick drains, plus a display value that follows
 * it by kDisplayStep a tick; when the display climbs to full, Update counts down kReleaseDelay
 * ticks and calls FinishActivate, which readies the robot. The robot is held in one of three
 * places: mRobot at the meter, the board's drag item in the player's hand, or mDeliverRobot while
 * out serving; ReturnRobot brings it back and restarts the fill from the tips earned while it was
 * away. With mIs20 a click on the button runs DoSingleItemComplete, which plans deliveries through
 * FillOrder, and Update then drives UpdateDeliver to fly the robot leg by leg to each planned
 * item, to the customer and home. mRiseTicks, once above zero, climbs toward RISE_TIME while the
 * robot is active and sinks otherwise; drawing reads it.
 */
#include "game/kitchen/TipMeter.h"

#include "core/MTRand.h"
#include "game/app/SoundMgr.h"
#include "game/items/AvailableItems.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

// Not const and shared with the drawing code: the clamp of mRiseTicks and the choice of rise frame
// both scale by it.
int RISE_TIME = 20;

namespace {
constexpr float kDefaultFullAmount = 1000.0f;
// With this divisor the drain is 1/500 a tick, so a meter at 0.5 with no tips empties in 250
// ticks.
constexpr int kDefaultDrainDivisor = 5 * 100;
constexpr int kActivatedSoundDelay = 40;
constexpr int kSoundGap = 5;
// The robot's pick-up sounds are four neighbouring catalogue ids.
constexpr int kFirstPickupSoundId = 63;
constexpr int kNumPickupSounds = 4;
// An item this close to the top of the board is out of the robot's reach for now.
constexpr float kReachTopY = 20.0f;
constexpr float kHalfPi = 1.5707964f;
} // namespace

// The meter starts empty but already owns a robot, placed at its home by SetRobotPos; the three
// image records are kept so DoTranslateFromOldPos can shift them with the station.
TipMeter::TipMeter(Board* board)
    : mBoard(board), mFullAmount(kDefaultFullAmount), mDrainPerTick(1.0f / kDefaultDrainDivisor), mFill(0.0f),
      mDisplayFill(0.0f), mTipsDuringDelivery(0.0f), mFullFlashTicks(0), mRobot(new RobotItem()), mRiseTicks(0),
      mActivateDelay(0), mIdleTicks(0), mReminderTicks(0), mServeNext(false), mDrawRobot(true), mIs20(false),
      mClickHilite(false), mButtonPressTicks(0), mLegTicks(0), mLegLength(0), mLegFromX(0.0f), mLegFromY(0.0f),
      mButtonOutline(nullptr), mSkipCountdown(false) {
    mMeterImage = new ImageInfo(IMAGE_FRITTOBOT_METER, 0, 209, 11, ImageInfo::kNoLoop, ImageInfo::kNoLoop, false);
    mRiseImage = new ImageInfo(IMAGE_FRITTOBOT_RISE, 6, 138, 6, ImageInfo::kNoLoop, ImageInfo::kNoLoop, false);
    mBlastImage = new ImageInfo(IMAGE_FRITTOBOTBLAST_RISE, 19, 189, 5, ImageInfo::kNoLoop, ImageInfo::kNoLoop, false);
    SetRobotPos();
}

TipMeter::~TipMeter() {
    delete mButtonOutline;
}

void TipMeter::InitFromLevelSettings(const LevelSettings& settings) {
    mFullAmount = static_cast<float>(settings.mTipMeterFull);
    // mTipMeterDec 5 gives 1/500 a tick; any value below 1 turns draining off, which also keeps a
    // zero divisor out.
    mDrainPerTick = settings.mTipMeterDec < 1 ? 0.0f : 1.0f / static_cast<float>(settings.mTipMeterDec * 100);
}

void TipMeter::SetSkipCountdown(bool skip) {
    mSkipCountdown = skip;
}

void TipMeter::DelayActivate(int ticks) {
    if (!mRobot)
        return;
    // Update counts this down and calls FinishActivate on the tick it reaches zero.
    mActivateDelay = ticks;
    // The display is full too: a display still climbing would reach full during the delay
    // and schedule a release of its own.
    mFill = 1.0f;
    mDisplayFill = 1.0f;
}

void TipMeter::Activate(bool risen) {
    if (!mRobot)
        return;
    mFill = 1.0f;
    mDisplayFill = 1.0f;
    // Activate plays no sound and starts no flash; with risen false the rise starts at 1 and
    // Update climbs it because the robot is now active.
    mRiseTicks = risen ? RISE_TIME : 1;
    mRobot->mActive = true;
}

void TipMeter::FinishActivate() {
    // An idle count of 1 starts the reminder clock in Update; this runs without checking mRobot
    // until its last step.
    mIdleTicks = 1;
    mRiseTicks = 1;
    mFill = 1.0f;
    mDisplayFill = 1.0f;
    // A skip request is spent by one release. The flash is started only if none is running, so the
    // one Update began when the display filled is not restarted.
    if (mSkipCountdown)
        mSkipCountdown = false;
    else if (mFullFlashTicks == 0)
        mFullFlashTicks = kFullFlashTicks;
    if (mBoard != nullptr && mBoard->mSoundMgr != nullptr) {
        mBoard->mSoundMgr->AddSound(SOUND_FRITTOBOT_BEEP, kSoundGap);
        mBoard->mSoundMgr->AddSoundDelay(SOUND_FRITTOBOT_ACTIVATED, kActivatedSoundDelay, kSoundGap);
    }
    if (mBoard != nullptr)
        mBoard->SetFrittoBotActivated();
    if (mRobot)
        mRobot->mActive = true;
}

void TipMeter::Deactivate() {
    // The robot is looked for at the meter first, then in the player's hand; one out on delivery
    // is left to finish.
    SmartPtr<RobotItem> robot = mRobot;
    if (!robot && mBoard != nullptr)
        robot = dynamic_cast<RobotItem*>(mBoard->mDragItem.get());
    if (!robot || mDeliverRobot == robot)
        return;
    // The hand is emptied first so the robot is not both held and back at the meter.
    if (mBoard != nullptr && mBoard->mDragItem.get() == robot.get()) {
        mBoard->SetDragItem(nullptr);
        mBoard->DragItemChanged();
    }
    robot->mActive = false;
    robot->mServing = false;
    // With mActive now false, ReturnRobot restarts the fill from the tips gathered during
    // delivery.
    ReturnRobot(robot);
}

bool TipMeter::ImmediateDeactivate() {
    if (!mRobot)
        return false;
    // Read before the meter is emptied; an empty meter leaves the robot as it is.
    const bool full = mFill >= 1.0f;
    if (mFill > 0.0f) {
        mRobot->mActive = false;
        mRobot->mServing = false;
        ReturnRobot(mRobot);
        mFill = 0.0f;
        mDisplayFill = 0.0f;
        mRiseTicks = 0;
        mActivateDelay = 0;
    }
    return full;
}

void TipMeter::DebugActivate() {
    if (mFill < 1.0f) {
        mFill = 1.0f;
        mRiseTicks = 1;
        FinishActivate();
    } else {
        Deactivate();
    }
}

void TipMeter::ReturnRobot(RobotItem* robot) {
    if (robot == nullptr)
        return;
    mRobot = robot;
    SetRobotPos();
    // Set to the top of the rise: Update then sinks an inactive robot one tick at a time, while an
    // active one stays risen.
    mRiseTicks = RISE_TIME;
    if (!robot->mActive) {
        mReminderTicks = 0;
        mIdleTicks = 0;
        // Example: tips worth 1.2 fills earned while out restart the meter at 0.9, tips worth 0.3
        // at 0.3; below full, the display then walks to it and no release follows at once.
        mFill = std::min(mTipsDuringDelivery, kMaxRestartFill);
        mTipsDuringDelivery = 0.0f;
    } else {
        mIdleTicks = 1;
    }
}

void TipMeter::SetIs20(bool is20) {
    mIs20 = is20;
    SetRobotPos();
}

void TipMeter::SetPos(int x, int y) {
    Station::SetPos(x, y);
    SetRobotPos();
}

void TipMeter::DoTranslateFromOldPos() {
    // Shifts by the last move's delta; the robot is not among these images, so it is placed again
    // afterwards.
    for (const SmartPtr<ImageInfo>& info : {mMeterImage, mRiseImage, mBlastImage}) {
        if (info) {
            info->mX += mLastPosDeltaX;
            info->mY += mLastPosDeltaY;
        }
    }
    SetRobotPos();
}

void TipMeter::SetRobotPos() {
    if (!mRobot)
        return;
    const TPoint<int> home = GetRobotPos();
    mRobot->SetPos(static_cast<float>(home.mX), static_cast<float>(home.mY));
}

TPoint<int> TipMeter::GetRobotPos() {
    return GetPermRobotPos(mIs20);
}

// The same home with the Big Tip Meter: its button stands below it.
TPoint<int> TipMeter::GetPermRobotPos(bool) {
    // The flag is ignored, so the home is the same with and without the button.
    return TPoint<int>(kHomeX, kHomeY);
}

void TipMeter::SetPercentFull(float fill) {
    // Example: 1.5 becomes 0.99 and -0.2 becomes 0; since the display is set with it and stays
    // below 1, this never schedules a release.
    fill = std::max(0.0f, std::min(fill, 0.99f));
    mFill = fill;
    mDisplayFill = fill;
}

void TipMeter::AddTip(float tip) {
    // A full amount of zero or less ignores tips, keeping the division below from running on it.
    if (mFullAmount <= 0.0f)
        return;
    if (IsRobotOut()) {
        // Gathered without a cap while the robot is out; ReturnRobot applies kMaxRestartFill.
        mTipsDuringDelivery += tip / mFullAmount;
        return;
    }
    // Example: full amount 1000, fill 0.8 and a tip of 300 give 1.1, held at 1.0.
    if (mFill < 1.0f)
        mFill = std::min(mFill + tip / mFullAmount, 1.0f);
}

bool TipMeter::IsFullyRisen() {
    return mFill >= 1.0f && mRiseTicks >= RISE_TIME;
}

void TipMeter::SetDrawRobot(bool draw) {
    mDrawRobot = draw;
}

bool TipMeter::CanClick(int x, int y) {
    Image* button = IMAGE_FRITTOBOT_20_BUTTON;
    // Clickable only with the button, a robot at the meter and the display at full.
    if (!mIs20 || !mRobot || mDisplayFill < 1.0f || button == nullptr)
        return false;
    // The button's cels lie one below the other: its size is one cel's, all of which takes
    // the click, with a margin around it.
    return x >= kButtonX - 5 && x < button->GetCelWidth() + kButtonX + 5 && y >= kButtonY - 10 &&
           y < button->GetCelHeight() + kButtonY + 10;
}

// ---- Per tick ----

void TipMeter::Update() {
    // The blink is only counted down here; the drawing code reads it.
    if (mBlinkCount > 0)
        --mBlinkCount;
    if (mButtonPressTicks > 0)
        --mButtonPressTicks;
    if (!mHilite)
        mClickHilite = false;
    if (mFullFlashTicks > 0)
        --mFullFlashTicks;
    // A delay that reaches zero on this tick releases the robot within this same tick.
    if (mActivateDelay > 0 && --mActivateDelay == 0)
        FinishActivate();
    if (mReminderTicks > 0)
        --mReminderTicks;

    if (mDeliverRobot)
        UpdateDeliver();

    // A count of zero is dormant and stays so; only ReturnRobot, Activate and the activation calls
    // set it above zero.
    if (mRiseTicks > 0 && mRobot) {
        mRiseTicks += mRobot->mActive ? 1 : -1;
        mRiseTicks = std::max(0, std::min(mRiseTicks, RISE_TIME));
    }

    // Example: fill 0.5 and display 0.47 meet after three ticks of 0.01.
    if (mDisplayFill > mFill) {
        mDisplayFill = std::max(mDisplayFill - kDisplayStep, mFill);
    } else if (mDisplayFill < mFill) {
        mDisplayFill = std::min(mDisplayFill + kDisplayStep, mFill);
        if (mDisplayFill >= 1.0f) {
            // Reaching full from below schedules the release and starts the flash, which is still
            // running when FinishActivate comes, so no second flash starts.
            mActivateDelay = kReleaseDelay;
            mFullFlashTicks = kFullFlashTicks - 1;
        }
    }

    // The reminder and the drain wait until the display has caught up with the fill.
    if (mDisplayFill != mFill)
        return;
    const bool tutorial = mBoard != nullptr && mBoard->mTutorialMgr != nullptr && mBoard->mTutorialMgr->IsActive();
    if (mFill >= 1.0f) {
        // Without a robot at the meter, or in a tutorial, the idle count is held at zero.
        if (!mRobot || tutorial) {
            mIdleTicks = 0;
            return;
        }
        // The count keeps growing while no customer waits, so the reminder sounds as soon as one
        // seated or queued customer appears; after it the count restarts at 1.
        if (++mIdleTicks > kReminderPeriod && mBoard != nullptr &&
            mBoard->mWaitingCustomers + static_cast<int>(mBoard->mCustomerQueue.size()) > 0) {
            mIdleTicks = 1;
            mReminderTicks = kReminderTicks;
            PlaySound(SOUND_FRITTOBOT_BEEP3);
        }
    } else if (mFill > 0.0f) {
        // Only a fill below full drains; a full meter stays full until ReturnRobot or
        // ImmediateDeactivate changes it.
        mFill = std::max(mFill - mDrainPerTick, 0.0f);
    }
}

// ---- Taking, dropping and clicking ----

bool TipMeter::CheckHiliteForClick(int x, int y) {
    // Stored so Draw outlines the button instead of the meter while the pointer is over it.
    mClickHilite = CanClick(x, y);
    return mClickHilite;
}

bool TipMeter::CheckClick(int x, int y) {
    if (!CanClick(x, y))
        return false;
    // A running tutorial may refuse the click.
    if (mBoard != nullptr && mBoard->mTutorialMgr != nullptr && mBoard->mTutorialMgr->IsActive() &&
        !mBoard->mTutorialMgr->AllowClick(this))
        return false;
    mBlinkCount = 0;
    if (!DoSingleItemComplete(mRobot, false))
        return false;
    mRobot = SmartPtr<RobotItem>();
    // The button shows its pressed cel for these ticks.
    mButtonPressTicks = kButtonPressTicks;
    return true;
}

bool TipMeter::CheckDrop(Item* item, float& distSq) {
    if (item == nullptr || item->mType != ItemType_Robot)
        return false;
    // Measured from the reference point; 16000 allows about 126 pixels.
    distSq = item->GetDistanceSquaredFrom(ToloVector2(static_cast<float>(mX), static_cast<float>(mY)));
    return distSq < kDropDistSq;
}

bool TipMeter::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    auto* robot = dynamic_cast<RobotItem*>(item);
    // Refused while a robot already waits at the meter.
    if (robot == nullptr || mRobot)
        return false;
    if (test)
        return true;
    ReturnRobot(robot);
    if (handBack != nullptr)
        *handBack = SmartPtr<Item>();
    return true;
}

SmartPtr<Item> TipMeter::GrabItem(int x, int y, bool test) {
    // Only an active robot under the point can be taken; with test it stays at the meter.
    if (!mRobot || !mRobot->mActive || !mRobot->Contains(x, y))
        return SmartPtr<Item>();
    SmartPtr<Item> robot(mRobot.get());
    if (!test) {
        mRobot = SmartPtr<RobotItem>();
        mBlinkCount = 0;
    }
    return robot;
}

SmartPtr<Item> TipMeter::GrabItem(Item* item) {
    if (!mRobot || item != mRobot.get() || !mRobot->mActive)
        return SmartPtr<Item>();
    SmartPtr<Item> robot(mRobot.get());
    mRobot = SmartPtr<RobotItem>();
    mBlinkCount = 0;
    return robot;
}

// ---- Delivery ----

bool TipMeter::DoSingleItemComplete(Item* item, bool test) {
    auto* robot = dynamic_cast<RobotItem*>(item);
    // Refused without the button or while a delivery is running.
    if (!mIs20 || robot == nullptr || mBoard == nullptr || mDeliverRobot)
        return false;
    mServeNext = true;
    bool any = false;
    // Every seated customer is asked, and one accepting is enough; test is passed on so nothing
    // starts in test mode.
    for (CustomerSlot& slot : mBoard->mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer != nullptr && customer->StartSingleRobotComplete(test))
            any = true;
    }
    if (!any)
        return false;
    if (test)
        return true;
    // A new service counts its tips afresh; its later legs keep them.
    mTipsDuringDelivery = 0.0f;
    // Held by the delivery before the meter lets go of it.
    mDeliverRobot = robot;
    if (robot == mRobot.get())
        mRobot = SmartPtr<RobotItem>();
    // FillNextCustomerOrder takes the first customer, in slot order, whose mRobotServing is set
    // and whose order FillOrder can plan.
    if (!FillNextCustomerOrder())
        StartLeg(kLegTicks); // nobody left to serve after all: the robot flies home
    return true;
}

bool TipMeter::FillNextCustomerOrder() {
    if (mBoard == nullptr || !mDeliverRobot)
        return false;
    // Needs a robot already out; customers are tried in slot order and the first planned one wins.
    for (CustomerSlot& slot : mBoard->mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer != nullptr && customer->mRobotServing && FillOrder(customer, mDeliverRobot, true))
            return true;
    }
    return false;
}

bool TipMeter::FillOrder(Customer* customer, Item* item, bool serveNext) {
    // Stored even when the plan is refused below.
    mServeNext = serveNext;
    auto* robot = dynamic_cast<RobotItem*>(item);
    if (customer == nullptr || robot == nullptr || mBoard == nullptr || customer->mOrderComplete)
        return false;
    // The first pass plans with basic items only and leaves out power-ups others can use; only if
    // that plans nothing is a second pass made without either limit. Even an empty plan starts the
    // delivery, and the robot then flies straight to the customer.
    for (int attempt = 0; attempt < 2; attempt++) {
        AvailableItems snapshot(mBoard);
        snapshot.mRecordUsed = true;
        snapshot.mBasicOnly = attempt == 0;
        mBoard->GetAvailableItems(snapshot, true);
        customer->GetAvailableItemsForRobot(snapshot);
        // The plan is whatever the customer's GetAvailableItemsForRobot marked used in the
        // snapshot, in that order.
        mDeliverItems = snapshot.mUsedItems;
        if (attempt == 0)
            PrunePowerupsFromDeliverItems(customer);
        if (!mDeliverItems.empty())
            break;
    }
    // Only a robot that is not out yet starts a service here; the next customer of a
    // running service keeps the tips its earlier legs earned.
    if (mDeliverRobot.get() != robot)
        mTipsDuringDelivery = 0.0f;
    mDeliverRobot = robot;
    mDeliverRobot->mServing = true;
    mDeliverCustomer = customer;
    StartLeg(kLegTicks);
    mBoard->mFrittoBotUsed = true;
    return true;
}

void TipMeter::PrunePowerupsFromDeliverItems(Customer* customer) {
    if (mBoard == nullptr)
        return;
    // The power-up items go into a snapshot of their own; whatever other customers mark used there
    // is removed from the plan and stays in the kitchen.
    AvailableItems powerups(mBoard);
    powerups.mRecordUsed = true;
    bool any = false;
    for (const SmartPtr<Item>& item : mDeliverItems) {
        if (item && item->mNumPowerups > 0) {
            powerups.AddItem(item.get());
            any = true;
        }
    }
    if (!any)
        return;
    std::vector<Customer*> others;
    for (CustomerSlot& slot : mBoard->mCustomerSlots) {
        Customer* other = slot.mCustomer.get();
        if (other != nullptr && other != customer)
            others.push_back(other);
    }
    for (const SmartPtr<Customer>& queued : mBoard->mCustomerQueue) {
        if (queued && queued.get() != customer)
            others.push_back(queued.get());
    }
    // Seated customers come first, then the queue: with 5 other seated and 6 queued, the 5 and the
    // first 3 queued are asked.
    if (others.size() > static_cast<size_t>(kMaxPowerupKeepers))
        others.resize(static_cast<size_t>(kMaxPowerupKeepers));
    for (Customer* other : others)
        other->IsAbleToFillOrderFromAvailableItems(powerups);
    for (const SmartPtr<Item>& kept : powerups.mUsedItems) {
        mDeliverItems.erase(std::remove(mDeliverItems.begin(), mDeliverItems.end(), kept), mDeliverItems.end());
    }
}

void TipMeter::StartLeg(int ticks) {
    // Counter and length start equal; the start point is the robot's position now.
    mLegTicks = ticks;
    mLegLength = ticks;
    if (mDeliverRobot) {
        mLegFromX = mDeliverRobot->mX;
        mLegFromY = mDeliverRobot->mY;
    }
}

void TipMeter::UpdateDeliver() {
    RobotItem* robot = mDeliverRobot.get();
    if (robot == nullptr)
        return;
    if (mLegTicks >= 1) {
        float tx = 0.0f;
        float ty = 0.0f;
        bool home = false;
        // The target is the first planned item, else the customer, else home, and it is read again
        // each tick, so a moving target is followed.
        if (!mDeliverItems.empty()) {
            Item* target = mDeliverItems.front().get();
            if (target->mY < kReachTopY) {
                mLegTicks = 0;
                return;
            }
            tx = target->mX;
            ty = target->mY;
        } else if (mDeliverCustomer) {
            tx = static_cast<float>(mDeliverCustomer->mX);
            ty = static_cast<float>(mDeliverCustomer->mY);
        } else {
            const TPoint<int> point = GetRobotPos();
            tx = static_cast<float>(point.mX);
            ty = static_cast<float>(point.mY);
            home = true;
        }
        // Only on the first tick of a homeward leg does the robot turn to a fixed angle; otherwise
        // it faces its target, with y negated because board y grows downward.
        if (home && mLegTicks == mLegLength)
            robot->SetRotationAng(-kHalfPi);
        else
            robot->SetRotationAng(std::atan2(-(ty - mLegFromY), tx - mLegFromX));
        --mLegTicks;
        // Example: a 10-tick leg gives t 0.9 on its first tick, 10% of the way; at 0 the robot
        // sits on the target.
        if (mLegTicks < mLegLength) {
            const float t = static_cast<float>(mLegTicks) / static_cast<float>(mLegLength);
            robot->SetPos(mLegFromX * t + tx * (1.0f - t), mLegFromY * t + ty * (1.0f - t));
        }
        return;
    }

    // A leg has ended: each branch below sets up the next one.
    StartLeg(kLegTicks);
    if (!mDeliverItems.empty()) {
        SmartPtr<Item> item = mDeliverItems.front();
        mDeliverItems.erase(mDeliverItems.begin());
        // What the player holds stays in the hand; the order is completed all the same.
        if (mBoard != nullptr && item.get() != mBoard->mDragItem.get())
            mBoard->RemoveItem(item.get(), true);
        // The last item gets a longer leg, which is the flight to the customer.
        if (mDeliverItems.empty())
            StartLeg(kLastItemLegTicks);
        // One of the four neighbouring pick-up sounds at random.
        PlaySound(GetSoundById(kFirstPickupSoundId + Rand() % kNumPickupSounds));
        return;
    }
    if (mDeliverCustomer) {
        SmartPtr<Customer> customer = mDeliverCustomer;
        mDeliverCustomer = SmartPtr<Customer>();
        // The robot is set aside while the customer takes the order: the tip of the order
        // the robot served does not count towards its next release.
        SmartPtr<RobotItem> keep = mDeliverRobot;
        mDeliverRobot = SmartPtr<RobotItem>();
        // A customer that has left the board gets nothing completed.
        if (customer->mOnBoard)
            customer->CompleteAllItems();
        mDeliverRobot = keep;
        StartLeg(kCustomerLegTicks);
        // A counter of 60 on a 30-tick leg keeps the robot still for 30 ticks, then flies it home
        // over the other 30, as no items or customer remain.
        if (!mServeNext)
            mLegTicks = kWaitLegCounter;
        else if (FillNextCustomerOrder())
            return;
        return;
    }
    // Home reached: with the robot inactive, ReturnRobot restarts the fill.
    robot->mActive = false;
    robot->mServing = false;
    SmartPtr<RobotItem> keep = mDeliverRobot;
    mDeliverRobot = SmartPtr<RobotItem>();
    ReturnRobot(keep);
    PlaySound(SOUND_FRITTOBOT_BEEP2);
}

// ---- Drawing ----

bool TipMeter::NeedDrawOverlay() {
    // Only while out, so the flying robot is drawn over the other stations.
    return static_cast<bool>(mDeliverRobot);
}

void TipMeter::DrawOverlay(Graphics* g) {
    if (mDeliverRobot)
        mDeliverRobot->Draw(g);
}

bool TipMeter::CreateOutline() {
    // Made once, from the meter image's first cel; an image that is not a MemoryImage gives no
    // outline.
    if (mOutline != nullptr)
        return true;
    auto* meter = dynamic_cast<MemoryImage*>(IMAGE_FRITTOBOT_METER);
    if (meter == nullptr)
        return false;
    const TRect<int> cel = meter->GetCelRect(0);
    mOutline = CreateOutlineImage(meter, Color(255, 255, 255), GetOutlineThickness(), &cel);
    return mOutline != nullptr;
}

} // namespace Tolo
