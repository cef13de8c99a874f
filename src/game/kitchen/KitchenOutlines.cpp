// Placeholders for members the tip meter brings with its own behaviour; the board's debug
// keys already call them.
#include "game/kitchen/Board.h"

namespace Tolo {

void TipMeter::DebugActivate() {
    // OUTLINE: fills the meter at once, or empties it when full (the tip meter).
}

} // namespace Tolo
