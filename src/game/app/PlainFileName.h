// Names from data files that the game turns into paths below one of its folders: only a
// plain file name may be used, so no entry can reach outside that folder.
#pragma once

#include <string>

namespace Tolo {

// False for an empty name, a name with '/' or '\\', and "." or "..".
inline bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

} // namespace Tolo
