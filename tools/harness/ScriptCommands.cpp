// The script's commands: input sent as the platform sends it, checks of the dump, answers
// for message boxes, and shots and dumps taken on the way.
#include "Script.h"

#include "BoxCommands.h"
#include "SeatCommands.h"
#include "ChoiceCommands.h"
#include "FxScene.h"
#include "HandScript.h"
#include "HarnessApp.h"
#include "HarnessPlatform.h"
#include "IntroCommands.h"
#include "KeyNames.h"
#include "MapCommands.h"
#include "MarkCommand.h"
#include "StoryCaptionsCommand.h"
#include "TipCommands.h"
#include "TrophyCommands.h"

#include "game/app/FBPlane.h"
#include "game/app/FloatingText.h"
#include "resources/ResourceCatalogue.h"

#include <climits>
#include <fstream>

namespace Tolo {
namespace Harness {

namespace {

// A default Outcome has mOk true and no message.
Outcome Ok() { return Outcome(); }

WinEvent MouseEvent(WinEventType type, int x, int y) {
    WinEvent event;
    event.mType = type;
    event.mX = x;
    event.mY = y;
    return event;
}

// Shared by shot and dump; the single word is resolved against the app's paths only when the line
// runs.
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
    // CheckPoint reports how many words the point used (2 for "X Y", 1 for a target). At most one
    // more word may follow, and it must be "right": "click 10 20 right" uses 2 words and then has
    // "right" at index 2.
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
    // The last token decides the button; with no "right" it is a coordinate or the target, so the
    // left button is used.
    const bool right = args.mTokens.back() == "right";
    // A move comes first so the game sees the pointer over the spot before the press and release,
    // as a real click would arrive.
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

// Only checks the chord parses; the parsed chord is thrown away and parsed again in RunKey.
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
    // The result is ignored because CheckKey already accepted this word when the script was
    // loaded.
    ParseKeyChord(args.mTokens[0], &chord, &error);
    app.GetPlatform().Send(KeyChordEvents(chord));
    return Ok();
}

bool CheckFocus(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 1 && (args.mTokens[0] == "lost" || args.mTokens[0] == "gained"))
        return true;
    *error = "focus takes 'lost' or 'gained'";
    return false;
}

// The window losing or regaining the input focus, as the platform reports it.
Outcome RunFocus(HarnessApp& app, const ScriptArgs& args) {
    WinEvent event;
    event.mType = WINEVENT_INPUTFOCUS;
    // Any word other than "gained" gives 0, but CheckFocus lets only "lost" through otherwise.
    event.mParam = args.mTokens[0] == "gained" ? 1 : 0;
    app.GetPlatform().Send({event});
    return Ok();
}

Outcome RunExpect(HarnessApp& app, const ScriptArgs& args) {
    std::string wanted;
    std::string found;
    if (PathValueHolds(app, args, &wanted, &found))
        return Ok();
    // The message names the path and both sides, e.g. "expect mode.challenge: wanted true, found
    // false".
    return Fail("expect " + args.mTokens[0] + ": wanted " + wanted + ", found " + found);
}

bool CheckAnswer(const ScriptArgs& args, std::string* error) {
    int answer = 0;
    // Button numbers run from 0 up to INT_MAX; a negative or non-numeric word is a load error.
    if (args.Count() == 1 && ParseScriptInt(args.mTokens[0], 0, INT_MAX, &answer))
        return true;
    *error = "answer takes one button number";
    return false;
}

Outcome RunAnswer(HarnessApp& app, const ScriptArgs& args) {
    int answer = 0;
    ParseScriptInt(args.mTokens[0], 0, INT_MAX, &answer);
    // The answer is only queued on the platform for a later message box; nothing is shown or
    // clicked here.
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
    // Binary mode writes the dump text byte for byte, with no newline translation.
    std::ofstream out(path, std::ios::binary);
    out << app.MakeDump().ToText();
    out.close();
    // The stream is tested after close, so a failure to open, write or flush the file all end the
    // line as a failure.
    if (!out)
        return Fail("could not write the dump " + path);
    return Ok();
}

// The effects commands: numbers first, then (for plane and text) the rest of the line.
constexpr long kCoordLimit = 100000;

// count leading words must be whole numbers within plus or minus kCoordLimit. With textFollows at
// least one more word is required, otherwise exactly count words. For "text 10 20 60 Hi" the
// arguments are four words, 4 > 3, and 10, 20 and 60 parse.
bool CheckNumbers(const ScriptArgs& args, size_t count, bool textFollows, const char* usage, std::string* error) {
    bool ok = textFollows ? args.Count() > count : args.Count() == count;
    for (size_t i = 0; ok && i < count; ++i) {
        int value = 0;
        ok = ParseScriptInt(args.mTokens[i], -kCoordLimit, kCoordLimit, &value);
    }
    if (!ok)
        *error = std::string("takes ") + usage;
    return ok;
}

// Reads a word CheckNumbers has already accepted, so the parse result is not checked again.
int Number(const ScriptArgs& args, size_t index) {
    int value = 0;
    ParseScriptInt(args.mTokens[index], -kCoordLimit, kCoordLimit, &value);
    return value;
}

// Every effects command goes through here; without an effects scene the line fails instead of
// running.
Outcome RunOnScene(HarnessApp& app, const ScriptArgs& args, void (*run)(FxScene& scene, const ScriptArgs& args)) {
    if (app.GetFxScene() == nullptr)
        return Fail("the effects scene needs --fx");
    run(*app.GetFxScene(), args);
    return Ok();
}

// With count 0 the check only asks for at least one word of text.
bool CheckPlane(const ScriptArgs& args, std::string* error) { return CheckNumbers(args, 0, true, "TEXT", error); }

Outcome RunPlane(HarnessApp& app, const ScriptArgs& args) {
    return RunOnScene(app, args, [](FxScene& scene, const ScriptArgs& a) {
        // From(0) takes the whole argument text, so the plane's banner may contain spaces.
        scene.mParticleMgr.AddParticle(new FBPlane(nullptr, a.From(0)));
    });
}

bool CheckMoney(const ScriptArgs& args, std::string* error) {
    return CheckNumbers(args, 3, false, "X Y AMOUNT", error);
}

Outcome RunMoney(HarnessApp& app, const ScriptArgs& args) {
    return RunOnScene(app, args, [](FxScene& scene, const ScriptArgs& a) {
        // Words 0 and 1 are the position, converted to floats; word 2 is the amount.
        scene.mParticleMgr.AddMoneyPowerup(ToloVector2(static_cast<float>(Number(a, 0)), static_cast<float>(Number(a, 1))),
                                           Number(a, 2));
    });
}

bool CheckTrail(const ScriptArgs& args, std::string* error) {
    return CheckNumbers(args, 5, false, "X1 Y1 X2 Y2 FRAMES", error);
}

Outcome RunTrail(HarnessApp& app, const ScriptArgs& args) {
    return RunOnScene(app, args, [](FxScene& scene, const ScriptArgs& a) {
        // The trail always uses white and a fixed spacing; only its two ends and frame count come
        // from the script.
        constexpr int kTrailColor = 0xffffff;
        constexpr float kTrailSpacing = 5.0f;
        scene.mParticleMgr.AddSparkleTrail(
            ToloVector2(static_cast<float>(Number(a, 0)), static_cast<float>(Number(a, 1))),
            ToloVector2(static_cast<float>(Number(a, 2)), static_cast<float>(Number(a, 3))), Number(a, 4), kTrailColor,
            kTrailSpacing);
    });
}

bool CheckText(const ScriptArgs& args, std::string* error) { return CheckNumbers(args, 3, true, "X Y LIFE TEXT", error); }

Outcome RunText(HarnessApp& app, const ScriptArgs& args) {
    return RunOnScene(app, args, [](FxScene& scene, const ScriptArgs& a) {
        // A money text as the board shows it: yellow on a dark shadow, rising slowly.
        FloatingText* text = new FloatingText();
        text->mX = static_cast<float>(Number(a, 0));
        text->mY = static_cast<float>(Number(a, 1));
        text->mLife = Number(a, 2);
        // The text starts at word 3, after X, Y and LIFE, and keeps its inner spaces.
        text->mText = a.From(3);
        // A negative vertical velocity makes the text rise.
        text->mVelY = -0.5f;
        text->mColor = 0xffff40;
        text->mShadowColor = 0x202020;
        text->mFont = FONT_MEDIUM_ID;
        scene.mFloatingTextMgr.AddText(text);
    });
}

// Only asks for some text; every character of it, spaces inside included, is typed.
bool CheckType(const ScriptArgs& args, std::string* error) {
    if (args.Count() >= 1)
        return true;
    *error = "type takes the characters to type";
    return false;
}

// Each character as the platform reports a typed character, without its key.
Outcome RunType(HarnessApp& app, const ScriptArgs& args) {
    std::vector<WinEvent> events;
    // From(0) drops trailing whitespace, so spaces at the end of the line are not typed.
    for (char c : args.From(0)) {
        WinEvent event;
        event.mType = WINEVENT_CHAR;
        // The cast through unsigned char maps bytes above 127 to 128..255 instead of negative
        // values.
        event.mParam = static_cast<unsigned char>(c);
        events.push_back(event);
    }
    app.GetPlatform().Send(events);
    return Ok();
}

// Each row pairs a name with its usage text, its load-time check and its action. The usage text is
// added to a failed check's error when a script is loaded.
const CommandSpec kCommands[] = {
    {"click", "click X Y [right]", &CheckClick, &RunClick},
    {"move", "move X Y", &CheckMove, &RunMove},
    {"key", "key [ctrl+][shift+][alt+]NAME", &CheckKey, &RunKey},
    {"expect", "expect PATH VALUE", &CheckPathValue, &RunExpect},
    {"answer", "answer N", &CheckAnswer, &RunAnswer},
    {"shot", "shot FILE", &CheckOnePath, &RunShot},
    {"dump", "dump FILE", &CheckOnePath, &RunDump},
    {"plane", "plane TEXT", &CheckPlane, &RunPlane},
    {"money", "money X Y AMOUNT", &CheckMoney, &RunMoney},
    {"trail", "trail X1 Y1 X2 Y2 FRAMES", &CheckTrail, &RunTrail},
    {"text", "text X Y LIFE TEXT", &CheckText, &RunText},
    {"give", "give TYPE", &CheckGive, &RunGive},
    {"set", "set profile.playLevel N | map.frame N | map.dialog X Y", &CheckSetValue, &RunSetValue},
    {"show", "show intro | map [APPEAR]", &CheckShowScreen, &RunShowScreen},
    {"abort", "abort", &CheckAbort, &RunAbort},
    {"focus", "focus lost|gained", &CheckFocus, &RunFocus},
    {"type", "type TEXT", &CheckType, &RunType},
    {"click-point", "click-point N", &CheckClickPoint, &RunClickPoint},
    {"mark", "mark NAME", &CheckMark, &RunMark},
    {"story-captions", "story-captions DIR", &CheckStoryCaptions, &RunStoryCaptions},
    {"fill-seats", "fill-seats [KIND] [seats N] [kinds K,...] [lower N] [served]", &CheckFillSeats, &RunFillSeats},
    {"boxes", "boxes FILE", &CheckBoxes, &RunBoxes},
    {"won-trophies", "won-trophies", &CheckWonTrophies, &RunWonTrophies},
    {"longest-choices", "longest-choices", &CheckLongestChoices, &RunLongestChoices},
    {"offer-choices", "offer-choices FIRST", &CheckOfferChoices, &RunOfferChoices},
    {"longest-tip", "longest-tip", &CheckLongestTip, &RunLongestTip},
};

} // namespace

// A linear scan for an exact name match. Null for an unknown name, which the loader reports as a
// script error.
const CommandSpec* FindCommand(const std::string& name) {
    for (const CommandSpec& command : kCommands) {
        if (name == command.mName)
            return &command;
    }
    return nullptr;
}

} // namespace Harness
} // namespace Tolo
