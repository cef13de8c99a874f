// The application object: one per run, reachable through gToloAppBase. It owns the
// platform layer, the widget and resource managers, sound and music, runs start-up, the
// main loop and the loading thread, and keeps the open dialogs.
#pragma once

#include "app/AppFileOperations.h"
#include "app/DemoStream.h"
#include "app/SharedImageEntry.h"
#include "app/platform/WinEvent.h"
#include "core/Buffer.h"
#include "core/PropertyMaps.h"
#include "core/TRect.h"
#include "core/Ticks.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Tolo {

class Platform;
class WidgetManager;
class ResourceManager;
class NativeDisplay;
class SoundManager;
class MusicInterface;
class Dialog;
class Widget;
class Font;
class Buffer;
class MemoryImage;
class NativeImage;
class Image;
class Color;
class SharedImageRef;
class ToloAppBase;
struct HTHREAD_;

// Makes the platform object in the constructor; tests install a scripted platform.
using PlatformFactory = Platform* (*)(ToloAppBase* app);

// The five property maps are the application's own, so the properties reader fills them.
class ToloAppBase : public PropertyMaps {
public:
    // Exit status of every fatal error.
    static constexpr int kFatalExitCode = 1;
    // ShowWindow argument: show without activating.
    static constexpr int kShowNoActivate = 4;

    ToloAppBase();
    // A subclass that can be destroyed while its loading thread runs (without Start, whose
    // EndStart joins it) joins the thread in its own destructor: the thread calls the
    // subclass's LoadingThreadProc.
    virtual ~ToloAppBase();

    ToloAppBase(const ToloAppBase&) = delete;
    ToloAppBase& operator=(const ToloAppBase&) = delete;

    // Null restores the desktop platform. Takes effect for applications made afterwards.
    static void SetPlatformFactory(PlatformFactory factory);

    // Main loop and frame timing
    // One step of the loop's state machine; false when the loop must unwind (mExitToTop).
    // updated (may be null) tells whether the step ran an update.
    virtual bool UpdateAppStep(bool* updated);
    // Steps until one update has run (true) or the loop must unwind (false).
    virtual bool UpdateApp();
    virtual void DoMainLoop();
    // One timing decision: update, draw or sleep. False only when it wanted to sleep and
    // allowSleep is false.
    virtual bool Process(bool allowSleep);
    // Notices a finished loading thread, then runs one update; whether an update ran.
    virtual bool DoUpdateFrames();
    // One fixed update; subclasses extend it and call the base.
    virtual void UpdateFrames();
    virtual void DoUpdateFramesF(float fraction);
    // Draws the dirty widgets and presents them; whether a frame was presented.
    virtual bool DrawDirtyStuff();
    // Presents the screen image (all of it when rect is null).
    virtual void Redraw(TRect<int>* rect);
    // The widget is deleted once the loop has unwound to the depth it was queued at.
    virtual void SafeDeleteWidget(Widget* widget);
    // For a queued widget deleted by someone else first: the queue forgets it.
    void CancelSafeDelete(Widget* widget);
    void ProcessSafeDeleteList();
    // Deletes every queued widget, whatever loop level queued it. Only for the end of the run,
    // when no loop runs any more: an application's destructor calls it once its shut-down is
    // done, so that a widget's destructor that calls into the application finds all of it.
    // The base's destructor calls it again for what is queued after that.
    void DeleteQueuedWidgets();
    void UpdateFTimeAcc();
    // Whether a pending draw waits: on the 3D screen, or with mPaceFramesToDisplay on either,
    // less than a display frame has passed since the last one was presented.
    bool FrameDueLater();
    // Drops the owed time; relax also drops what the next second of updates would owe.
    void ClearUpdateBacklog(bool relax);

    // Window events and focus
    // Filters and queues one window event. True means the event is fully handled and the
    // operating system must not act on it; then *result (when given) is set to 0.
    virtual bool HandleWinEvent(WinEventType type, int param, int x, int y, int* result);
    // Dispatches the first queued event (singleEvent) or all; whether events remain queued.
    bool ProcessDeferredMessages(bool singleEvent);
    void RehupFocus();
    void SetMinimized(bool minimized);
    void ClearKeysDown();
    virtual void GotFocus();
    virtual void LostFocus();
    virtual bool IsAltKeyUsed(int key);
    // The built-in debug keys; true when the key was consumed.
    virtual bool DebugKeyDown(int key);
    // Called at queue time for key-down events; true consumes the key (not queued).
    virtual bool DebugKeyDownAsync(int key, bool ctrlDown, bool altDown);
    // Called at queue time for a close request.
    virtual void CloseRequestAsync();
    virtual void HandleNotifyGameMessage(int type, int param);
    virtual void HandleGameAlreadyRunning();
    void CopyToClipboard(const std::string& text);
    std::string GetClipboard();
    void SetWindowTitle(const std::string& title);
    virtual bool OpenURL(const std::string& url, bool shutdownAfter);
    virtual void URLOpenFailed(const std::string& url);
    virtual void URLOpenSucceeded(const std::string& url);
    virtual void SEHOccured();
    virtual std::string GetGameSEHInfo();
    virtual void GetSEHWebParams(std::map<std::string, std::string>* params);
    virtual std::string NotifyCrashHook();

    // Start-up and shut-down
    virtual void Init();
    virtual void Start();
    void EndStart();
    // Shuts down once, after showing the boxes other threads queued; from another thread it
    // only asks the main loop to do it.
    virtual void Shutdown();
    // Ends the process with code; does not return. On the main thread the loading thread is
    // told to stop and waited for first; on the loading thread the exit is handed to the main
    // thread, which shows what that thread queued and then ends the process.
    [[noreturn]] void DoExit(int code);
    // Ends the run through the fatal-error box (Popup) with the fatal status, for an
    // exception that escaped it (running out of memory among them); told on stderr first.
    [[noreturn]] void EndOnException(std::exception_ptr failure);
    virtual void MakeWindow();
    void LoadResourceManifest();
    // Shows the resource manager's error text (stored for the main loop when called on
    // another thread); with doExit the process then ends with the fatal status.
    void ShowResourceError(bool doExit);
    // The error text stored by another thread, emptied.
    std::string TakePendingErrorText();
    bool DoChangeDir();
    void DoInitAppDataFolder();
    // The caller owns the font.
    Font* CreateFont(const std::string& face, int pointSize, bool bold, bool italics, bool underline, bool sysFont);
    Font* CreateSysFont(const std::string& face, int pointSize, bool bold, bool italics, bool underline);
    // The main thread ran Init; before Init every thread counts as the main thread.
    bool IsMainThread();

    // Hooks for the game; empty in the base.
    virtual void InitPropertiesHook();
    virtual void AutoDemoHook();
    virtual void PreDisplayHook();
    virtual void InitHook();
    virtual void ShutdownHook();
    virtual void PreTerminate();
    // True when the hook changed the folder itself.
    virtual bool ChangeDirHook(const char* dir);
    virtual void DoParseCmdLine();
    virtual MusicInterface* CreateMusicInterface();
    // Run by Platform::InitDisplay before and after the display is made.
    virtual void PreDDInterfaceInitHook();
    virtual void PostDDInterfaceInitHook();
    virtual void HandleDropFiles(void* files);
    // Whether an image belongs in the image-memory report; nothing calls it.
    virtual bool FilterDumpInfo(MemoryImage* image);
    virtual void LogScreenSaverError(const std::string& text);
    virtual void Done3dTesting();
    virtual void OnResize();
    virtual bool AppCanRestore();
    // Demo playback reads its file here; false with an error text when it cannot.
    virtual bool ReadDemoBuffer(std::string& error);

    // Loading thread
    void StartLoadingThread();
    void StartCursorThread();
    void WaitForLoadingThread();
    virtual void LoadingThreadProc();
    // Runs on the main thread once the loading thread has finished.
    virtual void LoadingThreadCompleted();
    // On the main thread: notices a finished loading thread once; true when it did now.
    bool CheckLoadingThreadCompleted();
    double GetLoadingThreadProgress();

    // Dialogs and message boxes
    virtual Dialog* NewDialog(int id, bool modal, const std::string& title, const std::string& header,
                              const std::string& footer, int buttonMode);
    virtual Dialog* DoDialog(int id, bool modal, const std::string& title, const std::string& header,
                             const std::string& footer, int buttonMode);
    virtual Dialog* GetDialog(int id);
    virtual void AddDialog(int id, Dialog* dialog);
    virtual void AddDialog(Dialog* dialog);
    virtual bool KillDialog(int id, bool removeWidget, bool deleteWidget);
    virtual bool KillDialog(int id);
    virtual bool KillDialog(Dialog* dialog);
    virtual int GetDialogCount();
    virtual void ModalOpen();
    virtual void ModalClose();
    // The application's own button side; dialog buttons arrive here as id + 2000 / id + 3000.
    virtual void ButtonPress(int id);
    virtual void ButtonDepress(int id);
    virtual void DialogButtonPress(int dialogId, int buttonId);
    virtual void DialogButtonDepress(int dialogId, int buttonId);
    virtual void BeginPopup();
    virtual void EndPopup();
    virtual int MsgBox(const std::string& text, const std::string& title, int flags);
    virtual int MsgBox(const std::wstring& text, const std::wstring& title, int flags);
    // The fatal-error box; with doExit the process then ends with the fatal status (and the
    // box shows even once the shut-down has begun, which leaves the other boxes out).
    virtual void Popup(const std::string& text, bool doExit);
    virtual void Popup(const std::wstring& text, bool doExit);
    // A box that is not fatal: shown at once on the main thread; from another thread it
    // waits for the main loop, which owns the message boxes.
    void PopupOnMainThread(const std::string& text);
    // On the main thread: shows the boxes other threads queued, oldest first.
    void ShowQueuedPopups();
    // On the main thread, before shutting down: the queued boxes, then the resource error
    // another thread stored.
    void ShowErrorsBeforeShutdown();
    // On the main thread, once the loading thread has ended and the run ends: what it queued
    // or stored since, shown even when the shut-down has begun.
    void ShowErrorsAtRunEnd();
    // The fatal-error box with text, on the main thread.
    void ShowErrorBox(const std::string& text);

    // Images and cursors
    // Registry of live software images, under mCritSect (the loading thread makes images
    // too). Dropping an image's textures is left to the image: the display lies above here.
    void AddMemoryImage(MemoryImage* image);
    void RemoveMemoryImage(MemoryImage* image);
    virtual void EnforceCursor();
    // Writes "_pal.txt": the memory software images hold, palettised and not, largest first.
    virtual void DumpPalInfo();
    // Deletes the images of entries nobody references any more.
    void CleanSharedImages();
    // A display-native image of the file (owned by the caller), or null when it cannot be read.
    NativeImage* GetImage(const std::string& path, bool commitBits);
    // The table's entry for (file, variant), letter case ignored; a file starting with '!'
    // gets a blank image. The image is loaded outside the lock: it stays null meanwhile.
    SharedImageRef GetSharedImage(const std::string& file, const std::string& variant, bool* isNew);
    NativeImage* CreateNativeImage();
    // Display data of every registered image, dropped before a display is made and
    // rebuilt after.
    void ReInitImages();
    void DeleteNativeImageData();
    void DeleteExtraImageData();
    void Remove3DData(MemoryImage* image);
    bool Is3DAccelerationSupported();
    bool Is3DAccelerationRecommended();

    void SetCursor(int number);
    void SetCursorConditional(int number);
    int GetCursor();
    // Ignored unless 0 <= number < kNumCursors.
    void SetCursorImage(int number, Image* image);
    void EnableCustomCursors(bool enabled);
    void SetCursorPos(int x, int y, bool onlyWhenFocused);

    // Image services for game code. Each new image comes from the platform, starts
    // transparent black and belongs to the caller. Pixel words are 0xAARRGGBB; an HSL word
    // holds hue, saturation and lightness from the low byte up and keeps the alpha on top.
    // Scales each channel (alpha too) by the colour's component: by n/256 while no component
    // passes 255, else by n/255 held at 255, so components above 255 brighten.
    void ColorizeImage(Image* image, const Color& color);
    MemoryImage* CreateColorizedImage(Image* image, const Color& color);
    // rect may reach outside the image; that part stays transparent.
    MemoryImage* CopyImage(Image* image, const TRect<int>& rect);
    MemoryImage* CopyImage(Image* image);
    void MirrorImage(Image* image);
    void FlipImage(Image* image);
    // Turns the hue by delta/256 of a full turn; negative deltas count from the top.
    void RotateImageHue(MemoryImage* image, int delta);
    std::uint32_t HSLToRGB(int h, int s, int l);
    std::uint32_t RGBToHSL(int r, int g, int b);
    void HSLToRGB(const std::uint32_t* src, std::uint32_t* dst, int count);
    void RGBToHSL(const std::uint32_t* src, std::uint32_t* dst, int count);
    // rect1 of image1 blended toward the same-sized area of image2 at rect2's origin: 0 gives
    // image1, 1 image2. Null when a rectangle leaves its image or rect2 is smaller than rect1.
    MemoryImage* CreateCrossfadeImage(Image* image1, const TRect<int>& rect1, Image* image2, const TRect<int>& rect2,
                                      double fraction);
    // Build an image's drawing caches now, so that its first draw does not.
    void PrecacheAdditive(MemoryImage* image);
    void PrecacheAlpha(MemoryImage* image);
    void PrecacheNative(MemoryImage* image);

    // Screen mode and 3D
    virtual void SwitchScreenMode(bool wantWindowed, bool want3D, bool force);
    virtual void SwitchScreenMode(bool wantWindowed);
    virtual void SwitchScreenMode();
    virtual void Set3DAcclerated(bool on, bool reinit);
    virtual bool Is3DAccelerated();

    // Properties, settings and volume
    // Reads a properties file into the maps. A missing file is an error only when required;
    // errors are shown in a box and give false.
    bool LoadProperties(const std::string& path, bool required, bool checkSig, bool notInDemo);
    bool LoadProperties();
    std::string GetString(const std::string& name, const std::string& defaultValue);
    std::string GetString(const std::string& name);
    int GetInteger(const std::string& name, int defaultValue);
    int GetInteger(const std::string& name);
    bool GetBoolean(const std::string& name, bool defaultValue);
    bool GetBoolean(const std::string& name);
    double GetDouble(const std::string& name, double defaultValue);
    double GetDouble(const std::string& name);
    std::vector<std::string> GetStringVector(const std::string& name);
    // True when fileName + ".sig" holds the keyed digest of data.
    virtual bool CheckSignature(const Buffer& data, const std::string& fileName);

    // The settings store below "SOFTWARE\" + mRegistryKey. A value name "a\b" names the value
    // b in the subkey a. Every wrapper is false while mRegistryKey is empty.
    bool RegistryWrite(const std::string& valueName, unsigned long type, const unsigned char* data,
                       unsigned long length);
    // On entry *length is the capacity of data.
    bool RegistryRead(const std::string& valueName, unsigned long* type, unsigned char* data, unsigned long* length);
    void RegistryEraseValue(const std::string& valueName);
    bool RegistryEraseKey(const std::string& keyName);
    bool RegistryGetSubKeys(const std::string& keyName, std::vector<std::string>* names);
    bool RegistryWriteInteger(const std::string& valueName, int value);
    bool RegistryWriteBoolean(const std::string& valueName, bool value);
    bool RegistryWriteString(const std::string& valueName, const std::string& value);
    bool RegistryWriteData(const std::string& valueName, const unsigned char* data, unsigned long length);
    bool RegistryReadInteger(const std::string& valueName, int* value);
    bool RegistryReadBoolean(const std::string& valueName, bool* value);
    bool RegistryReadString(const std::string& valueName, std::string* value);
    // On entry *length is the capacity of data.
    bool RegistryReadData(const std::string& valueName, unsigned char* data, unsigned long* length);
    virtual void WriteToRegistry();
    virtual void ReadFromRegistry();

    virtual double GetMusicVolume();
    virtual double GetSfxVolume();
    virtual bool IsMuted();
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void Mute(bool autoMute);
    virtual void Unmute(bool autoMute);
    // One-shot sounds: not looping, released when done.
    virtual void PlaySample(int id);
    virtual void PlaySample(int id, int pan);

    // Command line
    // Options for applications made afterwards, in place of the platform's command line
    // (program path first, as the platform would give it). Empty restores the platform's.
    static void SetCommandLineForTesting(const std::string& line);
    virtual void ParseCmdLine(const std::string& text);
    // The base options; an unknown name is a fatal error.
    virtual void HandleCmdLineParam(const std::string& name, const std::string& value);
    bool mIsScreenSaver = false;
    // Demo numbers from "-playnum" and "-recnum"; -1 when not given.
    int mDemoRecordNum = -1;
    int mDemoPlayNum = -1;

    // Identity and paths.
    std::string mCompanyName;
    std::string mCompanyFullName;
    std::string mProductName = "Product";
    std::string mWindowTitle = "ToloApp";
    std::string mRegistryKey;
    std::string mStartDir;
    bool mStartDirChanged = false;
    std::string mProductVersion;
    unsigned mTimeLoaded = 0;

    // Owned objects. The lock guards the shared-image table, the set of live memory images
    // and the error text stored by another thread.
    // Recursive: holders call on into code that takes it again.
    std::recursive_mutex mCritSect;
    std::set<MemoryImage*> mMemoryImageSet; // not owned
    // Keys are upper-cased (file, variant); the table owns the images.
    std::map<std::pair<std::string, std::string>, SharedImage> mSharedImageMap;
    Platform* mPlatform = nullptr;
    WidgetManager* mWidgetManager = nullptr;
    ResourceManager* mResourceManager = nullptr;
    NativeDisplay* mDisplay = nullptr;
    SoundManager* mSoundManager = nullptr;
    MusicInterface* mMusicInterface = nullptr;

    // Window and display.
    int mWidth = 640;
    int mHeight = 480;
    bool mIsWindowed = true;
    bool mPhysWindowed = true;
    bool mForceFullscreen = false;
    bool mForceWindowed = false;
    bool mRedrawAllWhenDirty = false;
    int mPreferredX = -1;
    int mPreferredY = -1;
    bool mDefault3D = false;
    // With 3D on only by that default (no stored choice), an OpenGL driver that rasterises
    // on the processor is given up at start-up for the software path (see InitDisplay).
    bool mSoftwareOverSoftwareOpenGL = false;
    // Software frames too are presented at most once per display frame (the desktop window,
    // whose screen shows no more); off, the software path draws after every update.
    bool mPaceFramesToDisplay = false;
    bool m3DChanged = false;
    bool mBlackBars = true;
    bool mCustomCursorsEnabled = false;
    // Cursor numbers 0..12 (12: the game's image only); the images are not owned.
    static constexpr int kNumCursors = 13;
    static constexpr int kCursorInvisible = 11;
    static constexpr int kCursorImageOnly = 12;
    static constexpr int kCursorNo = 4;
    int mCursorNum = 0;
    Image* mCursorImages[kNumCursors] = {};
    // Entry i = min(i, 255): the software additive drawers add channels through it.
    static constexpr int kAdditiveClampTableSize = 512;
    unsigned char mAdditiveClampTable[kAdditiveClampTableSize] = {};

    // Run state. Flags another thread reads or sets are atomic.
    int mPrimaryThreadId = 0;
    bool mCmdLineParsed = false;
    bool mInStart = false;
    bool mMainLoopRunning = false;
    std::atomic<bool> mShutdown{false};
    bool mExitToTop = false;
    std::atomic<bool> mShutdownRequested{false};
    // Guarded by mCritSect.
    std::string mPendingErrorText;
    bool mSettingsRead = false;

    // Loading thread and cursor thread.
    HTHREAD_* mLoadingThreadHandle = nullptr;
    HTHREAD_* mCursorThreadHandle = nullptr;
    bool mAutoStartLoadingThread = true;
    bool mLoadingThreadStarted = false;
    std::atomic<bool> mLoadingThreadCompleted{false};
    // What ended the loading thread before its end, for the main thread to carry out once it
    // has joined the thread: an exception that escaped it, or the code of an exit asked for
    // on it (-1: none). Guarded by mCritSect.
    std::exception_ptr mLoadingThreadFailure;
    int mLoadingThreadExitCode = -1;
    bool mLoaded = false;
    std::atomic<bool> mYieldMainThread{false};
    std::atomic<int> mNumLoadingThreadTasks{0};
    std::atomic<int> mCompletedLoadingThreadTasks{0};

    // Dialogs.
    std::map<int, Dialog*> mDialogMap;
    std::list<Dialog*> mDialogList;

    // Shared images: set when a reference count fell to 0 (from any thread).
    std::atomic<bool> mCleanSharedImages{false};
    // Boxes queued by other threads for the main loop. Guarded by mCritSect.
    std::vector<std::string> mQueuedPopups;

    // Volume.
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    bool mPauseMusicOnMute = false;

    // Events and focus.
    std::list<WinEvent> mDeferredEvents;
    bool mActive = false;
    bool mMinimized = false;
    bool mWindowHidden = false;
    bool mHasFocus = false;
    bool mCtrlDown = false;
    bool mAltDown = false;
    // Edit fields accept typed characters 128 to 255 while set.
    bool mAllowHighChars = true;
    // A system popup is shown in full screen; window events are dropped meanwhile.
    bool mPopupOpen = false;

    // Main loop and frame timing
    struct WidgetSafeDeleteInfo {
        int mUpdateAppDepth = 0;
        Widget* mWidget = nullptr;
    };

    int mFrameTime = kDefaultFrameTimeMs;
    double mUpdateMultiplier = 1.0;
    int mUpdateCount = 0;
    // 0 dispatch events, 1 decide, 2 an update just ran, 3 pass finished.
    int mUpdateAppState = 0;
    int mUpdateAppDepth = 0;
    double mUpdateFTimeAcc = 0.0;
    unsigned mLastTimeCheck = 0;
    int mRelaxUpdateBacklogMs = 0;
    int mNonDrawCount = 0;
    bool mHasPendingDraw = true;
    bool mLastDrawWasEmpty = false;
    bool mDrawing = false;
    unsigned mLastDrawTick = GetAccurateTime();
    unsigned mNextDrawTick = GetAccurateTime();
    bool mWaitForVSync = false;
    bool mShowFPS = false;
    int mFPSMode = 0;
    std::list<WidgetSafeDeleteInfo> mSafeDeleteList;

    // Window events and focus
    bool mMuteOnLostFocus = true;
    bool mDebugKeysEnabled = false;
    bool mMouseIn = false;
    bool mOnlyOneInstance = true;
    bool mCrashed = false;
    bool mURLPending = false;
    std::string mPendingURL;
    unsigned mPendingURLTick = 0;
    bool mShutdownAfterURL = false;

    static constexpr int kDefaultFrameTimeMs = 10;
    bool mCursorPresentRequest = false;
    bool mUserClosed = false;
    unsigned mStartTick = GetTicks();

    // Demo.
    bool mRecordingDemoBuffer = false;
    bool mPlayingDemoBuffer = false;
    std::string mDemoFilePrefix = "toloapp";
    std::string mDemoFileName;
    // The volumes in effect when playback began, restored at shut-down.
    double mDemoMusicVolume = 0.85;
    double mDemoSfxVolume = 0.85;

    // Demo recording and playback
    // The stream's time part for a command at mUpdateCount.
    void WriteDemoTimingBlock();
    // Reads the next command header when needed; whether that command is due now.
    bool PrepareDemoCommand(bool required);
    // Runs every command due at this update (playback only).
    void ProcessDemo();
    // Records one dispatched window event.
    void DemoRecordWindowMessage(WinEventType type, int param, int x, int y);
    // Recording stores the value; playback (before the user closed) replaces it.
    void DemoSyncBuffer(Buffer* buffer);
    void DemoSyncInt(int* value);
    void DemoSyncBool(bool* value);
    void DemoSyncString(std::string* value);
    // Order markers in the stream: stored when recording, skipped when playing.
    void DemoAssertIntEqual(int value);
    void DemoAssertStringEqual(const std::string& value);
    // After each display set-up.
    void DemoSyncRefreshRate();
    void DemoAddMarker(const std::string& name);
    // The keys that steer playback.
    void HandleDemoKeyPress(char key);
    // Writes the recording (only while recording); the destructor calls it.
    void WriteDemoBuffer();
    void DemoDoRecNum(int n);
    void DemoDoPlayNum(int n);
    // This platform keeps no numbered demo files: the stubs below answer 0, false or nothing.
    int GetMaxDemoFileNum(const std::string& prefix, int n, bool forRecording);
    int ListDemoMarkers();
    int DemoJumpToTime();
    void DemoRegisterHandle(void* handle);
    void DemoWaitForHandle(void* handle);
    bool DemoCheckHandle(void* handle);
    // Playback answers the demo-aware operations from the stream (until the user closes).
    bool DemoIsReplaying() const { return mPlayingDemoBuffer && !mUserClosed; }
    // Init, after the window is made: the first recorded display mode.
    void DemoReadDisplayMode();
    // DoUpdateFrames while playing: loading completion from the demo; true holds the update.
    bool DemoHoldsUpdate();
    // A command recorded at the current update may still be unplayed: one is read and due,
    // or the next header, which may be due as well, is still unread.
    bool DemoCommandsLeftAtThisUpdate() const;
    // Runs the live loading completion once the demo has passed the recorded one; false while
    // the live loading thread is still behind.
    bool DemoCatchUpLoading();
    void DemoRecordLoadingComplete();
    // The timer noticed the pointer entering or leaving the window.
    void DemoRecordMouseIn(bool in);
    // Process: the run-to and step keys' updates back to back; false when none is pending.
    bool ProcessDemoFastForward();
    // The settings store through the demo: live does the real operation. Recording stores
    // its result, playback answers from the stream, after the user closed it reports success.
    // An operation whose only result is success: run live (and recorded), or replayed.
    bool DemoSyncSuccess(int kind, const std::function<bool()>& live);
    bool DemoRegistryWrite(const std::function<bool()>& live);
    bool DemoRegistryEraseKey(const std::function<bool()>& live);
    // *length is the capacity of data on entry.
    bool DemoRegistryRead(const std::function<bool(unsigned long*, unsigned char*, unsigned long*)>& live,
                          unsigned long* type, unsigned char* data, unsigned long* length);
    bool DemoRegistryGetSubKeys(const std::function<bool(std::vector<std::string>*)>& live,
                                std::vector<std::string>* names);

    // The demo file's name (the same string as mDemoFileName).
    std::string& mDemoFilePath = mDemoFileName;
    Buffer mDemoStream;
    int mDemoTotalUpdates = 0;
    int mDemoMouseX = 0;
    int mDemoMouseY = 0;
    int mDemoCmdUpdate = 0;
    bool mDemoReadNext = true;
    bool mDemoShortCmd = false;
    int mDemoCmd = 0;
    bool mDemoLoadDone = false;
    std::list<Demo::Marker> mDemoMarkers;
    int mDemoRunTo = 0;
    bool mDemoRunToMarker = false;
    bool mDemoStepOnce = false;
    bool mDemoPaused = false;
    bool mDemoFastForwardMuted = false;
    unsigned mDemoFastForwardDrawTick = 0;
    int mDisplayRefreshRate = 100;
    // The display had to move its refresh rate into range: vertical-sync timing is unusable.
    bool mVSyncBroken = false;

    // File operations
    // Demo-aware: recorded while recording, answered from the demo while playing.
    bool WriteBytesToFile(const std::string& path, const unsigned char* data, unsigned long length);
    bool WriteBufferToFile(const std::string& path, const Buffer* buffer);
    // A file of more than maxBytes is not read (false), as one that cannot be read.
    bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool dontWriteToDemo = false,
                            size_t maxBytes = SIZE_MAX);
    bool FileExists(const std::string& path);
    bool EraseFile(const std::string& path);
    // Lets the core's readers (path files) reach the operations above.
    AppFileOperations mFileOperations{this};

private:
    // Main loop and frame timing
    bool DrawAndPresent();
    void UpdateFPSOverlay();
    unsigned mPeriodicTick = 0;
    unsigned mRedrawRetryTick = 0;

    // Window events and focus
    void DispatchWinEvent(const WinEvent& event);
    void DispatchMouseEvent(const WinEvent& event);
    void DispatchKeyDown(const WinEvent& event);
    void NoteMouseIn();

    static unsigned LoadingThreadProcStub(void* app);
    static unsigned CursorThreadProcStub(void* app);
    // On the loading thread, as it ends early: keeps what ended it and asks the main loop to
    // shut down.
    void HandLoadingThreadEnd(std::exception_ptr failure, int exitCode);
    // On the main thread, once the loading thread is joined: carries out what ended it early.
    void EndIfLoadingThreadEndedEarly();
    void InitDemo();
    // True when the player was asked whether to keep 3D.
    bool Confirm3DChoice();
    // The box text for a display that cannot start: the string table's words, the display
    // result's name and the display's own error text.
    std::string DescribeDisplayFailure(int result);
    std::string RegistryKeyPath() const;
};

extern ToloAppBase* gToloAppBase;

} // namespace Tolo
