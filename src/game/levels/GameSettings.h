// The game-wide companion of a level's settings that the board holds; the level lists carry
// nothing into it.
#pragma once

namespace Tolo {

class GameSettings {
public:
    GameSettings() {}
};

} // namespace Tolo
