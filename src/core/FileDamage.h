// How a saved file that was there could give no data: the settings store and the profile
// files tell the player alike.
#pragma once

namespace Tolo {

enum class FileDamage {
    None,
    Damaged,    // read, but not what the game writes
    TooLarge,   // larger than any save, so not read at all
    Unreadable, // there, but could not be read (no permission, an I/O error, a folder)
};

} // namespace Tolo
