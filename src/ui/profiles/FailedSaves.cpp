#include "ui/profiles/FailedSaves.h"

#include "app/ToloAppBase.h"
#include "core/AtomicFile.h"
#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "ui/profiles/ProfileDisk.h"

#include <cstdio>
#include <iterator>
#include <mutex>
#include <set>
#include <utility>

namespace Tolo {

namespace {

// The file made to see whether a folder takes files; it never stays.
constexpr const char* kProbeName = ".write-check";
// A save takes at least one block of the disk: a disk without one free cannot take any.
constexpr size_t kProbeBytes = 4096;

std::mutex gLock;
// Files told and not saved since, and folders (with their final slash) told in this run.
std::set<std::string> gTold;
// Files the game leaves as they are in this run (refused to be read for a passing reason):
// the player was told at the start that nothing is saved over them, so a save of one held back
// at the game's end is no news for the next start.
std::set<std::string> gHeldBack;
std::vector<ProfileNotice> gWaiting;
// The game is ending: no later chance to save comes.
bool gEnding = false;

std::string Text(ToloAppBase* app, const std::string& name, const std::string& text) {
    return app != nullptr ? app->GetString(name, text) : text;
}

bool IsFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

// Whether path, or a folder holding it, was told; marks it told when not.
bool TellOnce(const std::string& path) {
    for (const std::string& told : gTold) {
        if (path == told || (IsFolder(told) && path.compare(0, told.size(), told) == 0))
            return false;
    }
    gTold.insert(path);
    return true;
}

void Queue(ToloAppBase* app, ProfileNotice notice) {
    if (!ProfileDisk::IsPlayingBack(app))
        std::fprintf(stderr, "%s: %s\n", notice.mHeader.c_str(), notice.mLines.c_str());
    gWaiting.push_back(std::move(notice));
}

} // namespace

void FailedSaves::Tell(ToloAppBase* app, const std::string& path, const std::string& what, const std::string& why) {
    std::lock_guard<std::mutex> hold(gLock);
    // The player was told at the start that the game leaves this file as it is: at the game's
    // end its save held back is no news for the next start.
    if ((gEnding && gHeldBack.count(path) != 0) || !TellOnce(path))
        return;
    const std::string lines =
        gEnding ? Text(app, "SAVE_FAILED_END_LINES",
                       "%s1 could not be saved when the game ended, to:\n%s2\n\n%s3\n\nThe file keeps what it "
                       "held at its last save; what changed since then is lost.")
                : Text(app, "SAVE_FAILED_LINES",
                       "%s1 could not be saved to:\n%s2\n\n%s3\n\nThe file keeps what it held at its last "
                       "save; the game goes on, and saves again at the next chance.");
    Queue(app,
          ProfileNotice{Text(app, "SAVE_FAILED_HEADER", "Not Saved"),
                        Localizer::StringSub(lines, what, path, why.empty() ? "The system gave no reason." : why, "")});
}

void FailedSaves::Saved(const std::string& path) {
    std::lock_guard<std::mutex> hold(gLock);
    gTold.erase(path);
}

void FailedSaves::HeldBack(const std::string& path) {
    std::lock_guard<std::mutex> hold(gLock);
    gHeldBack.insert(path);
}

void FailedSaves::GameEnding() {
    std::lock_guard<std::mutex> hold(gLock);
    gEnding = true;
    // A file told in play may have been refused since it was, and this is its last chance.
    for (auto it = gTold.begin(); it != gTold.end();)
        it = IsFolder(*it) ? std::next(it) : gTold.erase(it);
}

void FailedSaves::TellNotice(ToloAppBase* app, ProfileNotice notice) {
    std::lock_guard<std::mutex> hold(gLock);
    Queue(app, std::move(notice));
}

bool FailedSaves::CheckFolder(ToloAppBase* app, const std::string& folder) {
    const std::string slashed = AddTrailingSlash(folder);
    MkDir(slashed);
    // A block written, flushed and renamed through the same writer as every save, so that it
    // meets what a save would meet: a folder or file system the game may only read, a full
    // disk.
    const std::string probe = slashed + kProbeName;
    const std::vector<char> block(kProbeBytes, '\0');
    std::string why;
    const bool written = WriteFileAtomically(probe, block.data(), block.size(), &why);
    std::remove(probe.c_str());
    if (written)
        return true;
    std::lock_guard<std::mutex> hold(gLock);
    if (!TellOnce(slashed))
        return false;
    Queue(app, ProfileNotice{Text(app, "SAVE_FOLDER_HEADER", "Nothing Can Be Saved"),
                             Localizer::StringSub(Text(app, "SAVE_FOLDER_LINES",
                                                       "The game cannot save in its folder:\n%s1\n\n%s2\n\nYou "
                                                       "can play, but what changes in this game (progress, high "
                                                       "scores, settings) is lost when it ends."),
                                                  slashed, why, "", "")});
    return false;
}

bool FailedSaves::Pending() {
    std::lock_guard<std::mutex> hold(gLock);
    return !gWaiting.empty();
}

std::vector<ProfileNotice> FailedSaves::Take() {
    std::lock_guard<std::mutex> hold(gLock);
    return std::exchange(gWaiting, {});
}

void FailedSaves::Forget() {
    std::lock_guard<std::mutex> hold(gLock);
    gTold.clear();
    gHeldBack.clear();
    gWaiting.clear();
    gEnding = false;
}

} // namespace Tolo
