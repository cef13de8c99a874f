// The application's whole-file operations. A demo records their results so that playback
// sees the same files without touching the disk.
#include "app/AppFileOperations.h"
#include "app/ToloAppBase.h"

#include "core/ToloCommon.h"

#include <cstdio>

namespace Tolo {

namespace {

// Recording stores a one-bit result; playback answers it.
bool SyncResultBit(ToloAppBase& app, Demo::LongCommand command, bool result) {
    // Recording writes a timing block, then the command kind, then the result as one bit, and
    // returns the result unchanged.
    if (app.mRecordingDemoBuffer) {
        app.WriteDemoTimingBlock();
        Demo::WriteKind(app.mDemoStream, false, command);
        app.mDemoStream.WriteNumBits(result ? 1 : 0, 1);
        return result;
    }
    // Playback reads back the single bit that the recording branch wrote for this command, so both
    // sides must call this at the same points in the same order.
    app.PrepareDemoCommand(true);
    app.mDemoReadNext = true;
    return app.mDemoStream.ReadNumBits(1, false) != 0;
}

} // namespace

// During playback the disk is never written. A user-closed demo reports success; otherwise the
// answer is the bit recorded for this write.
bool ToloAppBase::WriteBytesToFile(const std::string& path, const unsigned char* data, unsigned long length) {
    if (mPlayingDemoBuffer)
        return mUserClosed || SyncResultBit(*this, Demo::LONG_FILE_WRITE, false);
    // Profiles and high scores go through here: the old file survives any failed write.
    const bool ok = FileOperations::WriteFileDirect(path, data, length);
    // The real outcome is stored so that playback returns the same true or false for this write.
    if (mRecordingDemoBuffer)
        SyncResultBit(*this, Demo::LONG_FILE_WRITE, ok);
    return ok;
}

bool ToloAppBase::WriteBufferToFile(const std::string& path, const Buffer* buffer) {
    // The buffer must be non-null; its length is narrowed to unsigned long for the byte overload.
    return WriteBytesToFile(path, buffer->GetDataPtr(), static_cast<unsigned long>(buffer->GetDataLen()));
}

// With dontWriteToDemo set, the demo is bypassed in both modes: the file is read from disk and
// nothing is recorded or replayed.
bool ToloAppBase::ReadBufferFromFile(const std::string& path, Buffer* buffer, bool dontWriteToDemo, size_t maxBytes) {
    if (mPlayingDemoBuffer && !dontWriteToDemo) {
        if (mUserClosed)
            return false;
        PrepareDemoCommand(true);
        mDemoReadNext = true;
        // A 0 bit means the recorded read failed; no bytes follow it in the stream.
        if (mDemoStream.ReadNumBits(1, false) == 0)
            return false;
        std::vector<unsigned char> bytes;
        if (!Demo::ReadBytes(mDemoStream, &bytes))
            return false; // damaged size: the stream has ended
        // In playback the buffer's contents become the recorded bytes; path and maxBytes are not
        // used.
        buffer->Clear();
        buffer->SetData(bytes);
        return true;
    }

    const bool ok = FileOperations::ReadFileDirect(path, buffer, maxBytes);
    if (mRecordingDemoBuffer && !dontWriteToDemo) {
        WriteDemoTimingBlock();
        Demo::WriteKind(mDemoStream, false, Demo::LONG_FILE_READ);
        // The byte block follows only a 1 bit, which matches the order playback reads them in.
        mDemoStream.WriteNumBits(ok ? 1 : 0, 1);
        if (ok)
            Demo::WriteBytes(mDemoStream, buffer->GetDataPtr(), static_cast<size_t>(buffer->GetDataLen()));
    }
    return ok;
}

bool ToloAppBase::FileExists(const std::string& path) {
    if (mPlayingDemoBuffer)
        return mUserClosed || SyncResultBit(*this, Demo::LONG_FILE_EXISTS, false);
    // Whether the file opens for reading, as the recording will answer it.
    FILE* file = std::fopen(path.c_str(), "rb");
    // A file that exists but cannot be opened for reading counts as absent.
    const bool exists = file != nullptr;
    if (file != nullptr)
        std::fclose(file);
    if (mRecordingDemoBuffer)
        SyncResultBit(*this, Demo::LONG_FILE_EXISTS, exists);
    return exists;
}

bool ToloAppBase::EraseFile(const std::string& path) {
    // In playback nothing is removed and success is reported; erasing is never recorded in either
    // mode.
    if (mPlayingDemoBuffer)
        return true;
    return std::remove(path.c_str()) == 0;
}

AppFileOperations::AppFileOperations(ToloAppBase* app) : mApp(app) { FileOperations::Install(this); }

AppFileOperations::~AppFileOperations() {
    // This uninstalls only if this object is still the installed one, so a handler installed later
    // stays in place.
    if (&FileOperations::Get() == this)
        FileOperations::Install(nullptr);
}

bool AppFileOperations::ReadBufferFromFile(const std::string& path, Buffer* buffer, bool dontWriteToDemo,
                                           size_t maxBytes) {
    return mApp->ReadBufferFromFile(path, buffer, dontWriteToDemo, maxBytes);
}

bool AppFileOperations::WriteBytesToFile(const std::string& path, const void* data, size_t length) {
    return mApp->WriteBytesToFile(path, static_cast<const unsigned char*>(data), static_cast<unsigned long>(length));
}

} // namespace Tolo
