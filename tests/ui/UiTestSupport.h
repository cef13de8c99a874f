// Shared fixtures of the widget tests: widgets that log what reaches them, a scripted
// application and a drawing context that records translation, clipping and state pushes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TRect.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetAppServices.h"
#include "ui/widgets/WidgetGraphicsOps.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {
namespace test {

typedef std::vector<std::string> EventLog;

inline std::string Fmt(const std::string& name, const std::string& what) { return name + ":" + what; }

// A drawing context reduced to what the walks change: translation, clip and pushed states.
struct FakeContext {
    int mTransX = 0;
    int mTransY = 0;
    TRect<int> mClip{-100000, -100000, 200000, 200000};
    std::vector<FakeContext> mStack;
    bool mFastStretch = false;
    bool mLinearBlend = false;
};

// Logs every handler call as "name:Handler(args)" into a shared log.
class ProbeWidget : public Widget {
public:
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

    void Update() override {
        Widget::Update();
        if (mOnUpdate)
            mOnUpdate();
    }
    void UpdateF(float fraction) override { Add("UpdateF(" + std::to_string(fraction).substr(0, 4) + ")"); }
    void Draw(Graphics* g) override {
        Add("Draw");
        if (g != nullptr)
            mDrawnWith.push_back(*reinterpret_cast<FakeContext*>(g));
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
    bool IsPointVisible(int x, int y) override { return mPointVisible ? mPointVisible(x, y) : true; }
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
    std::vector<FakeContext> mDrawnWith;
};

// Stands in for the application object.
class ScriptedAppServices : public WidgetAppServices, public DialogListener {
public:
    ScriptedAppServices() { Install(this); }
    ~ScriptedAppServices() override { Install(nullptr); }

    ToloAppBase* GetApp() override { return mApp; }
    DialogListener* GetDialogListener(ToloAppBase* app) override { return app != nullptr ? this : nullptr; }
    bool HasFocus(ToloAppBase*) override { return mHasFocus; }
    void SetCursor(ToloAppBase*, int cursor) override { mCursors.push_back(cursor); }
    bool Is3DAccelerated(ToloAppBase*) override { return m3D; }
    bool UpdateAppStep(ToloAppBase*) override {
        ++mSteps;
        return mOnStep ? mOnStep(mSteps) : false;
    }
    bool KillDialog(ToloAppBase*, int id) override {
        mKilled.push_back(id);
        return true;
    }
    void DialogButtonPress(int dialogId, int buttonId) override {
        mDialogEvents.push_back("Press(" + std::to_string(dialogId) + "," + std::to_string(buttonId) + ")");
    }
    void DialogButtonDepress(int dialogId, int buttonId) override {
        mDialogEvents.push_back("Depress(" + std::to_string(dialogId) + "," + std::to_string(buttonId) + ")");
    }

    // Never dereferenced: only its identity is compared.
    ToloAppBase* mApp = reinterpret_cast<ToloAppBase*>(&mAppToken);
    int mAppToken = 0;
    bool m3D = false;
    bool mHasFocus = true;
    std::vector<int> mCursors;
    int mSteps = 0;
    std::function<bool(int)> mOnStep;
    std::vector<int> mKilled;
    std::vector<std::string> mDialogEvents;
};

class RecordingGraphicsOps : public WidgetGraphicsOps {
public:
    RecordingGraphicsOps() { Install(this); }
    ~RecordingGraphicsOps() override { Install(nullptr); }

    static FakeContext* Ctx(Graphics* g) { return reinterpret_cast<FakeContext*>(g); }
    static Graphics* Handle(FakeContext* c) { return reinterpret_cast<Graphics*>(c); }

    Graphics* BeginScreen(MemoryImage*) override {
        ++mScreens;
        return Copy(Handle(&mScreen));
    }
    void EndScreen(Graphics* g, MemoryImage*) override { Delete(g); }
    Graphics* Copy(Graphics* g) override {
        FakeContext* copy = new FakeContext(*Ctx(g));
        copy->mStack.clear();
        ++mLive;
        return Handle(copy);
    }
    void Delete(Graphics* g) override {
        --mLive;
        delete Ctx(g);
    }
    void Translate(Graphics* g, int dx, int dy) override {
        Ctx(g)->mTransX += dx;
        Ctx(g)->mTransY += dy;
    }
    void ClipRect(Graphics* g, int x, int y, int w, int h) override {
        FakeContext* c = Ctx(g);
        c->mClip = c->mClip.Intersection(TRect<int>(x + c->mTransX, y + c->mTransY, w, h));
    }
    void PushState(Graphics* g) override { Ctx(g)->mStack.push_back(*Ctx(g)); }
    void PopState(Graphics* g) override {
        FakeContext* c = Ctx(g);
        if (c->mStack.empty())
            return;
        FakeContext top = c->mStack.back();
        c->mStack.pop_back();
        std::vector<FakeContext> rest = std::move(c->mStack);
        *c = top;
        c->mStack = std::move(rest);
    }
    void SetStretchMode(Graphics* g, bool is3D) override {
        Ctx(g)->mFastStretch = !is3D;
        Ctx(g)->mLinearBlend = is3D;
    }
    int GetWordWrappedHeight(Font*, int width, const std::string& text, int lineSpacing) override {
        mWrapCalls.push_back(std::to_string(width) + "|" + text + "|" + std::to_string(lineSpacing));
        return mWrapHeight;
    }

    FakeContext mScreen;
    int mScreens = 0;
    int mLive = 0;
    int mWrapHeight = 0;
    std::vector<std::string> mWrapCalls;
};

} // namespace test
} // namespace Tolo
