/*
 * Turns a harness script's key text into a KeyChord, and a chord into the window events a desktop
 * platform would deliver for it. ParseKeyChord starts from a fresh chord and strips the "ctrl+",
 * "shift+" and "alt+" prefixes. It reads the rest either as one typed character (CharacterKey) or
 * as a key name (NamedKeyCode, which also takes F and NUMPAD numbers), then folds Control into
 * letters. KeyChordEvents replays the chord as modifier presses, the key press, its character and
 * the releases in reverse order. The only shared state is the constant tables.
 */
#include "KeyNames.h"

#include "app/platform/KeyCodes.h"

#include <cctype>
#include <cstring>

namespace Tolo {
namespace Harness {

namespace {

// One row of the name table: the upper-case name, the key code, and the character the key types, 0
// for a key that types none.
struct NamedKey {
    const char* mName;
    int mCode;
    int mCharacter;
};

// Searched in order by NamedKeyCode after the script's name is upper-cased, so every name here
// must be upper case to match; BACK, TAB, RETURN, ESCAPE and DELETE carry their control
// characters.
const NamedKey kNamedKeys[] = {
    {"CANCEL", KEYCODE_CANCEL, 0},
    {"BACK", KEYCODE_BACK, 8},
    {"TAB", KEYCODE_TAB, 9},
    {"CLEAR", KEYCODE_CLEAR, 0},
    {"RETURN", KEYCODE_RETURN, 13},
    {"SHIFT", KEYCODE_SHIFT, 0},
    {"CONTROL", KEYCODE_CONTROL, 0},
    {"MENU", KEYCODE_MENU, 0},
    {"PAUSE", KEYCODE_PAUSE, 0},
    {"CAPITAL", KEYCODE_CAPITAL, 0},
    {"ESCAPE", KEYCODE_ESCAPE, 27},
    {"SPACE", KEYCODE_SPACE, ' '},
    {"PRIOR", KEYCODE_PRIOR, 0},
    {"NEXT", KEYCODE_NEXT, 0},
    {"END", KEYCODE_END, 0},
    {"HOME", KEYCODE_HOME, 0},
    {"LEFT", KEYCODE_LEFT, 0},
    {"UP", KEYCODE_UP, 0},
    {"RIGHT", KEYCODE_RIGHT, 0},
    {"DOWN", KEYCODE_DOWN, 0},
    {"PRINT", KEYCODE_PRINT, 0},
    {"INSERT", KEYCODE_INSERT, 0},
    {"DELETE", KEYCODE_DELETE, 127},
    {"HELP", KEYCODE_HELP, 0},
    {"LWIN", KEYCODE_LWIN, 0},
    {"RWIN", KEYCODE_RWIN, 0},
    {"APPS", KEYCODE_APPS, 0},
    {"MULTIPLY", KEYCODE_MULTIPLY, '*'},
    {"ADD", KEYCODE_ADD, '+'},
    {"SUBTRACT", KEYCODE_SUBTRACT, '-'},
    {"DECIMAL", KEYCODE_DECIMAL, '.'},
    {"DIVIDE", KEYCODE_DIVIDE, '/'},
    {"NUMLOCK", KEYCODE_NUMLOCK, 0},
    {"SCROLL", KEYCODE_SCROLL, 0},
    {"SEMICOLON", KEYCODE_SEMICOLON, ';'},
    {"PLUS", KEYCODE_PLUS, '='},
    {"COMMA", KEYCODE_COMMA, ','},
    {"MINUS", KEYCODE_MINUS, '-'},
    {"PERIOD", KEYCODE_PERIOD, '.'},
    {"SLASH", KEYCODE_SLASH, '/'},
    {"GRAVE", KEYCODE_GRAVE, '`'},
    {"LBRACKET", KEYCODE_LBRACKET, '['},
    {"BACKSLASH", KEYCODE_BACKSLASH, '\\'},
    {"RBRACKET", KEYCODE_RBRACKET, ']'},
    {"QUOTE", KEYCODE_QUOTE, '\''},
    {"BACKQUOTE", KEYCODE_BACKQUOTE, 0},
    {"LESS", KEYCODE_LESS, '<'},
};

// F1 to F15 and NUMPAD0 to NUMPAD9 are accepted; NumberAfter also limits the number to two digits.
constexpr int kFunctionKeys = 15;
constexpr int kNumpadKeys = 10;

// The punctuation keys of a US keyboard: each key's character, then its shifted one.
struct PunctuationKey {
    char mPlain;
    char mShifted;
    int mCode;
};
// Searched by CharacterKey for a character that is neither a letter nor a digit; matching the
// shifted character presses Shift.
const PunctuationKey kPunctuation[] = {
    {';', ':', KEYCODE_SEMICOLON}, {'=', '+', KEYCODE_PLUS},     {',', '<', KEYCODE_COMMA},
    {'-', '_', KEYCODE_MINUS},     {'.', '>', KEYCODE_PERIOD},   {'/', '?', KEYCODE_SLASH},
    {'`', '~', KEYCODE_GRAVE},     {'[', '{', KEYCODE_LBRACKET}, {'\\', '|', KEYCODE_BACKSLASH},
    {']', '}', KEYCODE_RBRACKET},  {'\'', '"', KEYCODE_QUOTE},
};
// The shifted characters of the digit keys 0 to 9.
const char kShiftedDigits[] = ")!@#$%^&*(";

// Takes its argument by value and returns the upper-cased copy; each byte goes through unsigned
// char so std::toupper never sees a negative value.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The number from low to high after prefix in name ("F12", "NUMPAD3"); -1 when there is none.
int NumberAfter(const std::string& name, const char* prefix, int low, int high) {
    const size_t length = std::strlen(prefix);
    // The name must start with the prefix and have one or two characters after it: "F" alone and
    // "F123" give -1 here, while "F16" passes this test and then fails the range check.
    if (name.compare(0, length, prefix) != 0 || name.size() == length || name.size() > length + 2)
        return -1;
    int value = 0;
    for (size_t i = length; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return -1;
        // Accumulates decimal digits: "F12" gives 1, then 12.
        value = value * 10 + (name[i] - '0');
    }
    return value >= low && value <= high ? value : -1;
}

// One character typed on its own key; the chord's shift may be added.
bool CharacterKey(char c, KeyChord* chord) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
        // A letter's key code is its upper-case ASCII value; an upper-case letter implies Shift,
        // so "A" and "shift+a" give the same chord.
        chord->mKeyCode = std::toupper(static_cast<unsigned char>(c));
        if (std::isupper(static_cast<unsigned char>(c)))
            chord->mShift = true;
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Uses the final shift state, so Shift from a prefix is honoured: "shift+a" types 'A'.
        chord->mCharacter = chord->mShift ? std::toupper(static_cast<unsigned char>(lower)) : lower;
        return true;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
        chord->mKeyCode = c;
        // A digit's key code is its ASCII value; with Shift it types the US symbol on that key,
        // e.g. "shift+1" types '!'.
        chord->mCharacter = chord->mShift ? kShiftedDigits[c - '0'] : c;
        return true;
    }
    // A shifted digit symbol maps back to its digit key and presses Shift, e.g. '@' gives key '2'.
    for (int digit = 0; digit < 10; ++digit) {
        if (c == kShiftedDigits[digit]) {
            chord->mKeyCode = '0' + digit;
            chord->mShift = true;
            chord->mCharacter = c;
            return true;
        }
    }
    for (const PunctuationKey& key : kPunctuation) {
        if (c == key.mPlain || c == key.mShifted) {
            chord->mKeyCode = key.mCode;
            if (c == key.mShifted)
                chord->mShift = true;
            chord->mCharacter = chord->mShift ? key.mShifted : key.mPlain;
            return true;
        }
    }
    // Space and any character in no table end here; ParseKeyChord then reports the key as unknown.
    return false;
}

// Table names take precedence over F and NUMPAD numbers. A named key's character is copied from
// the table, so Shift never changes it, and F keys leave the character at 0.
bool NamedKeyCode(const std::string& name, KeyChord* chord) {
    const std::string upper = Upper(name);
    for (const NamedKey& key : kNamedKeys) {
        if (upper == key.mName) {
            chord->mKeyCode = key.mCode;
            chord->mCharacter = key.mCharacter;
            return true;
        }
    }
    const int function = NumberAfter(upper, "F", 1, kFunctionKeys);
    if (function > 0) {
        // The F key codes are taken as consecutive from KEYCODE_F1, e.g. F4 gives KEYCODE_F1 + 3.
        chord->mKeyCode = KEYCODE_F1 + function - 1;
        return true;
    }
    const int numpad = NumberAfter(upper, "NUMPAD", 0, kNumpadKeys - 1);
    if (numpad >= 0) {
        chord->mKeyCode = KEYCODE_NUMPAD0 + numpad;
        // Numpad keys type their digit, e.g. NUMPAD7 types '7'.
        chord->mCharacter = '0' + numpad;
        return true;
    }
    return false;
}

} // namespace

bool ParseKeyChord(const std::string& text, KeyChord* chord, std::string* error) {
    *chord = KeyChord();
    std::string rest = text;
    // "ctrl+" and the others are taken in this order only, so "+" alone names the key.
    const struct {
        const char* mPrefix;
        bool KeyChord::*mFlag;
    } modifiers[] = {{"ctrl+", &KeyChord::mCtrl}, {"shift+", &KeyChord::mShift}, {"alt+", &KeyChord::mAlt}};
    for (const auto& modifier : modifiers) {
        const size_t length = std::strlen(modifier.mPrefix);
        // The prefix match ignores case and needs at least one character after the prefix, so
        // "ctrl+" alone is read as a name and "ctrl++" leaves "+" as the key. Because the order is
        // fixed, "shift+ctrl+a" leaves "ctrl+a" as the name, which is unknown.
        if (rest.size() > length && Upper(rest.substr(0, length)) == Upper(modifier.mPrefix)) {
            chord->*modifier.mFlag = true;
            rest = rest.substr(length);
        }
    }
    // Exactly one character is read as typed; anything longer is looked up by name.
    const bool known = rest.size() == 1 ? CharacterKey(rest[0], chord) : NamedKeyCode(rest, chord);
    if (!known) {
        *error = "unknown key '" + rest + "'";
        return false;
    }
    // Control folds a letter to its control code: 'c' (0x63) and 'C' (0x43) both give 3.
    if (chord->mCtrl && std::isalpha(chord->mCharacter))
        chord->mCharacter &= 0x1F; // as typed with Control: the control character
    return true;
}

std::vector<WinEvent> KeyChordEvents(const KeyChord& chord) {
    std::vector<WinEvent> events;
    const auto add = [&](WinEventType type, int param) {
        WinEvent event;
        event.mType = type;
        event.mParam = param;
        events.push_back(event);
    };
    // With Alt held the platform reports every key as a system key, Alt's own included.
    const WinEventType down = chord.mAlt ? WINEVENT_SYSKEYDOWN : WINEVENT_KEYDOWN;
    const WinEventType up = chord.mAlt ? WINEVENT_SYSKEYUP : WINEVENT_KEYUP;
    // Modifiers go down in the order Control, Shift, Alt and come up in reverse after the key,
    // e.g. ctrl+a yields KEYDOWN CONTROL, KEYDOWN 'A', CHAR 1, KEYUP 'A', KEYUP CONTROL.
    if (chord.mCtrl)
        add(WINEVENT_KEYDOWN, KEYCODE_CONTROL);
    if (chord.mShift)
        add(WINEVENT_KEYDOWN, KEYCODE_SHIFT);
    if (chord.mAlt)
        add(WINEVENT_SYSKEYDOWN, KEYCODE_MENU);
    add(down, chord.mKeyCode);
    // No character event is sent while Alt is held, and none for a key whose character is 0.
    if (!chord.mAlt && chord.mCharacter > 0)
        add(WINEVENT_CHAR, chord.mCharacter);
    // The desktop turns Alt+F4 into a request to close the window.
    if (chord.mAlt && chord.mKeyCode == KEYCODE_F4)
        add(WINEVENT_CLOSE, 0);
    add(up, chord.mKeyCode);
    if (chord.mAlt)
        add(WINEVENT_SYSKEYUP, KEYCODE_MENU);
    if (chord.mShift)
        add(WINEVENT_KEYUP, KEYCODE_SHIFT);
    if (chord.mCtrl)
        add(WINEVENT_KEYUP, KEYCODE_CONTROL);
    return events;
}

} // namespace Harness
} // namespace Tolo
