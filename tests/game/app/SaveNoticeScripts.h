// What the save tests run through the harness: the way to the main menu and out through Quit,
// and how a notice's text stands in the harness's JSON dump.
#pragma once

#include <string>

namespace Tolo {
namespace test {

inline constexpr char kSaveTestToMenu[] = "until screen mainMenu max 3000\n";
inline constexpr char kSaveTestQuit[] = "until mainMenu.introFrame 0 max 200\n"
                                        "click 405 515\n"
                                        "until dialogs [4] max 100\n"
                                        "until dialog.scrolling false max 200\n"
                                        "click @dialog:4:1000\n";

// On the main menu with the notice dialog open: its texts dumped to told.json, then it is closed
// and does not come back.
inline constexpr char kSaveTestDumpAndCloseNotice[] = "expect dialogs [100]\n"
                                                      "dump told.json\n"
                                                      "click @dialog:100:1000\n"
                                                      "until updates 30\n"
                                                      "expect dialogs []\n";

// A returning player's ways to a save and on to the screen that follows it, each ending with
// that screen shown whole (no transition over it):
// from the menu through the map's Play and the item choice to the board (the pick's save),
inline constexpr char kSaveTestPickToBoard[] = "until screen mainMenu max 3000\n"
                                               "until mainMenu.introFrame 0 max 200\n"
                                               "click 405 280\n"
                                               "until screen map max 500\n"
                                               "until map.frame 60 max 200\n"
                                               "click @dialog:7:0\n"
                                               "until screen beginLevel max 300\n"
                                               "until transition false max 500\n"
                                               "until dialogs [6] max 500\n"
                                               "until dialog.controls[2].y 176 max 300\n"
                                               "mark pick\n"
                                               "click @dialog:6:0\n"
                                               "until screen board max 2000\n"
                                               "until transition false max 500\n";
// through a story day (--level 0, --autoserve perfect) to its results (the day's end save),
inline constexpr char kSaveTestDayToResults[] = "until screen board max 3000\n"
                                                "expect dialogs []\n"
                                                "mark day\n"
                                                "until screen endLevel max 20000\n"
                                                "until transition false max 500\n";
// through a Challenge round lost (--level 12-1, --autoserve none) to its results (the high
// scores' save),
inline constexpr char kSaveTestChallengeToResults[] = "until screen board max 3000\n"
                                                      "until dialogs [13] max 300\n"
                                                      "until dialog.scrolling false max 200\n"
                                                      "click @dialog:13:1000\n"
                                                      "until dialogs [] max 100\n"
                                                      "until screen endLevel max 100000\n"
                                                      "until transition false max 500\n";
// and from a day (--level 0) through the options' Main Menu to the menu (the options' save).
inline constexpr char kSaveTestOptionsToMenu[] = "until screen board max 3000\n"
                                                 "until updates 50\n"
                                                 "expect dialogs []\n"
                                                 "click 745 8\n"
                                                 "until dialogs [5] max 100\n"
                                                 "until dialog.scrolling false max 200\n"
                                                 "click @dialog:5:0\n"
                                                 "until screen mainMenu max 1000\n"
                                                 "until transition false max 500\n";
// The notice open there: the harness's state (seen.json) and picture (seen.png) of that
// update, then the notice closed.
inline constexpr char kSaveTestSeeAndCloseNotice[] = "expect dialogs [100]\n"
                                                     "dump seen.json\n"
                                                     "shot seen.png\n"
                                                     "click @dialog:100:1000\n"
                                                     "until dialogs [] max 100\n";

// The dump's text of a JSON string value, as the harness writes it.
inline std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

} // namespace test
} // namespace Tolo
