/*
 * Gives the base widget its default behaviour: numbered colour tables, visibility, disabling,
 * resizing that marks both old and new areas dirty, Tab focus moves, click-count decoding and a
 * flag-driven layout against another widget. When the widget has a manager, changes that can move
 * the pointer's target call back into it through RehupMouse, DisableWidget or MousePosition.
 * WidgetRemovedHelper detaches a subtree from its manager, children first, and clears the
 * manager's stored references to each widget. Most input and drawing hooks are empty, for
 * subclasses to override.
 */
#include "ui/widgets/Widget.h"

#include "app/ToloAppBase.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {
constexpr int kCursorArrow = 0;
constexpr int kCursorFinger = 1;
// What GetColor answers for an index beyond the table.
const Color kMissingColor(0, 0, 0, 255);
} // namespace

bool Widget::mWriteColoredString = true;

Widget::Widget() = default;

Widget::~Widget() { mColors.clear(); }

void Widget::Update() { WidgetContainer::Update(); }

void Widget::OrderInManagerChanged() {}

void Widget::SetVisible(bool visible) {
    // Setting the same value again marks nothing dirty and leaves the mouse alone.
    if (mVisible == visible)
        return;
    mVisible = visible;
    if (visible)
        MarkDirty();
    else
        MarkDirtyFull(); // what lay under the widget shows again
    // Showing or hiding can change which widget lies under the pointer, so the manager rechecks
    // it.
    if (mManager != nullptr)
        mManager->RehupMouse();
}

void Widget::SetColors(int table[][3], int count) {
    mColors.clear();
    // The table is rebuilt from scratch. Three-column rows get alpha 255, and each SetColor also
    // marks the widget dirty.
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(table[i][0], table[i][1], table[i][2], 255));
    MarkDirty();
}

void Widget::SetColors(int table[][4], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(table[i][0], table[i][1], table[i][2], table[i][3]));
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
    // Negative indices are ignored.
    if (index < 0)
        return;
    // Growing fills the gap with kMissingColor. Setting only index 5 on an empty table leaves
    // indices 0 to 4 equal to kMissingColor.
    if (static_cast<int>(mColors.size()) <= index)
        mColors.resize(index + 1, kMissingColor);
    mColors[index] = color;
    MarkDirty();
}

// Out-of-range indices return a reference to the shared kMissingColor rather than to a table
// entry.
const Color& Widget::GetColor(int index) {
    if (index < 0 || index >= static_cast<int>(mColors.size()))
        return kMissingColor;
    return mColors[index];
}

Color Widget::GetColor(int index, const Color& fallback) {
    if (index < 0 || index >= static_cast<int>(mColors.size()))
        return fallback;
    return mColors[index];
}

void Widget::SetDisabled(bool disabled) {
    if (mDisabled == disabled)
        return;
    mDisabled = disabled;
    // The manager is told of the disable before the redraw. On re-enabling, the stored pointer
    // position is sent again so a widget under the mouse gets its hover back.
    if (disabled && mManager != nullptr)
        mManager->DisableWidget(this);
    MarkDirty();
    if (!disabled && mManager != nullptr) {
        // Compares our rectangle in the parent's coordinates with the pointer in the
        // manager's, which agree for the manager's direct children.
        if (Contains(mManager->mLastMouseX, mManager->mLastMouseY))
            mManager->MousePosition(mManager->mLastMouseX, mManager->mLastMouseY);
    }
}

void Widget::ShowFinger(bool on) {
    if (mManager == nullptr || mManager->mApp == nullptr)
        return;
    mManager->mApp->SetCursor(on ? kCursorFinger : kCursorArrow);
}

void Widget::Resize(int x, int y, int width, int height) {
    // An unchanged rectangle is a no-op: nothing is marked dirty and the mouse is not rechecked.
    if (mX == x && mY == y && mWidth == width && mHeight == height)
        return;
    MarkDirtyFull(); // the old area, with what lies under it
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    MarkDirty();
    if (mManager != nullptr)
        mManager->RehupMouse();
}

void Widget::Resize(const TRect<int>& rect) { Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Widget::Move(int x, int y) { Resize(x, y, mWidth, mHeight); }

bool Widget::WantsFocus() { return mWantsFocus; }

void Widget::DrawOverlay(Graphics*) {}

void Widget::DrawOverlay(Graphics* g, int) { DrawOverlay(g); }

void Widget::GotFocus() { mHasFocus = true; }

void Widget::LostFocus() { mHasFocus = false; }

void Widget::KeyChar(char) {}

void Widget::KeyDown(KeyCode key) {
    if (key != KEYCODE_TAB || mManager == nullptr)
        return;
    // Shift+Tab moves to mPrevTabWidget and Tab to mNextTabWidget. A null target leaves focus
    // where it is.
    Widget* target = mManager->mKeyState[KEYCODE_SHIFT] ? mPrevTabWidget : mNextTabWidget;
    if (target != nullptr)
        mManager->SetFocus(target);
}

void Widget::KeyUp(KeyCode) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int, int) {}

// 3 decodes as button 2 with count 1. A negative value decodes as button 1 with the count negated,
// so -2 is button 1 with count 2. Anything else is button 0 with that count.
void Widget::SplitClickCount(int clickCount, int* button, int* count) {
    if (clickCount == 3) {
        *button = 2;
        *count = 1;
    } else if (clickCount < 0) {
        *button = 1;
        *count = -clickCount;
    } else {
        *button = 0;
        *count = clickCount;
    }
}

void Widget::MouseDown(int x, int y, int clickCount) {
    int button = 0;
    int count = 0;
    SplitClickCount(clickCount, &button, &count);
    MouseDown(x, y, button, count);
}

void Widget::MouseDown(int, int, int, int) {}

void Widget::MouseUp(int, int) {}

// The two-argument MouseUp runs first, then the four-argument form with the decoded button and
// count.
void Widget::MouseUp(int x, int y, int clickCount) {
    MouseUp(x, y);
    int button = 0;
    int count = 0;
    SplitClickCount(clickCount, &button, &count);
    MouseUp(x, y, button, count);
}

void Widget::MouseUp(int, int, int, int) {}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

bool Widget::IsPointVisible(int, int) { return true; }

// Counts digits by raising a limit by tens: 999 gives 3 and 1000 gives 4. Zero and negative
// numbers give 1. The limit is long long so multiplying it past INT_MAX does not overflow.
int Widget::GetNumDigits(int number) {
    int digits = 1;
    long long limit = 10;
    while (limit <= number) {
        limit *= 10;
        ++digits;
    }
    return digits;
}

// Half-open: a widget at x 10 of width 5 contains x 10 to 14, not 15.
bool Widget::Contains(int x, int y) { return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight; }

// The hit insets shrink the rectangle from each side, in the same coordinates as mX and mY.
TRect<int> Widget::GetInsetRect() {
    return TRect<int>(mX + mHitInsets.mLeft, mY + mHitInsets.mTop, mWidth - mHitInsets.mLeft - mHitInsets.mRight,
                      mHeight - mHitInsets.mTop - mHitInsets.mBottom);
}

// Flags are applied one bit at a time from the lowest up to LF_CENTER_V. A flag with a higher bit
// sees the x, y, w and h left by lower ones, so sizes set earlier feed the alignments that follow.
void Widget::Layout(int flags, Widget* other, int leftPad, int topPad, int widthPad, int heightPad) {
    int ox = other->mX;
    int oy = other->mY;
    const int ow = other->mWidth;
    const int oh = other->mHeight;
    if (other == mParent) {
        // Laid out inside the parent: measured from its own corner.
        ox = 0;
        oy = 0;
    }
    int x = mX;
    int y = mY;
    int w = mWidth;
    int h = mHeight;
    for (int bit = 1; bit <= LF_CENTER_V; bit <<= 1) {
        switch (flags & bit) {
        case LF_SAME_WIDTH:
            w = ow + widthPad;
            break;
        case LF_SAME_HEIGHT:
            h = oh + heightPad;
            break;
        case LF_SET_LEFT:
            x = leftPad;
            break;
        case LF_SET_TOP:
            y = topPad;
            break;
        case LF_SET_WIDTH:
            w = widthPad;
            break;
        case LF_SET_HEIGHT:
            h = heightPad;
            break;
        case LF_ABOVE:
            // For example, with the other widget at y 100 and this one 20 high, y becomes 80 +
            // topPad, so its bottom edge meets the other's top.
            y = oy - h + topPad;
            break;
        case LF_BELOW:
            y = oy + oh + topPad;
            break;
        case LF_RIGHT_OF:
            x = ox + ow + leftPad;
            break;
        case LF_LEFT_OF:
            x = ox - w + leftPad;
            break;
        case LF_ALIGN_LEFT:
            x = ox + leftPad;
            break;
        case LF_ALIGN_RIGHT:
            x = ox + ow - w + leftPad;
            break;
        case LF_ALIGN_TOP:
            y = oy + topPad;
            break;
        case LF_ALIGN_BOTTOM:
            y = oy + oh - h + topPad;
            break;
        case LF_GROW_TO_RIGHT:
            w = ox + ow - x + widthPad;
            break;
        case LF_GROW_TO_LEFT:
            w = ox - x + widthPad;
            break;
        case LF_GROW_TO_TOP:
            h = oy - y + heightPad;
            break;
        case LF_GROW_TO_BOTTOM:
            h = oy + oh - y + heightPad;
            break;
        case LF_CENTER_H:
            // For example, with the other 200 wide and this one 50 wide, x becomes ox + 75 +
            // leftPad.
            x = ox + (ow - w) / 2 + leftPad;
            break;
        case LF_CENTER_V:
            y = oy + (oh - h) / 2 + topPad;
            break;
        default:
            break;
        }
    }
    // The result goes through Resize, so an unchanged rectangle costs nothing and a changed one is
    // redrawn and the mouse rechecked.
    Resize(x, y, w, h);
}

void Widget::DeferOverlay(int priority) {
    if (mManager != nullptr)
        mManager->DeferOverlay(this, priority);
}

void Widget::WidgetRemovedHelper() {
    if (mManager == nullptr)
        return;
    WidgetManager* manager = mManager;
    // The deepest widgets are detached first.
    const std::vector<Widget*> children(mChildren.begin(), mChildren.end());
    for (Widget* child : children)
        child->WidgetRemovedHelper();

    manager->DisableWidget(this);
    // Modal and focus records that would otherwise point at a detached widget are cleared.
    for (WidgetManager::PreModalInfo& info : manager->mPreModalStack) {
        if (info.mPrevModalWidget == this)
            info.mPrevModalWidget = nullptr;
        if (info.mPrevFocusWidget == this)
            info.mPrevFocusWidget = nullptr;
    }
    for (Widget*& bookmark : manager->mFocusBookmarks) {
        if (bookmark == this)
            bookmark = nullptr;
    }
    RemovedFromManager(manager);
    MarkDirtyFull(this); // the area it covered in its parent, which is still set
    // The manager is cleared last, so RemovedFromManager and MarkDirtyFull above still run with it
    // set.
    mManager = nullptr;
}

} // namespace Tolo
