// The product's name and version, shown at start-up and in trace files.
#pragma once

namespace Tolo {

inline constexpr const char* kProductName = "FrittoRuza2";
inline constexpr const char* kVersionText = "0.1";

} // namespace Tolo
