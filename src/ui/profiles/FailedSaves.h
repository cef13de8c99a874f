// Saves the disk refused, told to the player in the game's notice dialog: each file once until
// a save of it succeeds (a folder told as unwritable stands for every file in it, for the run).
#pragma once

#include "ui/profiles/ProfileNotice.h"

#include <string>
#include <vector>

namespace Tolo {

class ToloAppBase;

class FailedSaves {
public:
    // A save of path that failed for the reason why: what names what was lost ("The list of
    // players"). Written to stderr at once and queued for the dialog, unless path was told and
    // not saved since, or its folder was told in this run. A replay queues it too, to keep in
    // step with the recording, whose notices it shows in the end.
    static void Tell(ToloAppBase* app, const std::string& path, const std::string& what, const std::string& why);
    // Trouble with a save file other than a refused save (one that could not be read, kept
    // aside), told through the same dialog: written to stderr at once and queued.
    static void TellNotice(ToloAppBase* app, ProfileNotice notice);
    // A save of path succeeded: should a later one be refused, it is told again.
    static void Saved(const std::string& path);
    // The game leaves path as it is in this run (it could not be read for a passing reason,
    // which the player was told at the start): its save held back at the game's end is not told
    // again at the next start.
    static void HeldBack(const std::string& path);
    // The saves from now on are the game's last: each file refused is told once more (for the
    // next start, in words saying that what changed is lost), told before or not, unless its
    // folder was told as unwritable.
    static void GameEnding();
    // Whether the game can save in folder (made first when missing): a small file is saved
    // there and removed. When it cannot, the player is told (the reason included), and no
    // failed save in that folder is told again in this run.
    static bool CheckFolder(ToloAppBase* app, const std::string& folder);

    // Whether notices wait to be taken.
    static bool Pending();
    // The notices not taken yet, oldest first.
    static std::vector<ProfileNotice> Take();
    // A new run: nothing told, nothing waiting.
    static void Forget();
};

} // namespace Tolo
