// Placeholders for members the power-ups, the belt, the cooking robot and the tip meter
// bring with their own behaviour; the board's debug keys already call them.
#include "game/kitchen/Board.h"

namespace Tolo {

void Board::ActivatePowerup(PowerupType, Customer*, Item*, bool) {
    // OUTLINE: releases the power-up's effect (the power-ups).
}

void Board::CloseSlot(Customer*, int) {
    // OUTLINE: closes one counter place (the power-ups).
}

bool ConveyorBelt::GivePowerup(PowerupType, int) {
    // OUTLINE: puts the power-up on a belt item (the belt); until then no item takes one.
    return false;
}

void ConveyorBelt::DebugClearItems() {
    // OUTLINE: empties the belt's item lists (the belt).
}

void FrittoTron::DebugClearItems() {
    // OUTLINE: empties the queue of next items (the cooking robot).
}

void TipMeter::DebugActivate() {
    // OUTLINE: fills the meter at once, or empties it when full (the tip meter).
}

} // namespace Tolo
