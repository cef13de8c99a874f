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
