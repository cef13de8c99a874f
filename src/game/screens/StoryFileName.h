// Picture names that story and credits data turn into paths under "images/story/": only a
// plain name of letters, digits, '_', '-' and '.' (never "..") may be used, so no entry can
// reach outside that folder.
#pragma once

#include <string>

namespace Tolo {

inline bool IsStoryFileName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace Tolo
