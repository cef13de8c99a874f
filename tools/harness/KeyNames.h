// Key names of the script's "key" command: a key code's name without its "KEYCODE_" prefix
// (any letter case) or a single character, with the modifiers held around it.
#pragma once

#include "app/platform/WinEvent.h"

#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

struct KeyChord {
    bool mCtrl = false;
    bool mShift = false;
    bool mAlt = false;
    int mKeyCode = 0;
    // The character the key types (0 for none), with the modifiers applied.
    int mCharacter = 0;
};

// "[ctrl+][shift+][alt+]NAME"; false with an error text for an unknown name.
bool ParseKeyChord(const std::string& text, KeyChord* chord, std::string* error);

// The events the desktop platform sends for the chord: modifiers down, the key down, its
// character (or, for Alt+F4, the close request), the key up, modifiers up.
std::vector<WinEvent> KeyChordEvents(const KeyChord& chord);

} // namespace Harness
} // namespace Tolo
