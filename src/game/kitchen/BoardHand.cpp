// The player's hand on the board: taking an item with a click, carrying it with the mouse,
// putting it on the nearest station or customer that takes it, and right-click delivery.
#include "game/kitchen/Board.h"

#include "game/app/MyApp.h"
#include "game/items/AvailableItems.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>

namespace Tolo {

namespace {

constexpr ItemType kRobotItemType = static_cast<ItemType>(244);
constexpr ItemType kTreatTrayType = static_cast<ItemType>(245);
// The held item stays at most this far from the pointer on either axis.
constexpr int kMaxDragOffset = 75;
// A right-click delivery flies for this many ticks.
constexpr int kRightClickFlightTicks = 10;
// A customer walking in is passed over by right-click deliveries until this old.
constexpr int kMinRightClickAge = 100;
constexpr int kArrowCursor = 0;
constexpr int kHandCursor = 1;
constexpr int kNoCursor = 11;
// Owner id of the held item.
const char* const kDragOwner = "drag";
// Below any squared distance a drop can have.
constexpr float kFarDistanceSq = 10000000.0f;

int DragOffset(float itemPos, int pointer) {
    // Truncated first, then clamped.
    const int offset = static_cast<int>(itemPos - static_cast<float>(pointer));
    return std::max(-kMaxDragOffset, std::min(offset, kMaxDragOffset));
}

bool AllowsRightClick(ItemType type) {
    return gItemInfo != nullptr && type >= 0 && type < ItemType_Count && gItemInfo[type].mAllowRightClick;
}

// A customer that came in less than 100 ticks ago and is still on its way to the counter.
bool IsArriving(const Customer* customer) {
    return customer->mWalkTimer > 0 && customer->mLeaveTimer <= 0 && customer->mAge < kMinRightClickAge;
}

// Whether a station whose drawn body shows under the pointer in the layer comes before the
// one found so far, which is earlier in the list: the higher DropPri, then the one drawn on
// top, a moving part over a still picture and the later station over the earlier.
bool ComesBefore(const Station& station, Station::BodyLayer layer, const Station* found, Station::BodyLayer foundLayer) {
    if (found == nullptr)
        return true;
    if (station.mDropPri != found->mDropPri)
        return station.mDropPri > found->mDropPri;
    return layer >= foundLayer;
}

} // namespace

// ---- Input ----

void Board::MouseDown(int x, int y, int clickCount) {
    if (mPaused) {
        // A press on a paused board only brings it back.
        mPaused = false;
        return;
    }
    if (mApp != nullptr && (!mApp->mHasFocus || mApp->GetDialogCount() > 0))
        return;
    if (!mRunning || mRightClickTicks > 0)
        return;
    const bool right = clickCount < 0;
    const bool tutorial = mTutorialMgr != nullptr && mTutorialMgr->IsActive();
    if (tutorial)
        mTutorialMgr->NotifyBoardClick();

    if (mDragItem) {
        if (right && mDragItem->mType == kTreatTrayType)
            ReturnTreatTray();
        else if (!right)
            DropItem(x, y, false);
        else if (!CompleteDragItem(nullptr, false) && mDragItem)
            RefuseHeldItem(nullptr);
    } else {
        bool go = true;
        if (right && mHiliteItem && !CompleteDragItem(mHiliteItem.get(), true)) {
            PlaySound(SOUND_ERROR);
            go = false;
        } else if (!right && tutorial && !mTutorialMgr->AllowNonRightClick()) {
            PlaySound(SOUND_ERROR);
            go = false;
        }
        if (go && GrabItemSimple(0)) {
            mDragOffsetX = DragOffset(mDragItem->mX, x);
            mDragOffsetY = DragOffset(mDragItem->mY, y);
            MoveItem(x, y);
            if (!right)
                PlaySound(SOUND_PICKUP);
            else if (!CompleteDragItem(nullptr, false) && mDragItem)
                RefuseHeldItem(nullptr);
        }
    }
    CheckCustomerItemHilite();
}

void Board::MouseMove(int x, int y) { MoveItem(x, y); }

void Board::MouseDrag(int x, int y) { MoveItem(x, y); }

void Board::MouseEnter() {
    Widget::MouseEnter();
    CalcCursor();
}

void Board::MouseLeave() {
    Widget::MouseLeave();
    if (mApp != nullptr)
        mApp->SetCursor(kArrowCursor);
}

void Board::MoveItem(int x, int y) {
    if (mRightClickTicks > 0 || !mDragItem)
        return;
    mDragItem->SetPos(static_cast<float>(x + mDragOffsetX), static_cast<float>(y + mDragOffsetY));
}

// The pointer in board pixels, where the widget manager last saw it.
static void GetPointer(Board* board, int* x, int* y) {
    *x = 0;
    *y = 0;
    if (board->mManager == nullptr)
        return;
    const TPoint<int> at = board->GetAbsPos();
    *x = board->mManager->mLastMouseX - at.mX;
    *y = board->mManager->mLastMouseY - at.mY;
}

// ---- Taking ----

bool Board::GrabItem(int, int x, int y, bool test) {
    SmartPtr<Item> best;
    SmartPtr<Station> bestStation;
    for (const SmartPtr<Station>& station : mStations) {
        if (!station)
            continue;
        SmartPtr<Item> item = station->GrabItem(x, y, test);
        if (!item) {
            if (!best && station->CheckHiliteForClick(x, y)) {
                mHiliteClickable = true;
                mHiliteStation = station;
                return true;
            }
            continue;
        }
        bool wins = !best;
        if (!wins) {
            const bool bestHits = best->CheckPixelCollision(x, y);
            const bool itemHits = item->CheckPixelCollision(x, y);
            // A pixel hit first, then the one nearer the front; the later station on a tie.
            wins = bestHits != itemHits ? itemHits : item->mY >= best->mY;
        }
        if (wins) {
            best = item;
            bestStation = station;
        }
    }
    if (!best)
        return false;
    mHiliteItem = best;
    mHiliteStation = bestStation;
    return true;
}

bool Board::GrabItemSimple(int button) {
    if (mDragItem)
        return false;
    if (GrabItemSimple(button, mHiliteStation.get(), mHiliteItem.get()))
        return true;
    CheckClick(button);
    return false;
}

bool Board::GrabItemSimple(int, Station* station, Item* item) {
    if (station == nullptr || item == nullptr)
        return false;
    if (mTutorialMgr != nullptr && mTutorialMgr->IsActive() && !mTutorialMgr->AllowGrabItem(station, item)) {
        PlaySound(SOUND_ERROR);
        return false;
    }
    const SmartPtr<Station> keep(station);
    SmartPtr<Item> taken = station->GrabItem(item);
    SetDragItem(taken.get());
    DragItemChanged();
    return static_cast<bool>(mDragItem);
}

bool Board::CheckClick(int) {
    int x = 0;
    int y = 0;
    GetPointer(this, &x, &y);
    for (const SmartPtr<Station>& station : mStations) {
        if (station && station->CheckClick(x, y))
            return true;
    }
    return false;
}

// ---- Putting down ----

bool Board::DropItem(int, int y, bool hilite) {
    if (y < 0 || !mDragItem)
        return false;
    int px = 0;
    int py = 0;
    GetPointer(this, &px, &py);
    const SmartPtr<Item> held = mDragItem;

    float best = kFarDistanceSq;
    SmartPtr<Station> target;
    // A station whose drawn body is under the pointer and that takes the item comes before
    // every station that is only near it; of two such, ComesBefore says which.
    SmartPtr<Station> under;
    Station::BodyLayer underLayer = Station::BodyLayer::None;
    for (const SmartPtr<Station>& station : mStations) {
        if (!station)
            continue;
        const Station::BodyLayer layer = station->BodyLayerAt(px, py);
        SmartPtr<Item> ignored;
        if (layer != Station::BodyLayer::None && ComesBefore(*station, layer, under.get(), underLayer) &&
            station->DropItem(held.get(), true, &ignored)) {
            under = station;
            underLayer = layer;
        }
        float distSq = kFarDistanceSq;
        if (station->CheckDrop(held.get(), distSq) && distSq < best) {
            // A later station must be strictly nearer: the earlier one wins a tie.
            target = station;
            best = distSq;
            continue;
        }
        // The preview only asks whether a click would act; only a real press clicks.
        if (hilite) {
            if (station->CheckHiliteForClick(px, py)) {
                mHiliteStation = station;
                return true;
            }
        } else if (station->CheckClick(px, py)) {
            return true;
        }
    }

    if (under)
        target = under;

    if (hilite) {
        SmartPtr<Item> preview;
        if (!target || !target->DropItem(held.get(), true, &preview))
            return false;
        mHiliteItem = preview;
        mHiliteStation = target;
        return true;
    }

    if (target && mTutorialMgr != nullptr && mTutorialMgr->IsActive() &&
        !mTutorialMgr->AllowDropItem(target.get(), held.get())) {
        RefuseHeldItem(target.get());
        return false;
    }
    SmartPtr<Item> handBack;
    if (!target || !target->DropItem(held.get(), false, &handBack)) {
        RefuseHeldItem(target.get());
        return false;
    }
    SetDragItem(handBack.get());
    if (handBack) {
        const float fromX = handBack->mX;
        const float fromY = handBack->mY;
        handBack->SetPos(static_cast<float>(px + mDragOffsetX), static_cast<float>(py + mDragOffsetY));
        mDragOffsetX = DragOffset(handBack->mX, px);
        mDragOffsetY = DragOffset(handBack->mY, py);
        PlaySound(SOUND_PICKUP);
        if (handBack != held)
            ShowHandedBack(handBack.get(), fromX, fromY);
    }
    DragItemChanged();
    return true;
}

// ---- Hilite and cursor ----

void Board::CalcHilite() {
    const SmartPtr<Item> before = mHiliteItem;
    if (mHiliteItem)
        mHiliteItem->mHilite = false;
    mHiliteItem = SmartPtr<Item>();
    if (mHiliteStation)
        mHiliteStation->mHilite = false;
    mHiliteStation = SmartPtr<Station>();
    mHiliteClickable = false;

    if (mDragItem) {
        DropItem(0, 1, true);
    } else {
        int x = 0;
        int y = 0;
        GetPointer(this, &x, &y);
        GrabItem(0, x, y, true);
    }

    if (mHiliteItem)
        mHiliteItem->mHilite = true;
    else if (mHiliteStation && mRightClickTicks <= 0)
        mHiliteStation->mHilite = true;
    if (mHiliteItem != before && !mDragItem)
        CheckCustomerItemHilite();
}

void Board::CalcCursor() {
    if (!mOver || mApp == nullptr)
        return;
    int cursor = kArrowCursor;
    if (mApp->mHasFocus && !mPaused && mApp->GetDialogCount() == 0 && mRunning) {
        if (mDragItem)
            cursor = kNoCursor;
        else if (mHiliteClickable)
            cursor = kHandCursor;
    }
    mApp->SetCursor(cursor);
}

void Board::CheckCustomerItemHilite() {
    if (!gCustomerItemHilite)
        return;
    Item* item = mDragItem ? mDragItem.get() : mHiliteItem.get();
    for (CustomerSlot& slot : mCustomerSlots) {
        if (slot.mCustomer)
            slot.mCustomer->CheckHiliteOrder(item);
    }
}

void Board::ToggleCustomerItemHilite() {
    gCustomerItemHilite = !gCustomerItemHilite;
    if (gCustomerItemHilite)
        return;
    for (CustomerSlot& slot : mCustomerSlots) {
        if (slot.mCustomer)
            slot.mCustomer->CheckHiliteOrder(nullptr);
    }
}

// ---- The held item ----

void Board::SetDragItem(Item* item) {
    if (item == mDragItem.get())
        return;
    mRightClickTicks = 0;
    mRightClickStation = SmartPtr<Station>();
    if (mDragItem && !mDragItem->mInComplex)
        mDragItem->SetOwnerId("", kDragOwner);
    mDragItem = item;
    if (mDragItem)
        mDragItem->SetOwnerId(kDragOwner, "");
}

bool Board::IsDragItem(Item* item) { return item != nullptr && item == mDragItem.get(); }

void Board::DragItemChanged() {
    if (mTutorialMgr != nullptr)
        mTutorialMgr->NotifyDragItemChange();
}

bool Board::RemoveItem(Item* item, bool force) {
    if (item == nullptr)
        return false;
    for (const SmartPtr<Station>& station : mStations) {
        if (station && station->RemoveItem(item, force))
            return true;
    }
    if (item != mDragItem.get())
        return false;
    SetDragItem(nullptr);
    return true;
}

// ---- Right-click delivery ----

bool Board::CompleteDragItem(Item* given, bool test) {
    Item* item = given != nullptr ? given : mDragItem.get();
    if (item == nullptr)
        return false;
    const bool tutorial = mTutorialMgr != nullptr && mTutorialMgr->IsActive();
    if (tutorial && !mTutorialMgr->AllowRightClickDeliver())
        return false;
    if (item->mType == kRobotItemType)
        return RobotRightClick(item, test);

    // The customer who has waited longest; the later slot on a tie. Someone who ordered
    // the item comes first: a Treat is taken by every waiting customer, but anyone who did
    // not order one only eats it.
    Customer* best = nullptr;
    bool bestOrdered = false;
    for (CustomerSlot& slot : mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer == nullptr || customer->mRobotFullOrder || !customer->IsPartOfOrder(item) || IsArriving(customer))
            continue;
        const bool ordered = customer->HasOpenLineFor(item);
        if (best == nullptr || (ordered && !bestOrdered) || (ordered == bestOrdered && customer->mAge >= best->mAge)) {
            best = customer;
            bestOrdered = ordered;
        }
    }
    if (best != nullptr && best->CompletePartOfOrder(item, test)) {
        if (test || item != mDragItem.get())
            return true;
        if (!tutorial)
            mRightClickDeliveries++;
        SetDragItem(nullptr);
        DragItemChanged();
        return true;
    }
    return CheckRightClickDrop(item, test);
}

bool Board::CheckRightClickDrop(Item* item, bool test) {
    if (item == nullptr || mRightClickTicks > 0 || !AllowsRightClick(item->mType))
        return false;
    Station::mIsRightClickDrop = true;
    SmartPtr<Station> candidate;
    bool ambiguous = false;
    for (const SmartPtr<Station>& station : mStations) {
        if (!station || !station->mAllowRightClickDrop || !station->DropItem(item, true, nullptr))
            continue;
        if (!candidate)
            candidate = station;
        else if (station->mMachineType != candidate->mMachineType)
            ambiguous = true; // two kinds of machine could use it: the player must choose
        else if (station->mDropPri > candidate->mDropPri)
            candidate = station;
    }
    Station::mIsRightClickDrop = false;
    if (ambiguous)
        return false;
    if (!test && candidate) {
        PlaySound(SOUND_RIGHTCLICK_COMPLETE);
        mRightClickTicks = kRightClickFlightTicks;
        mRightClickFromX = static_cast<int>(item->mX);
        mRightClickFromY = static_cast<int>(item->mY);
        mRightClickStation = candidate;
    }
    return static_cast<bool>(candidate);
}

void Board::UpdateRightClickDrop() {
    if (mRightClickTicks <= 0)
        return;
    if (!mDragItem || !mRightClickStation) {
        mRightClickTicks = 0;
        mRightClickStation = SmartPtr<Station>();
        return;
    }
    mRightClickTicks--;
    const ToloVector2 target = mRightClickStation->GetRightClickDropPos();
    if (mRightClickTicks > 0) {
        const float t = static_cast<float>(mRightClickTicks) / kRightClickFlightTicks;
        mDragItem->SetPos(static_cast<float>(mRightClickFromX) * t + target.x * (1.0f - t),
                          static_cast<float>(mRightClickFromY) * t + target.y * (1.0f - t));
        return;
    }
    const SmartPtr<Item> item = mDragItem;
    const SmartPtr<Station> station = mRightClickStation;
    item->SetPos(target.x, target.y);
    Station::mIsRightClickDrop = true;
    const bool taken = station->DropItem(item.get(), false, nullptr);
    Station::mIsRightClickDrop = false;
    mRightClickStation = SmartPtr<Station>();
    if (taken) {
        SetDragItem(nullptr);
        DragItemChanged();
    } else {
        // Something else got there first: the item goes back to the pointer.
        int x = 0;
        int y = 0;
        GetPointer(this, &x, &y);
        MoveItem(x, y);
    }
}

bool Board::RobotRightClick(Item* item, bool test) {
    if (!mTipMeter || !mTipMeter->DoSingleItemComplete(item, test))
        return false;
    if (test || item != mDragItem.get())
        return true;
    SetDragItem(nullptr);
    DragItemChanged();
    return true;
}

void Board::ReturnTreatTray() {
    if (!mDragItem || mDragItem->mType != kTreatTrayType)
        return;
    if (mTutorialMgr != nullptr && mTutorialMgr->IsActive() && !mTutorialMgr->AllowRightClickDeliver()) {
        PlaySound(SOUND_ERROR);
        return;
    }
    if (!mTreatStation || !mTreatStation->SetItemFly(mDragItem.get()))
        return;
    SetDragItem(nullptr);
    DragItemChanged();
    PlaySound(SOUND_RIGHTCLICK_COMPLETE);
}

// ---- Inventory ----

void Board::GetAvailableItems(AvailableItems& items, bool withHand) {
    for (const SmartPtr<Station>& station : mStations) {
        if (station)
            station->GetAvailableItems(items);
    }
    if (withHand && mDragItem)
        items.AddItem(mDragItem.get(), ItemType_None, nullptr);
}

void Board::GetAvailableItems(std::vector<Item*>& items, bool withHand) {
    for (const SmartPtr<Station>& station : mStations) {
        if (station)
            station->GetItems(items);
    }
    if (withHand && mDragItem)
        items.push_back(mDragItem.get());
}

} // namespace Tolo
