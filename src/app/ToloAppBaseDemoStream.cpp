// Recording into the demo stream and the sync reads that take recorded results back, in
// the order they were recorded.
#include "app/ToloAppBase.h"

#include "app/DemoStream.h"

namespace Tolo {

namespace {

// One wheel notch in the units of the wheel event's param. A param of 240 is written as 2 and -120
// as -1, and any remainder below one notch is dropped by the integer division.
constexpr int kWheelDelta = 120;

// One row of the button table: the event type, whether it presses or releases, and the signed
// click count written for it. Right-button counts are negative, the middle button uses 3 and a
// double click uses 2, the same values DispatchMouseEvent passes to the widget manager.
struct MouseButton {
    WinEventType mType;
    bool mDown;
    int mCount;
};

// Button events only. A type not listed here, such as a plain mouse move, is not found by
// FindButton, so it records movement but no button.
constexpr MouseButton kMouseButtons[] = {
    {WINEVENT_LBUTTONDOWN, true, 1},   {WINEVENT_RBUTTONDOWN, true, -1},   {WINEVENT_MBUTTONDOWN, true, 3},
    {WINEVENT_LBUTTONDBLCLK, true, 2}, {WINEVENT_RBUTTONDBLCLK, true, -2}, {WINEVENT_LBUTTONUP, false, 1},
    {WINEVENT_RBUTTONUP, false, -1},   {WINEVENT_MBUTTONUP, false, 3},
};

// Linear search of the eight-entry table. The returned pointer points into the static table, so it
// stays valid after the call.
const MouseButton* FindButton(WinEventType type) {
    for (const MouseButton& button : kMouseButtons) {
        if (button.mType == type)
            return &button;
    }
    return nullptr;
}

// True when a delta cannot be stored as a relative move. A difference of exactly kMaxRelativeMove
// on either side still counts as relative.
bool IsOutsideRelative(int d) { return d < -Demo::kMaxRelativeMove || d > Demo::kMaxRelativeMove; }

} // namespace

// Each recorded command is preceded by this block. Replay adds each header's gap to
// mDemoCmdUpdate, so the timing is written relative to the previous command's update.
void ToloAppBase::WriteDemoTimingBlock() { Demo::WriteTiming(mDemoStream, &mDemoCmdUpdate, mUpdateCount); }

// Reads the next command header only once per command; every reader sets mDemoReadNext again after
// it takes its payload. For example, with mDemoCmdUpdate at 100 and a header gap of 3, the command
// becomes due at update 103, and until then this returns false. The bool argument is unused.
bool ToloAppBase::PrepareDemoCommand(bool) {
    if (mDemoReadNext) {
        const Demo::CommandHeader header = Demo::ReadHeader(mDemoStream);
        mDemoCmdUpdate += header.mGap;
        mDemoShortCmd = header.mShort;
        mDemoCmd = header.mNumber;
        mDemoReadNext = false;
    }
    return mUpdateCount == mDemoCmdUpdate;
}

// Mouse events write the position first and then the button, so replay moves the pointer before it
// clicks. Other events become a single long command with their parameter.
void ToloAppBase::DemoRecordWindowMessage(WinEventType type, int param, int x, int y) {
    const auto longCommand = [this](Demo::LongCommand command) {
        WriteDemoTimingBlock();
        Demo::WriteKind(mDemoStream, false, command);
    };

    if (type == WINEVENT_MOUSEMOVE || FindButton(type) != nullptr) {
        const int dx = x - mDemoMouseX;
        const int dy = y - mDemoMouseY;
        // If either axis is out of relative range, both coordinates are written as absolutes.
        if (IsOutsideRelative(dx) || IsOutsideRelative(dy)) {
            longCommand(Demo::LONG_MOUSE_POSITION);
            mDemoStream.WriteNumBits(x, Demo::kAbsolutePositionBits);
            mDemoStream.WriteNumBits(y, Demo::kAbsolutePositionBits);
        } else if (dx != 0 || dy != 0) {
            WriteDemoTimingBlock();
            Demo::WriteKind(mDemoStream, true, Demo::SHORT_MOUSE_MOVE);
            mDemoStream.WriteNumBits(dx, Demo::kRelativeMoveBits);
            mDemoStream.WriteNumBits(dy, Demo::kRelativeMoveBits);
        }
        if (const MouseButton* button = FindButton(type)) {
            WriteDemoTimingBlock();
            Demo::WriteKind(mDemoStream, true, Demo::SHORT_MOUSE_BUTTON);
            // One bit for press or release, followed by the signed click count from the table.
            mDemoStream.WriteNumBits(button->mDown ? 1 : 0, 1);
            mDemoStream.WriteNumBits(button->mCount, Demo::kClickCountBits);
        }
        // The baseline for the next delta is updated even when no move was written.
        mDemoMouseX = x;
        mDemoMouseY = y;
        return;
    }

    switch (type) {
    case WINEVENT_APPACTIVE:
        longCommand(Demo::LONG_APP_ACTIVE);
        // Writes true for param 0, which HandleWinEvent treats as the window being hidden.
        mDemoStream.WriteBoolean(param == 0);
        break;
    case WINEVENT_KEYDOWN:
    case WINEVENT_SYSKEYDOWN:
        longCommand(Demo::LONG_KEY_DOWN);
        mDemoStream.WriteNumBits(param, Demo::kKeyBits);
        break;
    case WINEVENT_KEYUP:
    case WINEVENT_SYSKEYUP:
        longCommand(Demo::LONG_KEY_UP);
        mDemoStream.WriteNumBits(param, Demo::kKeyBits);
        break;
    case WINEVENT_CHAR:
        longCommand(Demo::LONG_KEY_CHAR);
        mDemoStream.WriteNumBits(0, 1); // 8-bit characters only
        mDemoStream.WriteNumBits(param, Demo::kCharBits);
        break;
    case WINEVENT_CLOSE:
        longCommand(Demo::LONG_CLOSE);
        break;
    case WINEVENT_MOUSEWHEEL:
        longCommand(Demo::LONG_MOUSE_WHEEL);
        // The wheel is stored in whole notches, so 360 becomes 3.
        mDemoStream.WriteNumBits(param / kWheelDelta, Demo::kWheelBits);
        break;
    case WINEVENT_INPUTFOCUS:
        longCommand(Demo::LONG_INPUT_FOCUS);
        // Focus is written as a single bit; any nonzero param counts as gained.
        mDemoStream.WriteNumBits(param != 0 ? 1 : 0, 1);
        break;
    // Any other event type is not recorded at all.
    default:
        break;
    }
}

// Recording appends the caller's bytes; replay replaces them with the next recorded sync. Replay
// must call these syncs in the same order they were recorded, because each one consumes the next
// command. If the demo is neither recording nor replaying, the buffer is left as it was.
void ToloAppBase::DemoSyncBuffer(Buffer* buffer) {
    if (mRecordingDemoBuffer) {
        WriteDemoTimingBlock();
        Demo::WriteKind(mDemoStream, false, Demo::LONG_SYNC);
        Demo::WriteBytes(mDemoStream, buffer->GetDataPtr(), static_cast<size_t>(buffer->GetDataLen()));
    } else if (DemoIsReplaying()) {
        // Loads this command's header if it has not been read yet. Setting mDemoReadNext
        // afterwards makes the next command start from a fresh header.
        PrepareDemoCommand(true);
        mDemoReadNext = true;
        std::vector<unsigned char> bytes;
        Demo::ReadBytes(mDemoStream, &bytes); // a damaged length ends the stream: empty value
        buffer->Clear();
        buffer->SetData(bytes);
    }
}

// Round-trips the value through a Buffer. With no demo active, the same number comes back; on
// replay, the recorded one does.
void ToloAppBase::DemoSyncInt(int* value) {
    Buffer buffer;
    buffer.WriteLong(static_cast<uint32_t>(*value));
    DemoSyncBuffer(&buffer);
    buffer.SeekFront();
    *value = static_cast<int>(buffer.ReadLong());
}

// Same round trip as DemoSyncInt, using a boolean encoding.
void ToloAppBase::DemoSyncBool(bool* value) {
    Buffer buffer;
    buffer.WriteBoolean(*value);
    DemoSyncBuffer(&buffer);
    buffer.SeekFront();
    *value = buffer.ReadBoolean();
}

// Same round trip, using a string encoding.
void ToloAppBase::DemoSyncString(std::string* value) {
    Buffer buffer;
    buffer.WriteString(*value);
    DemoSyncBuffer(&buffer);
    buffer.SeekFront();
    *value = buffer.ReadString();
}

// On replay the recorded value is read only to stay aligned with the stream; it is not compared
// with the argument.
void ToloAppBase::DemoAssertIntEqual(int value) {
    if (mRecordingDemoBuffer) {
        WriteDemoTimingBlock();
        Demo::WriteKind(mDemoStream, false, Demo::LONG_ASSERT_INT);
        mDemoStream.WriteLong(static_cast<uint32_t>(value));
    } else if (DemoIsReplaying()) {
        PrepareDemoCommand(true);
        mDemoReadNext = true;
        mDemoStream.ReadLong();
    }
}

// Like DemoAssertIntEqual: replay consumes the recorded string and discards it.
void ToloAppBase::DemoAssertStringEqual(const std::string& value) {
    if (mRecordingDemoBuffer) {
        WriteDemoTimingBlock();
        Demo::WriteKind(mDemoStream, false, Demo::LONG_ASSERT_STRING);
        mDemoStream.WriteString(value);
    } else if (DemoIsReplaying()) {
        PrepareDemoCommand(true);
        mDemoReadNext = true;
        mDemoStream.ReadString();
    }
}

// Writes the windowed flag and then the rate byte, the order DemoReadDisplayMode reads them in.
void ToloAppBase::DemoSyncRefreshRate() {
    // The display as built reports no rate of its own, so the rate in effect stays.
    if (!mRecordingDemoBuffer)
        return;
    WriteDemoTimingBlock();
    Demo::WriteKind(mDemoStream, false, Demo::LONG_REFRESH_RATE);
    mDemoStream.WriteBoolean(mIsWindowed);
    // Only the low eight bits are kept: 144 is stored as 144, while 300 would be stored as 44.
    mDemoStream.WriteByte(static_cast<unsigned char>(mDisplayRefreshRate & 0xFF));
}

// Playback counterpart of DemoSyncRefreshRate. It overwrites the live mode with the recorded flag
// and rate.
void ToloAppBase::DemoReadDisplayMode() {
    if (!mPlayingDemoBuffer)
        return;
    PrepareDemoCommand(true);
    mDemoReadNext = true;
    mIsWindowed = mDemoStream.ReadBoolean();
    mDisplayRefreshRate = mDemoStream.ReadByte();
}

// A marker command with no payload.
void ToloAppBase::DemoRecordLoadingComplete() {
    if (!mRecordingDemoBuffer)
        return;
    WriteDemoTimingBlock();
    Demo::WriteKind(mDemoStream, false, Demo::LONG_LOADING_COMPLETE);
}

// A marker command with no payload; the kind alone tells enter from exit.
void ToloAppBase::DemoRecordMouseIn(bool in) {
    if (!mRecordingDemoBuffer)
        return;
    WriteDemoTimingBlock();
    Demo::WriteKind(mDemoStream, false, in ? Demo::LONG_MOUSE_ENTER : Demo::LONG_MOUSE_EXIT);
}

// During playback, live is never called and the recorded bit is the result. During recording, live
// runs and its result is written as one bit under kind. With no demo active, live just runs.
bool ToloAppBase::DemoSyncSuccess(int kind, const std::function<bool()>& live) {
    if (mPlayingDemoBuffer) {
        // Once the user has closed, playback stops reading the stream and reports success.
        if (mUserClosed)
            return true;
        PrepareDemoCommand(true);
        mDemoReadNext = true;
        return mDemoStream.ReadNumBits(1, false) != 0;
    }
    const bool ok = live();
    if (mRecordingDemoBuffer) {
        WriteDemoTimingBlock();
        Demo::WriteKind(mDemoStream, false, kind);
        mDemoStream.WriteNumBits(ok ? 1 : 0, 1);
    }
    return ok;
}

// The registry write's success becomes a recorded bit.
bool ToloAppBase::DemoRegistryWrite(const std::function<bool()>& live) {
    return DemoSyncSuccess(Demo::LONG_REGISTRY_WRITE, live);
}

bool ToloAppBase::DemoRegistryEraseKey(const std::function<bool()>& live) {
    return DemoSyncSuccess(Demo::LONG_REGISTRY_ERASE, live);
}

// Replays the success bit, type and bytes written by the recording branch below, in that order. A
// failed recording carries only the bit.
bool ToloAppBase::DemoRegistryRead(const std::function<bool(unsigned long*, unsigned char*, unsigned long*)>& live,
                                   unsigned long* type, unsigned char* data, unsigned long* length) {
    if (mPlayingDemoBuffer) {
        if (mUserClosed)
            return true;
        PrepareDemoCommand(true);
        mDemoReadNext = true;
        if (mDemoStream.ReadNumBits(1, false) == 0)
            return false;
        // The recorded type is read before the size check, so the stream stays aligned even when
        // the value is refused.
        const unsigned long recordedType = mDemoStream.ReadLong();
        std::vector<unsigned char> bytes;
        if (!Demo::ReadBytes(mDemoStream, &bytes))
            return false;
        // The recorded value came from a read of the same capacity; a damaged one that no
        // longer fits is refused rather than written past the caller's buffer. A size query
        // (no buffer) only learns the length.
        if (data != nullptr && bytes.size() > *length)
            return false;
        // A null type or data skips that output; length is always written.
        if (type != nullptr)
            *type = recordedType;
        if (data != nullptr)
            std::copy(bytes.begin(), bytes.end(), data);
        *length = static_cast<unsigned long>(bytes.size());
        return true;
    }

    // live sees a local type slot, so the type can be recorded even when the caller passed none.
    unsigned long liveType = 0;
    const bool ok = live(&liveType, data, length);
    if (type != nullptr)
        *type = liveType;
    if (mRecordingDemoBuffer) {
        WriteDemoTimingBlock();
        Demo::WriteKind(mDemoStream, false, Demo::LONG_REGISTRY_READ);
        mDemoStream.WriteNumBits(ok ? 1 : 0, 1);
        if (ok) {
            mDemoStream.WriteLong(static_cast<uint32_t>(liveType));
            // A size query has no bytes to record: zeros of the same length keep the
            // stream's shape and give the same length back on replay.
            const std::vector<unsigned char> none(data == nullptr ? *length : 0);
            // Writes exactly *length bytes, which is the length live reported.
            Demo::WriteBytes(mDemoStream, data != nullptr ? data : none.data(), *length);
        }
    }
    return ok;
}

// On replay the list is cleared first, so a failure or an early close returns it empty.
bool ToloAppBase::DemoRegistryGetSubKeys(const std::function<bool(std::vector<std::string>*)>& live,
                                         std::vector<std::string>* names) {
    if (mPlayingDemoBuffer) {
        names->clear();
        if (mUserClosed)
            return true;
        PrepareDemoCommand(true);
        mDemoReadNext = true;
        if (mDemoStream.ReadNumBits(1, false) == 0)
            return false;
        // The result also depends on the recorded strings decoding intact.
        return Demo::ReadStrings(mDemoStream, names);
    }
    const bool ok = live(names);
    if (mRecordingDemoBuffer) {
        WriteDemoTimingBlock();
        Demo::WriteKind(mDemoStream, false, Demo::LONG_REGISTRY_SUBKEYS);
        mDemoStream.WriteNumBits(ok ? 1 : 0, 1);
        if (ok)
            Demo::WriteStrings(mDemoStream, *names);
    }
    return ok;
}

} // namespace Tolo
