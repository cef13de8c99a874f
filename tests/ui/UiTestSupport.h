// Shared fixtures of the widget tests: widgets that log what reaches them and the drawing
// state they were handed, and an application object over the scripted platform that
// records what the widgets ask of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/TRect.h"
#include "graphics/Graphics.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {
namespace test {

// Entries are appended in call order, and several probes can share one log, so a test can read the
// order of events across widgets.
typedef std::vector<std::string> EventLog;

// For example, Fmt("b", "Removed") gives "b:Removed"; the tests count and compare entries in
// exactly this form.
inline std::string Fmt(const std::string& name, const std::string& what) { return name + ":" + what; }

// What the walks change of a drawing context: translation, clip, pushed states and the
// stretch mode.
struct DrawnState {
    // Taken at the moment a widget is drawn, so later changes to the context leave the record as
    // it was. The translation is truncated to int, and mPushed is the depth of the pushed state
    // stack.
    explicit DrawnState(const Graphics& g)
        : mTransX(static_cast<int>(g.mTransX)), mTransY(static_cast<int>(g.mTransY)), mClip(g.mClipRect),
          mPushed(g.mStateStack.size()), mFastStretch(g.mFastStretch), mLinearBlend(g.mLinearBlend) {}
    int mTransX;
    int mTransY;
    TRect<int> mClip;
    size_t mPushed;
    bool mFastStretch;
    bool mLinearBlend;
};

// Logs every handler call as "name:Handler(args)" into a shared log.
class ProbeWidget : public Widget {
public:
    // Position and size are written straight into the fields. A null log is allowed; Add then
    // drops every entry.
    ProbeWidget(EventLog* log, const std::string& name, int x = 0, int y = 0, int w = 0, int h = 0)
        : mLog(log), mName(name) {
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
    }

    void Add(const std::string& what) {
        if (mLog != nullptr)
            mLog->push_back(Fmt(mName, what));
    }

    // The hook runs after the base update, so it can remove or reorder widgets while the manager's
    // walk is still in progress, as the container tests need.
    void Update() override {
        Widget::Update();
        if (mOnUpdate)
            mOnUpdate();
    }
    // std::to_string writes six decimals, and the first four characters are kept: 0.5 becomes
    // "0.500000" and then "0.50".
    void UpdateF(float fraction) override { Add("UpdateF(" + std::to_string(fraction).substr(0, 4) + ")"); }
    // The draw is logged even with a null context, but a DrawnState is recorded only when there is
    // one to read.
    void Draw(Graphics* g) override {
        Add("Draw");
        if (g != nullptr)
            mDrawnWith.push_back(DrawnState(*g));
    }
    void DrawOverlay(Graphics*, int priority) override { Add("Overlay(" + std::to_string(priority) + ")"); }
    void GotFocus() override {
        Widget::GotFocus();
        Add("GotFocus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        Add("LostFocus");
    }
    void KeyChar(char c) override { Add(std::string("KeyChar(") + c + ")"); }
    // The entry is logged before the base handler runs, so it comes before anything that the base
    // handler causes.
    void KeyDown(KeyCode key) override {
        Add("KeyDown(" + std::to_string(key) + ")");
        Widget::KeyDown(key);
    }
    void KeyUp(KeyCode key) override { Add("KeyUp(" + std::to_string(key) + ")"); }
    void MouseEnter() override { Add("Enter"); }
    void MouseLeave() override { Add("Leave"); }
    void MouseMove(int x, int y) override { Add("Move(" + std::to_string(x) + "," + std::to_string(y) + ")"); }
    using Widget::MouseDown;
    using Widget::MouseUp;
    // The using declarations above keep the base's other MouseDown and MouseUp overloads visible
    // next to these overrides.
    void MouseDown(int x, int y, int clickCount) override {
        Add("Down(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(clickCount) + ")");
        Widget::MouseDown(x, y, clickCount);
    }
    void MouseUp(int x, int y, int clickCount) override {
        Add("Up(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(clickCount) + ")");
        Widget::MouseUp(x, y, clickCount);
    }
    void MouseDrag(int x, int y) override { Add("Drag(" + std::to_string(x) + "," + std::to_string(y) + ")"); }
    void MouseWheel(int delta) override { Add("Wheel(" + std::to_string(delta) + ")"); }
    // With no predicate set, every point inside the widget counts as visible.
    bool IsPointVisible(int x, int y) override { return mPointVisible ? mPointVisible(x, y) : true; }
    // The base detaching runs first, then the log entry, then the optional hook with the manager
    // that is being left.
    void RemovedFromManager(WidgetManager* manager) override {
        Widget::RemovedFromManager(manager);
        Add("Removed");
        if (mOnRemoved)
            mOnRemoved(manager);
    }

    EventLog* mLog;
    std::string mName;
    std::function<void()> mOnUpdate;
    std::function<bool(int, int)> mPointVisible;
    std::function<void(WidgetManager*)> mOnRemoved;
    std::vector<DrawnState> mDrawnWith;
};

// Chooses the scripted platform for the application made right after it.
struct ScriptedPlatformChoice {
    // ScriptedPlatformChoice is a base listed before ToloAppBase, so this constructor runs first
    // and the application is built over a ScriptedPlatform.
    ScriptedPlatformChoice() {
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
    }
};

// The application object over the scripted platform, recording what widgets ask of it:
// cursors, main-loop steps, dialog removals and dialog buttons.
class ScriptedApp : private ScriptedPlatformChoice, public ToloAppBase {
public:
    ScriptedApp() {
        // The factory is cleared again at once, so applications made later do not get the scripted
        // platform.
        ToloAppBase::SetPlatformFactory(nullptr);
        mHasFocus = true;
    }

    bool Is3DAccelerated() override { return m3D; }
    void EnforceCursor() override { mCursors.push_back(GetCursor()); }
    // The count is raised before the hook is called, so the hook sees 1 on the first step. Without
    // a hook, every step returns false.
    bool UpdateAppStep(bool*) override {
        ++mSteps;
        return mOnStep ? mOnStep(mSteps) : false;
    }
    // The id is recorded and success is reported for any id.
    bool KillDialog(int id) override {
        mKilled.push_back(id);
        return true;
    }
    void DialogButtonPress(int dialogId, int buttonId) override {
        mDialogEvents.push_back("Press(" + std::to_string(dialogId) + "," + std::to_string(buttonId) + ")");
    }
    void DialogButtonDepress(int dialogId, int buttonId) override {
        mDialogEvents.push_back("Depress(" + std::to_string(dialogId) + "," + std::to_string(buttonId) + ")");
    }

    using ToloAppBase::KillDialog;

    ToloAppBase* mApp = this;
    bool m3D = false;
    std::vector<int> mCursors;
    int mSteps = 0;
    std::function<bool(int)> mOnStep;
    std::vector<int> mKilled;
    std::vector<std::string> mDialogEvents;
};

} // namespace test
} // namespace Tolo
