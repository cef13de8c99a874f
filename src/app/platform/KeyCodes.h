// The application's key numbering: the classic desktop virtual-key numbers, which the
// platform layer translates every keyboard symbol into.
#pragma once

namespace Tolo {

// A fixed underlying type: key numbers also come from recorded demos, and any int must be a
// valid value when it is passed on to the widgets.
enum KeyCode : int {
    KEYCODE_UNKNOWN = 0,
    KEYCODE_CANCEL = 3, // Break
    KEYCODE_BACK = 8,
    KEYCODE_TAB = 9,
    KEYCODE_CLEAR = 12,
    KEYCODE_RETURN = 13,
    KEYCODE_SHIFT = 16,
    KEYCODE_CONTROL = 17,
    KEYCODE_MENU = 18, // Alt
    KEYCODE_PAUSE = 19,
    KEYCODE_CAPITAL = 20,
    KEYCODE_ESCAPE = 27,
    KEYCODE_SPACE = 32,
    KEYCODE_PRIOR = 33,
    KEYCODE_NEXT = 34,
    KEYCODE_END = 35,
    KEYCODE_HOME = 36,
    KEYCODE_LEFT = 37,
    KEYCODE_UP = 38,
    KEYCODE_RIGHT = 39,
    KEYCODE_DOWN = 40,
    KEYCODE_PRINT = 42,
    KEYCODE_INSERT = 45,
    KEYCODE_DELETE = 46,
    KEYCODE_HELP = 47,
    KEYCODE_ASCIIBEGIN = 48, // '0'..'9' and 'A'..'Z' are their own characters
    KEYCODE_ASCIIEND = 90,
    KEYCODE_LWIN = 91,
    KEYCODE_RWIN = 92,
    KEYCODE_APPS = 93,
    KEYCODE_NUMPAD0 = 96, // through KEYCODE_NUMPAD0 + 9
    KEYCODE_MULTIPLY = 106,
    KEYCODE_ADD = 107,
    KEYCODE_SUBTRACT = 109,
    KEYCODE_DECIMAL = 110,
    KEYCODE_DIVIDE = 111,
    KEYCODE_F1 = 112, // through KEYCODE_F1 + 14 (F15)
    KEYCODE_F2 = 113,
    KEYCODE_F3 = 114,
    KEYCODE_F4 = 115,
    KEYCODE_F8 = 119,
    KEYCODE_F9 = 120,
    KEYCODE_F11 = 122,
    KEYCODE_F15 = 126,
    KEYCODE_NUMLOCK = 144,
    KEYCODE_SCROLL = 145,
    KEYCODE_SEMICOLON = 186,
    KEYCODE_PLUS = 187, // '='
    KEYCODE_COMMA = 188,
    KEYCODE_MINUS = 189,
    KEYCODE_PERIOD = 190,
    KEYCODE_SLASH = 191,
    KEYCODE_GRAVE = 192,
    KEYCODE_LBRACKET = 219,
    KEYCODE_BACKSLASH = 220,
    KEYCODE_RBRACKET = 221,
    KEYCODE_QUOTE = 222,
    KEYCODE_BACKQUOTE = 223, // the back quote key as this platform reports it
    KEYCODE_LESS = 226,
};

} // namespace Tolo
