// The one seam between the application framework and the operating system: windows,
// cursors, message boxes, clipboard, paths, threads and factories, each with a harmless
// default so that a platform implements only what it has.
#pragma once

#include "app/DisplayResult.h"
#include "core/TRect.h"

#include <string>

namespace Tolo {

class ToloAppBase;
class Image;
class NativeImage;
class Font;
class MusicInterface;
class SoundManager;

// Opaque thread handle; each platform stores its own thread object behind it.
struct HTHREAD_;

using ThreadProc = unsigned (*)(void*);

class Platform {
public:
    explicit Platform(ToloAppBase* app);
    virtual ~Platform();

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    virtual void AppInit();
    virtual bool IsAlreadyRunning();
    // Opens the settings store, once the one-copy check has passed: a copy that gives way
    // must not open or move any file of the copy running.
    virtual void OpenSettings();
    virtual void NotifyGameCopy();
    virtual bool IsTabletPC();
    virtual void DoInitAppDataFolder();
    // A DisplayResult (app/DisplayResult.h).
    virtual int InitDisplay(bool);
    virtual void DestroyDisplay();
    virtual void RestoreScreenResolution();
    virtual void HandlePrematureExit();
    virtual bool Handle3DProblems();
    virtual bool Redraw(TRect<int>* rect);
    virtual void UpdateScreenSaverInfo(unsigned long);
    virtual void SetCursor(int number);
    virtual void ShowCursor(bool show);
    virtual bool SetCursorImage(Image* image);
    virtual void SetCursorPos(int x, int y);
    virtual void ShowWindow(int);
    virtual int MessageBoxA(const char* text, const char* caption, unsigned long flags, bool);
    virtual int MessageBoxW(const wchar_t* text, const wchar_t* caption, unsigned long flags, bool);
    virtual void BeginPopup();
    virtual void EndPopup();
    virtual bool IsMinimized();
    virtual void SetCapture();
    virtual void ReleaseCapture();
    virtual void BringToFront();
    virtual void HandleWindowMove();
    virtual bool IsMouseIn(bool);
    virtual TPoint<int> GetMousePos();
    virtual void SetWindowTitle(const std::string& title);
    virtual void FinishInitWindow();
    virtual void HandleNewWindowShowing();
    virtual void DoMessageLoop();
    virtual void Process();
    // The caller owns what the factories return.
    virtual MusicInterface* CreateMusicInterface();
    virtual SoundManager* CreateSoundManager();
    virtual void CopyToClipboard(const std::string& text);
    virtual std::string GetClipboard();
    virtual NativeImage* CreateNativeImage();
    virtual Font* CreateFont(const std::string& face, int pointSize, bool bold, bool italics, bool underline, bool);
    virtual void TakeScreenshot();
    virtual void DumpProgramInfo();
    virtual void ShowMemoryUsage();
    virtual const std::string& GetExePath();
    virtual std::string GetProductVersion(const std::string& path);
    virtual std::string GetCmdLine();
    virtual unsigned GetCurrentThreadId();
    // Null when the thread could not be started.
    virtual HTHREAD_* BeginThread(ThreadProc fn, void* arg);
    virtual void WaitForThread(HTHREAD_* thread);
    virtual void SetThreadPriority(HTHREAD_* thread, int priority);
    virtual void CursorThreadProc();
    virtual void TimerThreadProc();

    ToloAppBase* mApp;
    std::string mExePath;
};

} // namespace Tolo
