/*
 * Connects the harness to the application's demo recording and replay. SetUpDemo sets the app's
 * record or replay flag and path, and CheckDemoFile parses a replay file up front. At shutdown,
 * MarkRunEnd writes, or checks for, a long sync string marking where the run ended.
 * ReplayReachedRunEnd tells when a replay has arrived at that place. DemoBypass clears both demo
 * flags for its lifetime and restores them afterwards, so reads made inside it stay out of the
 * stream.
 */
#include "HarnessDemo.h"

#include "app/DemoStream.h"
#include "app/ToloAppBase.h"
#include "core/Buffer.h"
#include "core/FileOperations.h"

namespace Tolo {
namespace Harness {

namespace {

// A replay compares this string exactly, so a recording made with different text fails MarkRunEnd.
constexpr char kRunEndNote[] = "game_harness: end of the recorded run";

} // namespace

void SetUpDemo(ToloAppBase& app, const std::string& record, const std::string& replay) {
    // If both a record and a replay path are given, recording wins. If neither is given, the flags
    // stay untouched.
    if (!record.empty()) {
        app.mRecordingDemoBuffer = true;
        app.mDemoFilePath = record;
    } else if (!replay.empty()) {
        app.mPlayingDemoBuffer = true;
        app.mDemoFilePath = replay;
    }
}

bool CheckDemoFile(const std::string& path, std::string* error) {
    Buffer contents;
    // A file that cannot be read is reported as not found.
    if (!FileOperations::ReadFileDirect(path, &contents)) {
        *error = "Demo file not found: " + path;
        return false;
    }
    Demo::File file;
    // This platform's product version is empty, in the harness as in the game.
    return Demo::ParseFile(contents.GetDataPtr(), static_cast<size_t>(contents.GetDataLen()), std::string(), &file,
                           error);
}

bool MarkRunEnd(ToloAppBase& app, std::string* error) {
    if (app.mRecordingDemoBuffer) {
        std::string note = kRunEndNote;
        app.DemoSyncString(&note);
        return true;
    }
    // When the run is neither recording nor replaying, there is nothing to check.
    if (!app.DemoIsReplaying())
        return true;
    // Every command before the note was taken in recording order, so the next one must be it.
    const bool hasNext = !app.mDemoReadNext || Demo::HasCommandLeft(app.mDemoStream);
    app.PrepareDemoCommand(true);
    // Fails when no command is left (the file is truncated), or when the next command is short or
    // is a long command other than LONG_SYNC, meaning recorded input went on.
    if (!hasNext || app.mDemoShortCmd || app.mDemoCmd != Demo::LONG_SYNC) {
        *error = hasNext ? "the replay does not follow its demo: the recorded run went on after update " +
                               std::to_string(app.mUpdateCount)
                         : "the demo ended before the run it recorded (a truncated file?)";
        return false;
    }
    std::string note;
    app.DemoSyncString(&note);
    // A LONG_SYNC carrying any other string means the replay has diverged at this update.
    if (note != kRunEndNote) {
        *error = "the replay does not follow its demo at update " + std::to_string(app.mUpdateCount);
        return false;
    }
    return true;
}

bool ReplayReachedRunEnd(ToloAppBase& app) {
    // Returns false before the recorded last update. Returns true once past it, or when the run is
    // not replaying at all.
    if (app.mUpdateCount < app.mDemoTotalUpdates)
        return false;
    if (app.mUpdateCount > app.mDemoTotalUpdates || !app.DemoIsReplaying())
        return true;
    // True when the stream has no command left, because the demo ended here.
    if (app.mDemoReadNext && !Demo::HasCommandLeft(app.mDemoStream))
        return true;
    // The header read ahead here is kept for the command's own turn.
    app.PrepareDemoCommand(true);
    // True only if the pending command is a long sync, which is the run-end note; any other input
    // at the last update means the recording continued.
    return !app.mDemoShortCmd && app.mDemoCmd == Demo::LONG_SYNC;
}

DemoBypass::DemoBypass(ToloAppBase* app) : mApp(app) {
    // With a null app the guard does nothing, in both the constructor and the destructor.
    if (mApp == nullptr)
        return;
    mRecording = mApp->mRecordingDemoBuffer;
    mPlaying = mApp->mPlayingDemoBuffer;
    mApp->mRecordingDemoBuffer = false;
    mApp->mPlayingDemoBuffer = false;
}

DemoBypass::~DemoBypass() {
    if (mApp == nullptr)
        return;
    mApp->mRecordingDemoBuffer = mRecording;
    mApp->mPlayingDemoBuffer = mPlaying;
}

} // namespace Harness
} // namespace Tolo
