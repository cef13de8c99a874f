// A text that equals another without regard to letter case, for the level code's look-ups of
// names written by hand in the data files.
#pragma once

#include "core/ToloCommon.h"

#include <string>

namespace Tolo {

struct StrNoCase {
    StrNoCase() = default;
    StrNoCase(const std::string& text) : mStr(text) {}
    StrNoCase(const char* text) : mStr(text != nullptr ? text : "") {}

    bool operator==(const std::string& other) const { return CompareNoCase(mStr, other) == 0; }
    bool operator!=(const std::string& other) const { return !(*this == other); }
    bool operator==(const StrNoCase& other) const { return *this == other.mStr; }
    bool operator<(const StrNoCase& other) const { return CompareNoCase(mStr, other.mStr) < 0; }

    std::string mStr;
};

} // namespace Tolo
