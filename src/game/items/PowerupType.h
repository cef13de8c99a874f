// The six power-ups that ride on food items. Level settings, items and the board keep one
// value per power-up, indexed by these numbers.
#pragma once

namespace Tolo {

enum PowerupType : int {
    Powerup_Cookie = 0,
    Powerup_AllHappy = 1,
    Powerup_Money = 2,
    Powerup_Speed = 3,
    Powerup_CloseSlot = 4,
    Powerup_HappyGas = 5,
    Powerup_Count = 6,
};

} // namespace Tolo
