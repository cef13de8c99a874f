#include "app/ToloAppBase.h"

#include "app/DebugOverlay.h"
#include "app/LoadingThreadExit.h"
#include "app/audio/MusicInterface.h"
#include "app/platform/PlatformSDL.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "core/MTRand.h"
#include "core/Ticks.h"
#include "core/ToloCommon.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"
#include "graphics/software/NativeImage.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/Dialog.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/WidgetManager.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace Tolo {

ToloAppBase* gToloAppBase = nullptr;

namespace {

Platform* MakeDesktopPlatform(ToloAppBase* app) { return new PlatformSDL(app); }

PlatformFactory gPlatformFactory = &MakeDesktopPlatform;

// Yes/No box with a question icon, and its Yes answer.
constexpr unsigned long kYesNoQuestionFlags = 0x24;
constexpr int kAnswerYes = 6;

constexpr int kMaxChannel = 255;

// The display failure's words until the string table gives the game's own.
constexpr char kDisplayFailedText[] = "The display could not start:";

const char* const kDefaultStringProperties[][2] = {
    {"DIALOG_BUTTON_OK", "OK"},
    {"DIALOG_BUTTON_CANCEL", "CANCEL"},
    {"UPDATE_CHECK_TITLE", "Update Check"},
    {"UPDATE_CHECK_BODY", "Checking if there are any updates available for this product ..."},
    {"UP_TO_DATE_TITLE", "Up to Date"},
    {"UP_TO_DATE_BODY", "There are no updates available for this product at this time."},
    {"NEW_VERSION_TITLE", "New Version"},
    {"NEW_VERSION_BODY",
     "There is an update available for this product.  Would you like to visit the web site to download it?"},
};

} // namespace

void ToloAppBase::SetPlatformFactory(PlatformFactory factory) {
    gPlatformFactory = factory != nullptr ? factory : &MakeDesktopPlatform;
}

ToloAppBase::ToloAppBase() {
    mPlatform = gPlatformFactory(this);
    gToloAppBase = this;
    ImageLib::InitJPEG2000();
    ImageLib::EnableAllDecoders();
    mLoadingThreadHandle = nullptr;
    mCursorThreadHandle = nullptr;
    const std::string& exePath = mPlatform->GetExePath();
    mProductVersion = mPlatform->GetProductVersion(exePath);
    gToloExeDir = AddTrailingSlash(GetFileDir(exePath, false), false);
    mStartDir = GetFileDir(exePath, false);
    for (int i = 0; i < kAdditiveClampTableSize; ++i)
        mAdditiveClampTable[i] = static_cast<unsigned char>(i < kMaxChannel ? i : kMaxChannel);
    for (const auto& property : kDefaultStringProperties)
        SetString(property[0], StringToWString(property[1]));
    mDemoFileName = mDemoFilePrefix + ".dmo";
    mWidgetManager = new WidgetManager(this);
    mResourceManager = new ResourceManager(this);
    mPrimaryThreadId = 0;
}

ToloAppBase::~ToloAppBase() {
    Shutdown();
    // The loading thread may still be using the resource manager and the images: it has been
    // told to stop, and everything it touches stays until it has.
    WaitForLoadingThread();

    const bool userAnswered = m3DChanged && Confirm3DChoice();
    if (!userAnswered && Is3DAccelerated())
        mPlatform->Handle3DProblems();

    // Widgets queued for deletion after the main loop's last pass would never be deleted.
    // A subclass deletes them in its own destructor, while all of the object stands; what is
    // queued after that goes now, while the widget manager they may speak to still exists.
    DeleteQueuedWidgets();

    for (const auto& entry : mDialogMap) {
        mWidgetManager->RemoveWidget(entry.second);
        delete entry.second;
    }
    mDialogMap.clear();
    mDialogList.clear();

    delete mWidgetManager;
    mWidgetManager = nullptr;
    delete mResourceManager;
    mResourceManager = nullptr;

    delete gFPSImage;
    gFPSImage = nullptr;
    delete gDemoTimeLeftImage;
    gDemoTimeLeftImage = nullptr;
    delete gFPSFont;
    gFPSFont = nullptr;

    delete mMusicInterface;
    mMusicInterface = nullptr;
    delete mSoundManager;
    mSoundManager = nullptr;

    // The table owns its images; they go before the display whose format they use.
    for (auto& entry : mSharedImageMap)
        delete entry.second.mImage;
    mSharedImageMap.clear();
    mPlatform->DestroyDisplay();
    if (gToloAppBase == this)
        gToloAppBase = nullptr;
    WriteDemoBuffer();
    delete mPlatform;
    mPlatform = nullptr;
}

bool ToloAppBase::Confirm3DChoice() {
    int stored = 0;
    if (RegistryReadInteger("Is3D", &stored) || (mDisplay != nullptr && mDisplay->Is3DRecommended())) {
        RegistryWriteInteger("Is3D", Is3DAccelerated() ? 1 : 0);
        return false;
    }
    if (!Is3DAccelerated())
        return false;
    const std::string title =
        mCompanyName + " " + GetString("HARDWARE_ACCEL_CONFIRMATION", "Hardware Acceleration Confirmation");
    const std::string text =
        GetString("HARDWARE_ACCEL_SWITCHED_ON", "Hardware Acceleration was switched on during this session.\r\n"
                                                "If this resulted in slower performance, it should be switched off.\r\n"
                                                "Would you like to keep Hardware Acceleration switched on?");
    const bool keep = mPlatform->MessageBoxA(text.c_str(), title.c_str(), kYesNoQuestionFlags, true) == kAnswerYes;
    mDisplay->mIs3D = keep;
    if (keep)
        RegistryWriteInteger("Is3D", 1);
    return true;
}

void ToloAppBase::AddMemoryImage(MemoryImage* image) {
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    mMemoryImageSet.insert(image);
}

void ToloAppBase::RemoveMemoryImage(MemoryImage* image) {
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    mMemoryImageSet.erase(image);
}

bool ToloAppBase::IsMainThread() {
    return mPrimaryThreadId == 0 || static_cast<int>(mPlatform->GetCurrentThreadId()) == mPrimaryThreadId;
}

void ToloAppBase::Init() {
    mPrimaryThreadId = static_cast<int>(mPlatform->GetCurrentThreadId());
    if (mShutdown)
        return;
    mPlatform->AppInit();
    if (!mCmdLineParsed)
        DoParseCmdLine();
    DoChangeDir();
    if (mPlatform->IsAlreadyRunning())
        HandleGameAlreadyRunning();
    mPlatform->OpenSettings();
    mTimeLoaded = GetTicks();
    SRand(mTimeLoaded);
    InitPropertiesHook();
    AutoDemoHook();
    InitDemo();
    ReadFromRegistry();
    std::srand(GetTicks());
    PreDisplayHook();
    const TRect<int> screen(0, 0, mWidth, mHeight);
    mWidgetManager->Resize(screen, screen);
    MakeWindow();
    DemoReadDisplayMode();
    if (mSoundManager == nullptr)
        mSoundManager = mPlatform->CreateSoundManager();
    SetSfxVolume(mSfxVolume);
    mMusicInterface = CreateMusicInterface();
    SetMusicVolume(mMusicVolume);
    InitHook();
}

void ToloAppBase::InitDemo() {
    if (mRecordingDemoBuffer) {
        mPlayingDemoBuffer = false;
        if (mDemoRecordNum > 0)
            DemoDoRecNum(mDemoRecordNum);
        return;
    }
    if (!mPlayingDemoBuffer)
        return;
    if (mDemoPlayNum >= 0)
        DemoDoPlayNum(mDemoPlayNum);
    std::string error;
    if (!ReadDemoBuffer(error)) {
        mPlayingDemoBuffer = false;
        Popup(error, false);
        DoExit(kFatalExitCode);
    }
}

void ToloAppBase::MakeWindow() {
    mDeferredEvents.clear();
    const int result = mPlatform->InitDisplay(true);

    if (result == RESULT_OK) {
        mWindowHidden = false;
        SetMinimized(false);
        RehupFocus();
        mPlatform->FinishInitWindow();
        return;
    }
    if (!mIsWindowed && (result == RESULT_EXCLUSIVE_FAIL || result == RESULT_DISPCHANGE_FAIL)) {
        // A forced full screen (after a colour-depth failure) gives way, so that the window is
        // tried once more and a second colour-depth failure ends the program instead of looping.
        mForceWindowed = true;
        mForceFullscreen = false;
        SwitchScreenMode(true);
        return;
    }
    if (mIsWindowed && result == RESULT_INVALID_COLORDEPTH) {
        if (!mForceWindowed) {
            mForceFullscreen = true;
            SwitchScreenMode(false);
        } else {
            Popup(GetString("PLEASE_SET_COLOR_DEPTH", "Please set your desktop color depth to 16 bit."), true);
        }
        return;
    }
    if (result == RESULT_3D_INIT_FAIL || Is3DAccelerated()) {
        Set3DAcclerated(false, true);
        return;
    }
    Popup(DescribeDisplayFailure(result), true);
}

std::string ToloAppBase::DescribeDisplayFailure(int result) {
    // A text of the string table cannot end in a space: the one before the reason is added here.
    std::string text =
        GetString("FAILED_INIT_DIRECTDRAW", kDisplayFailedText) + " " + NativeDisplay::ResultToString(result);
    if (mDisplay != nullptr && !mDisplay->mErrorString.empty())
        text += " " + mDisplay->mErrorString;
    return text;
}

bool ToloAppBase::Is3DAccelerated() { return mDisplay != nullptr && mDisplay->mIs3D; }

void ToloAppBase::Set3DAcclerated(bool on, bool reinit) {
    if (Is3DAccelerated() == on)
        return;
    m3DChanged = true;
    if (mDisplay != nullptr)
        mDisplay->mIs3D = on;
    if (!reinit)
        return;
    const int result = mPlatform->InitDisplay(false);
    if (result == RESULT_OK)
        return;
    if (on) {
        Set3DAcclerated(false, true);
        return;
    }
    Popup(DescribeDisplayFailure(result), true);
}

void ToloAppBase::SwitchScreenMode(bool wantWindowed, bool want3D, bool force) {
    if (mForceFullscreen)
        wantWindowed = false;
    else if (mForceWindowed)
        wantWindowed = true;
    if (wantWindowed == mIsWindowed && !force) {
        Set3DAcclerated(want3D, true);
        return;
    }
    Set3DAcclerated(want3D, false);
    mIsWindowed = wantWindowed;
    MakeWindow();
    if (!mURLPending) {
        mPlatform->ShowWindow(true);
        mPlatform->BringToFront();
    } else {
        mPlatform->ShowWindow(kShowNoActivate);
    }
    mPlatform->HandleNewWindowShowing();
}

void ToloAppBase::SwitchScreenMode(bool wantWindowed) { SwitchScreenMode(wantWindowed, Is3DAccelerated(), false); }

void ToloAppBase::SwitchScreenMode() { SwitchScreenMode(mIsWindowed, Is3DAccelerated(), true); }

void ToloAppBase::Start() {
    if (mShutdown)
        return;
    mInStart = true;
    StartCursorThread();
    if (mAutoStartLoadingThread)
        StartLoadingThread();
    mPlatform->ShowWindow(true);
    mMainLoopRunning = true;
    DoMainLoop();
    EndStart();
}

void ToloAppBase::EndStart() {
    if (!mInStart)
        return;
    mInStart = false;
    ProcessSafeDeleteList();
    mMainLoopRunning = false;
    // The loading thread may still be writing; the settings are saved only once it has ended.
    WaitForLoadingThread();
    PreTerminate();
    WriteToRegistry();
}

void ToloAppBase::Shutdown() {
    if (mPrimaryThreadId != 0 && static_cast<int>(mPlatform->GetCurrentThreadId()) != mPrimaryThreadId) {
        mShutdownRequested.store(true, std::memory_order_release);
        return;
    }
    if (mShutdown)
        return;
    // No update runs after the shut-down, so what other threads queued to say what went wrong
    // (a font that failed while loading, the loading's resource error) is shown first, whether
    // the loading thread asked for the shut-down or the player closed the window.
    ShowErrorsBeforeShutdown();
    // A box's own wait may already have shut the application down.
    if (mShutdown)
        return;
    mShutdown = true;
    mExitToTop = true;
    // The loading thread stops at its next resource once it sees mShutdown; the hook deletes
    // the resources and pictures it loads into, so it goes only once the thread has ended.
    WaitForLoadingThread();
    // A thread that failed after the boxes above were shown has its say now.
    ShowErrorsAtRunEnd();
    ShutdownHook();
    if (mPlayingDemoBuffer) {
        SetMusicVolume(mDemoMusicVolume);
        SetSfxVolume(mDemoSfxVolume);
    }
    if (mCursorThreadHandle != nullptr) {
        mPlatform->WaitForThread(mCursorThreadHandle);
        mCursorThreadHandle = nullptr;
    }
    if (mMusicInterface != nullptr)
        mMusicInterface->StopAllMusic();
    mPlatform->RestoreScreenResolution();
    if (mSettingsRead)
        WriteToRegistry();
    ImageLib::CloseJPEG2000();
}

void ToloAppBase::DoExit(int code) {
    if (LoadingThreadExit::OnLoadingThread())
        throw LoadingThreadExit{code};
    // The loading thread stops at its next resource once it sees mShutdown; the process's
    // static objects are destroyed at the exit, so nothing of ours may still run beside it.
    if (IsMainThread()) {
        mShutdown = true;
        WaitForLoadingThread();
        ShowErrorsAtRunEnd();
        if (mCursorThreadHandle != nullptr) {
            mPlatform->WaitForThread(mCursorThreadHandle);
            mCursorThreadHandle = nullptr;
        }
    }
    mPlatform->HandlePrematureExit();
    std::exit(code);
}

void ToloAppBase::EndOnException(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        // Told on stderr first, which needs no memory.
        std::fputs("Fatal error: out of memory\n", stderr);
        Popup(GetString("OUT_OF_MEMORY", "The game ran out of memory and has to stop."), true);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Fatal error: %s\n", error.what());
        Popup(GetString("UNEXPECTED_ERROR", "The game met an error it cannot go on from: ") + error.what(), true);
    } catch (...) {
        std::fputs("Fatal error: an unknown exception\n", stderr);
        Popup(GetString("UNEXPECTED_ERROR", "The game met an error it cannot go on from: ") + "unknown", true);
    }
    // Popup with its exit never returns.
    std::exit(kFatalExitCode);
}

void ToloAppBase::LoadResourceManifest() {
    if (!mResourceManager->ParseResourcesFile("properties/resources.xml"))
        ShowResourceError(true);
}

void ToloAppBase::ShowResourceError(bool doExit) {
    const std::string text = mResourceManager->GetErrorText();
    if (IsMainThread()) {
        Popup(text, false);
    } else {
        std::lock_guard<std::recursive_mutex> lock(mCritSect);
        mPendingErrorText = text;
    }
    if (doExit)
        DoExit(kFatalExitCode);
}

std::string ToloAppBase::TakePendingErrorText() {
    std::lock_guard<std::recursive_mutex> lock(mCritSect);
    std::string text;
    text.swap(mPendingErrorText);
    return text;
}

bool ToloAppBase::DoChangeDir() {
    if (mStartDirChanged)
        return true;
    mStartDirChanged = true;
    if (ChangeDirHook(mStartDir.c_str()))
        return true;
    return ChangeDir(mStartDir);
}

bool ToloAppBase::ChangeDirHook(const char*) { return false; }

void ToloAppBase::DoInitAppDataFolder() { mPlatform->DoInitAppDataFolder(); }

Font* ToloAppBase::CreateFont(const std::string& face, int pointSize, bool bold, bool italics, bool underline,
                              bool sysFont) {
    return mPlatform->CreateFont(face, pointSize, bold, italics, underline, sysFont);
}

Font* ToloAppBase::CreateSysFont(const std::string& face, int pointSize, bool bold, bool italics, bool underline) {
    return CreateFont(face, pointSize, bold, italics, underline, true);
}

void ToloAppBase::InitHook() {}
void ToloAppBase::ShutdownHook() {}
void ToloAppBase::PreTerminate() {}
void ToloAppBase::PreDisplayHook() {}
void ToloAppBase::AutoDemoHook() {}
void ToloAppBase::InitPropertiesHook() {}
void ToloAppBase::PreDDInterfaceInitHook() {}
void ToloAppBase::PostDDInterfaceInitHook() {}
void ToloAppBase::HandleDropFiles(void*) {}
bool ToloAppBase::FilterDumpInfo(MemoryImage*) { return true; }
void ToloAppBase::LogScreenSaverError(const std::string&) {}
void ToloAppBase::Done3dTesting() {}
void ToloAppBase::OnResize() {}
bool ToloAppBase::AppCanRestore() { return true; }

} // namespace Tolo
