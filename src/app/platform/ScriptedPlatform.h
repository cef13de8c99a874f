// A platform for tests: no window, no SDL. It records the calls it gets, delivers window
// events from a script one batch per message-loop pass, answers message boxes from a
// preset list, and draws on an off-screen display.
#pragma once

#include "app/platform/Platform.h"
#include "app/platform/WinEvent.h"

#include <deque>
#include <string>
#include <vector>

namespace Tolo {

class NativeDisplay;

class ScriptedPlatform : public Platform {
public:
    // Result given by a message box when no preset answer is left (Cancel).
    static constexpr int kDefaultMessageBoxResult = 2;

    struct MessageBoxCall {
        std::string mText;
        std::string mCaption;
        unsigned long mFlags = 0;
    };

    explicit ScriptedPlatform(ToloAppBase* app);
    ~ScriptedPlatform() override;

    // Events for one later pass of DoMessageLoop; passes are delivered in order.
    void ScriptPass(const std::vector<WinEvent>& events);
    size_t PendingPasses() const { return mScriptedPasses.size(); }
    // Whether any recorded call starts with prefix.
    bool WasCalled(const std::string& prefix) const;

    void AppInit() override;
    // Makes the display on its first call (with the 3D choice mDisplay3D); a successful
    // result gives it a screen image of the application's size.
    int InitDisplay(bool) override;
    // The display InitDisplay makes; an OffscreenDisplay unless a test makes its own kind.
    virtual NativeDisplay* MakeDisplay();
    void DestroyDisplay() override;
    bool Redraw(TRect<int>* rect) override;
    void SetCursor(int number) override;
    void ShowCursor(bool show) override;
    void SetCursorPos(int x, int y) override;
    void ShowWindow(int show) override;
    int MessageBoxA(const char* text, const char* caption, unsigned long flags, bool) override;
    int MessageBoxW(const wchar_t* text, const wchar_t* caption, unsigned long flags, bool modal) override;
    void BeginPopup() override;
    void EndPopup() override;
    void SetCapture() override;
    void ReleaseCapture() override;
    bool IsMouseIn(bool) override;
    TPoint<int> GetMousePos() override;
    void SetWindowTitle(const std::string& title) override;
    void FinishInitWindow() override;
    void DoMessageLoop() override;
    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboard() override;
    // A software image of the application.
    NativeImage* CreateNativeImage() override;
    unsigned GetCurrentThreadId() override;
    HTHREAD_* BeginThread(ThreadProc fn, void* arg) override;
    void WaitForThread(HTHREAD_* thread) override;

    // Every call, in order, as "Name" or "Name args".
    std::vector<std::string> mCalls;
    std::vector<MessageBoxCall> mMessageBoxes;
    // Results for the coming message boxes, first first.
    std::deque<int> mMessageBoxAnswers;
    int mInitDisplayResult = 0;
    bool mDisplay3D = false;
    bool mMouseIn = true;
    TPoint<int> mMousePos;
    std::string mClipboard;

private:
    std::deque<std::vector<WinEvent>> mScriptedPasses;
};

} // namespace Tolo
