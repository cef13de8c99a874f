// The headless game harness, a test instrument: runs the game on the scripted platform with
// a scripted clock (10 ms per update) and fixed seeds, driven by a script, or runs one of
// the game's readers instead ("data").
//   --resources DIR    the resource folder (default: the build's, beside the game)
//   --appdata DIR      the application-data folder, kept (default: a temporary one)
//   --ticks N          end after update N (default: once the script and shots are done and
//                      the script's last input has reached the game)
//   --script FILE      run the script; --dump FILE writes the state at the end;
//   --shot TICK:FILE   (repeatable) a PNG of the frame after update TICK
//   --fx               show the effects scene (particles, floating texts, sounds)
//   --kill-at MARK     the script's "mark MARK" kills the harness (SIGKILL) where it stands
//   --stop-at MARK     the script's "mark MARK" stops the harness (SIGSTOP) until it is
//                      continued (SIGCONT), so that a test can change its disk there
//   --record FILE      record the run as a demo; --replay FILE runs a demo instead of a
//                      script (to the update its recording ended at) and fails when the demo
//                      is damaged or the run leaves it
//   --bits 16|24       the off-screen screen's depth: 24 (default) or 5-6-5
//   --window           the game's real window, events and clock instead of the scripted ones
//                      (no script or shots); the run ends when the game does
//   data SUB [ARGS]    after the options: print a reader's result as JSON (data strings [ID...],
//                      type NAME..., simplest NAME..., coords FILE, levels FILE)
// Script lines, in order: "at T CMD" waits for update T, "until PRED [max N]" for its
// predicate (at most N updates), any other line runs at once; '#' starts a comment.
// Commands: click X Y [right], move X Y, key [ctrl+][shift+][alt+]NAME, expect PATH VALUE,
// answer N, shot FILE, dump FILE, focus lost|gained, mark NAME (a named place, nothing more),
// fill-seats [KIND] [seats N] [kinds K,...] [lower N] [served] (the level's largest orders seated
// at once, SeatCommands.h), boxes FILE (what a frame draws, as boxes; data board-geometry gives
// the board's places the same way);
// won-trophies (the four longest-titled trophies as newly won, in the main menu's dialog);
// longest-choices (the intro's item choice offering the widest-named and -described choices);
// longest-tip (the results giving the widest of the robot's tips);
// with --fx: plane TEXT, money X Y AMOUNT, trail X1 Y1 X2 Y2 FRAMES, text X Y LIFE TEXT.
// Predicates: tick N, updates N (after N more), on-belt TYPE, PATH VALUE. X Y may be a target
// @KIND:ARGS (@dialog:D:ID); a point outside the window fails its line, as no window reports
// one. Exit status 0, 1 when the run failed, 2 for a script error.
#include "DataCommands.h"
#include "HarnessOptions.h"
#include "HarnessRun.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    Tolo::Harness::HarnessOptions options;
    std::string error;
    if (!Tolo::Harness::ParseHarnessOptions(argc, argv, TOLO_CONTENT_DIR, &options, &error)) {
        std::fprintf(stderr, "game_harness: %s\n%s", error.c_str(), Tolo::Harness::HarnessUsage());
        return 2;
    }
    if (!options.mData.empty())
        return Tolo::Harness::RunDataCommand(options.mStartFolder, options.mResources,
                                             std::vector<std::string>(options.mData.begin() + 1, options.mData.end()));
    return Tolo::Harness::RunGame(options);
}
