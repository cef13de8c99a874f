/*
 * A dispenser whose places, each at an offset from the station's point, hold at most one item of
 * the station's type. GenItems fills the empty places at level start and at the end of a refill,
 * and PositionItems keeps every item at the station's point plus its place's offset. A click on
 * the lit button, with no refill running and the shelf not full, empties every place and starts
 * mGenTimer. Update counts the timer up each tick until it reaches mCurGenTime and then refills.
 * While a refill runs, Draw shows the pressed button and a progress bar on the emptied shelf.
 */
#include "game/kitchen/GenStation.h"

#include "game/items/AvailableItems.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kDefaultGenTime = 200;
constexpr int kSpeedyGenTime = 10;
// 8100 is 90 px squared. An item counts as dropped here only when it is nearer than 90 px to the
// station's point.
constexpr float kDropRadiusSq = 8100.0f;
// 400 is 20 px squared, the radius of a click on the button.
constexpr int kButtonRadiusSq = 400;
constexpr int kButtonHilite = 64;
constexpr int kBarWidth = 50, kBarHeight = 10, kBarOffsetY = 10;
// The refill bar is drawn as the patience bar is: the cel of the bar's frame and fill whose
// length is the refill bar's (the cel for four stars, 50 px), the fill 1 px right of and 2 px
// under the frame's corner.
constexpr int kBarCel = 3;
constexpr int kBarFillDx = 1, kBarFillDy = 2;
} // namespace

GenStation::GenStation(ItemType type)
    : mGenType(type), mButtonHilite(false), mSpeedy(false), mGenTime(kDefaultGenTime), mCurGenTime(kDefaultGenTime),
      mGenTimer(0) {}

GenStation::~GenStation() = default;

void GenStation::AddItemPos(int x, int y) {
    ItemInfo place;
    place.mX = x;
    place.mY = y;
    mPlaces.push_back(place);
}

// Level start fills every place, so each level opens with a full shelf.
void GenStation::InitLevel(Board*) { GenItems(); }

void GenStation::SetPos(int x, int y) {
    mX = x;
    mY = y;
    PositionItems();
}

void GenStation::PositionItems() {
    for (ItemInfo& place : mPlaces)
        if (place.mItem)
            place.mItem->SetPos(static_cast<float>(mX + place.mX), static_cast<float>(mY + place.mY));
}

void GenStation::GenItems() {
    for (ItemInfo& place : mPlaces)
        if (!place.mItem)
            place.mItem = SmartPtr<Item>(new Item(mGenType));
    PositionItems();
}

// A station with no places counts as full, so it takes no drops and its button never lights.
bool GenStation::IsFull() const {
    for (const ItemInfo& place : mPlaces)
        if (!place.mItem)
            return false;
    return true;
}

bool GenStation::CanDrop(Item* item) const { return item != nullptr && item->mType == mGenType && !IsFull(); }

bool GenStation::IsNearButton(int x, int y) const {
    // Draw puts the button's bottom edge on mY, so its centre lies half its height above. With no
    // button picture, the circle centres on mY itself.
    const int half = IMAGE_MACHINE_BUTTON_UP != nullptr ? IMAGE_MACHINE_BUTTON_UP->GetHeight() / 2 : 0;
    const int dx = x - mX;
    const int dy = y - (mY - half);
    // With a button 40 px high, half is 20. A click at (mX+12, mY-36) gives dx 12 and dy -16, and
    // 144+256 is 400, exactly on the edge, so it still hits.
    return dx * dx + dy * dy <= kButtonRadiusSq;
}

int GenStation::RefillTime() const {
    if (mSpeedy)
        return kSpeedyGenTime;
    // A layout without a time gives -1: a refill of no length would end at once or never.
    return mGenTime > 0 ? mGenTime : kDefaultGenTime;
}

bool GenStation::CheckDrop(Item* item, float& distSq) {
    if (!CanDrop(item))
        return false;
    const float d = item->GetDistanceSquaredFrom(ToloVector2(static_cast<float>(mX), static_cast<float>(mY)));
    // On a miss distSq is left untouched, so the caller's best distance so far stands.
    if (d >= kDropRadiusSq)
        return false;
    distSq = d;
    return true;
}

bool GenStation::DropItem(Item* item, bool test, SmartPtr<Item>*) {
    if (!CanDrop(item))
        return false;
    if (test)
        return true;
    // The item goes to the first empty place, and CanDrop has made sure one exists.
    for (ItemInfo& place : mPlaces) {
        if (!place.mItem) {
            place.mItem = item;
            break;
        }
    }
    PositionItems();
    return true;
}

SmartPtr<Item> GenStation::GrabItem(int x, int y, bool test) {
    for (ItemInfo& place : mPlaces) {
        if (place.mItem && place.mItem->Contains(x, y)) {
            SmartPtr<Item> item = place.mItem;
            // With test set, the item a click would take is returned but left in its place.
            if (!test)
                place.mItem = SmartPtr<Item>();
            return item;
        }
    }
    return SmartPtr<Item>();
}

SmartPtr<Item> GenStation::GrabItem(Item* item) {
    for (ItemInfo& place : mPlaces) {
        if (item != nullptr && place.mItem.get() == item) {
            SmartPtr<Item> taken = place.mItem;
            place.mItem = SmartPtr<Item>();
            return taken;
        }
    }
    return SmartPtr<Item>();
}

bool GenStation::RemoveItem(Item* item, bool) {
    for (ItemInfo& place : mPlaces) {
        if (item != nullptr && place.mItem.get() == item) {
            place.mItem = SmartPtr<Item>();
            return true;
        }
    }
    return false;
}

bool GenStation::CheckHiliteForClick(int x, int y) {
    // The button lights only when a click could start a refill: the point is near it and at least
    // one place is empty.
    mButtonHilite = IsNearButton(x, y) && !IsFull();
    return mButtonHilite;
}

bool GenStation::CheckClick(int x, int y) {
    // A click counts only if the last hilite check lit the button, no refill is running and the
    // shelf is not full. The point is tested again because it may differ from the hilite check's.
    if (!mButtonHilite || mGenTimer > 0 || !IsNearButton(x, y) || IsFull())
        return false;
    // Items still on the shelf are discarded, and the refill then fills every place with a new
    // one.
    for (ItemInfo& place : mPlaces)
        place.mItem = SmartPtr<Item>();
    // Starting at 1 tells a running refill apart from idle 0. The refill time is fixed here, so
    // the bar's scale stays the same for this refill.
    mGenTimer = 1;
    mCurGenTime = RefillTime();
    PlaySound(SOUND_BUTTON_CLICK);
    return true;
}

void GenStation::Update() {
    if (mBlinkCount > 0)
        mBlinkCount--;
    if (!mHilite)
        mButtonHilite = false;
    if (mGenTimer > 0) {
        mGenTimer++;
        // With a refill time of 200, the timer runs from 1 to 199; at 200 the places fill and the
        // timer returns to 0.
        if (mGenTimer >= mCurGenTime) {
            mGenTimer = 0;
            GenItems();
        }
    }
}

void GenStation::GetItems(std::vector<Item*>& items) {
    for (const ItemInfo& place : mPlaces)
        if (place.mItem)
            items.push_back(place.mItem.get());
}

void GenStation::GetAvailableItems(AvailableItems& items) {
    for (const ItemInfo& place : mPlaces)
        if (place.mItem)
            items.AddItem(place.mItem.get(), ItemType_None, nullptr);
}

void GenStation::AddComingItems(AvailableItems& items, std::vector<SmartPtr<Item>>& keep) const {
    // An idle station has nothing coming; the items already on the shelf are listed by
    // GetAvailableItems.
    if (mGenTimer <= 0)
        return;
    for (const ItemInfo& place : mPlaces) {
        if (place.mItem)
            continue;
        // Each empty place yields one new item, stored in keep so the pointer handed to items
        // stays valid.
        keep.emplace_back(new Item(mGenType));
        items.AddItem(keep.back().get(), ItemType_None, nullptr);
    }
}

void GenStation::SetSpeedy(bool speedy) {
    const bool changed = speedy != mSpeedy;
    mSpeedy = speedy;
    // Turning speed on during a refill ends the refill at once. Turning it off leaves a running
    // refill to its fixed time.
    if (changed && speedy && mGenTimer > 0) {
        mGenTimer = 0;
        GenItems();
    }
}

void GenStation::DoSpeedyBlink(int) {}

void GenStation::Draw(Graphics* g) {
    for (const ItemInfo& place : mPlaces)
        if (place.mItem)
            place.mItem->Draw(g);
    const bool refilling = mGenTimer > 0;
    // The button is pressed while refilling and raised otherwise, and only the raised button takes
    // the hilite.
    Image* button = refilling ? IMAGE_MACHINE_BUTTON_DOWN : IMAGE_MACHINE_BUTTON_UP;
    if (button != nullptr) {
        const int x = mX - button->GetWidth() / 2;
        const int y = mY - button->GetHeight();
        g->DrawImage(button, x, y);
        if (!refilling && mButtonHilite)
            DrawImageHilite(g, button, x, y, kButtonHilite);
    }
    // A zero refill time would divide by zero in DrawRefillBar, so no bar is drawn then.
    if (refilling && mCurGenTime > 0)
        DrawRefillBar(g);
}

void GenStation::DrawRefillBar(Graphics* g) {
    Image* frame = IMAGE_PATIENCE_BAR_BASE;
    Image* fill = IMAGE_PATIENCE_BAR;
    // The filled length grows linearly, so timer 100 of 200 gives 25 of the 50 px.
    const int filled = mGenTimer * kBarWidth / mCurGenTime;
    // If either bar picture lacks cel kBarCel, a plain green fill inside a black frame is drawn
    // below the station instead, and the previous colour is restored.
    if (frame == nullptr || fill == nullptr || frame->GetNumCels() <= kBarCel || fill->GetNumCels() <= kBarCel) {
        const Color color = g->GetColor();
        g->SetColor(Color(0, 255, 0));
        g->FillRect(mX - kBarWidth / 2, mY + kBarOffsetY, filled, kBarHeight);
        g->SetColor(Color(0, 0, 0));
        g->DrawRect(mX - kBarWidth / 2, mY + kBarOffsetY, kBarWidth, kBarHeight);
        g->SetColor(color);
        return;
    }
    // Where the shelf's items stand, which it has given up while it refills: the bar lies on
    // the empty shelf, clear of the customers' bubbles under it.
    int middleX = 0, middleY = 0;
    for (const ItemInfo& place : mPlaces) {
        middleX += place.mX;
        middleY += place.mY;
    }
    // The bar centres on the average of the place offsets, so places at (-20,0) and (20,-10) give
    // (0,-5). A count of at least 1 keeps an empty place list from dividing by zero.
    const int count = std::max<int>(1, static_cast<int>(mPlaces.size()));
    // The frame starts kBarFillDx left of a centred 50 px span, so the fill, drawn kBarFillDx
    // right of the frame, lands centred.
    const int left = mX + middleX / count - kBarWidth / 2 - kBarFillDx;
    const int top = mY + middleY / count - frame->GetCelHeight() / 2;
    g->DrawImageCel(frame, left, top, kBarCel);
    if (filled > 0) {
        TRect<int> src = fill->GetCelRect(kBarCel);
        // The fill cel is cut to the filled width, so it grows from the left.
        src.mWidth = std::min(src.mWidth, filled);
        g->DrawImage(fill, left + kBarFillDx, top + kBarFillDy, src);
    }
}

} // namespace Tolo
