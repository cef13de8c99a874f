// The framework's text type: narrow 8-bit strings throughout.
#pragma once

#include <string>

namespace Tolo {

using ToloString = std::string;

} // namespace Tolo
