// The "--player KEY=VALUE,..." option: fields of the current player set before the run,
// one row of a table per key.
#pragma once

#include <string>
#include <vector>

namespace Tolo {

class MyApp;

namespace Harness {

struct PlayerSetting {
    std::string mKey;
    std::string mValue;
};

// Checks every key and value; false with an error text for a bad one.
bool ParsePlayerSettings(const std::string& text, std::vector<PlayerSetting>* settings, std::string* error);

// Sets the fields on the current player, first making a player "Player" when there is none.
void ApplyPlayerSettings(MyApp& app, const std::vector<PlayerSetting>& settings);

} // namespace Harness
} // namespace Tolo
