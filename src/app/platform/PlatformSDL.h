// The desktop platform on SDL 1.2: video start-up, event and key translation, cursors and
// threads, plus the desktop services of this system (dialog box, clipboard, folders).
#pragma once

#include "app/platform/CursorData.h"
#include "app/platform/Platform.h"
#include "core/FolderLock.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace Tolo {

class SDLDisplay;
class NativeImage;

class PlatformSDL : public Platform {
public:
    static constexpr uint32_t kDoubleClickTimeMs = 300;
    static constexpr int kKeyRepeatDelayMs = 500;
    static constexpr int kKeyRepeatIntervalMs = 30;
    static constexpr uint32_t kTimerEventMs = 100;
    // A double click moves the last click this far back so that a third press starts anew.
    static constexpr uint32_t kDoubleClickResetMs = 10000;
    static constexpr int kWheelNotch = 120;
    // Clipboard text is read up to this many bytes of 16-bit units.
    static constexpr size_t kClipboardMaxBytes = 1024;

    explicit PlatformSDL(ToloAppBase* app);
    ~PlatformSDL() override;

    void AppInit() override;
    bool IsAlreadyRunning() override;
    void OpenSettings() override;
    void NotifyGameCopy() override;
    bool IsTabletPC() override;
    void RestoreScreenResolution() override;
    void HandlePrematureExit() override;
    bool Handle3DProblems() override;
    int InitDisplay(bool) override;
    void DestroyDisplay() override;
    bool Redraw(TRect<int>* rect) override;
    NativeImage* CreateNativeImage() override;
    void UpdateScreenSaverInfo(unsigned long) override;
    void SetCursor(int number) override;
    void ShowCursor(bool show) override;
    bool SetCursorImage(Image* image) override;
    void SetCursorPos(int x, int y) override;
    void ShowWindow(int) override;
    int MessageBoxA(const char* text, const char* caption, unsigned long flags, bool) override;
    int MessageBoxW(const wchar_t* text, const wchar_t* caption, unsigned long flags, bool) override;
    void BeginPopup() override;
    void EndPopup() override;
    bool IsMinimized() override;
    void SetCapture() override;
    void ReleaseCapture() override;
    void BringToFront() override;
    void HandleWindowMove() override;
    bool IsMouseIn(bool) override;
    TPoint<int> GetMousePos() override;
    void SetWindowTitle(const std::string& title) override;
    void FinishInitWindow() override;
    void HandleNewWindowShowing() override;
    void DoMessageLoop() override;
    MusicInterface* CreateMusicInterface() override;
    SoundManager* CreateSoundManager() override;
    void CopyToClipboard(const std::string& text) override;
    std::string GetClipboard() override;
    Font* CreateFont(const std::string& face, int pointSize, bool bold, bool italics, bool underline, bool) override;
    void TakeScreenshot() override;
    void DumpProgramInfo() override;
    void ShowMemoryUsage() override;
    const std::string& GetExePath() override;
    std::string GetProductVersion(const std::string& path) override;
    std::string GetCmdLine() override;
    unsigned GetCurrentThreadId() override;
    HTHREAD_* BeginThread(ThreadProc fn, void* arg) override;
    void WaitForThread(HTHREAD_* thread) override;
    void SetThreadPriority(HTHREAD_* thread, int priority) override;
    void CursorThreadProc() override;
    void TimerThreadProc() override;

    // Translation of one SDL event into window events (the body of DoMessageLoop's drain).
    void HandleSDLEvent(SDL_Event& event);
    void HandleKeyPress(const SDL_keysym& key, bool down);
    void HandleButtonDown(SDL_Event& event);

    // The clipboard's raw contents as another program would leave them: 16-bit units.
    void SetClipboardUnits(const std::u16string& units);

    SDLDisplay* mDisplay = nullptr;
    SDL_Cursor* mCursors[kNumCursorSlots] = {};
    SDL_Cursor* mCurrentCursor = nullptr;
    bool mCursorShown[2] = {true, true};
    uint32_t mDoubleClickTime = kDoubleClickTimeMs;
    bool mMouseMoved = false;
    uint32_t mLastClickTick = 0;

private:
    void InitCursors();
    void ShowCursorPrv(bool show, bool which);
    // Application-data and resource folders, then the folder is made.
    void DesktopPathInit();
    static int SDLThreadFunc(void* pair);
    bool IsMainThread();

    // Pause after a new full-screen display while the screen changes mode.
    static constexpr int kFullScreenSettleMs = 1000;

    bool mTimerStarted = false;
    uint32_t mLastTimerTick = 0;
    std::u16string mClipboard;
    // Why SDL's video did not start; empty when it did.
    std::string mVideoError;
    // Held on the application-data folder from the start's check to the end of the run, so a
    // second copy on the same folder gives way (IsAlreadyRunning).
    FolderLock mRunLock;
};

// Key code of an SDL key symbol; 0 for a symbol the table does not list.
int TranslateSDLKey(int sym);

// Text from clipboard data: at most kClipboardMaxBytes (rounded down to even) of 16-bit
// units; units above 255 and surrogate pairs each become one '?'; ends at a NUL.
std::string ClipboardUnitsToString(const char16_t* units, size_t byteLength);

// The desktop alert panel: title, text and up to three buttons (null leaves one out; a
// null default shows the panel's own button). Returns 1 for the default button, 0 for
// the alternate, -1 for the other, anything else when the panel gave no button.
int DesktopMessageBox(const char* title, const char* text, const char* defaultButton, const char* alternateButton,
                      const char* otherButton);

// Folders of this platform, from the environment (exposed for tests).
std::string DesktopAppDataFolder(const std::string& companyFullName, const std::string& productName);
// The resource folder, or "" when none is found.
std::string DesktopResourceFolder();

} // namespace Tolo
