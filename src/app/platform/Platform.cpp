/*
 * Gives every Platform virtual its default body. Each one does nothing, or returns a value meaning
 * absent, failed or neutral, so a subclass overrides only the calls its system supports.
 */
#include "app/platform/Platform.h"

#include "graphics/NativeDisplay.h"

namespace Tolo {

// Stores the application pointer for subclasses to reach the app's state; mExePath starts empty.
Platform::Platform(ToloAppBase* app) : mApp(app) {}

Platform::~Platform() = default;

void Platform::AppInit() {}
// Without an override, the program always counts as the only copy running.
bool Platform::IsAlreadyRunning() { return false; }
void Platform::OpenSettings() {}
void Platform::NotifyGameCopy() {}
bool Platform::IsTabletPC() { return false; }
void Platform::DoInitAppDataFolder() {}
// Reports that the display could not be created, so a platform that keeps this body has no
// display.
int Platform::InitDisplay(bool) { return RESULT_DD_CREATE_FAIL; }
void Platform::DestroyDisplay() {}
void Platform::RestoreScreenResolution() {}
void Platform::HandlePrematureExit() {}
bool Platform::Handle3DProblems() { return false; }
bool Platform::Redraw(TRect<int>*) { return true; }
void Platform::UpdateScreenSaverInfo(unsigned long) {}
void Platform::SetCursor(int) {}
void Platform::ShowCursor(bool) {}
bool Platform::SetCursorImage(Image*) { return false; }
void Platform::SetCursorPos(int, int) {}
void Platform::ShowWindow(int) {}
int Platform::MessageBoxA(const char*, const char*, unsigned long, bool) { return 0; }
int Platform::MessageBoxW(const wchar_t*, const wchar_t*, unsigned long, bool) { return 0; }
void Platform::BeginPopup() {}
void Platform::EndPopup() {}
bool Platform::IsMinimized() { return false; }
void Platform::SetCapture() {}
void Platform::ReleaseCapture() {}
void Platform::BringToFront() {}
void Platform::HandleWindowMove() {}
// The mouse always counts as inside the window, and GetMousePos places it at 0, 0.
bool Platform::IsMouseIn(bool) { return true; }
TPoint<int> Platform::GetMousePos() { return TPoint<int>(0, 0); }
void Platform::SetWindowTitle(const std::string&) {}
void Platform::FinishInitWindow() {}
void Platform::HandleNewWindowShowing() {}
void Platform::DoMessageLoop() {}
void Platform::Process() {}
// Each factory here returns null, so callers must cope with having no music, sound, image or font
// object. When an override returns a pointer, the caller owns it.
MusicInterface* Platform::CreateMusicInterface() { return nullptr; }
SoundManager* Platform::CreateSoundManager() { return nullptr; }
void Platform::CopyToClipboard(const std::string&) {}
std::string Platform::GetClipboard() { return std::string(); }
NativeImage* Platform::CreateNativeImage() { return nullptr; }
Font* Platform::CreateFont(const std::string&, int, bool, bool, bool, bool) { return nullptr; }
void Platform::TakeScreenshot() {}
void Platform::DumpProgramInfo() {}
void Platform::ShowMemoryUsage() {}
// Returns a reference to the member itself. Nothing here assigns mExePath, so it is empty unless a
// subclass or other code fills it.
const std::string& Platform::GetExePath() { return mExePath; }
std::string Platform::GetProductVersion(const std::string&) { return std::string(); }
std::string Platform::GetCmdLine() { return std::string(); }
// Every thread reports id 0 here.
unsigned Platform::GetCurrentThreadId() { return 0; }
// Null means the thread could not be started, so without an override every attempt to start a
// thread fails.
HTHREAD_* Platform::BeginThread(ThreadProc, void*) { return nullptr; }
void Platform::WaitForThread(HTHREAD_*) {}
void Platform::SetThreadPriority(HTHREAD_*, int) {}
void Platform::CursorThreadProc() {}
void Platform::TimerThreadProc() {}

} // namespace Tolo
