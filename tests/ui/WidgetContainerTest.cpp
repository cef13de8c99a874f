/*
 * Tests the widget container behaviour shared by widgets and the manager: stacking by z order,
 * handing the manager down an attached subtree, removal during the update walk, dirty marking and
 * how far it spreads to overlapping widgets, hit testing, and the translation and clipping of the
 * draw walk. The fixture owns every probe, and widgets only enter the tree through explicit
 * AddWidget calls. Results are read back from the shared event log, the child lists and the public
 * dirty, manager and parent fields.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "graphics/MemoryImage.h"

namespace Tolo {
namespace {

using test::EventLog;
using test::ProbeWidget;

// Lists children bottom to top as one string, for example "acb". Every child must be a ProbeWidget
// because of the static_cast.
std::string Order(WidgetContainer& c) {
    std::string out;
    for (Widget* w : c.mChildren)
        out += static_cast<ProbeWidget*>(w)->mName;
    return out;
}

class ContainerTest : public ::testing::Test {
protected:
    // The manager maps widget space 800x600 onto itself and draws into an 800x600 memory image.
    ContainerTest() : mManager(nullptr) {
        mManager.Resize(TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, 800, 600));
        mScreen.Create(800, 600);
        mManager.mScreenImage = &mScreen;
    }

    // Probes are owned by the fixture and are not attached. The z order is written straight into
    // mZOrder.
    ProbeWidget* Make(const std::string& name, int x = 0, int y = 0, int w = 0, int h = 0, int z = 0) {
        mWidgets.emplace_back(new ProbeWidget(&mLog, name, x, y, w, h));
        mWidgets.back()->mZOrder = z;
        return mWidgets.back().get();
    }
    // Clears the manager's flag and every fixture probe's flag, so the expectations that follow
    // see only what the next call marks.
    void ClearDirty() {
        mManager.mDirty = false;
        for (auto& w : mWidgets)
            w->mDirty = false;
    }

    EventLog mLog;
    MemoryImage mScreen;
    WidgetManager mManager;
    std::vector<std::unique_ptr<ProbeWidget>> mWidgets;
};

TEST_F(ContainerTest, ChildrenStackByZOrderAndReorderingNeverCrossesAClass) {
    ProbeWidget* a = Make("a", 0, 0, 0, 0, 0);
    ProbeWidget* b = Make("b", 0, 0, 0, 0, 5);
    ProbeWidget* c = Make("c", 0, 0, 0, 0, 0);
    mManager.AddWidget(a);
    mManager.AddWidget(b);
    mManager.AddWidget(c);
    // c has the same z as a and goes above it, but stays below b's 5.
    EXPECT_EQ("acb", Order(mManager));

    mManager.BringToBack(c);
    EXPECT_EQ("cab", Order(mManager));
    mManager.BringToFront(c);
    EXPECT_EQ("acb", Order(mManager)) << "the front of its own class stays below the 5";

    // Behind a higher-z widget: the top of its own class, not next to the reference.
    mManager.PutBehind(a, b);
    // From "acb", a leaves for the top of class 0, which is still below b, giving "cab".
    EXPECT_EQ("cab", Order(mManager));
    // With a reference of the same class it lands directly next to it.
    mManager.PutBehind(a, c);
    EXPECT_EQ("acb", Order(mManager));
    mManager.PutInfront(a, c);
    EXPECT_EQ("cab", Order(mManager));

    // A reference that is not a child acts like BringToFront.
    ProbeWidget* stranger = Make("x");
    // From "cab", c moves to the front of its own class, giving "acb".
    mManager.PutBehind(c, stranger);
    EXPECT_EQ("acb", Order(mManager));

    // Adding again changes nothing; reordering a stranger does nothing.
    mManager.AddWidget(a);
    mManager.BringToFront(stranger);
    EXPECT_EQ("acb", Order(mManager));
}

TEST_F(ContainerTest, AddingHandsTheManagerDownTheSubtreeAndRemovingDetachesIt) {
    ProbeWidget* screen = Make("s", 0, 0, 100, 100);
    ProbeWidget* button = Make("b", 10, 10, 20, 20);
    ProbeWidget* label = Make("l", 1, 1, 5, 5);
    button->AddWidget(label);
    screen->AddWidget(button);
    EXPECT_EQ(nullptr, label->mManager) << "a detached subtree stays detached";
    EXPECT_EQ(screen, button->mParent);

    mManager.AddWidget(screen);
    EXPECT_EQ(&mManager, screen->mManager);
    EXPECT_EQ(&mManager, button->mManager);
    EXPECT_EQ(&mManager, label->mManager);
    // The label at (1, 1) inside the button at (10, 10), inside the screen at the origin, gives
    // (11, 11).
    EXPECT_EQ(TPoint<int>(11, 11), label->GetAbsPos());

    mManager.RemoveWidget(screen);
    EXPECT_EQ(nullptr, screen->mManager);
    EXPECT_EQ(nullptr, button->mManager);
    EXPECT_EQ(nullptr, label->mManager);
    EXPECT_EQ(nullptr, screen->mParent);
    EXPECT_EQ(screen, button->mParent) << "only the removed widget leaves its parent";
    EXPECT_FALSE(mManager.HasWidget(screen));
    // A direct child hears of its removal twice: its own detaching and its parent's loop.
    EXPECT_EQ(2, std::count(mLog.begin(), mLog.end(), "b:Removed"));
    EXPECT_EQ(1, std::count(mLog.begin(), mLog.end(), "s:Removed"));
}

TEST_F(ContainerTest, RemoveAllWidgetsEmptiesRecursivelyWithoutDeletingByDefault) {
    ProbeWidget* screen = Make("s");
    ProbeWidget* child = Make("c");
    screen->AddWidget(child);
    mManager.AddWidget(screen);
    // With these arguments both levels end empty and the child is detached. The widgets are still
    // freed by the fixture.
    mManager.RemoveAllWidgets(false, true);
    EXPECT_TRUE(mManager.mChildren.empty());
    EXPECT_TRUE(screen->mChildren.empty());
    EXPECT_EQ(nullptr, child->mParent);
}

TEST_F(ContainerTest, UpdateWalkSurvivesChildrenRemovedDuringIt) {
    ProbeWidget* a = Make("a");
    ProbeWidget* b = Make("b");
    ProbeWidget* c = Make("c");
    ProbeWidget* d = Make("d");
    for (ProbeWidget* w : {a, b, c, d})
        mManager.AddWidget(w);

    b->mOnUpdate = [&] { mManager.RemoveWidget(b); }; // removes itself
    c->mOnUpdate = [&] { mManager.RemoveWidget(d); }; // removes the next one
    // The children are a, b, c, d. b is updated and then leaves, c is still met, and c's hook
    // removes d before the walk reaches it.
    mManager.UpdateFrame();
    EXPECT_EQ(1, a->mUpdateCount);
    EXPECT_EQ(1, b->mUpdateCount);
    EXPECT_EQ(1, c->mUpdateCount) << "the child after a removed one is visited once";
    EXPECT_EQ(0, d->mUpdateCount);

    // A widget moved above the walk's position is met again but updated once.
    a->mOnUpdate = [&] { mManager.BringToFront(a); };
    c->mOnUpdate = nullptr;
    mManager.UpdateFrame();
    EXPECT_EQ(2, a->mUpdateCount);
    EXPECT_EQ(2, c->mUpdateCount);
}

TEST_F(ContainerTest, HiddenWidgetsAreUpdatedButNotDrawnOrHit) {
    ProbeWidget* w = Make("w", 0, 0, 50, 50);
    mManager.AddWidget(w);
    w->SetVisible(false);
    mManager.UpdateFrame();
    EXPECT_EQ(1, w->mUpdateCount);
    EXPECT_EQ(nullptr, mManager.GetAnyWidgetAt(10, 10, nullptr, nullptr));
    mLog.clear();
    mManager.MarkAllDirty();
    mManager.DrawScreen();
    EXPECT_TRUE(mLog.empty());
}

TEST_F(ContainerTest, MarkingInsideAScreenReachesOnlyTheTopAndWhatOverlapsAbove) {
    ProbeWidget* screen = Make("s", 0, 0, 800, 600);
    ProbeWidget* child = Make("c", 10, 10, 20, 20);
    ProbeWidget* overlapping = Make("o", 100, 100, 50, 50);
    // The screen spans x from 0 to 799, so a widget starting at 800 does not overlap it.
    ProbeWidget* touching = Make("t", 800, 0, 50, 50); // shares only the screen's right edge
    ProbeWidget* hiddenAbove = Make("h", 0, 0, 50, 50);
    screen->AddWidget(child);
    for (ProbeWidget* w : {screen, overlapping, touching, hiddenAbove})
        mManager.AddWidget(w);
    hiddenAbove->SetVisible(false);
    // Only the calls below set the flags that are checked.
    ClearDirty();

    child->MarkDirty();
    EXPECT_TRUE(child->mDirty);
    EXPECT_TRUE(screen->mDirty);
    EXPECT_TRUE(mManager.mDirty);
    // The marking climbs to the top-level screen, then spreads to visible top-level widgets above
    // it that overlap its rectangle.
    EXPECT_TRUE(overlapping->mDirty);
    EXPECT_FALSE(touching->mDirty) << "touching edges do not overlap";
    EXPECT_FALSE(hiddenAbove->mDirty);

    // An already dirty widget stops the marking at once.
    overlapping->mDirty = false;
    child->MarkDirty();
    EXPECT_FALSE(overlapping->mDirty);
}

TEST_F(ContainerTest, HidingRedrawsWhatLayUnderneathUntilAnOpaqueCover) {
    ProbeWidget* bottom = Make("b", 0, 0, 800, 600);
    ProbeWidget* cover = Make("c", 0, 0, 400, 400);
    ProbeWidget* glass = Make("g", 0, 0, 400, 400);
    ProbeWidget* popup = Make("p", 50, 50, 100, 100);
    for (ProbeWidget* w : {bottom, cover, glass, popup})
        mManager.AddWidget(w);
    glass->mHasTransparentParts = true;
    ClearDirty();

    // Hiding marks downward through glass, which never stops the marking, then cover, which fully
    // hides the popup's area and stops it before bottom.
    popup->SetVisible(false);
    EXPECT_TRUE(popup->mDirty);
    EXPECT_TRUE(glass->mDirty) << "a widget with transparent parts never counts as a cover";
    EXPECT_TRUE(cover->mDirty);
    EXPECT_FALSE(bottom->mDirty) << "nothing beneath an opaque cover can show";

    // Showing redraws only the widget itself and what overlaps it above.
    ClearDirty();
    // With the cover gone, nothing would shield bottom, so bottom staying clean below shows that
    // showing never marks downward.
    cover->SetVisible(false);
    ClearDirty();
    popup->SetVisible(true);
    EXPECT_TRUE(popup->mDirty);
    EXPECT_FALSE(glass->mDirty);
    EXPECT_FALSE(bottom->mDirty);
}

TEST_F(ContainerTest, TranslucentWidgetsAlwaysGetTheFullMarking) {
    ProbeWidget* bottom = Make("b", 0, 0, 800, 600);
    ProbeWidget* shade = Make("s", 100, 100, 100, 100);
    mManager.AddWidget(bottom);
    mManager.AddWidget(shade);
    // shade covers only part of bottom, yet its marking reaches it.
    shade->mTranslucent = true;
    ClearDirty();
    shade->MarkDirty();
    EXPECT_TRUE(bottom->mDirty);
}

TEST_F(ContainerTest, MarkAllDirtyReachesEveryWidget) {
    ProbeWidget* screen = Make("s");
    ProbeWidget* child = Make("c");
    ProbeWidget* grandChild = Make("g");
    child->AddWidget(grandChild);
    screen->AddWidget(child);
    mManager.AddWidget(screen);
    ClearDirty();
    mManager.MarkAllDirty();
    EXPECT_TRUE(screen->mDirty && child->mDirty && grandChild->mDirty && mManager.mDirty);
}

TEST_F(ContainerTest, IsBelowWalksContainersBeforeTheirChildren) {
    ProbeWidget* screen = Make("s");
    ProbeWidget* child = Make("c");
    ProbeWidget* dialog = Make("d");
    screen->AddWidget(child);
    mManager.AddWidget(screen);
    mManager.AddWidget(dialog);
    // The walk meets a container before its children, and the whole screen subtree before the
    // dialog added after it.
    EXPECT_FALSE(mManager.IsBelow(child, screen));
    EXPECT_TRUE(mManager.IsBelow(screen, child));
    EXPECT_TRUE(mManager.IsBelow(child, dialog));
    EXPECT_FALSE(mManager.IsBelow(dialog, child));
    // Widgets outside the tree are below nothing.
    EXPECT_FALSE(mManager.IsBelow(Make("x"), Make("y")));
}

TEST_F(ContainerTest, HitTestingFindsTheTopmostVisibleTarget) {
    ProbeWidget* screen = Make("s", 100, 100, 200, 200);
    ProbeWidget* child = Make("c", 10, 10, 50, 50);
    ProbeWidget* outside = Make("o", 250, 0, 100, 50); // reaches past the screen's right edge
    screen->AddWidget(child);
    screen->AddWidget(outside);
    mManager.AddWidget(screen);

    int lx = -1;
    int ly = -1;
    // child spans absolute 110 to 159 on both axes, so (115, 120) is local (5, 10).
    EXPECT_EQ(child, mManager.GetAnyWidgetAt(115, 120, &lx, &ly));
    EXPECT_EQ(5, lx);
    EXPECT_EQ(10, ly);
    // outside sits at absolute x 350 to 449 and y 100 to 149, past the screen's right end at 299.
    EXPECT_EQ(outside, mManager.GetAnyWidgetAt(420, 110, nullptr, nullptr))
        << "children can be hit outside their parent";
    EXPECT_EQ(screen, mManager.GetAnyWidgetAt(250, 250, nullptr, nullptr));
    EXPECT_EQ(screen, mManager.GetAnyWidgetAt(109, 109, nullptr, nullptr));
    EXPECT_EQ(child, mManager.GetAnyWidgetAt(110, 110, nullptr, nullptr)) << "left and top edges are inside";
    // The screen covers 100 to 299, so (300, 300) misses every widget.
    EXPECT_EQ(nullptr, mManager.GetAnyWidgetAt(300, 300, nullptr, nullptr)) << "right and bottom edges are outside";

    // Hit insets shrink the target; a widget that is not visible at a point lets the search go on below.
    child->mHitInsets = Insets(5, 5, 5, 5);
    EXPECT_EQ(screen, mManager.GetAnyWidgetAt(112, 112, nullptr, nullptr));
    EXPECT_EQ(child, mManager.GetAnyWidgetAt(115, 115, nullptr, nullptr));
    // The predicate receives local coordinates: absolute x 115 is local 5 and fails, while 130 is
    // local 20 and passes.
    child->mPointVisible = [](int x, int) { return x >= 20; };
    EXPECT_EQ(screen, mManager.GetAnyWidgetAt(115, 120, nullptr, nullptr));
    EXPECT_EQ(child, mManager.GetAnyWidgetAt(130, 120, nullptr, nullptr));

    // Without mouse children the container itself is still hit.
    screen->mMouseChildren = false;
    EXPECT_EQ(screen, mManager.GetAnyWidgetAt(130, 120, nullptr, nullptr));
    // Only the screen's own area can be hit now, and (420, 110) lies outside it.
    EXPECT_EQ(nullptr, mManager.GetAnyWidgetAt(420, 110, nullptr, nullptr));
    // Not a mouse target: only its children can be hit.
    screen->mMouseChildren = true;
    screen->mMouseTarget = false;
    EXPECT_EQ(nullptr, mManager.GetAnyWidgetAt(250, 250, nullptr, nullptr));
    // A mod that removes the mouse flag hides the whole subtree.
    screen->mFlagsMod = FlagsMod(0, WF_ALLOW_MOUSE);
    EXPECT_EQ(nullptr, mManager.GetAnyWidgetAt(130, 120, nullptr, nullptr));
}

TEST_F(ContainerTest, DrawWalkTranslatesClipsAndSkipsHiddenSubtrees) {
    ProbeWidget* screen = Make("s", 100, 50, 200, 100);
    ProbeWidget* child = Make("c", 10, 20, 30, 30);
    ProbeWidget* hidden = Make("h", 0, 0, 10, 10);
    ProbeWidget* grandChild = Make("g", 1, 1, 5, 5);
    child->AddWidget(grandChild);
    screen->AddWidget(child);
    screen->AddWidget(hidden);
    hidden->SetVisible(false);
    mManager.AddWidget(screen);

    mLog.clear();
    mManager.MarkAllDirty();
    EXPECT_TRUE(mManager.DrawScreen());
    EXPECT_EQ((EventLog{"s:Draw", "c:Draw", "g:Draw"}), mLog);
    ASSERT_EQ(1u, grandChild->mDrawnWith.size());
    // The grandchild's offsets add up: 100 + 10 + 1 = 111 and 50 + 20 + 1 = 71.
    EXPECT_EQ(111, grandChild->mDrawnWith[0].mTransX);
    EXPECT_EQ(71, grandChild->mDrawnWith[0].mTransY);
    // The clip is the grandchild's own 5x5 rectangle, which lies inside both of its clipping
    // ancestors.
    EXPECT_EQ(TRect<int>(111, 71, 5, 5), grandChild->mDrawnWith[0].mClip);
    EXPECT_TRUE(grandChild->mDrawnWith[0].mFastStretch);
    EXPECT_FALSE(child->mDirty);

    // Without WF_CLIP in effect the child may draw outside its parent.
    screen->mFlagsMod = FlagsMod(0, WF_CLIP);
    grandChild->mDrawnWith.clear();
    screen->MarkDirty();
    mManager.DrawScreen();
    EXPECT_EQ(TRect<int>(0, 0, 800, 600), grandChild->mDrawnWith.at(0).mClip) << "the screen's bounds only";

    // With mDrawChildren clear the container is drawn alone.
    screen->mDrawChildren = false;
    mLog.clear();
    screen->MarkDirty();
    mManager.DrawScreen();
    EXPECT_EQ(EventLog{"s:Draw"}, mLog);
}

TEST_F(ContainerTest, ResizeAndMoveMarkAndChangeNothingWhenUnchanged) {
    ProbeWidget* w = Make("w", 10, 10, 20, 20);
    mManager.AddWidget(w);
    ClearDirty();
    // The rectangle, visibility and disabled state are all set to what they already are.
    w->Resize(10, 10, 20, 20);
    w->SetVisible(true);
    w->SetDisabled(false);
    EXPECT_FALSE(w->mDirty);
    EXPECT_FALSE(mManager.mDirty);
    w->Move(30, 40);
    // Move changes only the position and keeps the 20x20 size.
    EXPECT_EQ(TRect<int>(30, 40, 20, 20), w->GetRect());
    EXPECT_TRUE(w->mDirty);
}

} // namespace
} // namespace Tolo
