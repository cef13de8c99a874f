// A node of the widget tree: a z-ordered list of child widgets with adding, removing and
// reordering, dirty marking, the update and draw walks, hit testing and attachment.
#pragma once

#include <list>

#include "core/TRect.h"
#include "ui/widgets/WidgetFlags.h"

namespace Tolo {

class Widget;
class WidgetManager;
class Graphics;

class WidgetContainer {
public:
    // A list keeps iterators to other children valid across insertions and erasures, which
    // mUpdateWalkPos relies on.
    typedef std::list<Widget*> WidgetList;

    WidgetContainer();
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    virtual TRect<int> GetRect();
    virtual bool Intersects(WidgetContainer* other);
    virtual void AddWidget(Widget* widget);
    virtual void RemoveWidget(Widget* widget);
    virtual bool HasWidget(Widget* widget);
    virtual void DisableWidget(Widget* widget);
    virtual void RemoveAllWidgets(bool deleteWidgets = false, bool recursive = false);
    virtual void SetFocus(Widget* widget);
    virtual bool IsBelow(Widget* a, Widget* b);
    virtual void MarkAllDirty();
    virtual void BringToFront(Widget* widget);
    virtual void BringToBack(Widget* widget);
    virtual void PutBehind(Widget* widget, Widget* ref);
    virtual void PutInfront(Widget* widget, Widget* ref);
    virtual TPoint<int> GetAbsPos();
    virtual void MarkDirty();
    virtual void MarkDirtyFull();
    virtual void MarkDirtyFull(WidgetContainer* child);
    virtual void MarkDirty(WidgetContainer* child);
    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    virtual void Update();
    virtual void UpdateAll(ModalFlags* flags);
    virtual void UpdateF(float fraction);
    virtual void UpdateFAll(ModalFlags* flags, float fraction);
    virtual void Draw(Graphics* g);
    virtual void DrawAll(ModalFlags* flags, Graphics* g);
    virtual void SysColorChangedAll();
    virtual void SysColorChanged();

    void InsertWidgetHelper(WidgetList::iterator start, Widget* widget);
    bool IsBelowHelper(Widget* a, Widget* b, bool* found);
    Widget* GetWidgetAtHelper(int x, int y, int flags, bool* found, int* localX, int* localY);

    // Back to front in ascending mZOrder; widgets are deleted only when RemoveAllWidgets is asked
    // to.
    WidgetList mChildren;
    WidgetManager* mManager = nullptr;
    WidgetContainer* mParent = nullptr;
    // Set when a removal moved the walk marker on, so the walk doesn't advance it again.
    bool mUpdateWalkChanged = false;
    // Position of the running update walk, end() once a walk finishes.
    WidgetList::iterator mUpdateWalkPos;
    // The manager's mUpdateCount when Update last ran, so each manager update calls it at most
    // once.
    int mLastManagerUpdate = 0;
    int mUpdateCount = 0;
    // Set by dirty marking, cleared by the parent's DrawAll after the node is drawn.
    bool mDirty = false;
    // Offset from the parent's origin.
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    // Makes dirty marking also redraw the widgets beneath.
    bool mTranslucent = false;
    // Takes effect only while WF_CLIP is in the flags.
    bool mClipToBounds = true;
    FlagsMod mFlagsMod;
    int mDrawPriority = 0;
    // Sort key among siblings; equal values keep the order of insertion and reordering.
    int mZOrder = 0;
    // Off skips all children when drawing, not the node itself.
    bool mDrawChildren = true;
    bool mMouseChildren = true;

private:
    WidgetList::iterator Find(Widget* widget);
    // Takes the widget out for a reordering, keeping a running update walk on track.
    void UnlinkForReorder(WidgetList::iterator it);
};

} // namespace Tolo
