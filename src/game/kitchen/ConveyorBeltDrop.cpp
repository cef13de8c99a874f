// Dropping items onto the belt (placing or combining) and taking them off it.
#include "game/kitchen/ConveyorBelt.h"

#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemCombiner.h"
#include "game/kitchen/FrittoTron.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {

namespace {

// A belt without an item after the drop point leaves room up to here.
constexpr int kNoNextPos = 100000;

// Squared distance, so callers compare against squared ranges without taking a square root.
float DistSq(ToloVector2 a, ToloVector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// With no tutorial running, every pickup and placement is allowed; otherwise the tutorial decides
// by item type.
bool TutorialAllowsPickup(ItemType type) {
    TutorialMgr2* tutorial = GetTutorialMgr2();
    return tutorial == nullptr || tutorial->IsAllowedBeltPickup(type);
}

// Exact float equality: a hot spot that coincides with the item's position means one drop attempt
// is enough.
bool SamePoint(ToloVector2 a, ToloVector2 b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

// Checks only every kDropSampleStep-th path point, returns the index of the nearest and writes its
// squared distance; ties keep the earlier sample. On a belt that is not usable it returns -1 and
// leaves distSq untouched. On a usable belt with no points it returns -1 with distSq set to 0.
int ConveyorBelt::FindNearestSample(ToloVector2 point, float& distSq) const {
    if (!IsUsable())
        return -1;
    int best = -1;
    float bestDist = 0.0f;
    for (int i = 0; i < mPath.GetNumPoints(); i += kDropSampleStep) {
        const float d = DistSq(mPath.mPoints[static_cast<size_t>(i)], point);
        if (best < 0 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    distSq = bestDist;
    return best;
}

bool ConveyorBelt::DoCheckDrop(ToloVector2 point, float& distSq) {
    float d = 0.0f;
    const int i = FindNearestSample(point, d);
    if (i < 0)
        return false;
    // The back of mBeltItems is the item furthest along the path.
    if (!mBeltItems.empty()) {
        Item* last = mBeltItems.back().get();
        // The nearest sample lies past the last item, and that item sits within kNearEndPoints of
        // the end, so the belt is jammed there. The drop is then judged by the distance to that
        // item against kJamDropRangeSq, and distance to the path no longer counts.
        if (i > last->mSlot && last->mSlot > mPath.GetNumPoints() - kNearEndPoints) {
            const float toLast = last->GetDistanceSquaredFrom(point);
            if (toLast < kJamDropRangeSq) {
                distSq = toLast;
                return true;
            }
            return false;
        }
    }
    if (d < kDropRangeSq) {
        distSq = d;
        return true;
    }
    return false;
}

// Tries the item's position first, then its hot spot when that differs; distSq is written only by
// a check that succeeds.
bool ConveyorBelt::CheckDrop(Item* item, float& distSq) {
    if (item == nullptr || !item->IsStandardDropable())
        return false;
    const ToloVector2 pos(item->mX, item->mY);
    if (DoCheckDrop(pos, distSq))
        return true;
    const ToloVector2 hot = item->GetHotSpot();
    return !SamePoint(hot, pos) && DoCheckDrop(hot, distSq);
}

bool ConveyorBelt::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    if (item == nullptr || !item->IsStandardDropable())
        return false;
    const ToloVector2 pos(item->mX, item->mY);
    const ToloVector2 hot = item->GetHotSpot();
    const bool onlyTry = SamePoint(hot, pos);
    // With two distinct points, the hot-spot attempt may only join (placeAllowed is false), and a
    // new item is placed only at the item's own position. When the points coincide, the single
    // attempt may do both.
    if (DoDropItem(item, test, handBack, hot, onlyTry, JoinTouching::Yes))
        return true;
    return !onlyTry && DoDropItem(item, test, handBack, pos, true, JoinTouching::Yes);
}

bool ConveyorBelt::DropItemAt(Item* item, int x, int y, bool test, SmartPtr<Item>* handBack) {
    if (item == nullptr || !item->IsStandardDropable())
        return false;
    // A neighbour the held item merely touches is not what the player points at: beside a
    // cup that does not join, the item goes down in the gap, not onto the dish past it.
    const ItemList::iterator under = ItemAt(x, y);
    // A join the tutorial forbids ends the drop as a failure; only Apart falls through to the
    // ordinary drop.
    if (under != mBeltItems.end()) {
        const JoinResult joined = Join(under, item, test, handBack);
        if (joined != JoinResult::Apart)
            return joined == JoinResult::Joined;
    }
    const ToloVector2 pos(item->mX, item->mY);
    const ToloVector2 hot = item->GetHotSpot();
    const bool onlyTry = SamePoint(hot, pos);
    if (DoDropItem(item, test, handBack, hot, onlyTry, JoinTouching::No))
        return true;
    return !onlyTry && DoDropItem(item, test, handBack, pos, true, JoinTouching::No);
}

// Returns Forbidden when the tutorial refuses the target's type, Apart when the two do not
// combine, and Joined otherwise. In test mode the belt is unchanged and handBack gets the target.
// Otherwise the combined item replaces the target; with handBack it is then taken off the belt and
// handed back instead.
ConveyorBelt::JoinResult ConveyorBelt::Join(ItemList::iterator target, Item* item, bool test,
                                            SmartPtr<Item>* handBack) {
    if (!TutorialAllowsPickup((*target)->mType))
        return JoinResult::Forbidden;
    SmartPtr<Item> result;
    if (!CombineItems(item, target->get(), test, &result))
        return JoinResult::Apart;
    if (test) {
        if (handBack != nullptr)
            *handBack = *target;
    } else {
        // keep holds the combined item while the target's entry is replaced and then erased.
        const SmartPtr<Item> keep = result;
        ReplaceItem(target, keep.get());
        if (handBack != nullptr) {
            *handBack = keep;
            EraseItem(target);
        }
    }
    return JoinResult::Joined;
}

bool ConveyorBelt::DoDropItem(Item* item, bool test, SmartPtr<Item>* handBack, ToloVector2 point, bool placeAllowed,
                              JoinTouching joinTouching) {
    float d = 0.0f;
    int i = FindNearestSample(point, d);
    // A point outside kDropRangeSq of every sample neither joins nor places.
    if (i < 0 || d >= kDropRangeSq)
        return false;

    // Items are kept in slot order, so next is the first item at or past sample i; the new item
    // would be inserted before it.
    auto next = mBeltItems.begin();
    while (next != mBeltItems.end() && (*next)->mSlot < i)
        ++next;
    // Without a next item, kNoNextPos lets every gap check below pass on that side.
    const int nextPos = next != mBeltItems.end() ? (*next)->mSlot : kNoNextPos;
    const bool touching = joinTouching == JoinTouching::Yes;

    // The neighbours the item touches, the nearer first: when the nearer does not join with
    // it, the other is tried, so an item beside a dish never keeps the dish from a join.
    ItemList::iterator candidates[2] = {mBeltItems.end(), mBeltItems.end()};
    float candidateDist = 0.0f;
    if (next != mBeltItems.end()) {
        if (touching && (*next)->Intersects(item, 0)) {
            candidates[0] = next;
            candidateDist = (*next)->GetDistanceSquaredFrom(point);
        }
        // Too close to the next item, the slot is pulled back one spacing before it: with next at
        // slot 300 and i at 290, i becomes 300 minus BELT_SPACING.
        if (nextPos - i < BELT_SPACING)
            i = nextPos - BELT_SPACING;
    }

    bool canPlace = placeAllowed;
    // With no item before it, the robot's progress is the lowest slot allowed. Example: with
    // progress at 50 and next at 50 plus BELT_SPACING, the item still fits and i becomes 50; any
    // tighter gap forbids placing.
    if (next == mBeltItems.begin()) {
        const int progress = mFrittoTron != nullptr ? static_cast<int>(mFrittoTron->mProgress) : 0;
        if (i < progress) {
            if (nextPos + BELT_SPACING - progress >= 2 * BELT_SPACING)
                i = progress;
            else
                canPlace = false;
        }
    } else {
        auto prev = next;
        --prev;
        const int prevPos = (*prev)->mSlot;
        if (touching && (*prev)->Intersects(item, 0)) {
            const float prevDist = (*prev)->GetDistanceSquaredFrom(point);
            if (candidates[0] == mBeltItems.end() || prevDist < candidateDist) {
                candidates[1] = candidates[0];
                candidates[0] = prev;
            } else {
                candidates[1] = prev;
            }
        }
        // Too close to the previous item, the item moves one spacing past it, but only if prev and
        // next are at least two spacings apart; that keeps it a spacing from both. Otherwise it
        // cannot be placed.
        if (i - prevPos < BELT_SPACING) {
            if (nextPos - prevPos >= 2 * BELT_SPACING)
                i = prevPos + BELT_SPACING;
            else
                canPlace = false;
        }
    }

    // Joins are tried even when placing is not allowed. A forbidden join stops the drop without
    // trying the farther neighbour.
    for (ItemList::iterator candidate : candidates) {
        if (candidate == mBeltItems.end())
            continue;
        const JoinResult joined = Join(candidate, item, test, handBack);
        if (joined != JoinResult::Apart)
            return joined == JoinResult::Joined;
    }

    // Placement is refused for slots within kNoPlaceEndPoints of the end and for a slot the
    // pull-back pushed below zero.
    if (!canPlace || i < 0 || i >= mPath.GetNumPoints() - kNoPlaceEndPoints)
        return false;
    // Refusing here keeps the player's item: a drop that succeeded would empty the hand.
    if (!TutorialAllowsPickup(ItemType_None))
        return false;
    if (test)
        return true;
    // Placing an item stops the attention marker.
    mBlinkCount = 0;
    SmartPtr<Item> keep(item);
    // Inserting before next keeps mBeltItems in slot order, which Update and DoCheckDrop rely on.
    mBeltItems.insert(next, keep);
    PlaceOnPath(item, i);
    mDrawList.push_back(item);
    item->SetOwnerId("belt", "");
    return true;
}

// Among the items whose bounds contain the point, a pixel hit beats a hit on bounds alone. Among
// equal hits, the larger mY wins, and a tie on mY keeps the earlier item. Returns end() when no
// item contains the point.
ConveyorBelt::ItemList::iterator ConveyorBelt::ItemAt(int x, int y) {
    auto best = mBeltItems.end();
    bool bestPixel = false;
    for (auto it = mBeltItems.begin(); it != mBeltItems.end(); ++it) {
        Item* item = it->get();
        if (!item->Contains(x, y))
            continue;
        const bool pixel = item->CheckPixelCollision(x, y);
        if (best == mBeltItems.end() || (pixel && !bestPixel) || (pixel == bestPixel && item->mY > (*best)->mY)) {
            best = it;
            bestPixel = pixel;
        }
    }
    return best;
}

// In test mode the item stays on the belt but is still returned. A missing item, or one the
// tutorial forbids, gives an empty pointer.
SmartPtr<Item> ConveyorBelt::GrabItem(int x, int y, bool test) {
    const ItemList::iterator best = ItemAt(x, y);
    if (best == mBeltItems.end() || !TutorialAllowsPickup((*best)->mType))
        return SmartPtr<Item>();
    SmartPtr<Item> taken = *best;
    if (!test)
        EraseItem(best);
    return taken;
}

// Finds the item by identity and removes it whenever the tutorial allows; there is no test mode.
SmartPtr<Item> ConveyorBelt::GrabItem(Item* item) {
    for (auto it = mBeltItems.begin(); it != mBeltItems.end(); ++it) {
        if (it->get() != item)
            continue;
        if (!TutorialAllowsPickup(item->mType))
            return SmartPtr<Item>();
        SmartPtr<Item> taken = *it;
        EraseItem(it);
        return taken;
    }
    return SmartPtr<Item>();
}

} // namespace Tolo
