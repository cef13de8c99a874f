// The script's commands: input sent as the platform sends it, checks of the dump, answers
// for message boxes, and shots and dumps taken on the way.
#include "Script.h"

#include "HarnessApp.h"
#include "HarnessPlatform.h"
#include "KeyNames.h"

#include <climits>
#include <fstream>

namespace Tolo {
namespace Harness {

namespace {

Outcome Ok() { return Outcome(); }

Outcome Fail(const std::string& message) {
    Outcome outcome;
    outcome.mOk = false;
    outcome.mMessage = message;
    return outcome;
}

WinEvent MouseEvent(WinEventType type, int x, int y) {
    WinEvent event;
    event.mType = type;
    event.mX = x;
    event.mY = y;
    return event;
}

bool CheckOnePath(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 1)
        return true;
    *error = "wants one file name";
    return false;
}

bool CheckClick(const ScriptArgs& args, std::string* error) {
    const size_t used = CheckPoint(args, 0, error);
    if (used == 0)
        return false;
    if (args.Count() == used || (args.Count() == used + 1 && args.mTokens[used] == "right"))
        return true;
    *error = "click takes X Y (or a target) and optionally 'right'";
    return false;
}

Outcome RunClick(HarnessApp& app, const ScriptArgs& args) {
    int x = 0;
    int y = 0;
    std::string error;
    if (!ResolvePoint(app, args, 0, &x, &y, &error))
        return Fail(error);
    const bool right = args.mTokens.back() == "right";
    app.GetPlatform().Send({MouseEvent(WINEVENT_MOUSEMOVE, x, y),
                            MouseEvent(right ? WINEVENT_RBUTTONDOWN : WINEVENT_LBUTTONDOWN, x, y),
                            MouseEvent(right ? WINEVENT_RBUTTONUP : WINEVENT_LBUTTONUP, x, y)});
    return Ok();
}

bool CheckMove(const ScriptArgs& args, std::string* error) {
    const size_t used = CheckPoint(args, 0, error);
    if (used == 0)
        return false;
    if (args.Count() == used)
        return true;
    *error = "move takes X Y or a target";
    return false;
}

Outcome RunMove(HarnessApp& app, const ScriptArgs& args) {
    int x = 0;
    int y = 0;
    std::string error;
    if (!ResolvePoint(app, args, 0, &x, &y, &error))
        return Fail(error);
    app.GetPlatform().Send({MouseEvent(WINEVENT_MOUSEMOVE, x, y)});
    return Ok();
}

bool CheckKey(const ScriptArgs& args, std::string* error) {
    KeyChord chord;
    if (args.Count() != 1) {
        *error = "key takes one key, as [ctrl+][shift+][alt+]NAME";
        return false;
    }
    return ParseKeyChord(args.mTokens[0], &chord, error);
}

Outcome RunKey(HarnessApp& app, const ScriptArgs& args) {
    KeyChord chord;
    std::string error;
    ParseKeyChord(args.mTokens[0], &chord, &error);
    app.GetPlatform().Send(KeyChordEvents(chord));
    return Ok();
}

Outcome RunExpect(HarnessApp& app, const ScriptArgs& args) {
    std::string wanted;
    std::string found;
    if (PathValueHolds(app, args, &wanted, &found))
        return Ok();
    return Fail("expect " + args.mTokens[0] + ": wanted " + wanted + ", found " + found);
}

bool CheckAnswer(const ScriptArgs& args, std::string* error) {
    int answer = 0;
    if (args.Count() == 1 && ParseScriptInt(args.mTokens[0], 0, INT_MAX, &answer))
        return true;
    *error = "answer takes one button number";
    return false;
}

Outcome RunAnswer(HarnessApp& app, const ScriptArgs& args) {
    int answer = 0;
    ParseScriptInt(args.mTokens[0], 0, INT_MAX, &answer);
    app.GetPlatform().mMessageBoxAnswers.push_back(answer);
    return Ok();
}

Outcome RunShot(HarnessApp& app, const ScriptArgs& args) {
    std::string error;
    if (!app.WriteShot(app.ResolvePath(args.mTokens[0]), &error))
        return Fail(error);
    return Ok();
}

Outcome RunDump(HarnessApp& app, const ScriptArgs& args) {
    const std::string path = app.ResolvePath(args.mTokens[0]);
    std::ofstream out(path, std::ios::binary);
    out << app.MakeDump().ToText();
    out.close();
    if (!out)
        return Fail("could not write the dump " + path);
    return Ok();
}

const CommandSpec kCommands[] = {
    {"click", "click X Y [right]", &CheckClick, &RunClick},
    {"move", "move X Y", &CheckMove, &RunMove},
    {"key", "key [ctrl+][shift+][alt+]NAME", &CheckKey, &RunKey},
    {"expect", "expect PATH VALUE", &CheckPathValue, &RunExpect},
    {"answer", "answer N", &CheckAnswer, &RunAnswer},
    {"shot", "shot FILE", &CheckOnePath, &RunShot},
    {"dump", "dump FILE", &CheckOnePath, &RunDump},
};

} // namespace

const CommandSpec* FindCommand(const std::string& name) {
    for (const CommandSpec& command : kCommands) {
        if (name == command.mName)
            return &command;
    }
    return nullptr;
}

} // namespace Harness
} // namespace Tolo
