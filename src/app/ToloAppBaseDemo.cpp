// Demo playback: the commands due at each update, loading completion and fast-forward,
// the playback keys, the demo file and its name.
#include "app/ToloAppBase.h"

#include "app/DebugOverlay.h"
#include "app/DemoPlayback.h"
#include "app/DemoStream.h"
#include "app/audio/SoundManager.h"
#include "core/FileOperations.h"
#include "core/MTRand.h"
#include "core/ToloCommon.h"
#include "ui/widgets/WidgetManager.h"

#include <cstdio>

namespace Tolo {

namespace {

// Playback speed keys multiply or divide by this.
constexpr double kSpeedStep = 1.5;
// A fast-forward shows a frame at most this often.
constexpr unsigned kFastForwardDrawMs = 1000;
constexpr int kDefaultRecordNum = 5;
constexpr char kDemoExtension[] = ".dmo";

struct RunToKey {
    char mKey;
    int mMsBeforeEnd;
};
// Keys that run on to a point before the end of the demo.
constexpr RunToKey kRunToKeys[] = {
    {'0', 0}, {'4', 120000}, {'5', 90000}, {'6', 60000}, {'7', 30000}, {'8', 10000}, {'9', 5000},
};

bool FastForwardPending(const ToloAppBase& app) { return app.mDemoRunToMarker || app.mUpdateCount < app.mDemoRunTo; }

} // namespace

void ToloAppBase::ProcessDemo() {
    if (!mPlayingDemoBuffer)
        return;
    while (DemoCommandsLeftAtThisUpdate()) {
        // The recording ran the loading completion right after its command, so whatever that
        // completion recorded comes next: no further command is read before it has run here.
        if (!DemoCatchUpLoading())
            return;
        if (!PrepareDemoCommand(true))
            return; // runs at its own update
        mDemoReadNext = true;

        if (mDemoShortCmd) {
            if (mDemoCmd == Demo::SHORT_MOUSE_MOVE) {
                mDemoMouseX += mDemoStream.ReadNumBits(Demo::kRelativeMoveBits, true);
                mDemoMouseY += mDemoStream.ReadNumBits(Demo::kRelativeMoveBits, true);
                mWidgetManager->MouseMove(mDemoMouseX, mDemoMouseY);
            } else {
                const bool down = mDemoStream.ReadNumBits(1, false) != 0;
                const int count = mDemoStream.ReadNumBits(Demo::kClickCountBits, true);
                if (down)
                    mWidgetManager->MouseDown(mDemoMouseX, mDemoMouseY, count);
                else
                    mWidgetManager->MouseUp(mDemoMouseX, mDemoMouseY, count);
            }
            continue;
        }

        switch (mDemoCmd) {
        case Demo::LONG_MOUSE_POSITION:
            mDemoMouseX = mDemoStream.ReadNumBits(Demo::kAbsolutePositionBits, false);
            mDemoMouseY = mDemoStream.ReadNumBits(Demo::kAbsolutePositionBits, false);
            mWidgetManager->MouseMove(mDemoMouseX, mDemoMouseY);
            break;
        case Demo::LONG_INPUT_FOCUS:
            mActive = mDemoStream.ReadNumBits(1, false) != 0;
            RehupFocus();
            if (mActive && !mPhysWindowed)
                mWidgetManager->MarkAllDirty();
            if (mURLPending && !mActive)
                URLOpenSucceeded(mPendingURL);
            break;
        case Demo::LONG_APP_ACTIVE:
            SetMinimized(mDemoStream.ReadBoolean());
            break;
        case Demo::LONG_KEY_DOWN:
            mWidgetManager->KeyDown(static_cast<KeyCode>(mDemoStream.ReadNumBits(Demo::kKeyBits, false)));
            break;
        case Demo::LONG_KEY_UP:
            mWidgetManager->KeyUp(static_cast<KeyCode>(mDemoStream.ReadNumBits(Demo::kKeyBits, false)));
            break;
        case Demo::LONG_KEY_CHAR: {
            const bool wide = mDemoStream.ReadNumBits(1, false) != 0;
            const int value = mDemoStream.ReadNumBits(wide ? Demo::kWideCharBits : Demo::kCharBits, false);
            mWidgetManager->KeyChar(static_cast<char>(static_cast<signed char>(value)));
            break;
        }
        case Demo::LONG_CLOSE:
            Shutdown();
            break;
        case Demo::LONG_MOUSE_ENTER:
            mMouseIn = true;
            EnforceCursor();
            break;
        case Demo::LONG_MOUSE_EXIT:
            mWidgetManager->MouseExit(mDemoMouseX, mDemoMouseY);
            mMouseIn = false;
            EnforceCursor();
            break;
        case Demo::LONG_LOADING_COMPLETE:
            mDemoLoadDone = true;
            break;
        case Demo::LONG_MOUSE_WHEEL:
            mWidgetManager->MouseWheel(mDemoStream.ReadNumBits(Demo::kWheelBits, true));
            break;
        case Demo::LONG_REFRESH_RATE:
            mIsWindowed = mDemoStream.ReadBoolean();
            mDisplayRefreshRate = mDemoStream.ReadByte();
            break;
        default: {
            // A recorded result met here was not asked for again in recording order; its
            // payload is skipped so the commands after it still line up.
            Demo::CommandHeader header;
            header.mShort = false;
            header.mNumber = mDemoCmd;
            Demo::SkipPayload(mDemoStream, header);
            break;
        }
        }
    }
}

bool ToloAppBase::DemoCatchUpLoading() {
    if (mDemoLoadDone && !mLoaded && mLoadingThreadCompleted.load(std::memory_order_acquire))
        CheckLoadingThreadCompleted();
    return mLoaded || !mDemoLoadDone;
}

bool ToloAppBase::DemoCommandsLeftAtThisUpdate() const {
    // A header read ahead is run when due even with nothing left after it.
    return !mShutdown && mUpdateCount == mDemoCmdUpdate && (!mDemoReadNext || Demo::HasCommandLeft(mDemoStream));
}

bool ToloAppBase::DemoHoldsUpdate() {
    // The live loading may have ended anywhere in this pass: after the loop's own ProcessDemo
    // stopped at the recorded loading command, or with that command the last of the stream.
    DemoCatchUpLoading();
    // Everything recorded at this update ran before it in the recording. Letting the update
    // run with a header still unread at this count would leave playback a whole update
    // behind for good, since commands are only read while their count is the current one.
    ProcessDemo();
    return mDemoLoadDone != mLoaded || DemoCommandsLeftAtThisUpdate();
}

bool ToloAppBase::ProcessDemoFastForward() {
    if (!mPlayingDemoBuffer)
        return false;
    const auto endWhenReached = [this] {
        if (FastForwardPending(*this))
            return;
        if (mDemoFastForwardMuted) {
            if (mSoundManager != nullptr)
                mSoundManager->StopAllSounds();
            Unmute(true);
            mDemoFastForwardMuted = false;
        }
        mDemoStepOnce = false;
    };
    if (!FastForwardPending(*this)) {
        endWhenReached();
        return false;
    }
    if (!mDemoFastForwardMuted) {
        Mute(true);
        mDemoFastForwardMuted = true;
    }
    while (FastForwardPending(*this) && !mShutdown) {
        mLastTimeCheck = GetAccurateTime();
        mUpdateFTimeAcc = 0.0;
        if (!DoUpdateFrames())
            break;
        ProcessSafeDeleteList();
        DoUpdateFramesF(1.0f);
        ProcessSafeDeleteList();
        const unsigned now = GetTicks();
        // A single step shows its frame at once.
        if (now - mDemoFastForwardDrawTick >= kFastForwardDrawMs || (mDemoStepOnce && !FastForwardPending(*this))) {
            mDemoFastForwardDrawTick = now;
            DrawDirtyStuff();
            break;
        }
    }
    endWhenReached();
    mUpdateAppState = 3;
    return true;
}

void ToloAppBase::DemoAddMarker(const std::string& name) {
    if (mRecordingDemoBuffer)
        mDemoMarkers.emplace_back(name, mUpdateCount);
    else if (mPlayingDemoBuffer)
        mDemoRunToMarker = false;
}

void ToloAppBase::HandleDemoKeyPress(char key) {
    for (const RunToKey& runTo : kRunToKeys) {
        if (key == runTo.mKey) {
            mDemoRunTo = mDemoTotalUpdates - runTo.mMsBeforeEnd / mFrameTime;
            return;
        }
    }
    switch (key) {
    case '+':
        mUpdateMultiplier *= kSpeedStep;
        break;
    case '-':
        mUpdateMultiplier /= kSpeedStep;
        break;
    case '=':
        mUpdateMultiplier = 1.0;
        break;
    case 'm':
    case 'M':
        mDemoRunToMarker = true;
        break;
    case 'n':
    case 'N':
        mDemoStepOnce = true;
        mDemoRunTo = mUpdateCount + 1;
        break;
    case 'p':
    case 'P':
        mDemoPaused = !mDemoPaused;
        mLastTimeCheck = GetAccurateTime();
        mUpdateFTimeAcc = 0.0;
        break;
    case 's':
    case 'S':
        ToggleDemoSoundVolume();
        break;
    default:
        break;
    }
}

void ToloAppBase::WriteDemoBuffer() {
    if (!mRecordingDemoBuffer)
        return;
    Demo::File file;
    file.mSeed = mTimeLoaded;
    file.mProductVersion = mProductVersion;
    file.mMarkers.assign(mDemoMarkers.begin(), mDemoMarkers.end());
    file.mTotalUpdates = mUpdateCount;
    file.mStream = mDemoStream.mData;
    const std::vector<unsigned char> bytes = Demo::BuildFile(file);
    // A recording that cannot be written is lost without a word: the run itself is over.
    FileOperations::WriteFileDirect(mDemoFilePath, bytes.data(), bytes.size());
}

bool ToloAppBase::ReadDemoBuffer(std::string& error) {
    Buffer contents;
    if (!FileOperations::ReadFileDirect(mDemoFilePath, &contents)) {
        error = "Demo file not found: " + mDemoFilePath;
        return false;
    }
    Demo::File file;
    const bool ok = Demo::ParseFile(contents.GetDataPtr(), static_cast<size_t>(contents.GetDataLen()), mProductVersion,
                                    &file, &error);
    if (file.mSeedRead) {
        mTimeLoaded = file.mSeed;
        SRand(mTimeLoaded);
    }
    if (!ok)
        return false;
    mDemoMarkers.assign(file.mMarkers.begin(), file.mMarkers.end());
    mDemoTotalUpdates = file.mTotalUpdates;
    mDemoStream.Clear();
    mDemoStream.SetData(file.mStream);
    mDemoStream.SeekFront();
    return true;
}

void ToloAppBase::DemoDoRecNum(int n) {
    if (n < 1)
        n = kDefaultRecordNum;
    const int k = GetMaxDemoFileNum(mDemoFilePrefix, n, true) + 1;
    mDemoFilePath = mDemoFilePrefix + StrFormat("%d", k) + kDemoExtension;
    if (mDemoFilePath.size() < 2 || !IsRootedPath(mDemoFilePath))
        mDemoFilePath = GetAppDataFolder() + mDemoFilePath;
}

void ToloAppBase::DemoDoPlayNum(int n) {
    if (n < 0)
        n = 0;
    mDemoFilePath = GetAppDataFolder() + mDemoFilePrefix +
                    StrFormat("%d", GetMaxDemoFileNum(mDemoFilePrefix, n, false) - n) + kDemoExtension;
}

int ToloAppBase::GetMaxDemoFileNum(const std::string&, int, bool) { return 0; }

int ToloAppBase::ListDemoMarkers() { return 0; }

int ToloAppBase::DemoJumpToTime() { return 0; }

void ToloAppBase::DemoRegisterHandle(void*) {}

void ToloAppBase::DemoWaitForHandle(void*) {}

bool ToloAppBase::DemoCheckHandle(void*) { return false; }

void ToggleDemoSoundVolume() {
    ToloAppBase* app = gToloAppBase;
    if (app == nullptr)
        return;
    if (app->GetMusicVolume() != 0.0) {
        app->mDemoMusicVolume = app->mMusicVolume;
        app->SetMusicVolume(0.0);
    } else {
        app->SetMusicVolume(app->mDemoMusicVolume);
    }
    if (app->GetSfxVolume() != 0.0) {
        app->mDemoSfxVolume = app->mSfxVolume;
        app->SetSfxVolume(0.0);
    } else {
        app->SetSfxVolume(app->mDemoSfxVolume);
    }
}

std::string FormatDemoTimeLeft(int totalUpdates, int updateCount, int frameTimeMs) {
    const long long seconds = static_cast<long long>(totalUpdates - updateCount) * frameTimeMs / 1000;
    return StrFormat("%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>((seconds / 60) % 60),
                     static_cast<int>(seconds % 60));
}

void CalculateDemoTimeLeft() {
    static unsigned lastTick = 0;
    ToloAppBase* app = gToloAppBase;
    if (app == nullptr || !CreateFPSFont())
        return;
    const unsigned now = GetTicks();
    if (gDemoTimeLeftImage != nullptr && now - lastTick < 1000.0 / app->mUpdateMultiplier)
        return;
    lastTick = now;
    RenderOverlayText(gDemoTimeLeftImage,
                      FormatDemoTimeLeft(app->mDemoTotalUpdates, app->mUpdateCount, app->mFrameTime));
}

} // namespace Tolo
