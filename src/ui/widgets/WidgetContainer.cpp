/*
 * Keeps each node's children in ascending z order, back first, and keeps manager, parent and dirty
 * state consistent as children are added, removed and reordered. Dirty marking climbs to the root
 * through the parent chain, and among top-level widgets it spreads to overlapping siblings.
 * UpdateAll, UpdateFAll and DrawAll walk children back to front, apply each node's FlagsMod to the
 * shared ModalFlags and restore it on return. Reaching the manager's base-modal widget switches a
 * walk from under to over flags. Update walks step by mUpdateWalkPos so removals and reorders
 * during a walk don't break it, while hit testing runs front to back.
 */
#include "ui/widgets/WidgetContainer.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "ui/widgets/Widget.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

// mUpdateWalkPos starts at end(), meaning no walk is running; an end iterator never equals a real
// child, so removals leave it alone.
WidgetContainer::WidgetContainer() : mUpdateWalkPos(mChildren.end()) {}

WidgetContainer::~WidgetContainer() = default;

TRect<int> WidgetContainer::GetRect() { return TRect<int>(mX, mY, mWidth, mHeight); }

bool WidgetContainer::Intersects(WidgetContainer* other) { return GetRect().Intersects(other->GetRect()); }

WidgetContainer::WidgetList::iterator WidgetContainer::Find(Widget* widget) {
    return std::find(mChildren.begin(), mChildren.end(), widget);
}

bool WidgetContainer::HasWidget(Widget* widget) { return Find(widget) != mChildren.end(); }

// Example with z values 0,1,1,3 and a new widget of z 1: from end() the first loop does nothing
// and the second steps back past 3, giving 0,1,1,1(new),3, the top of its class; from begin() it
// skips 0 and stops at the first 1, giving 0,1(new),1,1,3, the bottom.
void WidgetContainer::InsertWidgetHelper(WidgetList::iterator start, Widget* widget) {
    const int z = widget->mZOrder;
    WidgetList::iterator it = start;
    while (it != mChildren.end()) {
        if ((*it)->mZOrder < z) {
            ++it;
        } else if ((*it)->mZOrder == z) {
            mChildren.insert(it, widget); // directly below the first of its own class
            return;
        } else {
            break;
        }
    }
    // Reached on a higher z or at the end: step back past higher z values so the order stays
    // ascending.
    while (it != mChildren.begin()) {
        WidgetList::iterator below = std::prev(it);
        if ((*below)->mZOrder <= z)
            break;
        it = below;
    }
    mChildren.insert(it, widget);
}

// Duplicates are ignored; with a manager the new subtree gets it, is marked fully dirty so
// overlapping siblings redraw too, and RehupMouse is called.
void WidgetContainer::AddWidget(Widget* widget) {
    if (HasWidget(widget))
        return;
    InsertWidgetHelper(mChildren.end(), widget);
    // Copied even when null, so a widget added to a detached container is detached too.
    widget->mManager = mManager;
    widget->mParent = this;
    if (mManager != nullptr) {
        widget->AddedToManager(mManager);
        widget->MarkDirtyFull();
        mManager->RehupMouse();
    }
    MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* widget) {
    if (!HasWidget(widget))
        return;
    // Runs while the widget is still listed and still has its parent; the parent link is cleared
    // only afterwards.
    widget->WidgetRemovedHelper();
    widget->mParent = nullptr;
    // The removal hooks may have changed the list, so look the entry up again.
    WidgetList::iterator it = Find(widget);
    if (it == mChildren.end())
        return;
    // If the running update walk points at this child, move the marker on and flag it, so
    // UpdateAll neither skips the next child nor keeps an erased iterator.
    if (it == mUpdateWalkPos) {
        mUpdateWalkPos = std::next(it);
        mUpdateWalkChanged = true;
    }
    mChildren.erase(it);
}

void WidgetContainer::DisableWidget(Widget*) {}

void WidgetContainer::RemoveAllWidgets(bool deleteWidgets, bool recursive) {
    // Always takes the current front child, so each removal sees the list as the hooks left it;
    // deletion comes only after the widget is out of this list and, when recursive, has emptied
    // its own.
    while (!mChildren.empty()) {
        Widget* widget = mChildren.front();
        RemoveWidget(widget);
        if (recursive)
            widget->RemoveAllWidgets(deleteWidgets, true);
        if (deleteWidgets)
            delete widget;
    }
}

void WidgetContainer::SetFocus(Widget*) {}

// Depth-first in list order, each child before its own children and those before its next sibling;
// whichever of a or b is met first decides, so true means a came first, and found tells the caller
// to stop.
bool WidgetContainer::IsBelowHelper(Widget* a, Widget* b, bool* found) {
    for (Widget* child : mChildren) {
        if (child == a) {
            *found = true;
            return true;
        }
        if (child == b) {
            *found = true;
            return false;
        }
        const bool result = child->IsBelowHelper(a, b, found);
        if (*found)
            return result;
    }
    *found = false;
    return false;
}

// False also when neither widget is in this subtree.
bool WidgetContainer::IsBelow(Widget* a, Widget* b) {
    bool found = false;
    return IsBelowHelper(a, b, &found);
}

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* child : mChildren) {
        // Set before the recursion, so the child's own MarkDirty call returns early in
        // MarkDirty(child) and no overlap spreading happens.
        child->mDirty = true;
        child->MarkAllDirty();
    }
}

void WidgetContainer::UnlinkForReorder(WidgetList::iterator it) {
    if (it == mUpdateWalkPos) {
        mUpdateWalkPos = std::next(it);
        mUpdateWalkChanged = true;
    }
    mChildren.erase(it);
}

void WidgetContainer::BringToFront(Widget* widget) {
    WidgetList::iterator it = Find(widget);
    if (it == mChildren.end())
        return;
    UnlinkForReorder(it);
    // Re-inserted from end(), the widget lands on top of its z class, never above a higher z.
    InsertWidgetHelper(mChildren.end(), widget);
    widget->OrderInManagerChanged();
}

void WidgetContainer::BringToBack(Widget* widget) {
    WidgetList::iterator it = Find(widget);
    if (it == mChildren.end())
        return;
    UnlinkForReorder(it);
    // From begin() it lands at the bottom of its z class.
    InsertWidgetHelper(mChildren.begin(), widget);
    widget->OrderInManagerChanged();
}

void WidgetContainer::PutBehind(Widget* widget, Widget* ref) {
    WidgetList::iterator it = Find(widget);
    if (it == mChildren.end())
        return;
    UnlinkForReorder(it);
    // With equal z the widget goes just below ref; a different z still wins over ref.
    InsertWidgetHelper(Find(ref), widget); // ref not a child: the top end
    widget->OrderInManagerChanged();
}

void WidgetContainer::PutInfront(Widget* widget, Widget* ref) {
    WidgetList::iterator it = Find(widget);
    if (it == mChildren.end())
        return;
    UnlinkForReorder(it);
    // Starting just past ref puts an equal-z widget directly above ref; a missing ref leaves start
    // at end(), the top of its class.
    WidgetList::iterator start = Find(ref);
    if (start != mChildren.end())
        ++start;
    InsertWidgetHelper(start, widget);
    widget->OrderInManagerChanged();
}

// Sums offsets up the parent chain; a widget at (5,5) in a parent at (10,20) under a root at (0,0)
// gives (15,25).
TPoint<int> WidgetContainer::GetAbsPos() {
    TPoint<int> pos(mX, mY);
    if (mParent != nullptr)
        pos += mParent->GetAbsPos();
    return pos;
}

// Only the root sets its own flag here; any other node is marked by its parent's MarkDirty(child),
// which climbs further.
void WidgetContainer::MarkDirty() {
    if (mParent != nullptr)
        mParent->MarkDirty(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkDirtyFull() {
    if (mParent != nullptr)
        mParent->MarkDirtyFull(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkDirty(WidgetContainer* child) {
    // The early return on an already dirty child also ends the recursion when widgets above
    // overlap each other.
    if (child->mDirty)
        return;
    MarkDirty();
    child->mDirty = true;
    // Overlaps are worked out only among the top-level widgets, which are redrawn whole.
    if (mParent != nullptr)
        return;
    // Translucent widgets show what lies beneath, so the full marking also redraws widgets below.
    if (child->mTranslucent) {
        MarkDirtyFull(child);
        return;
    }
    WidgetList::iterator it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end())
        return;
    // Only widgets later in the list, drawn over the child, are marked, each spreading in turn to
    // those above it.
    for (++it; it != mChildren.end(); ++it) {
        Widget* above = *it;
        if (above->mVisible && above->Intersects(child))
            MarkDirty(above);
    }
}

// Unlike MarkDirty(child) it doesn't stop at a child already dirty, and at the top level it marks
// both widgets beneath the child and widgets over it.
void WidgetContainer::MarkDirtyFull(WidgetContainer* child) {
    MarkDirtyFull();
    child->mDirty = true;
    if (mParent != nullptr)
        return;
    WidgetList::iterator pos = std::find(mChildren.begin(), mChildren.end(), child);
    if (pos == mChildren.end())
        return;

    // The covering test uses this area's corner pixels (mX, mY) and (mX+mWidth-1, mY+mHeight-1):
    // for a 40x40 area at the origin, (0,0) and (39,39).
    const TRect<int> visible = child->GetRect().Intersection(TRect<int>(0, 0, mWidth, mHeight));
    // Decrementing before reading keeps the child itself out of this downward walk.
    for (WidgetList::iterator it = pos; it != mChildren.begin();) {
        --it;
        Widget* below = *it;
        if (!below->mVisible)
            continue;
        if (!below->mHasTransparentParts && !below->mTranslucent && below->Contains(visible.mX, visible.mY) &&
            below->Contains(visible.mX + visible.mWidth - 1, visible.mY + visible.mHeight - 1)) {
            // An opaque widget covering the whole visible part hides everything beneath it.
            below->MarkDirty();
            break;
        }
        // A non-covering widget below is marked, with its own overlap spreading, only if it
        // intersects the child.
        if (below->Intersects(child))
            MarkDirty(below);
    }
    // Starts at the child itself, where MarkDirty(child) returns at once since the child was just
    // made dirty.
    for (WidgetList::iterator it = pos; it != mChildren.end(); ++it) {
        Widget* above = *it;
        if (above->mVisible && above->Intersects(child))
            MarkDirty(above);
    }
}

void WidgetContainer::AddedToManager(WidgetManager* manager) {
    // A copy, so list changes made by the hooks don't disturb the loop; each child gets the
    // manager before its hook runs, so its subtree sees it.
    const std::vector<Widget*> children(mChildren.begin(), mChildren.end());
    for (Widget* child : children) {
        child->mManager = manager;
        child->AddedToManager(manager);
    }
    if (!children.empty())
        MarkDirty();
}

void WidgetContainer::RemovedFromManager(WidgetManager* manager) {
    const std::vector<Widget*> children(mChildren.begin(), mChildren.end());
    // Each child is disabled in the manager before its hook and loses mManager only after it, so
    // the hook still sees the manager.
    for (Widget* child : children) {
        manager->DisableWidget(child);
        child->RemovedFromManager(manager);
        child->mManager = nullptr;
    }
    // Clears the manager's popup command widget when it is this node.
    if (manager->mPopupCommandWidget != nullptr && static_cast<WidgetContainer*>(manager->mPopupCommandWidget) == this)
        manager->mPopupCommandWidget = nullptr;
}

// mUpdateCount counts calls of this base Update.
void WidgetContainer::Update() { ++mUpdateCount; }

void WidgetContainer::UpdateAll(ModalFlags* flags) {
    // Saved and restored on every exit, so this node's FlagsMod reaches only its subtree, never
    // later siblings.
    const int overFlags = flags->mOverFlags;
    const int underFlags = flags->mUnderFlags;
    flags->ModFlags(mFlagsMod);

    if (flags->GetFlags() & WF_MARK_DIRTY)
        MarkDirty();
    // A detached node still honours WF_MARK_DIRTY but neither updates nor walks its children.
    if (mManager == nullptr) {
        flags->mOverFlags = overFlags;
        flags->mUnderFlags = underFlags;
        return;
    }
    // Once per manager update, also when a reordering lets the walk meet this node twice.
    if ((flags->GetFlags() & WF_UPDATE) && mLastManagerUpdate != mManager->mUpdateCount) {
        mLastManagerUpdate = mManager->mUpdateCount;
        Update();
    }

    mUpdateWalkPos = mChildren.begin();
    while (mUpdateWalkPos != mChildren.end()) {
        Widget* child = *mUpdateWalkPos;
        mUpdateWalkChanged = false;
        // mIsOver is never reset, so every widget after the base-modal one, here and in enclosing
        // walks, uses the over flags.
        if (mManager != nullptr && child == mManager->mBaseModalWidget)
            flags->mIsOver = true;
        child->UpdateAll(flags);
        // A child taken out meanwhile left the marker on the one that followed it.
        if (!mUpdateWalkChanged)
            ++mUpdateWalkPos;
    }
    // The marker is end() again, so removals after the walk leave it alone.
    mUpdateWalkChanged = false;

    flags->mOverFlags = overFlags;
    flags->mUnderFlags = underFlags;
}

void WidgetContainer::UpdateF(float) {}

// Unlike UpdateAll it needs no manager, ignores WF_MARK_DIRTY and has no once-per-manager-update
// guard.
void WidgetContainer::UpdateFAll(ModalFlags* flags, float fraction) {
    const int overFlags = flags->mOverFlags;
    const int underFlags = flags->mUnderFlags;
    flags->ModFlags(mFlagsMod);

    if (flags->GetFlags() & WF_UPDATE)
        UpdateF(fraction);

    mUpdateWalkPos = mChildren.begin();
    while (mUpdateWalkPos != mChildren.end()) {
        Widget* child = *mUpdateWalkPos;
        mUpdateWalkChanged = false;
        if (mManager != nullptr && child == mManager->mBaseModalWidget)
            flags->mIsOver = true;
        child->UpdateFAll(flags, fraction);
        if (!mUpdateWalkChanged)
            ++mUpdateWalkPos;
    }
    mUpdateWalkChanged = false;

    flags->mOverFlags = overFlags;
    flags->mUnderFlags = underFlags;
}

void WidgetContainer::Draw(Graphics*) {}

void WidgetContainer::DrawAll(ModalFlags* flags, Graphics* g) {
    // What a frame draws can be told widget by widget (tools that check a screen's layout).
    const DrawPart part("widget", DrawObserver::Current() != nullptr ? typeid(*this).name() : std::string(),
                        TRect<int>(g->ToDestX(0), g->ToDestY(0), mWidth, mHeight));
    // When this node's priority exceeds the manager's lowest deferred one, the manager flushes
    // deferred overlays with this priority before the node draws.
    if (mManager != nullptr && mDrawPriority > mManager->mMinDeferredPriority)
        mManager->FlushDeferredOverlayWidgets(mDrawPriority);

    const int overFlags = flags->mOverFlags;
    const int underFlags = flags->mUnderFlags;
    flags->ModFlags(mFlagsMod);
    const int inEffect = flags->GetFlags();

    if (mClipToBounds && (inEffect & WF_CLIP))
        g->ClipRect(0, 0, mWidth, mHeight);

    // A leaf draws straight on g, since no child could inherit its state changes.
    if (mChildren.empty()) {
        if (inEffect & WF_DRAW)
            Draw(g);
    } else {
        if (inEffect & WF_DRAW) {
            // The container's own changes to the drawing state stay away from its children.
            g->PushState();
            Draw(g);
            g->PopState();
        }
        if (mDrawChildren) {
            for (Widget* child : mChildren) {
                if (!child->mVisible)
                    continue;
                if (mManager != nullptr && child == mManager->mBaseModalWidget)
                    flags->mIsOver = true;
                // Each child draws on its own translated copy, so its coordinates start at (0,0)
                // and its clip and state changes end with it.
                Graphics copy(*g);
                copy.Translate(child->mX, child->mY);
                child->DrawAll(flags, &copy);
                // Cleared even when the flags kept the child from drawing; hidden children keep
                // their flag.
                child->mDirty = false;
            }
        }
    }

    flags->mOverFlags = overFlags;
    flags->mUnderFlags = underFlags;
}

void WidgetContainer::SysColorChangedAll() {
    SysColorChanged();
    // The node itself first, then a copy of the children in case handlers change the list.
    const std::vector<Widget*> children(mChildren.begin(), mChildren.end());
    for (Widget* child : children)
        child->SysColorChangedAll();
}

void WidgetContainer::SysColorChanged() {}

// x and y are in this node's coordinates; children are tried front to back, each one's descendants
// before itself, so the deepest frontmost hit wins, and localX and localY get the point in the hit
// widget's coordinates.
Widget* WidgetContainer::GetWidgetAtHelper(int x, int y, int flags, bool* found, int* localX, int* localY) {
    *found = false;
    // Hides every child and its subtree from hit testing; this node itself is tested by its
    // parent.
    if (!mMouseChildren)
        return nullptr;
    flags = mFlagsMod.Apply(flags);

    bool belowModal = false;
    for (WidgetList::reverse_iterator it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        Widget* child = *it;
        int childFlags = child->mFlagsMod.Apply(flags);
        // Widgets behind the base-modal one also get the manager's below-modal modifier;
        // belowModal is set only after the base-modal widget's own test, so that widget is never
        // restricted by it.
        if (belowModal && mManager != nullptr)
            childFlags = mManager->mBelowModalFlagsMod.Apply(childFlags);

        // A hidden child or one without WF_ALLOW_MOUSE is skipped with its whole subtree.
        if ((childFlags & WF_ALLOW_MOUSE) && child->mVisible) {
            const int childX = x - child->mX;
            const int childY = y - child->mY;
            bool childFound = false;
            Widget* hit = child->GetWidgetAtHelper(childX, childY, childFlags, &childFound, localX, localY);
            if (childFound) {
                *found = true;
                return hit;
            }
            // The inset rect is tested against x and y in this node's coordinates, IsPointVisible
            // against the child's own.
            if (child->mMouseTarget && child->GetInsetRect().Contains(x, y) && child->IsPointVisible(childX, childY)) {
                if (localX != nullptr)
                    *localX = childX;
                if (localY != nullptr)
                    *localY = childY;
                *found = true;
                return child;
            }
        }
        if (mManager != nullptr && child == mManager->mBaseModalWidget)
            belowModal = true;
    }
    return nullptr;
}

} // namespace Tolo
