// Something the player is told about his saved progress: found while reading or writing
// profile files, shown once on the main menu in the game's own dialog.
#pragma once

#include <string>

namespace Tolo {

struct ProfileNotice {
    std::string mHeader;
    std::string mLines;
};

} // namespace Tolo
