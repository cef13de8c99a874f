#include "app/platform/PlatformSDL.h"

#include "app/audio/SDLMusicInterface.h"
#include "app/audio/SDLSoundManager.h"
#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "core/ToloRegistry.h"
#include "ui/fonts/SysFont.h"
#include "ui/widgets/WidgetManager.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace Tolo {

namespace {

constexpr char kRegistryFileName[] = "registry.bin";
// Without XDG_DATA_HOME and HOME the folder keeps the layout of the desktop this layer
// was first written for, below "/".
constexpr char kFallbackAppDataDir[] = "Library/Application Support/";
constexpr char kXdgDefaultDataDir[] = ".local/share";
constexpr char kResourceDirVariable[] = "TOLO_RESOURCE_DIR";
constexpr char kResourceDirName[] = "resources";
// Unless the user names another, SDL is asked for its X window driver alone: the drivers it
// would fall back to draw into the terminal or onto the console, where the game has no window.
constexpr char kVideoDriverVariable[] = "SDL_VIDEODRIVER";
constexpr char kWindowVideoDriver[] = "x11";
// SDL's first connection to the display only probes it and closes again. On an X server that
// had no other client (a virtual server started for the game) that close resets the server,
// which drops the connection SDL makes next; the start is tried again while the server comes
// back, for up to this many tries this far apart.
constexpr int kVideoStartTries = 20;
constexpr Uint32 kVideoStartRetryMs = 100;

// A set, non-empty environment variable, else "".
std::string GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ExecutableDir() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    return GetFileDir(std::string(buffer, static_cast<size_t>(length)), false);
}

// Starts SDL's video; on failure error says why.
bool StartVideo(std::string& error) {
    setenv(kVideoDriverVariable, kWindowVideoDriver, 0);
    // Without a display named there is no server to wait for.
    const bool displayNamed = !GetEnv("DISPLAY").empty();
    for (int tries = 1;; ++tries) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
            return true;
        error = SDL_GetError();
        if (!displayNamed || tries >= kVideoStartTries)
            return false;
        SDL_Delay(kVideoStartRetryMs);
    }
}

} // namespace

std::string DesktopAppDataFolder(const std::string& companyFullName, const std::string& productName) {
    std::string base;
    // Relative values are ignored, as the XDG base-directory rules ask.
    const std::string xdg = GetEnv("XDG_DATA_HOME");
    const std::string home = GetEnv("HOME");
    if (!xdg.empty() && xdg[0] == '/')
        base = AddTrailingSlash(xdg, false);
    else if (!home.empty())
        base = AddTrailingSlash(home, false) + kXdgDefaultDataDir + "/";
    else
        base = std::string("/") + kFallbackAppDataDir;
    return base + companyFullName + "/" + productName + "/";
}

std::string DesktopResourceFolder() {
    const std::string named = GetEnv(kResourceDirVariable);
    if (!named.empty())
        return named;
    const std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        const std::string beside = AddTrailingSlash(exeDir, false) + kResourceDirName;
        if (IsDirectory(beside))
            return beside;
    }
    return std::string();
}

PlatformSDL::PlatformSDL(ToloAppBase* app) : Platform(app) {
    // Without video the cursors stay null (a null cursor only hides the system cursor):
    // SDL cannot make cursors then, and the display reports the failure when it is made.
    if (!StartVideo(mVideoError)) {
        const std::string display = GetEnv("DISPLAY");
        mVideoError += display.empty() ? " (DISPLAY is not set)" : " (on the display \"" + display + "\")";
        std::fprintf(stderr, "Could not start SDL video: %s\n", mVideoError.c_str());
    }
    // Both settings are reset when SDL's video starts: they follow its start.
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(kKeyRepeatDelayMs, kKeyRepeatIntervalMs);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    InitCursors();
    if (mCursors[0] != nullptr)
        SDL_SetCursor(mCursors[0]);
}

PlatformSDL::~PlatformSDL() {
    for (SDL_Cursor*& cursor : mCursors) {
        if (cursor != nullptr)
            SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    SDL_Quit();
    // The game's dialogs are gone by now: a folder that takes no file was told at start.
    std::string why;
    if (!RegistryFileClose(&why) && !gRegFilePath.empty())
        std::fprintf(stderr, "Could not write the settings to %s: %s\n", gRegFilePath.c_str(), why.c_str());
}

void PlatformSDL::AppInit() {
    SDL_WM_SetCaption(mApp->mWindowTitle.c_str(), "");
    mApp->mActive = true;
    mApp->mHasFocus = true;
    mApp->mWidgetManager->mHasFocus = true;
    DesktopPathInit();
}

void PlatformSDL::OpenSettings() { RegistryFileOpen(GetAppDataFolder() + kRegistryFileName); }

void PlatformSDL::DesktopPathInit() {
    const std::string appData = DesktopAppDataFolder(mApp->mCompanyFullName, mApp->mProductName);
    SetAppDataFolder(appData);
    // The settings store is written back here at the end, so the folder must exist.
    MkDir(appData);
    if (!IsDirectory(appData))
        std::fprintf(stderr, "Could not create the application-data folder %s\n", appData.c_str());
    const std::string resources = DesktopResourceFolder();
    if (!resources.empty())
        mApp->mStartDir = resources;
}

bool PlatformSDL::IsAlreadyRunning() {
    // Two copies on one folder would write their players and settings over each other's.
    std::string why;
    const std::string folder = GetAppDataFolder();
    switch (mRunLock.Lock(folder, &why)) {
    case FolderLock::Result::Locked:
        return false;
    case FolderLock::Result::HeldElsewhere:
        return true;
    case FolderLock::Result::Failed:
        break;
    }
    // Without the lock the game still runs: a folder the game cannot save in is told at start
    // in the game's own dialog, as is any save the disk refuses later.
    std::fprintf(stderr, "Could not tell whether another copy of the game uses %s: %s\n", folder.c_str(), why.c_str());
    return false;
}

void PlatformSDL::NotifyGameCopy() {}
bool PlatformSDL::IsTabletPC() { return false; }
void PlatformSDL::RestoreScreenResolution() {}
void PlatformSDL::HandlePrematureExit() { SDL_Quit(); }
bool PlatformSDL::Handle3DProblems() { return false; }
void PlatformSDL::UpdateScreenSaverInfo(unsigned long) {}
void PlatformSDL::ShowWindow(int) {}
bool PlatformSDL::IsMinimized() { return false; }
void PlatformSDL::SetCapture() {}
void PlatformSDL::ReleaseCapture() {}
void PlatformSDL::BringToFront() {}
void PlatformSDL::HandleWindowMove() {}
void PlatformSDL::FinishInitWindow() {}
void PlatformSDL::HandleNewWindowShowing() {}
void PlatformSDL::TakeScreenshot() {}
void PlatformSDL::DumpProgramInfo() {}
void PlatformSDL::ShowMemoryUsage() {}
const std::string& PlatformSDL::GetExePath() { return mExePath; }
std::string PlatformSDL::GetProductVersion(const std::string&) { return std::string(); }
std::string PlatformSDL::GetCmdLine() { return std::string(); }

void PlatformSDL::SetCursorPos(int x, int y) { SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y)); }

bool PlatformSDL::IsMouseIn(bool) { return (SDL_GetAppState() & SDL_APPMOUSEFOCUS) != 0; }

TPoint<int> PlatformSDL::GetMousePos() {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return TPoint<int>(x, y);
}

void PlatformSDL::SetWindowTitle(const std::string& title) { SDL_WM_SetCaption(title.c_str(), ""); }

MusicInterface* PlatformSDL::CreateMusicInterface() { return new SDLMusicInterface(); }

SoundManager* PlatformSDL::CreateSoundManager() { return new SDLSoundManager(); }

Font* PlatformSDL::CreateFont(const std::string& face, int pointSize, bool bold, bool italics, bool underline, bool) {
    // The bitmap font rendered from the system font when there is one, else the system font.
    SysFont* sysFont = new SysFont(face, pointSize, bold, italics, underline);
    Font* imageFont = sysFont->CreateImageFont();
    if (imageFont == nullptr)
        return sysFont;
    delete sysFont;
    return imageFont;
}

bool PlatformSDL::IsMainThread() {
    // Until Init records the main thread, every thread counts as the main thread.
    return mApp->mPrimaryThreadId == 0 || static_cast<int>(GetCurrentThreadId()) == mApp->mPrimaryThreadId;
}

void PlatformSDL::BeginPopup() {
    // Leaving full screen needs a display; without one there is no full screen to leave.
    if (mApp->mPhysWindowed || mDisplay == nullptr || !IsMainThread())
        return;
    mApp->SwitchScreenMode(true);
    mApp->mPopupOpen = false;
    mApp->mWidgetManager->MarkAllDirty();
    mApp->DrawDirtyStuff();
}

void PlatformSDL::EndPopup() {}

} // namespace Tolo
